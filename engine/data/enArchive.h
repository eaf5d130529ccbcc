// Reader of the data archive "data.sma": a ZIP whose headers may be in the altered form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class enArchiveSource;
struct libdeflate_decompressor;

class enArchive {
public:
    enum Result : int {
        OK = 0,
        END_OF_LIST = -100,
        NO_HANDLE = -102,
        BAD_ARCHIVE = -103,
        NO_MEMORY = -104,
        CRC_ERROR = -105,
        IO_ERROR = -1,
    };

    struct DosTime {
        int seconds, minutes, hours, day, month, year;  // month 0..11, year in full
    };

    /// One central-directory entry with the mask of the altered form already removed.
    struct EntryInfo {
        uint16_t versionMadeBy = 0, versionNeeded = 0, flag = 0, method = 0;
        uint32_t dosDate = 0;
        DosTime time{};
        uint32_t crc = 0, compressedSize = 0, uncompressedSize = 0;
        uint16_t nameLength = 0, extraLength = 0, commentLength = 0, diskStart = 0, internalAttributes = 0;
        uint32_t externalAttributes = 0, localHeaderOffset = 0;
        bool altered = false;
    };

    /// Opens the archive file and goes to its first entry; null when it is missing or its end record is
    /// unusable, which is reported unless `quiet`. The system opens it read-only.
    static enArchive* open(const char* path, bool writable = false, bool quiet = false);
    /// The same over bytes in memory, which must outlive the archive (tests, benchmarks).
    static enArchive* openMemory(const void* data, size_t size);
    ~enArchive();
    enArchive(const enArchive&) = delete;
    enArchive& operator=(const enArchive&) = delete;

    /// Closes the open member and the stream; later calls answer NO_HANDLE.
    void close();

    int firstEntry();
    /// END_OF_LIST after the last entry.
    int nextEntry();
    int entryPosition(uint32_t& position, uint32_t& number) const;
    /// Makes the entry at that central-directory position and number current and reads it.
    int setEntryPosition(uint32_t position, uint32_t number);
    /// The current entry's fields; the name (terminated when it fits), extra field and comment when
    /// their buffers are given.
    int entryInfo(EntryInfo* info, char* name, size_t nameSize, void* extra = nullptr, size_t extraSize = 0,
                  char* comment = nullptr, size_t commentSize = 0);

    int openMember();
    /// Up to count uncompressed bytes: the number delivered, 0 at the end, negative on error.
    /// Delivering the last byte of a member whose CRC-32 differs answers CRC_ERROR. A first read that
    /// asks for the whole member inflates it in one pass; the results are those of a read in pieces.
    int readMember(void* buffer, uint32_t count);
    /// The uncompressed position in the open member, or -1.
    int64_t memberPosition() const;
    /// CRC_ERROR when the whole member was read and its CRC-32 differs.
    int closeMember();
    bool memberOpen() const;

    uint32_t entryCount() const { return m_entryCount; }
    uint64_t bytesBefore() const { return m_bytesBefore; }
    const EntryInfo& currentEntry() const { return m_entry; }

private:
    struct Member;
    explicit enArchive(std::unique_ptr<enArchiveSource> source);
    bool readEndRecord(bool quiet);
    int readCurrentEntry();
    /// The whole open member into out in one pass; kNotWhole when only the streaming path can tell
    /// what a damaged member answers.
    int readWhole(unsigned char* out);
    static constexpr int kNotWhole = -1000;

    std::unique_ptr<enArchiveSource> m_source;
    uint64_t m_fileSize = 0;
    uint32_t m_entryCount = 0;
    uint32_t m_centralSize = 0;
    uint32_t m_centralOffset = 0;
    uint64_t m_bytesBefore = 0;
    uint32_t m_entryPosition = 0;
    uint32_t m_entryNumber = 0;
    EntryInfo m_entry;
    bool m_entryValid = false;
    std::unique_ptr<Member> m_member;
    libdeflate_decompressor* m_inflater = nullptr;  // made at the first whole read
};
