// ArchiveWriter: local headers with member data, then the central directory and the end record.
#include "tests/support/archiveWriter.h"

#include <zlib.h>

#include <cstdio>

#include "engine/data/enArchiveFormat.h"

namespace sfTest {
namespace {
using namespace enArchiveFormat;

// Writes archives as plain byte vectors, with numbers stored low byte first. ArchiveWriter::finish
// lays out the prefix, then a local header and data for each member, while it gathers the matching
// central entries in a second buffer that follows the members, and closes with the end record.
// alterArchive starts from finished bytes instead: it finds the end record, walks the central
// directory and rewrites signatures and masked fields. The remaining functions supply compressed
// data, repeatable sample text and file access.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> rawDeflate(const std::vector<uint8_t>& data) {
    z_stream s{};
    // Negative window bits make zlib emit a bare deflate stream, without its own header and
    // checksum.
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to
    // complete.
    std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 16);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = uInt(data.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<uint8_t> sampleBytes(size_t count, uint32_t seed) {
    static const char* const words[] = {"<Egg ", "Name=\"", "Draw Priority", "\" T=\"FL\" V=\"", "0.50000",
                                        "</AI_List>\r\n", "  ", "MarkerLists", "1.00 0.00 0.00 0.00", "gaDriver"};
    std::vector<uint8_t> out;
    out.reserve(count);
    // Zero is replaced by one, so seeds 0 and 1 give the same bytes.
    uint32_t x = seed ? seed : 1;
    while (out.size() < count) {
        // A linear congruential step that wraps modulo 2^32. The choices below use higher bits
        // because the lowest ones repeat after very few steps.
        x = x * 1103515245u + 12345u;
        const char* w = words[(x >> 16) % 10];
        // The count is tested for each character, so the last word may be cut short and the result
        // is exactly count bytes long.
        for (const char* p = w; *p && out.size() < count; ++p) out.push_back(uint8_t(*p));
        if ((x >> 8) % 7 == 0 && out.size() < count) out.push_back(uint8_t('0' + (x >> 20) % 10));
    }
    return out;
}

void ArchiveWriter::add(const std::string& name, const std::string& text, bool deflate, bool altered) {
    ArchiveMember m;
    m.name = name;
    m.data.assign(text.begin(), text.end());
    m.deflate = deflate;
    m.altered = altered;
    add(std::move(m));
}

std::vector<uint8_t> ArchiveWriter::finish() const {
    std::vector<uint8_t> out = m_prefix;
    std::vector<uint8_t> central;
    const size_t base = m_prefix.size();  // offsets count from the start of the archive proper
    for (const ArchiveMember& m : m_members) {
        const std::vector<uint8_t> stored = m.deflate ? rawDeflate(m.data) : m.data;
        // Taken over the uncompressed data, whichever method stores it.
        uint32_t crc = uint32_t(crc32(0L, m.data.data(), uInt(m.data.size())));
        // Flipping one bit is enough to guarantee a mismatch.
        if (m.badCrc) crc ^= 0x1u;
        // Must be read before the header is appended. With a prefix of 100 bytes the first member
        // still gets offset 0.
        const uint32_t localOffset = uint32_t(out.size() - base);
        const uint32_t method = m.deflate ? 8 : 0;
        const uint32_t flag = m.dataDescriptor ? 8 : 0;
        // XOR with zero changes nothing, so the same lines write both the standard and the altered
        // form.
        const uint32_t mask = m.altered ? kAlteredMask : 0;
        put32(out, m.altered ? kAlteredLocalSignature : kLocalSignature);
        put16(out, 20);
        put16(out, flag);
        put16(out, method);
        put32(out, 0x5a210000);  // a fixed DOS date
        put32(out, m.dataDescriptor ? 0 : crc);
        // A zero size is masked too, so it reads as zero again once the mask is removed. The true
        // sizes are then in the descriptor and the central entry.
        put32(out, m.dataDescriptor ? 0 ^ mask : uint32_t(stored.size()) ^ mask);
        put32(out, m.dataDescriptor ? 0 : uint32_t(m.data.size()));
        put16(out, uint32_t(m.name.size()));
        put16(out, 4);  // a small extra field the reader must skip
        out.insert(out.end(), m.name.begin(), m.name.end());
        put32(out, 0xCAFE0000u);
        out.insert(out.end(), stored.begin(), stored.end());
        if (m.dataDescriptor) {
            put32(out, kDataDescriptorSignature);
            put32(out, crc);
            // The descriptor's sizes are written unmasked even for an altered member.
            put32(out, uint32_t(stored.size()));
            put32(out, uint32_t(m.data.size()));
        }
        put32(central, m.altered ? kAlteredCentralSignature : kCentralSignature);
        put16(central, 20);
        put16(central, 20);
        put16(central, flag);
        put16(central, method);
        put32(central, 0x5a210000);
        put32(central, crc);
        put32(central, uint32_t(stored.size()) ^ mask);
        put32(central, uint32_t(m.data.size()));
        put16(central, uint32_t(m.name.size()));
        // No extra field here, although the local header has one of 4 bytes, so the start of the
        // data can only be worked out from the local header's lengths.
        put16(central, 0);
        // Length of the comment "cmt" added below, which a reader has to step over to reach the
        // next entry.
        put16(central, 3);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, localOffset ^ mask);
        central.insert(central.end(), m.name.begin(), m.name.end());
        central.insert(central.end(), {'c', 'm', 't'});
    }
    const uint32_t centralOffset = uint32_t(out.size() - base);
    out.insert(out.end(), central.begin(), central.end());
    // Independent of the members' own flags, so an archive can mix both forms.
    put32(out, alteredEnd ? kAlteredEndSignature : kEndSignature);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(m_members.size()));
    put16(out, uint32_t(m_members.size()));
    put32(out, uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector skips fwrite and still leaves an empty file.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write; it
    // can also report buffered data that failed to reach the disk.
    return std::fclose(f) == 0 && ok;
}

bool writeText(const std::string& path, const std::string& text) {
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f) return out;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
    return out;
}

}  // namespace sfTest

