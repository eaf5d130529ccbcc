// A bounds-checked reader of little-endian fields over bytes from outside (model files and their chunks).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

/// Values of a trivially copyable type where they lie in the bytes, at any alignment, read by copy: a
/// vector is made from a range of them in one pass.
template <typename T> struct enByteRecords {
    static_assert(std::is_trivially_copyable_v<T>);
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    const unsigned char* at;
    T operator*() const {
        T v;
        std::memcpy(&v, at, sizeof(T));
        return v;
    }
    enByteRecords& operator++() {
        at += sizeof(T);
        return *this;
    }
    enByteRecords operator++(int) {
        enByteRecords was = *this;
        at += sizeof(T);
        return was;
    }
    enByteRecords& operator--() {
        at -= sizeof(T);
        return *this;
    }
    enByteRecords& operator+=(difference_type n) {
        at += n * difference_type(sizeof(T));
        return *this;
    }
    difference_type operator-(const enByteRecords& o) const { return (at - o.at) / difference_type(sizeof(T)); }
    bool operator==(const enByteRecords& o) const { return at == o.at; }
};

/// Every read checks the bytes left. A read that does not fit answers zero (or false), reads nothing
/// and leaves the cursor failed; later reads fail too, so a loader checks `failed` before it trusts a
/// value for sizes or indices. `fail` prints the one line that names the source, chunk and offset.
class enByteCursor {
public:
    /// `source` names the bytes in messages (a file name); not copied, it must outlive the cursor.
    enByteCursor(const void* data, size_t size, const char* source);

    int32_t int32() { return int32_t(uint32()); }
    uint32_t uint32() {
        if (m_failed || m_size - m_offset < 4) return failedUint32();
        uint32_t v;
        std::memcpy(&v, m_data + m_offset, 4);
        m_offset += 4;
        return littleEndian ? v : __builtin_bswap32(v);
    }
    int16_t int16();
    uint16_t uint16();
    float float32() {
        const uint32_t bits = uint32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    /// Three float32 in the order x, y, z.
    void vec3(float* out);
    bool bytes(void* out, size_t n) {
        if (m_failed || n > m_size - m_offset) return take(out, n);
        if (n) std::memcpy(out, m_data + m_offset, n);
        m_offset += n;
        return true;
    }
    bool skip(size_t n);
    /// The next n bytes in place, the cursor moved past them; null, and the cursor failed, when they do
    /// not fit.
    const unsigned char* view(size_t n) {
        if (m_failed || n > m_size - m_offset) return take(nullptr, n), nullptr;
        const unsigned char* at = m_data + m_offset;
        m_offset += n;
        return at;
    }
    /// The next n bytes in place without moving the cursor; null (the cursor unchanged) when they do not fit.
    const unsigned char* peek(size_t n) const { return m_failed || n > m_size - m_offset ? nullptr : m_data + m_offset; }
    /// Makes out the next count values of T, copied as they lie (little-endian as the host's); when they
    /// do not fit, out is resized to count and the cursor failed.
    template <typename T> bool array(std::vector<T>& out, size_t count) {
        if (const unsigned char* p = count <= remaining() / sizeof(T) ? peek(count * sizeof(T)) : nullptr) {
            out.assign(enByteRecords<T>{p}, enByteRecords<T>{p + count * sizeof(T)});
            m_offset += count * sizeof(T);
            return true;
        }
        out.resize(count);
        return bytes(out.data(), count * sizeof(T));
    }
    /// An int32 count followed by at least count x elementBytes bytes: -1 and failed when the count is
    /// negative or its elements cannot fit in the bytes left.
    int32_t count(size_t elementBytes);
    /// An int32 byte count and that many bytes; a count of 0 or less is the empty string.
    bool countedString(std::string& out);
    /// A 16-bit signed byte count below 256 and that many bytes.
    bool shortString(std::string& out);

    /// The chunk that messages name from now on, starting at the current offset.
    void beginChunk(int32_t id);
    /// Marks the cursor failed and, for its first failure only, prints
    /// "<who>: <source>: chunk <id> at offset <n>: <what>". Answers false.
    bool fail(const char* who, const char* what, ...) __attribute__((format(printf, 3, 4)));
    /// fail with the standard text for a read past the end.
    bool failTruncated(const char* who);

    bool failed() const { return m_failed; }
    bool reported() const { return m_reported; }
    size_t offset() const { return m_offset; }
    size_t remaining() const { return m_size - m_offset; }
    size_t size() const { return m_size; }
    int32_t chunkId() const { return m_chunk; }
    const char* source() const { return m_source; }

private:
    static constexpr bool littleEndian = std::endian::native == std::endian::little;
    bool take(void* out, size_t n);
    /// The failing end of uint32: marks the cursor failed and answers 0.
    uint32_t failedUint32();

    const unsigned char* m_data;
    size_t m_size;
    size_t m_offset = 0;
    size_t m_failOffset = 0;
    const char* m_source;
    int32_t m_chunk = -1;
    bool m_failed = false;
    bool m_reported = false;
};
