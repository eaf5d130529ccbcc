// One open disk file: the handle the engine's file object keeps (read, write, seek, flush, truncate).
#pragma once
#include <cstddef>
#include <cstdint>

/// Told of every open asked of a file with the path as given and whether it opened (tests count
/// the reads of a data file through it); null, the default, tells nobody.
using fsOpenObserver = void (*)(const char* path, bool opened);
void fsSetOpenObserver(fsOpenObserver observer);

class fsFile {
public:
    fsFile() = default;
    ~fsFile() { close(); }
    fsFile(const fsFile&) = delete;
    fsFile& operator=(const fsFile&) = delete;

    /// Opens a regular file. create: make it, or empty an existing one; else it must exist.
    /// readOnly: no writes. The path is looked up as fsFindPath does (fsPathForWrite when creating).
    bool open(const char* path, bool create, bool readOnly);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    /// Bytes read (fewer at the end of the file), or -1 on error.
    int64_t read(void* buffer, int64_t count);
    /// True only when every byte was written.
    bool write(const void* bytes, int64_t count);
    bool seek(int64_t position);
    int64_t tell() const;
    int64_t size() const;
    /// Cuts or extends the file to the current position.
    bool truncateHere();
    /// Pushes the bytes to the disk (fsync), so a rename after it never exposes a partial file.
    bool flush();

private:
    int m_fd = -1;
};
