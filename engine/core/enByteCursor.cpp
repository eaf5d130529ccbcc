// enByteCursor: little-endian fields taken from a byte range, each checked against what is left.
#include "engine/core/enByteCursor.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Null data gets size 0, whatever size was passed, so a read of one byte or more fails instead of
// touching the pointer. The bytes are not copied and must outlive the cursor.
enByteCursor::enByteCursor(const void* data, size_t size, const char* source)
    : m_data(static_cast<const unsigned char*>(data)), m_size(data ? size : 0), m_source(source ? source : "?") {}

// The offset never passes m_size, so the subtraction cannot wrap, while offset + n could overflow
// for a huge n. Only the first failure sets m_failOffset; after it even a read of 0 bytes fails.
bool enByteCursor::take(void* out, size_t n) {
    if (m_failed || n > m_size - m_offset) {
        if (!m_failed) m_failOffset = m_offset;
        m_failed = true;
        if (out) std::memset(out, 0, n);
        return false;
    }
    if (out && n) std::memcpy(out, m_data + m_offset, n);
    m_offset += n;
    return true;
}

// uint32 comes here when it has failed or has under 4 bytes left, so this take fails as well and
// records the offset.
uint32_t enByteCursor::failedUint32() {
    take(nullptr, 4);
    return 0;
}

// Put together by shifts, whatever the host's byte order: bytes 34 12 give 0x1234.
uint16_t enByteCursor::uint16() {
    unsigned char b[2];
    return take(b, 2) ? uint16_t(b[0] | b[1] << 8) : 0;
}

int16_t enByteCursor::int16() { return int16_t(uint16()); }

// With 8 bytes left, x and y are read, z becomes 0 and the cursor is failed.
void enByteCursor::vec3(float* out) {
    for (int i = 0; i < 3; ++i) out[i] = float32();
}

bool enByteCursor::skip(size_t n) { return take(nullptr, n); }

int32_t enByteCursor::count(size_t elementBytes) {
    const size_t at = m_offset;
    const int32_t n = int32();
    if (m_failed) return -1;
    // Dividing avoids an overflowing product. With 30 bytes left and 12 per element, 30 / 12 = 2,
    // so a count of 3 fails. An elementBytes of 0 leaves only the sign check.
    if (n < 0 || (elementBytes && size_t(n) > remaining() / elementBytes)) {
        m_failOffset = at;
        m_failed = true;
        return -1;
    }
    return n;
}

bool enByteCursor::countedString(std::string& out) {
    out.clear();
    const int32_t n = int32();
    if (m_failed) return false;
    if (n <= 0) return true;
    // This take is bound to fail; it marks the failure at the first byte after the count.
    if (size_t(n) > remaining()) return take(nullptr, size_t(n));
    out.assign(reinterpret_cast<const char*>(m_data + m_offset), size_t(n));
    m_offset += size_t(n);
    return true;
}

bool enByteCursor::shortString(std::string& out) {
    out.clear();
    const size_t at = m_offset;
    const int16_t n = int16();
    if (m_failed) return false;
    // A length that is too large is reported at the length field itself, hence the offset saved
    // before reading it.
    if (n >= 256) {
        m_failOffset = at;
        m_failed = true;
        return false;
    }
    if (n <= 0) return true;
    if (size_t(n) > remaining()) return take(nullptr, size_t(n));
    out.assign(reinterpret_cast<const char*>(m_data + m_offset), size_t(n));
    m_offset += size_t(n);
    return true;
}

void enByteCursor::beginChunk(int32_t id) { m_chunk = id; }

bool enByteCursor::fail(const char* who, const char* what, ...) {
    // An earlier failed read keeps its own offset, so the message points at the place where the
    // data first went wrong.
    if (!m_failed) m_failOffset = m_offset;
    m_failed = true;
    if (m_reported) return false;
    m_reported = true;
    char text[256];
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    std::printf("%s: %s: chunk %d at offset %zu: %s\n", who ? who : "enByteCursor", m_source, int(m_chunk),
                m_failOffset, text);
    return false;
}

bool enByteCursor::failTruncated(const char* who) { return fail(who, "%s", "the data ends inside the chunk"); }
