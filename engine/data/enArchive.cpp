// enArchive: end-record search, central entries, local-header checks and raw inflate of members.
#include "engine/data/enArchive.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/data/enArchiveFormat.h"
#include "platform/fs/fsFile.h"

using namespace enArchiveFormat;

// The bytes of an archive: a disk file or a block in memory, read at absolute offsets.
class enArchiveSource {
public:
    virtual ~enArchiveSource() = default;
    virtual uint64_t size() const = 0;
    /// True only when all n bytes at offset were read.
    virtual bool readAt(uint64_t offset, void* buffer, size_t n) = 0;
    /// The n bytes at offset where they already lie in memory, or null (they must be read).
    virtual const unsigned char* view(uint64_t offset, size_t n) const {
        (void)offset, (void)n;
        // Null sends readWhole to readAt with a buffer of its own.
        return nullptr;
    }
};

namespace {

// Compressed bytes read at a time; a member smaller than this is read whole, so inflate can finish in one call.
constexpr uint32_t kReadBufferSize = 256 * 1024;
// Caps that keep a damaged directory from asking for absurd allocations: no data file comes near
// 1 GiB, and deflate cannot expand by more than about 1032 to 1.
constexpr uint32_t kMaxMemberSize = 1u << 30;
constexpr uint64_t kMaxDeflateRatio = 1032;
// How far back from the end readEndRecord searches, so a big file that is no archive costs about
// 64 KiB of reading and not a full scan.
constexpr uint32_t kMaxEndSearch = 0xffff;
constexpr uint32_t kEndSearchStep = 1024;

// Remembers where the last read ended, so consecutive reads of one member go without a seek.
class FileSource : public enArchiveSource {
public:
    bool open(const char* path, bool writable) {
        if (!m_file.open(path, false, !writable)) return false;
        const int64_t s = m_file.size();
        if (s < 0) return false;
        m_size = uint64_t(s);
        return true;
    }
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t offset, void* buffer, size_t n) override {
        // Compared by subtraction because offset + n could wrap around; the first test keeps
        // m_size - offset from going below zero.
        if (offset > m_size || n > m_size - offset) return false;
        if (offset != m_position && !m_file.seek(int64_t(offset))) return false;
        const int64_t got = m_file.read(buffer, int64_t(n));
        // After a failed read the file's position is unknown. UINT64_MAX matches no offset that
        // passes the range check, so the next read has to seek.
        m_position = got < 0 ? UINT64_MAX : offset + uint64_t(got);
        return got == int64_t(n);
    }

private:
    fsFile m_file;
    uint64_t m_size = 0;
    uint64_t m_position = 0;
};

// Keeps only the pointer, so the caller's block must stay in place and unchanged for as long as
// the archive reads from it.
class MemorySource : public enArchiveSource {
public:
    MemorySource(const void* data, size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t offset, void* buffer, size_t n) override {
        if (offset > m_size || n > m_size - offset) return false;
        // An empty block may come with a null pointer, which memcpy must not be given even for 0
        // bytes.
        if (n) std::memcpy(buffer, m_data + offset, n);
        return true;
    }
    const unsigned char* view(uint64_t offset, size_t n) const override {
        if (offset > m_size || n > m_size - offset) return nullptr;
        return m_data + offset;
    }

private:
    const unsigned char* m_data;
    uint64_t m_size;
};

// Assembles little-endian values byte by byte, so the fields may lie at any alignment and the
// host's byte order does not matter.
uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const unsigned char* p) {
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

enArchive::DosTime decodeDosDate(uint32_t d) {
    enArchive::DosTime t;
    // Seconds are stored in steps of two, so a field of 15 means 30 and odd seconds cannot occur.
    t.seconds = int(2 * (d & 0x1f));
    t.minutes = int((d >> 5) & 0x3f);
    t.hours = int((d >> 11) & 0x1f);
    t.day = int((d >> 16) & 0x1f);
    // Months count from 0, as in struct tm: a stored 1 becomes 0 and a stored 12 becomes 11. A
    // stored 0 comes out as -1.
    t.month = int(((d >> 21) & 0x0f)) - 1;
    t.year = int((d >> 25) & 0x7f) + 1980;
    return t;
}

}  // namespace

