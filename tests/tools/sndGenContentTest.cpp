// The generated sound content: regenerated and compared byte for byte with data/, read back by the game's
// own readers, and every sample the engine-sound table names present.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/sound/enEngineSoundTable.h"
#include "engine/sound/wsWaveFile.h"
#include "platform/media/ffmpeg/mediaAudioDecoder.h"
#include "tools/soundgen/sndGenContent.h"

namespace {
// The first two tests regenerate the sound files in memory, one comparing them with data/ and the
// other parsing the wave files and checking their loops. The third works from the committed files:
// it follows the engine table to its samples and decodes the music. dataFile returns a file's
// bytes, or the text "<missing>" when it cannot be opened, so an absent file shows up in an
// ordinary string comparison.
std::string dataFile(const std::string& relative) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(sndGenContent, RegeneratedFilesEqualTheCommittedOnes) {
    std::vector<sndGenFile> files;
    ASSERT_TRUE(sndGenMakeContent(files));
    // The loop below visits just what the generator returned, so the count is what catches a file
    // it no longer makes.
    EXPECT_EQ(files.size(), 52u);
    for (const sndGenFile& f : files) {
        const std::string committed = dataFile(f.path);
        EXPECT_TRUE(committed == std::string(f.bytes.begin(), f.bytes.end())) << f.path << " differs; run sfsoundgen";
    }
}

TEST(sndGenContent, SamplesReadBackAndLoopsHoldWholeCycles) {
    std::vector<sndGenFile> files;
    ASSERT_TRUE(sndGenMakeContent(files));
    const std::set<std::string> loops = {"engines/", "vehicles/dirt", "vehicles/tarmac", "ambient/wind", "ambient/crowd"};
    for (const sndGenFile& f : files) {
        // The length test comes first because size() - 4 would wrap round for a shorter path.
        if (f.path.size() < 4 || f.path.compare(f.path.size() - 4, 4, ".wav") != 0) continue;
        wsWaveHeader h;
        size_t offset = 0;
        ASSERT_EQ(wsReadWave(f.bytes.data(), f.bytes.size(), f.path.c_str(), h, offset), wsWaveRead::kOk) << f.path;
        const bool stereo = f.path.find("crowd") != std::string::npos || f.path.find("finish") != std::string::npos;
        EXPECT_EQ(h.channels, stereo ? 2 : 1) << f.path;
        bool loop = false;
        // The entries match anywhere in the path, and "crash" overrules them: such a sample is not
        // held to the loop rule even if its path contains a loop's name.
        for (const std::string& l : loops) loop |= f.path.find(l) != std::string::npos && f.path.find("crash") == std::string::npos;
        if (!loop) continue;
        // A seamless loop: the step from its last frame back to its first is no bigger than its steps inside.
        auto at = [&](size_t frame) {
            const size_t i = offset + frame * h.blockAlign;
            // Joins two little-endian bytes into a signed 16-bit sample: FF FF makes 65535, which
            // the cast turns into -1. In a stereo file this reads the first channel, since
            // blockAlign steps over the whole frame.
            return int(int16_t(f.bytes[i] | (f.bytes[i + 1] << 8)));
        };
        const size_t frames = h.dataSize / h.blockAlign;
        int largest = 0;
        for (size_t i = 1; i < frames; ++i) largest = std::max(largest, std::abs(at(i) - at(i - 1)));
        // The limit comes from the sample itself. If its largest inner step is 300, a jump of 300
        // at the seam passes and 301 fails.
        EXPECT_LE(std::abs(at(0) - at(frames - 1)), largest) << f.path;
    }
}

TEST(sndGenContent, TheEngineTableNamesSamplesThatExistAndTheMusicDecodes) {
    const std::string table = dataFile("pc/audio/enfxrevs.dat");
    enEngineSoundTable t;
    t.readText(table.data(), table.size(), "enfxrevs.dat");
    for (const char* type : kSndGenEngineTypes) {
        const enEngineSoundType& e = t.find(enName(type));
        // Fatal, so the loop below indexes the samples only when the table gave exactly four.
        ASSERT_EQ(e.sampleCount, 4) << type;
        for (int i = 0; i < 4; ++i) {
            std::string path = "pc/audio/" + e.samples[i].sample + ".wav";
            // The table may separate folders with backslashes, which are turned into slashes so
            // that the path opens on every platform.
            for (char& c : path)
                if (c == '\\') c = '/';
            EXPECT_NE(dataFile(path), "<missing>") << path;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        mediaAudioDecoder decoder;
        const std::string path = std::string(SF_SOURCE_DIR) + "/data/pc/audio/music/track0" + std::to_string(i) + ".mp3";
        ASSERT_TRUE(decoder.open(path.c_str())) << path;
        // The buffer holds twice the count asked for in each read, which leaves room for two
        // channels.
        std::vector<int16_t> frames(44100 * 2);
        size_t total = 0, n = 0;
        while ((n = decoder.read(frames.data(), 44100)) > 0) total += n;
        // Reading goes on until the decoder returns 0, and the sum must exceed 264600, so a track
        // that opens but stops decoding early still fails.
        EXPECT_GT(total, 44100u * 6) << path;
    }
}