namespace sfTest {

namespace {
// Does no bounds check; the caller makes sure four bytes lie at this position.
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t get16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
}  // namespace

bool alterArchive(std::vector<uint8_t>& bytes) {
    using namespace enArchiveFormat;
    if (bytes.size() < kEndRecordSize) return false;
    // One past the last place a whole record fits, because the loop lowers it before each look.
    // Searching backwards finds the signature nearest the end.
    size_t end = bytes.size() - kEndRecordSize + 1;
    while (end-- > 0)
        if (get32(bytes, end) == kEndSignature) break;
    // When nothing is found, the final decrement wraps end round to size_t(-1).
    if (end == size_t(-1) || end + kEndRecordSize > bytes.size()) return false;
    // Edits go to the copy and reads come from the original, so any later return of false leaves
    // the caller's bytes untouched.
    std::vector<uint8_t> out = bytes;
    const uint32_t count = get16(bytes, end + 10), centralSize = get32(bytes, end + 12), centralOffset = get32(bytes, end + 16);
    // Added in 64 bits so that large values cannot wrap and pass the check.
    if (uint64_t(centralOffset) + centralSize > end) return false;
    // Offsets are used as indices into the vector, so the archive must begin at its first byte.
    size_t at = centralOffset;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + kCentralEntrySize > end || get32(bytes, at) != kCentralSignature) return false;
        const uint32_t local = get32(bytes, at + 42);
        if (uint64_t(local) + kLocalHeaderSize > centralOffset || get32(bytes, local) != kLocalSignature) return false;
        set32(out, at, kAlteredCentralSignature);
        set32(out, at + 20, get32(bytes, at + 20) ^ kAlteredMask);
        set32(out, at + 42, local ^ kAlteredMask);
        set32(out, local, kAlteredLocalSignature);
        set32(out, local + 18, get32(bytes, local + 18) ^ kAlteredMask);
        // Name, extra field and comment follow the fixed part. An entry from finish for "a.txt"
        // adds 5 + 0 + 3 = 8 bytes.
        at += kCentralEntrySize + get16(bytes, at + 28) + get16(bytes, at + 30) + get16(bytes, at + 32);
    }
    set32(out, end, kAlteredEndSignature);
    bytes.swap(out);
    return true;
}

}  // namespace sfTest