// Reading state of the one open member. openMember builds it, readMember advances it, and
// closeMember, close or another openMember destroys it.
struct enArchive::Member {
    std::unique_ptr<unsigned char[]> buffer;  // made at the first piece read; never zeroed: every byte used is read first
    uint32_t bufferSize = 0;
    uint32_t bufferPos = 0, bufferLen = 0;  // stored members read from the buffer directly
    z_stream stream{};
    // Set only once inflateInit2 has succeeded, so the destructor never ends a stream that was not
    // set up.
    bool inflating = false;
    uint64_t dataPosition = 0;  // absolute offset of the next compressed byte
    uint32_t compressedLeft = 0;
    uint32_t uncompressedLeft = 0;
    uint32_t uncompressedSize = 0;
    uint32_t crc = 0;
    uint32_t expectedCrc = 0;
    uint16_t method = 0;
    bool begun = false;  // some bytes were read in pieces: the rest must come the same way

    ~Member() {
        if (inflating) inflateEnd(&stream);
    }
};

enArchive::enArchive(std::unique_ptr<enArchiveSource> source) : m_source(std::move(source)) {
    m_fileSize = m_source->size();
}

enArchive::~enArchive() {
    close();
    // The decompressor is shared by all members and outlives close(), so it is freed only here.
    if (m_inflater) libdeflate_free_decompressor(m_inflater);
}

enArchive* enArchive::open(const char* path, bool writable, bool quiet) {
    auto source = std::make_unique<FileSource>();
    if (!source->open(path, writable)) return nullptr;  // a missing archive is no error
    auto* archive = new enArchive(std::move(source));
    if (!archive->readEndRecord(quiet)) {
        if (!quiet) std::printf("enArchive: %s is not a usable archive\n", path);
        delete archive;
        return nullptr;
    }
    // The result is ignored on purpose of the flow: an archive without entries still opens, and
    // simply has no current entry.
    archive->firstEntry();
    return archive;
}

enArchive* enArchive::openMemory(const void* data, size_t size) {
    // Null with a size of 0 passes this test and is then turned down by readEndRecord as too
    // short.
    if (!data && size) return nullptr;
    auto* archive = new enArchive(std::make_unique<MemorySource>(data, size));
    if (!archive->readEndRecord(false)) {
        std::printf("enArchive: the archive in memory is not usable\n");
        delete archive;
        return nullptr;
    }
    archive->firstEntry();
    return archive;
}

// The object itself remains. Calls that test m_source answer NO_HANDLE from now on, and the caller
// still has to delete the archive.
void enArchive::close() {
    m_member.reset();
    m_source.reset();
    m_entryValid = false;
}

bool enArchive::readEndRecord(bool quiet) {
    if (m_fileSize < kEndRecordSize) return false;
    // Backwards in overlapping blocks, each scanned from its end, so the last record wins.
    const uint64_t maxBack = std::min<uint64_t>(kMaxEndSearch, m_fileSize);
    // The 4 extra bytes make neighbouring blocks overlap, so a signature across a boundary is seen
    // whole. The first block covers the last 1028 bytes, the second the 1028 bytes starting 2052
    // from the end, and they share 4.
    std::vector<unsigned char> block(kEndSearchStep + 4);
    uint64_t found = 0;
    uint64_t back = 4;
    while (back < maxBack && found == 0) {
        back = std::min<uint64_t>(back + kEndSearchStep, maxBack);
        const uint64_t readPos = m_fileSize - back;
        const size_t readSize = size_t(std::min<uint64_t>(kEndSearchStep + 4, m_fileSize - readPos));
        if (!m_source->readAt(readPos, block.data(), readSize)) return false;
        // The decrement happens in the test, so i starts at readSize - 4, the last place where a
        // four-byte signature fits, and ends at 0.
        for (size_t i = readSize - 3; i-- > 0;) {
            const uint32_t sig = get32(&block[i]);
            if (sig == kEndSignature || sig == kAlteredEndSignature) {
                found = readPos + i;
                break;
            }
        }
    }
    if (found == 0) return false;  // also a record at offset 0: nothing could precede it
    unsigned char rec[kEndRecordSize];
    if (!m_source->readAt(found, rec, sizeof rec)) {
        if (!quiet) std::printf("enArchive: end record runs past the end of the archive\n");
        return false;
    }
    const uint16_t thisDisk = get16(rec + 4), centralDisk = get16(rec + 6);
    const uint16_t entriesHere = get16(rec + 8), entriesTotal = get16(rec + 10);
    m_centralSize = get32(rec + 12);
    m_centralOffset = get32(rec + 16);
    if (thisDisk != 0 || centralDisk != 0 || entriesHere != entriesTotal) {
        if (!quiet) std::printf("enArchive: spanned archives are not supported\n");
        return false;
    }
    // Widened to 64 bits so that the sum of two 32-bit fields cannot wrap and pass. It also
    // guarantees that the subtraction for m_bytesBefore does not go below zero.
    if (found < uint64_t(m_centralOffset) + m_centralSize) {
        if (!quiet) std::printf("enArchive: central directory runs past its end record\n");
        return false;
    }
    // Each entry takes at least its fixed part, so a count that needs more room than the directory
    // has is refused before anything walks it.
    if (uint64_t(entriesTotal) * kCentralEntrySize > m_centralSize) {
        if (!quiet) std::printf("enArchive: %u entries cannot fit a central directory of %u bytes\n", unsigned(entriesTotal),
                    unsigned(m_centralSize));
        return false;
    }
    m_entryCount = entriesTotal;
    // Stored offsets count from the archive's own start, which may lie behind other data. An end
    // record found at 1500 with a directory of 300 bytes at offset 1000 means 200 bytes come
    // first, and these are added to each offset before reading.
    m_bytesBefore = found - m_centralOffset - m_centralSize;
    return true;
}

