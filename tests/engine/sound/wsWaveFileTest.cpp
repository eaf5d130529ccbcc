// The ".wav" reader: every truncation and seeded mutations of a good file, and each refused field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/sound/wsWaveFile.h"

namespace {
// A hundred mono samples of 16 bits are 200 bytes of data, 244 with the 44-byte header. The
// largest sample is 99 * 300 = 29700, which still fits in an int16_t.
std::vector<uint8_t> goodFile() {
    std::vector<int16_t> samples(100);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 300);
    return wsWriteWave16(samples.data(), samples.size(), 1, 22050);
}
// Stores the low byte first, as the format wants. The position is not checked, so at + 1 has to
// lie inside the file.
void put16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
}
}  // namespace

TEST(wsWaveFile, WritesTheCanonicalHeaderAndReadsItBack) {
    const std::vector<uint8_t> f = goodFile();
    ASSERT_EQ(f.size(), 244u);
    EXPECT_EQ(std::memcmp(f.data(), "RIFF", 4), 0);
    wsWaveHeader h;
    size_t offset = 0;
    ASSERT_EQ(wsReadWave(f.data(), f.size(), "good.wav", h, offset), wsWaveRead::kOk);
    EXPECT_EQ(offset, 44u);
    EXPECT_EQ(h.dataSize, 200u);
    EXPECT_EQ(h.sampleRate, 22050u);
    // Encoding the header that was read must give the same 44 bytes, so no field is lost or
    // altered on the way in.
    uint8_t again[44];
    h.encode(again);
    EXPECT_EQ(std::memcmp(again, f.data(), 44), 0);
}

TEST(wsWaveFile, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    const std::vector<uint8_t> f = goodFile();
    for (size_t n = 0; n < f.size(); ++n) {
        std::vector<uint8_t> cut(f.begin(), f.begin() + long(n));  // its own allocation: ASan sees any overread
        wsWaveHeader h;
        size_t offset = 0;
        const wsWaveRead r = wsReadWave(cut.data(), cut.size(), "cut.wav", h, offset);
        EXPECT_NE(r, wsWaveRead::kOk) << n;
        // Below 44 bytes the header itself is incomplete and the answer is kNotWave. From 44 to
        // 243 the header is whole but promises 200 bytes of data that are not all there, which is
        // refused with a different result.
        EXPECT_EQ(r == wsWaveRead::kNotWave, n < 44) << n;
    }
}

TEST(wsWaveFile, SeededMutationsNeverReadOutsideTheFile) {
    const std::vector<uint8_t> f = goodFile();
    uint32_t seed = 12345;
    for (int trial = 0; trial < 3000; ++trial) {
        // Every trial starts from the good file, so at most four bytes differ and the damage does
        // not add up over the 3000 trials.
        std::vector<uint8_t> m = f;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            m[(seed >> 8) % 44] = uint8_t(seed >> 24);  // the header's bytes, sizes among them
        }
        wsWaveHeader h;
        size_t offset = 0;
        // A mutant may be accepted or refused. If it is accepted, the data must lie inside the
        // file and consist of whole frames, since callers index by those two values.
        if (wsReadWave(m.data(), m.size(), "mutant.wav", h, offset) == wsWaveRead::kOk) {
            EXPECT_LE(offset + h.dataSize, m.size()) << trial;
            EXPECT_EQ(h.dataSize % h.blockAlign, 0u) << trial;
        }
    }
}

TEST(wsWaveFile, ChunksAreWalkedAndEachBadFieldIsRefused) {
    struct Case {
        const char* what;
        void (*change)(std::vector<uint8_t>&);
        wsWaveRead result;
    } cases[] = {
        {"no WAVE", [](std::vector<uint8_t>& f) { f[8] = 'X'; }, wsWaveRead::kNotWave},
        {"not PCM", [](std::vector<uint8_t>& f) { put16(f, 20, 3); }, wsWaveRead::kBad},
        {"three channels", [](std::vector<uint8_t>& f) { put16(f, 22, 3); }, wsWaveRead::kBad},
        {"24 bits", [](std::vector<uint8_t>& f) { put16(f, 34, 24); }, wsWaveRead::kBad},
        {"99 Hz", [](std::vector<uint8_t>& f) { put32(f, 24, 99); }, wsWaveRead::kBad},
        {"200001 Hz", [](std::vector<uint8_t>& f) { put32(f, 24, 200001); }, wsWaveRead::kBad},
        {"format chunk of 14 bytes", [](std::vector<uint8_t>& f) { put32(f, 16, 14); }, wsWaveRead::kBad},
        {"data past the end", [](std::vector<uint8_t>& f) { put32(f, 40, 201); }, wsWaveRead::kBad},
        {"no data chunk", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 36, "junk", 4); }, wsWaveRead::kBad},
        {"odd data cut to whole frames", [](std::vector<uint8_t>& f) { put32(f, 40, 199); }, wsWaveRead::kOk},
        {"stereo 8-bit", [](std::vector<uint8_t>& f) { put16(f, 22, 2); put16(f, 34, 8); }, wsWaveRead::kOk},
        {"a chunk before the format, and a longer format chunk",
         [](std::vector<uint8_t>& f) {
             // The file is put together again as the first 12 bytes, a LIST chunk, the longer
             // format chunk and the data. The RIFF size in those 12 bytes keeps its old value, and
             // the reader is expected to accept that.
             std::vector<uint8_t> g(f.begin(), f.begin() + 12);
             const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd: padded
             g.insert(g.end(), list, list + sizeof list);
             std::vector<uint8_t> fmt(f.begin() + 12, f.begin() + 36);
             // The chunk's size stands at offset 4, after its name. It goes from 16 to 18 to cover
             // the two zero bytes appended next.
             put32(fmt, 4, 18);
             fmt.push_back(0);
             fmt.push_back(0);
             g.insert(g.end(), fmt.begin(), fmt.end());
             g.insert(g.end(), f.begin() + 36, f.end());
             f = g;
         },
         wsWaveRead::kOk},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = goodFile();
        c.change(f);
        wsWaveHeader h;
        size_t offset = 0;
        const wsWaveRead r = wsReadWave(f.data(), f.size(), c.what, h, offset);
        EXPECT_EQ(r, c.result) << c.what;
        // With 199 bytes of data and frames of two bytes, the reader has to cut the size to 198
        // for this to hold.
        if (r == wsWaveRead::kOk) {
            EXPECT_EQ(h.dataSize % h.blockAlign, 0u) << c.what;
        }
    }
}
