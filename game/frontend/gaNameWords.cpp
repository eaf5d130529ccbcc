// gaNameWords: the scrambling, the file's layout and its checked reader.
#include "game/frontend/gaNameWords.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"

// Keeps a list of words in a scrambled byte file and tests a typed name against it: match
// scrambles the name with the loaded key and compares bytes, so no word is turned back into text.
// Each byte is XORed with the repeating key, then 31 times its place plus the key length is added,
// modulo 256. With key bytes 1, 2 the name "AA" gives 66 and 100, so equal letters differ by
// place. write and read must agree on the layout, and any change to the mixing makes existing
// files useless.
std::vector<uint8_t> gaNameWords::scramble(const std::string& name, const std::vector<uint8_t>& key) {
    std::vector<uint8_t> out;
    out.reserve(name.size());
    const size_t k = key.size();
    for (size_t i = 0; i < name.size(); ++i) {
        const uint8_t mixed = k ? uint8_t(uint8_t(name[i]) ^ key[i % k]) : uint8_t(name[i]);
        out.push_back(uint8_t(mixed + uint8_t(31 * i + k)));
    }
    return out;
}

// Each length and the word count take one byte. read accepts the result only with a key of 1 to 32
// bytes and exactly seven words of 1 to 10 bytes.
std::vector<uint8_t> gaNameWords::write() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(uint8_t(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(uint8_t(words.size()));
    for (const std::vector<uint8_t>& w : words) {
        out.push_back(uint8_t(w.size()));
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

bool gaNameWords::read(const uint8_t* bytes, size_t size, const char* fileName) {
    // The old contents go first, so a refused file leaves nothing behind for match to find.
    key.clear();
    words.clear();
    const char* name = fileName ? fileName : "namewords";
    if (!bytes || size < 6 || std::memcmp(bytes, kMagic, 4) != 0) {
        std::printf("gaNameWords: %s is not a name-word file\n", name);
        return false;
    }
    size_t at = 4;
    const size_t keyLength = bytes[at++];
    // The extra 1 is the word count's byte, which is read right after the key. With a key of 3
    // bytes, at is 5 and the size must be at least 9.
    if (keyLength == 0 || keyLength > kMaxKey || at + keyLength + 1 > size) {
        std::printf("gaNameWords: the key of %s runs past its end or has a bad length\n", name);
        return false;
    }
    key.assign(bytes + at, bytes + at + keyLength);
    at += keyLength;
    const size_t count = bytes[at++];
    if (count != size_t(kWords)) {
        std::printf("gaNameWords: %s holds %zu words, not %d\n", name, count, int(kWords));
        key.clear();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // At the end of the data the length becomes 0 instead of being read past the buffer. A
        // word of length n takes n + 1 bytes, all of which must be there.
        const size_t length = at < size ? bytes[at] : 0;
        if (at >= size || length == 0 || length > kMaxWord || at + 1 + length > size) {
            std::printf("gaNameWords: word %zu of %s runs past its end or has a bad length\n", i, name);
            key.clear();
            words.clear();
            return false;
        }
        words.emplace_back(bytes + at + 1, bytes + at + 1 + length);
        at += 1 + length;
    }
    // The last word must end exactly at the end of the file; extra bytes refuse the whole of it.
    if (at != size) {
        std::printf("gaNameWords: %s has %zu bytes after its last word\n", name, size - at);
        key.clear();
        words.clear();
        return false;
    }
    return true;
}

bool gaNameWords::load() {
    const enString path = enPathManager::instance().resolveConfig(kFileName, kExtension);
    enFile file;
    if (!file.open(path.c_str(), false, true)) {
        std::printf("gaNameWords: %s is missing\n", path.c_str());
        key.clear();
        words.clear();
        return false;
    }
    const uint32_t size = file.size();
    if (size > 4096) {
        std::printf("gaNameWords: %s is too large (%u bytes)\n", path.c_str(), size);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (size && !file.read(bytes.data(), size)) {
        std::printf("gaNameWords: %s could not be read\n", path.c_str());
        return false;
    }
    return read(bytes.data(), bytes.size(), path.c_str());
}

// The comparison is exact, with upper and lower case distinct, and the first equal word wins.
// Without a key nothing matches.
int32_t gaNameWords::match(const std::string& name) const {
    if (name.empty() || key.empty()) return -1;
    const std::vector<uint8_t> s = scramble(name, key);
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == s) return int32_t(i);
    return -1;
}