int enArchive::readCurrentEntry() {
    // Cleared first and set again only after all checks, so a failure at any step leaves no
    // current entry for the other methods to use.
    m_entryValid = false;
    if (!m_source) return NO_HANDLE;
    const uint64_t centralEnd = uint64_t(m_centralOffset) + m_centralSize;
    // The position can come from a caller through setEntryPosition, so it is checked on each call
    // and not only while walking.
    if (m_entryPosition < m_centralOffset || uint64_t(m_entryPosition) + kCentralEntrySize > centralEnd) {
        std::printf("enArchive: entry %u lies outside the central directory\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    unsigned char h[kCentralEntrySize];
    if (!m_source->readAt(m_bytesBefore + m_entryPosition, h, sizeof h)) return IO_ERROR;
    const uint32_t sig = get32(h);
    if (sig != kCentralSignature && sig != kAlteredCentralSignature) {
        std::printf("enArchive: entry %u has no central signature\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    EntryInfo e;
    e.altered = sig == kAlteredCentralSignature;
    e.versionMadeBy = get16(h + 4);
    e.versionNeeded = get16(h + 6);
    e.flag = get16(h + 8);
    e.method = get16(h + 10);
    e.dosDate = get32(h + 12);
    e.time = decodeDosDate(e.dosDate);
    e.crc = get32(h + 16);
    e.compressedSize = get32(h + 20);
    e.uncompressedSize = get32(h + 24);
    e.nameLength = get16(h + 28);
    e.extraLength = get16(h + 30);
    e.commentLength = get16(h + 32);
    e.diskStart = get16(h + 34);
    e.internalAttributes = get16(h + 36);
    e.externalAttributes = get32(h + 38);
    e.localHeaderOffset = get32(h + 42);
    // An altered entry has just these two fields masked. XOR with the same mask restores them, and
    // everything after this point sees plain values.
    if (e.altered) {
        e.compressedSize ^= kAlteredMask;
        e.localHeaderOffset ^= kAlteredMask;
    }
    // Covers the name, extra and comment too, which lets entryInfo and nextEntry use the three
    // lengths without checking them again.
    const uint64_t length = uint64_t(kCentralEntrySize) + e.nameLength + e.extraLength + e.commentLength;
    if (m_entryPosition + length > centralEnd) {
        std::printf("enArchive: entry %u runs past the central directory\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    m_entry = e;
    m_entryValid = true;
    return OK;
}

int enArchive::firstEntry() {
    if (!m_source) return NO_HANDLE;
    m_entryPosition = m_centralOffset;
    m_entryNumber = 0;
    m_entryValid = false;
    if (m_entryCount == 0) return END_OF_LIST;
    return readCurrentEntry();
}

int enArchive::nextEntry() {
    if (!m_source) return NO_HANDLE;
    // After an entry that failed to read, its lengths are unknown and the next one cannot be
    // located, so the walk ends here.
    if (!m_entryValid) return END_OF_LIST;
    // At the last entry nothing is changed, so that entry stays current and can still be opened.
    if (m_entryNumber + 1 >= m_entryCount) return END_OF_LIST;
    m_entryPosition += kCentralEntrySize + m_entry.nameLength + m_entry.extraLength + m_entry.commentLength;
    ++m_entryNumber;
    return readCurrentEntry();
}

int enArchive::entryPosition(uint32_t& position, uint32_t& number) const {
    if (!m_source) return NO_HANDLE;
    if (!m_entryValid) return END_OF_LIST;
    position = m_entryPosition;
    number = m_entryNumber;
    return OK;
}

// Returns to an entry without walking the list, using a pair that entryPosition gave. The position
// selects the entry, while the number serves the end test in nextEntry and the messages, so the
// two must belong together.
int enArchive::setEntryPosition(uint32_t position, uint32_t number) {
    if (!m_source) return NO_HANDLE;
    if (number >= m_entryCount) return BAD_ARCHIVE;
    m_entryPosition = position;
    m_entryNumber = number;
    return readCurrentEntry();
}

int enArchive::entryInfo(EntryInfo* info, char* name, size_t nameSize, void* extra, size_t extraSize, char* comment,
                         size_t commentSize) {
    if (!m_source) return NO_HANDLE;
    if (!m_entryValid) return BAD_ARCHIVE;
    if (info) *info = m_entry;
    // The entry was checked to lie inside the central directory, parts included.
    uint64_t at = m_bytesBefore + m_entryPosition + kCentralEntrySize;
    if (name && nameSize) {
        const size_t n = std::min<size_t>(m_entry.nameLength, nameSize);
        if (!m_source->readAt(at, name, n)) return IO_ERROR;
        // The terminator is written only when there is room. A name of 8 bytes needs a buffer of
        // 9; with 8 it is complete but unterminated, and with fewer it is cut.
        if (n < nameSize) name[n] = '\0';
    }
    // Moves past the name even when it was not asked for, since the extra field and the comment
    // follow it in the directory.
    at += m_entry.nameLength;
    if (extra && extraSize) {
        const size_t n = std::min<size_t>(m_entry.extraLength, extraSize);
        // Raw bytes without a terminator; the caller takes the length from the entry's
        // extraLength.
        if (!m_source->readAt(at, extra, n)) return IO_ERROR;
    }
    at += m_entry.extraLength;
    if (comment && commentSize) {
        const size_t n = std::min<size_t>(m_entry.commentLength, commentSize);
        if (!m_source->readAt(at, comment, n)) return IO_ERROR;
        if (n < commentSize) comment[n] = '\0';
    }
    return OK;
}

int enArchive::openMember() {
    if (!m_source) return NO_HANDLE;
    // Drops a member that is still open, without reporting its checksum. From here on, a failure
    // leaves no member open.
    m_member.reset();
    if (!m_entryValid) return BAD_ARCHIVE;
    const EntryInfo& e = m_entry;
    // Member data lies between the start of the archive and its central directory.
    const uint64_t dataEnd = m_bytesBefore + m_centralOffset;
    const uint64_t local = m_bytesBefore + e.localHeaderOffset;
    if (local + kLocalHeaderSize > dataEnd) {
        std::printf("enArchive: local header of entry %u lies outside the archive\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    unsigned char h[kLocalHeaderSize];
    if (!m_source->readAt(local, h, sizeof h)) return IO_ERROR;
    const uint32_t sig = get32(h);
    if (sig != kLocalSignature && sig != kAlteredLocalSignature) {
        std::printf("enArchive: entry %u has no local header\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    const uint16_t flag = get16(h + 6);
    const uint16_t method = get16(h + 8);
    uint32_t compressed = get32(h + 18);
    // The local signature decides on its own whether this header is masked, so both compressed
    // sizes are plain when they are compared below.
    if (sig == kAlteredLocalSignature) compressed ^= kAlteredMask;
    // Only stored (0) and deflated (8) members are accepted. Flag bit 3 means the sizes and
    // checksum follow the data, so the local fields are not compared then; the central values are
    // used for reading in either case.
    const bool mismatch = method != e.method || (method != 0 && method != 8) ||
                          (!(flag & 8) && (get32(h + 14) != e.crc || compressed != e.compressedSize ||
                                           get32(h + 22) != e.uncompressedSize)) ||
                          get16(h + 26) != e.nameLength;
    if (mismatch) {
        std::printf("enArchive: local header of entry %u does not match its central entry\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    // The extra field's length is taken from the local header, because it may differ from the one
    // in the central entry.
    const uint64_t dataStart = local + kLocalHeaderSize + get16(h + 26) + get16(h + 28);
    if (dataStart > dataEnd || e.compressedSize > dataEnd - dataStart) {
        std::printf("enArchive: data of entry %u runs past the member area\n", unsigned(m_entryNumber));
        return BAD_ARCHIVE;
    }
    // Stored data must have equal sizes. For deflate the limit is the ratio plus some slack for
    // tiny members: 100 compressed bytes may claim at most 100 * 1032 + 1024 = 104224.
    const bool sizesSane = e.uncompressedSize <= kMaxMemberSize &&
                           (method == 0 ? e.compressedSize == e.uncompressedSize
                                        : e.uncompressedSize <= uint64_t(e.compressedSize) * kMaxDeflateRatio + 1024);
    if (!sizesSane) {
        std::printf("enArchive: entry %u has sizes %u and %u that cannot be right\n", unsigned(m_entryNumber),
                    unsigned(e.compressedSize), unsigned(e.uncompressedSize));
        return BAD_ARCHIVE;
    }
    auto member = std::make_unique<Member>();
    // No larger than the member needs, but at least 1 so that an empty member still has a valid
    // size.
    member->bufferSize = std::max<uint32_t>(1, std::min(kReadBufferSize, e.compressedSize));
    member->dataPosition = dataStart;
    member->compressedLeft = e.compressedSize;
    member->uncompressedLeft = e.uncompressedSize;
    member->uncompressedSize = e.uncompressedSize;
    member->expectedCrc = e.crc;
    member->crc = uint32_t(libdeflate_crc32(0, nullptr, 0));
    member->method = method;
    if (method == 8) {
        // Negative window bits select raw deflate, the form archive members have, without zlib's
        // header and trailer.
        if (inflateInit2(&member->stream, -MAX_WBITS) != Z_OK) return NO_MEMORY;
        member->inflating = true;
    }
    m_member = std::move(member);
    return OK;
}

// Expects a member that has not been read in pieces and an out buffer with room for all of it.
// When it answers kNotWhole, the member's counters and checksum are unchanged, so readMember can
// start over in pieces and overwrite out.
int enArchive::readWhole(unsigned char* out) {
    Member& m = *m_member;
    const uint32_t size = m.uncompressedLeft;
    if (m.method == 0) {
        // openMember made sure that a stored member's two sizes are equal, so size is also the
        // number of bytes to read.
        if (!m_source->readAt(m.dataPosition, out, size)) return IO_ERROR;
    } else {
        // Data in memory is decompressed in place; a disk file's compressed bytes are first read
        // into a temporary copy.
        const unsigned char* in = m_source->view(m.dataPosition, m.compressedLeft);
        std::unique_ptr<unsigned char[]> copy;
        if (!in) {
            copy.reset(new unsigned char[std::max<uint32_t>(1, m.compressedLeft)]);
            if (!m_source->readAt(m.dataPosition, copy.get(), m.compressedLeft)) return IO_ERROR;
            in = copy.get();
        }
        // Allocated at the first deflated member and reused for later ones. If that fails, the
        // streaming path takes over.
        if (!m_inflater) m_inflater = libdeflate_alloc_decompressor();
        if (!m_inflater) return kNotWhole;
        // Success means exactly `size` bytes of a complete stream; anything else (too short, too
        // long, damaged) is left to the streaming inflate, whose answer stands as it always did.
        if (libdeflate_deflate_decompress(m_inflater, in, m.compressedLeft, out, size, nullptr) != LIBDEFLATE_SUCCESS)
            return kNotWhole;
    }
    m.dataPosition += m.compressedLeft;
    m.compressedLeft = 0;
    // With nothing left, later reads answer 0. This is set before the checksum test, so after a
    // mismatch closeMember reports CRC_ERROR once more.
    m.uncompressedLeft = 0;
    m.crc = uint32_t(libdeflate_crc32(m.crc, out, size));
    if (m.crc != m.expectedCrc) return CRC_ERROR;
    return int(size);
}

// Answers the number of bytes delivered, 0 at the end of the member, or an error code. The
// checksum can only be judged with the last byte, so earlier pieces are handed out before it is
// known.
int enArchive::readMember(void* buffer, uint32_t count) {
    if (!m_source || !m_member) return NO_HANDLE;
    if (count == 0 || m_member->uncompressedLeft == 0) return 0;
    if (!buffer) return NO_HANDLE;
    Member& m = *m_member;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    // The file loads and the scene cache ask for whole members: one pass, no window, no pieces.
    if (!m.begun && count >= m.uncompressedLeft && m.uncompressedLeft <= uint32_t(INT_MAX)) {
        const int whole = readWhole(out);
        if (whole != kNotWhole) return whole;
    }
    // From here on the position lies inside the zlib stream or the buffer, which readWhole knows
    // nothing about, so it must not be tried again for this member.
    m.begun = true;
    if (!m.buffer) m.buffer.reset(new unsigned char[m.bufferSize]);
    // Also capped at INT_MAX, because the number of bytes is returned as an int.
    const uint32_t want = std::min<uint32_t>({count, m.uncompressedLeft, uint32_t(INT_MAX)});
    uint32_t done = 0;
    // Loads the next compressed bytes into the buffer. Running out of compressed data counts as
    // failure just like a read error, and both callers turn it into IO_ERROR.
    auto refill = [&]() -> bool {
        const uint32_t n = std::min(m.bufferSize, m.compressedLeft);
        if (n == 0 || !m_source->readAt(m.dataPosition, m.buffer.get(), n)) return false;
        m.dataPosition += n;
        m.compressedLeft -= n;
        m.bufferPos = 0;
        m.bufferLen = n;
        return true;
    };
    while (done < want) {
        if (m.method == 0) {
            // Bytes left in the buffer by an earlier call are used up first. With 100 buffered and
            // 30 wanted, 70 stay for the next call.
            if (m.bufferPos == m.bufferLen && !refill()) return IO_ERROR;
            const uint32_t n = std::min(m.bufferLen - m.bufferPos, want - done);
            std::memcpy(out + done, m.buffer.get() + m.bufferPos, n);
            m.bufferPos += n;
            done += n;
            continue;
        }
        z_stream& s = m.stream;
        // With no input left inflate may still hold output; the progress test below ends a member
        // that stops before its uncompressed size.
        if (s.avail_in == 0 && m.compressedLeft > 0) {
            if (!refill()) return IO_ERROR;
            s.next_in = m.buffer.get();
            s.avail_in = m.bufferLen;
        }
        // Set in each round, because the caller's buffer differs from call to call and done has
        // moved on.
        s.next_out = out + done;
        s.avail_out = want - done;
        const uInt inBefore = s.avail_in, outBefore = s.avail_out;
        // When this call may end the member, Z_FINISH lets inflate skip keeping its window.
        const int r = inflate(&s, m.uncompressedLeft - done <= s.avail_out ? Z_FINISH : Z_SYNC_FLUSH);
        done += outBefore - s.avail_out;
        if (r == Z_STREAM_END) {
            // The stream ended before giving the size that the directory promises.
            if (done < want) return IO_ERROR;
            break;
        }
        // Z_BUF_ERROR is not fatal: inflate also answers it when the input in the buffer is used
        // up before the stream ends, and the next round refills.
        if (r != Z_OK && r != Z_BUF_ERROR) return IO_ERROR;
        if (inBefore == s.avail_in && outBefore == s.avail_out) return IO_ERROR;  // no progress: damaged stream
    }
    // Continues the checksum over this piece, so after the last one it covers the whole member in
    // order.
    m.crc = uint32_t(libdeflate_crc32(m.crc, out, done));
    m.uncompressedLeft -= done;
    if (m.uncompressedLeft == 0 && m.crc != m.expectedCrc) return CRC_ERROR;
    return int(done);
}

int64_t enArchive::memberPosition() const {
    if (!m_member) return -1;
    // Counts uncompressed bytes already delivered, not a place in the archive.
    return int64_t(m_member->uncompressedSize - m_member->uncompressedLeft);
}

bool enArchive::memberOpen() const { return m_member != nullptr; }

int enArchive::closeMember() {
    if (!m_source || !m_member) return NO_HANDLE;
    // A member that was read only in part cannot be judged and closes with OK; the checksum counts
    // only when nothing is left to read.
    const bool crcBad = m_member->uncompressedLeft == 0 && m_member->crc != m_member->expectedCrc;
    m_member.reset();
    return crcBad ? CRC_ERROR : OK;
}
