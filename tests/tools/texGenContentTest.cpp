// The generated textures: regenerated and compared byte for byte with data/, and read back by
// the game's own texture manager into the objects each is meant to be.
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enCubeTexture.h"
#include "engine/model/enTexture.h"
#include "tests/support/textureRig.h"
#include "tools/texgen/texGenContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string committed(const std::string& relative) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Writes every generated file into the rig's data folder.
void install(sfTest::TextureRig& rig, const std::vector<texGenFile>& files) {
    for (const texGenFile& f : files) {
        std::string name = f.path.substr(std::string("all/graphics/").size());
        name.resize(name.size() - 4);  // ".dxt"
        rig.writeFile(name, "dxt", f.bytes);
    }
}

TEST(texGenContent, RegeneratedFilesEqualTheCommittedOnes) {
    const std::vector<texGenFile> files = texGenMakeContent();
    ASSERT_FALSE(files.empty());
    for (const texGenFile& f : files)
        EXPECT_TRUE(committed(f.path) == std::string(f.bytes.begin(), f.bytes.end())) << f.path << " differs; run sftexgen";
    for (size_t i = 0; i < kTexGenTextureCount; ++i) {
        std::string path = std::string("all/graphics/") + kTexGenTextureNames[i] + ".dxt";
        for (char& c : path)
            if (c == '\\') c = '/';
        EXPECT_NE(committed(path), "<missing>") << kTexGenTextureNames[i];
    }
}

TEST(texGenContent, EveryTextureLoadsAsItsKind) {
    sfTest::TextureRig rig;
    ASSERT_TRUE(rig.started());
    install(rig, texGenMakeContent());
    enTextureManager& m = rig.textures();
    for (size_t i = 0; i < kTexGenTextureCount; ++i) {
        const std::string name = kTexGenTextureNames[i];
        const enResourceRef ref = enResourceRef::fromPath(name.c_str());
        if (name == "course\\sampletrack\\sky") {  // the cube; the dome's picture is plain
            enCubeTexture* sky = m.getCubeTexture(ref);
            ASSERT_NE(sky, nullptr) << name;
            ASSERT_NE(sky->deviceTexture(), nullptr) << name;
            EXPECT_EQ(sky->deviceTexture()->levelCount(), 7u) << name;  // 64 down to 1
            continue;
        }
        enTexture* t = m.getTexture(ref);
        ASSERT_NE(t, m.fallbackTexture()) << name;
        ASSERT_NE(t->deviceTexture(), nullptr) << name;
        // Every plain texture carries its whole chain.
        EXPECT_EQ(t->deviceTexture()->levelCount(), uint32_t(t->images().size())) << name;
        EXPECT_EQ(t->images().back()->width(), 1) << name;
        // Glass, water and the effects' glows, puffs, discs and tyre tread carry alpha; so does the
        // black that stands for no shadow, and the glow mask, which selects by its alpha too.
        bool translucent = false;
        for (const char* part : {"window", "water", "particles", "shadow", "bonus", "envmaps\\black", "postfx\\hdrmask", "tracks"})
            translucent = translucent || name.find(part) != std::string::npos;
        EXPECT_EQ((t->desc().flags & enTextureDesc::kHasAlpha) != 0, translucent) << name;
        EXPECT_EQ(t->scrolls(), name == "course\\sampletrack\\water") << name;
    }
    // The water surface is four frames at six a second.
    rig.platform.setSeconds(0.0);
    enTextureObject* first = m.find(enResourceRef::fromPath("misc\\water\\watersurface3"));
    EXPECT_EQ(first, m.find(enResourceRef::fromPath("misc\\water\\watersurface3[f_0]")));
    rig.platform.setSeconds(0.5);  // floor(0.5 / 10 x 60) = 3
    EXPECT_EQ(m.find(enResourceRef::fromPath("misc\\water\\watersurface3")), m.find(enResourceRef::fromPath("misc\\water\\watersurface3[f_3]")));
    enTexture* pond = m.getTexture(enResourceRef::fromPath("course\\sampletrack\\water"));
    EXPECT_EQ(pond->uSpeed, 1.0f / 128.0f);
    EXPECT_EQ(pond->stepDivisor, 6.0f);
}

}  // namespace
