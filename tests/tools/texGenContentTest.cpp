// The generated textures: regenerated and compared byte for byte with data/, and read back by
// the game's own texture manager into the objects each is meant to be.
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enCubeTexture.h"
#include "engine/model/enTexture.h"
#include "tests/support/textureRig.h"
#include "tools/texgen/texGenContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
        if (f.path.size() < 4 || f.path.compare(f.path.size() - 4, 4, ".dxt") != 0) continue;  // sources and markers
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

TEST(texGenContent, AMarkerStandsBesideEveryStreamAndNamesItsTexture) {
    const struct {
        const char* stream;
        bool marked;
        const char* marker;
        const char* line;
    } cases[] = {
        {"all/graphics/course/sampletrack/tarmac.dxt", true, "all/graphics/course/sampletrack/tarmac.gxi", "Texture: course\\sampletrack\\tarmac\n"},
        {"all/graphics/misc/water/watersurface3[f_0].dds", true, "all/graphics/misc/water/watersurface3[f_0].gxi",
         "Texture: misc\\water\\watersurface3[f_0]\n"},
        {"all/graphics/particles/[gxi]/spark.tga", false, "", ""},
        {"all/graphics/fonts/sample.dxb", false, "", ""},
        {"dxt", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string path = "untouched";
        std::vector<uint8_t> bytes;
        EXPECT_EQ(texGenSourceMarker(c.stream, path, bytes), c.marked) << c.stream;
        if (!c.marked) {
            EXPECT_EQ(path, "untouched") << c.stream;
            continue;
        }
        EXPECT_EQ(path, c.marker);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.line);
    }
    // Every stream under data/, whichever generator wrote it, has its marker beside it.
    size_t streams = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SF_SOURCE_DIR) + "/data")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".dxt" && ext != ".dds") continue;
        ++streams;
        std::filesystem::path marker = e.path();
        marker.replace_extension(".gxi");
        EXPECT_TRUE(std::filesystem::exists(marker)) << e.path() << " has no .gxi beside it";
    }
    EXPECT_GT(streams, 0u);
}

TEST(texGenContent, TheSourcePictureIsATopDownTrueColourTgaWithAStreamUnderItsName) {
    const std::vector<uint8_t> tga = texGenWriteTga(2, 1, {0x80102030u, 0xFFFFFFFFu});
    const std::vector<uint8_t> head = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28};
    ASSERT_EQ(tga.size(), 18u + 8u);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), tga.begin()));
    EXPECT_EQ(tga[18], 0x30);  // blue, green, red, alpha
    EXPECT_EQ(tga[21], 0x80);
    EXPECT_EQ(texGenWriteTga(4, 4, {1, 2}).size(), 18u + 8u) << "no more pixels than given";
    EXPECT_NE(committed("all/graphics/particles/[gxi]/spark.tga"), "<missing>");
    EXPECT_NE(committed("all/graphics/particles/[gxi]/spark.dxt"), "<missing>");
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
