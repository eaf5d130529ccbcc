// The one file object: disk files through the platform layer, with the data archive as fallback.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/fs/fsFile.h"

class enArchive;
class enArchiveIndex;

/// Operations every file object answers; the defaults do nothing and answer false or 0.
class enFileBase {
public:
    virtual ~enFileBase() = default;
    virtual bool close() { return false; }
    virtual bool unusedTwoArguments(int, int) { return false; }
    virtual bool exists(const char* name) { (void)name; return false; }
    virtual bool flush() { return false; }
    virtual uint32_t tell() { return 0; }
    virtual uint32_t size() { return 0; }
    virtual bool isOpen() { return false; }
    virtual bool open(const char* name, bool create, bool readOnly) { (void)name; (void)create; (void)readOnly; return false; }
    virtual bool read(void* buffer, uint32_t count) { (void)buffer; (void)count; return false; }
    virtual bool remove(const char* name) { (void)name; return false; }
    virtual bool seek(uint32_t position) { (void)position; return false; }
    virtual bool truncate(uint32_t position) { (void)position; return false; }
    virtual bool write(const void* bytes, uint32_t count) { (void)bytes; (void)count; return false; }
    virtual bool writeFloat(float value) { (void)value; return false; }
    virtual bool readFloat(float* value) = 0;
    virtual bool writeInt(int32_t value) { (void)value; return false; }
    virtual bool readInt(int32_t* value) = 0;
};

class enFile : public enFileBase {
public:
    /// Opens "data.sma" of the current folder when the archive is enabled and not open yet.
    enFile();
    ~enFile() override;
    static enFile* create() { return new enFile(); }

    bool close() override;
    /// True when the name opens for reading, on disk or as an archive member.
    bool exists(const char* name) override;
    bool flush() override;
    uint32_t tell() override;
    uint32_t size() override;
    bool isOpen() override;
    /// A read-only open that fails on disk falls back to the archive member named from the last
    /// "data/", "pc/" or "all/" of the lower-cased path; writes never touch the archive.
    bool open(const char* name, bool create, bool readOnly) override;
    /// True only when exactly count bytes were read; a damaged archive member (CRC) fails.
    bool read(void* buffer, uint32_t count) override;
    bool remove(const char* name) override;
    bool seek(uint32_t position) override;
    bool truncate(uint32_t position) override;
    bool write(const void* bytes, uint32_t count) override;
    bool writeFloat(float value) override;
    bool readFloat(float* value) override;
    bool writeInt(int32_t value) override;
    bool readInt(int32_t* value) override;

    /// Two blanks per indent level, then the text (cut at 4096 bytes), as one write.
    bool printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int indent = 0;

    bool readByte(uint8_t* value) { return read(value, 1); }
    /// A signed 16-bit length, then that many bytes, terminated; false when the length is negative
    /// or does not fit below bufferSize (the buffer is then untouched).
    bool readString(char* buffer, int bufferSize);
    /// 16-bit length and the bytes; 1 on success, 0 on failure.
    int writeString(const char* text);
    /// One line: CR dropped, LF ends it; false at the end of the file or when the line does not fit.
    bool readLine(char* buffer, int count);
    /// The whole of a file just opened: a new buffer of size() bytes (one byte at least) and that
    /// length; null when the read fails.
    std::unique_ptr<char[]> readWhole(uint32_t& length);
    bool isArchiveMember() const { return m_member; }

    /// True when the name does not exist, or exists on disk without the read-only attribute.
    static bool canWrite(const char* name);

    /// Turns the data archive off and closes it (builder mode reads loose files only).
    static void disableArchive();
    static bool archiveDisabled();
    /// Closes the archive and enables it again, so the next file object opens "data.sma" anew.
    static void resetArchive();
    /// The open archive, or null.
    static enArchive* archive();

private:
    fsFile m_file;
    bool m_member = false;
};

/// A whole disk file in text mode (CR LF read as LF) with a terminating NUL, or null. Never the archive.
std::unique_ptr<char[]> readTextFile(const char* path);
