// The texture-stream reader on files: what each kind builds, the pixel byte order, and every
// fault of a stream failing with one line that names the file.
#include "engine/data/enFile.h"
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enCubeTexture.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureStreamFormat.h"
#include "engine/model/enTextureStreamReader.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"
#include "tests/support/textureRig.h"
#include "tools/texgen/texGenStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

namespace fmt = enTextureStreamFormat;

// Writes a byte vector to a temporary file, runs the reader over it and checks the object it
// builds or the line it prints. Good streams come from the texgen stream writer, and bad ones are
// good streams with one or two 32-bit values overwritten or the end cut off. The three-argument
// read hands back the printed text for the caller to judge, while the short one expects silence.
// Both write to the same path, which the expected messages rely on.
class enTextureStreamReaderTest : public ::testing::Test {
protected:
    /// Reads `bytes` as a ".dxt" (or whole) file; `out` gets what was printed.
    std::unique_ptr<enTextureObject> read(const std::vector<uint8_t>& bytes, std::string& out, bool whole = false) {
        const std::string path = folder.at("t.dxt");
        sfTest::writeBytes(path, bytes);
        enFile f;
        EXPECT_TRUE(f.open(path.c_str(), false, true));
        testing::internal::CaptureStdout();
        enTextureStreamReader reader(f, path.c_str());
        // A whole file has no stream header, so kind 0 is passed and readHeader is left out.
        // Otherwise its result goes on unchecked, even after a bad header, so readTextureStream
        // must then answer null without printing a second line.
        const int32_t kind = whole ? 0 : reader.readHeader();
        std::unique_ptr<enTextureObject> o = reader.readTextureStream(kind, whole, "t");
        // The capture ends before any caller can assert, so a failed check cannot leave stdout
        // captured.
        out = testing::internal::GetCapturedStdout();
        f.close();
        return o;
    }
    std::unique_ptr<enTextureObject> read(const std::vector<uint8_t>& bytes) {
        std::string out;
        std::unique_ptr<enTextureObject> o = read(bytes, out);
        EXPECT_EQ(out, "");
        return o;
    }
    // Overwrites four bytes at offset `at`, which must leave room for them in the vector. memcpy
    // is used because the offset need not be aligned for an int32_t.
    static void put(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

    sfTest::TempFolder folder;
};

TEST_F(enTextureStreamReaderTest, KindOneKeepsScrollValuesLevelsFlagsAndPixelBytes) {
    // Three levels starting at side 4 have sides 4, 2 and 1.
    texGenStream s = sfTest::solidChain(4, 3, 0xFF808080);
    s.uSpeed = 0.25f, s.vSpeed = -0.5f, s.stepDivisor = 3.0f;
    // Flags are set on level 1 alone, to show that they belong to one image and not to the whole
    // stream.
    s.images[1].flags = fmt::kNormalMap | fmt::kNoFiltering;
    std::vector<uint8_t> bytes = texGenWriteStream(s);
    // Skips the header, the scroll values, the 4-byte image count and the first image's header,
    // which leads to pixel (0, 0) of level 0.
    const size_t firstPixel = fmt::kHeaderBytes + fmt::kScrollBytes + 4 + fmt::kImageHeaderBytes;
    bytes[firstPixel] = 0x01, bytes[firstPixel + 1] = 0x02, bytes[firstPixel + 2] = 0x03, bytes[firstPixel + 3] = 0x04;
    std::unique_ptr<enTextureObject> o = read(bytes);
    ASSERT_TRUE(o && o->asTexture());
    enTexture& t = *o->asTexture();
    EXPECT_EQ(t.uSpeed, 0.25f);
    EXPECT_EQ(t.vSpeed, -0.5f);
    EXPECT_EQ(t.stepDivisor, 3.0f);
    ASSERT_EQ(t.images().size(), 3u);
    EXPECT_EQ(t.images()[0]->image->pixel(0, 0), 0x04030201u);  // B 01, G 02, R 03, A 04
    // The neighbouring pixel keeps the fill colour, so the four patched bytes made up exactly one
    // pixel.
    EXPECT_EQ(t.images()[0]->image->pixel(1, 0), 0xFF808080u);
    EXPECT_EQ(t.images()[1]->width(), 2);
    EXPECT_EQ(t.images()[1]->imageFlags, fmt::kNormalMap | fmt::kNoFiltering);
    EXPECT_EQ(t.images()[2]->width(), 1);
    for (const auto& im : t.images()) EXPECT_EQ(im->name, "t");

    // A stream with no images is valid: it gives a texture with an empty list, not a failure.
    texGenStream empty;
    o = read(texGenWriteStream(empty));
    ASSERT_TRUE(o && o->asTexture());
    EXPECT_TRUE(o->asTexture()->images().empty());
}

TEST_F(enTextureStreamReaderTest, CubesTakeSixFacesInOrderAndAnimationsNameTheirFrames) {
    texGenStream cube;
    cube.kind = fmt::kCubeTexture;
    // The face number goes into the lowest colour byte, so faces read in another order would show
    // up below.
    for (uint32_t f = 0; f < 6; ++f) cube.images.push_back(sfTest::solidImage(2, 0xFF000000u | f));
    std::unique_ptr<enTextureObject> o = read(texGenWriteStream(cube));
    ASSERT_TRUE(o && o->asCubeTexture());
    for (size_t f = 0; f < 6; ++f) EXPECT_EQ(o->asCubeTexture()->face(f)->image->pixel(1, 1), 0xFF000000u | f);

    texGenStream water;
    water.kind = fmt::kAnimated;
    water.frameCount = 4;
    water.speedDivisor = 2.0f;
    // The start offset is kept as a value and does not shift the frame names, which still run from
    // water[f_0] to water[f_3].
    water.startOffset = 3;
    water.baseName = "water";
    o = read(texGenWriteStream(water));
    ASSERT_TRUE(o && o->asAnimatedTexture());
    const enAnimatedTexture& a = *o->asAnimatedTexture();
    EXPECT_STREQ(a.baseName().getName(), "water");
    EXPECT_EQ(a.speedDivisor(), 2.0f);
    EXPECT_EQ(a.startOffset(), 3);
    ASSERT_EQ(a.frames().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(a.frames()[size_t(i)].getName()), "water[f_" + std::to_string(i) + "]");
}

TEST_F(enTextureStreamReaderTest, AWholeFileIsKeptAsItsBytes) {
    // Seven bytes are too few for a real DDS header, so this passes only if the reader stores the
    // content without parsing it.
    const std::vector<uint8_t> bytes = {'D', 'D', 'S', ' ', 1, 2, 3};
    std::string out;
    std::unique_ptr<enTextureObject> o = read(bytes, out, true);
    ASSERT_TRUE(o && o->asTexture());
    ASSERT_EQ(o->asTexture()->images().size(), 1u);
    const enTextureImage& im = *o->asTexture()->images()[0];
    EXPECT_TRUE(im.wholeFile);
    EXPECT_EQ(im.fileSize, 7u);
    EXPECT_EQ(std::vector<uint8_t>(im.fileData.data(), im.fileData.data() + im.fileData.size()), bytes);
    EXPECT_EQ(im.name, "t");
}

TEST_F(enTextureStreamReaderTest, BadStreamsFailWithOneLineNamingTheFile) {
    const std::vector<uint8_t> kind1 = texGenWriteStream(sfTest::solidChain(4, 1, 0xFFFFFFFF));  // one 4 x 4 image
    texGenStream cubeStream;
    cubeStream.kind = fmt::kCubeTexture;
    for (int f = 0; f < 6; ++f) cubeStream.images.push_back(sfTest::solidImage(1, 0xFF000000));
    const std::vector<uint8_t> cube = texGenWriteStream(cubeStream);
    texGenStream anim;
    anim.kind = fmt::kAnimated;
    anim.frameCount = 2;
    anim.baseName = "abc";
    const std::vector<uint8_t> animated = texGenWriteStream(anim);
    // Offsets used by the cases: the magic is at 0, the version at 4 and the kind at 8; `count` is
    // where the image count lies and `image` where the first image header starts, with the width
    // at +4 and the height at +8.
    const size_t count = fmt::kHeaderBytes + fmt::kScrollBytes, image = count + 4;
    // Both helpers take the vector by value and return the changed copy, so the good streams stay
    // intact and calls can be nested.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto with = [&](std::vector<uint8_t> b, size_t at, int32_t v) {
        put(b, at, v);
        return b;
    };
    // Each case breaks one rule, and its numbers are picked to reach one particular check. The 4 x
    // 4 image needs 4 * 4 * 4 = 64 bytes, so one byte less leaves 63, and a height of 5 needs 80.
    // Width 8193 comes with height 0, so it needs no pixel bytes and only the side limit can
    // reject it. An image count of 2 passes the count check and fails at the second header, while
    // 1000 is refused at once. The name "abc" has 3 bytes, so a length of 4 runs one past the end.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // A piece of the expected line, searched for within the output, not the full text.
        const char* message;
    } cases[] = {
        {"version 6", with(kind1, 4, 6), "version 6, not a texture stream of version 7"},
        {"another magic", with(kind1, 0, 0xBEEF), "magic 0xBEEF"},
        {"header cut short", cut(kind1, 8), "shorter than the 12-byte header"},
        {"kind 4", with(kind1, 8, 4), "kind 4 is not 1, 2 or 3"},
        {"kind 0", with(kind1, 8, 0), "kind 0 is not 1, 2 or 3"},
        {"cut before the count", cut(kind1, count + 2), "cut short before its image count"},
        {"negative count", with(kind1, count, -1), "image count -1"},
        {"count past the bytes", with(kind1, count, 1000), "image count 1000 does not fit"},
        {"second image missing", with(kind1, count, 2), "cut short in an image header"},
        {"negative width", with(kind1, image + 4, -2), "image of -2 x 4"},
        {"side above 8192", with(with(kind1, image + 4, 8193), image + 8, 0), "sides must lie in 0 to 8192"},
        {"pixels cut short", cut(kind1, kind1.size() - 1), "needs 64 bytes, 63 are left"},
        {"pixels past the bytes", with(kind1, image + 8, 5), "needs 80 bytes"},
        {"cube without its unused word", cut(cube, fmt::kHeaderBytes + 2), "cut short before its faces"},
        {"cube with five faces", cut(cube, cube.size() - 16), "cut short in an image header"},
        {"animation header cut", cut(animated, fmt::kHeaderBytes + 8), "cut short in the animation header"},
        {"negative frame count", with(animated, fmt::kHeaderBytes, -1), "frame count -1"},
        {"too many frames", with(animated, fmt::kHeaderBytes, 5000), "frame count 5000 lies outside 0 to 4096"},
        {"name past the bytes", with(animated, fmt::kHeaderBytes + 12, 4), "base name of 4 bytes"},
        {"negative name length", with(animated, fmt::kHeaderBytes + 12, -1), "base name of -1 bytes"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(read(c.bytes, out), nullptr) << c.what;
        // The prefix with the full path is checked apart from the message, so every case must name
        // its file.
        EXPECT_NE(out.find("enTextureStreamReader: " + folder.at("t.dxt") + ": "), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
        // Exactly one line break means that a fault is reported once, with no follow-up message
        // from a later step.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what << ": " << out;
    }
}

}  // namespace
