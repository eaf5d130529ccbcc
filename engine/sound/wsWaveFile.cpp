// wsWaveFile: little-endian fields read only after their bytes were found inside the file.
#include "engine/sound/wsWaveFile.h"

#include <cstdio>
#include <cstring>

namespace {
// Reads and writes PCM wave files byte by byte, so the result does not depend on the host's byte
// order. wsReadWave() walks the chunks until it has a format and a data chunk, checks the fields
// and only then derives the frame size and the usable data length. wsWriteWave16() goes the other
// way: it fills a header, has encode() lay it out and appends the samples.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
// Returns false only so that it can stand in an expression; the reader drops the value and returns
// kBad.
bool bad(const char* fileName, const char* what) {
    std::printf("wsWaveFile: %s: %s\n", fileName ? fileName : "(unnamed)", what);
    return false;
}
}  // namespace

void wsWaveHeader::encode(uint8_t out[kSize]) const {
    std::memcpy(out, "RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data, so
    // 1000 data bytes give 1036.
    put32(out + 4, 36 + dataSize);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    put32(out + 16, 16);
    put16(out + 20, formatTag);
    put16(out + 22, channels);
    put32(out + 24, sampleRate);
    put32(out + 28, bytesPerSecond);
    put16(out + 32, blockAlign);
    put16(out + 34, bitsPerSample);
    std::memcpy(out + 36, "data", 4);
    put32(out + 40, dataSize);
}

// header and dataOffset are filled while walking, so after a failure they may hold part of a file;
// use them only on kOk.
wsWaveRead wsReadWave(const uint8_t* bytes, size_t size, const char* fileName, wsWaveHeader& header, size_t& dataOffset) {
    if (!bytes || size < wsWaveHeader::kSize || std::memcmp(bytes + 8, "WAVE", 4) != 0) return wsWaveRead::kNotWave;
    bool haveFormat = false, haveData = false;
    size_t dataSize = 0;
    size_t at = 12;
    // Stops as soon as both chunks are found, so whatever follows them is not examined.
    while (at + 8 <= size && !(haveFormat && haveData)) {
        const uint8_t* chunk = bytes + at;
        const uint32_t length = u32(chunk + 4);
        // Written as a subtraction so that a huge length cannot wrap the sum; the loop condition
        // guarantees at + 8 <= size. With 100 bytes and a chunk at 36, up to 56 are allowed.
        if (length > size - at - 8) {
            bad(fileName, std::memcmp(chunk, "data", 4) == 0 ? "the data chunk runs past the end of the file"
                                                              : "a chunk runs past the end of the file");
            return wsWaveRead::kBad;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            // The fields read below reach up to byte 15 of the chunk; a longer format chunk is
            // accepted and its rest ignored.
            if (length < 16) return bad(fileName, "the format chunk is shorter than 16 bytes"), wsWaveRead::kBad;
            const uint8_t* f = chunk + 8;
            header.formatTag = u16(f);
            header.channels = u16(f + 2);
            header.sampleRate = u32(f + 4);
            header.bytesPerSecond = u32(f + 8);
            header.bitsPerSample = u16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            dataOffset = at + 8;
            dataSize = length;
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size_t(length) + (length & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return bad(fileName, "no format chunk"), wsWaveRead::kBad;
    if (!haveData) return bad(fileName, "no data chunk"), wsWaveRead::kBad;
    if (header.formatTag != 1) return bad(fileName, "the format tag is not PCM"), wsWaveRead::kBad;
    if (header.channels != 1 && header.channels != 2) return bad(fileName, "the channel count is not 1 or 2"), wsWaveRead::kBad;
    if (header.bitsPerSample != 8 && header.bitsPerSample != 16)
        return bad(fileName, "the sample size is not 8 or 16 bits"), wsWaveRead::kBad;
    if (header.sampleRate < 100 || header.sampleRate > 200000)
        return bad(fileName, "the sample rate is not 100 to 200000 Hz"), wsWaveRead::kBad;
    // Computed from the checked fields and not read from the file: it can only be 1, 2 or 4 here,
    // so the remainder below never divides by zero.
    header.blockAlign = uint16_t(header.channels * header.bitsPerSample / 8);
    // For 16-bit stereo a frame is 4 bytes, so 1003 data bytes are cut to 1000.
    header.dataSize = uint32_t(dataSize - dataSize % header.blockAlign);  // whole frames only
    if (header.dataSize == 0) return bad(fileName, "the data chunk holds no whole frame"), wsWaveRead::kBad;
    return wsWaveRead::kOk;
}

// samples must hold frames times channels values. 100 stereo frames give 400 data bytes and a file
// of 444.
std::vector<uint8_t> wsWriteWave16(const int16_t* samples, size_t frames, uint16_t channels, uint32_t sampleRate) {
    wsWaveHeader h;
    h.channels = channels;
    h.sampleRate = sampleRate;
    h.blockAlign = uint16_t(channels * 2);
    h.bytesPerSecond = sampleRate * h.blockAlign;
    h.bitsPerSample = 16;
    h.dataSize = uint32_t(frames * h.blockAlign);
    std::vector<uint8_t> out(wsWaveHeader::kSize + h.dataSize);
    h.encode(out.data());
    uint8_t* p = out.data() + wsWaveHeader::kSize;
    for (size_t i = 0; i < frames * channels; ++i, p += 2) put16(p, uint16_t(samples[i]));
    return out;
}
