// movieFixtures: generated movies, and byte edits of the intro found by its chunk ids.
#include "tests/support/movieFixtures.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace sfTest {

// Supplies movie plans and movie bytes to the tests. The plans go through the generator and into a
// test folder, while the damaged copies start from the committed intro and are patched in memory.
// A missing intro gives empty bytes, which the patching loops pass over.
mediaGenMovieSpec oddWidthMovie() {
    mediaGenMovieSpec s;
    s.container = "avi";
    s.videoCodec = "mpeg4";
    s.audioCodec = "pcm_s16le";
    s.width = 250, s.height = 180, s.fps = 15, s.frames = 10, s.quality = 2;
    return s;
}

mediaGenMovieSpec mpegMovie() {
    mediaGenMovieSpec s;
    s.container = "mpeg";
    s.videoCodec = "mpeg1video";
    s.audioCodec = "mp2";
    s.width = 160, s.height = 120, s.fps = 25, s.frames = 10, s.quality = 2;
    s.audioRate = 44100, s.channels = 2, s.audioBitRate = 128000;
    return s;
}

bool writeMovie(const TempFolder& folder, const std::string& relative, const mediaGenMovieSpec& plan) {
    std::vector<uint8_t> bytes;
    if (!mediaGenEncodeMovie(plan, bytes)) return false;
    return folder.write(relative, std::string(bytes.begin(), bytes.end()));
}

bool writeSizeChangingMovie(const TempFolder& folder, const std::string& relative) {
    mediaGenMovieSpec first = mpegMovie();
    first.audioCodec = nullptr;
    first.barFrames = 20;
    // Copied after the audio is dropped and the bar length set, so both halves agree on these.
    mediaGenMovieSpec second = first;
    second.width = 192, second.height = 144, second.firstFrame = 10;
    std::vector<uint8_t> a, b;
    if (!mediaGenEncodeMovie(first, a) || !mediaGenEncodeMovie(second, b)) return false;
    a.insert(a.end(), b.begin(), b.end());
    return folder.write(relative, std::string(a.begin(), a.end()));
}

std::vector<uint8_t> committedMovie(const std::string& relative) {
    std::ifstream in(std::string(SF_SUPPORT_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> damagedIntro() {
    std::vector<uint8_t> bytes = committedMovie("pc/video/intro.avi");
    int seen = 0;
    // The bound keeps the four tag bytes and four size bytes inside the file.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], "00dc", 4) != 0) continue;
        const uint32_t size = uint32_t(bytes[i + 4]) | uint32_t(bytes[i + 5]) << 8 | uint32_t(bytes[i + 6]) << 16 | uint32_t(bytes[i + 7]) << 24;
        // Tiny or overrunning matches are rejected before the count goes up, so chance matches of
        // that kind do not shift the 12th.
        if (size < 16 || i + 8 + size > bytes.size() || ++seen < 12) continue;
        // The first four payload bytes stay; at k = 4 the byte written is 0xA5 ^ 0x94 = 0x31.
        for (uint32_t k = 4; k < size; ++k) bytes[i + 8 + k] = uint8_t(0xA5 ^ (k * 37));
        break;
    }
    return bytes;
}

std::vector<uint8_t> unknownCodecIntro() {
    std::vector<uint8_t> bytes = committedMovie("pc/video/intro.avi");
    // Replaces every match near the start with a tag of equal length, so no offset or size moves.
    for (size_t i = 0; i + 4 <= bytes.size() && i < 4096; ++i)
        if (std::memcmp(&bytes[i], "FMP4", 4) == 0) std::memcpy(&bytes[i], "QZQZ", 4);
    return bytes;
}

}  // namespace sfTest
