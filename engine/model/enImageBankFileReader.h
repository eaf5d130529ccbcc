// The reader of image-bank files: checks every count, length and picture index against the file
// and builds an enImageBank, or refuses the file with one line naming what is wrong.
#pragma once
#include <cstddef>
#include <memory>

class enImageBank;

class enImageBankFileReader {
public:
    /// A new bank (the caller owns it), or null for a missing file, a wrong magic or version, or
    /// bad content. Texture names become references under the file's folder, in the resource
    /// group current now.
    std::unique_ptr<enImageBank> read(const char* path);
    /// The same over bytes already in memory; `path` names them and gives the folder.
    std::unique_ptr<enImageBank> readBytes(const void* data, size_t size, const char* path);
};
