// The reader of animation-set files: checks every count, string, index and length against the
// file and builds an enAnimationSet, or refuses the file with one line naming what is wrong.
#pragma once
#include <memory>

class enAnimationSet;

class enAnimSetFileReader {
public:
    /// A new set (the caller owns it), or null for a missing file, a wrong magic or version, or
    /// bad content (one line names the file, the track set or entry, and the field).
    std::unique_ptr<enAnimationSet> read(const char* path);
    /// The same over bytes already in memory; `source` names them in messages.
    std::unique_ptr<enAnimationSet> readBytes(const void* data, size_t size, const char* source);
};
