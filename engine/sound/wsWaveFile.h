// The ".wav" sample files: the canonical 44-byte header the sample cache keeps, a chunk-walking reader that
// checks every size against the file, and the writer the sample generator uses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// The fields of a canonical RIFF/WAVE header (format chunk of 16 bytes followed by the data chunk).
struct wsWaveHeader {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint32_t bytesPerSecond = 44100;
    uint16_t blockAlign = 2;
    uint16_t bitsPerSample = 16;
    uint32_t dataSize = 0;

    static constexpr size_t kSize = 44;
    /// The 44 bytes as the file starts.
    void encode(uint8_t out[kSize]) const;
};

enum class wsWaveRead {
    kOk,
    kNotWave,  // under 44 bytes or no "WAVE": refused without a message
    kBad,      // a line naming the file and the field was printed
};

/// Reads a whole file's bytes: the header of its "fmt " chunk, and the offset and whole-frame size of its
/// "data" chunk. Only PCM with 1 or 2 channels of 8 or 16 bits at 100 to 200000 Hz is accepted.
wsWaveRead wsReadWave(const uint8_t* bytes, size_t size, const char* fileName, wsWaveHeader& header, size_t& dataOffset);

/// A canonical file of 16-bit samples (interleaved when stereo).
std::vector<uint8_t> wsWriteWave16(const int16_t* samples, size_t frames, uint16_t channels, uint32_t sampleRate);
