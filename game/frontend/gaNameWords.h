// The name screen's words that switch progress cheats: a key and seven words, kept scrambled in the file
// "config/namewords.dat"; the generator writes it with the same scrambling the screen compares with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct gaNameWords {
    static constexpr int32_t kWords = 7;
    static constexpr size_t kMaxKey = 32;
    static constexpr size_t kMaxWord = 10;
    static constexpr const char* kMagic = "SFNW";
    static constexpr const char* kFileName = "namewords";
    static constexpr const char* kExtension = "dat";

    std::vector<uint8_t> key;
    std::vector<std::vector<uint8_t>> words;  // scrambled

    /// The name as the file keeps a word: each byte mixed with the key and its place.
    static std::vector<uint8_t> scramble(const std::string& name, const std::vector<uint8_t>& key);
    /// The file's bytes: magic, key length and key, word count, then each word's length and bytes.
    std::vector<uint8_t> write() const;
    /// Checks every length against the bytes there are; false with one line naming the file otherwise.
    bool read(const uint8_t* bytes, size_t size, const char* fileName);
    /// Reads the file from the config folder; false (and no words) when it is missing or bad.
    bool load();
    /// The word index 0..6 the name matches, or -1.
    int32_t match(const std::string& name) const;
};
