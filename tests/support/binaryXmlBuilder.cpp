// BinaryXmlBuilder: header bytes, items and the trailer, spelled out byte by byte.
#include "tests/support/binaryXmlBuilder.h"

#include <cstring>

namespace sfTest {

// Appends binary XML items to one byte vector in call order, so the caller must follow each
// element with the attributes and children it announced; nothing here checks the counts. finish
// adds the trailer to a copy, leaving the body unchanged.
BinaryXmlBuilder& BinaryXmlBuilder::element(int tableIndex, int attributes, int children) {
    // The high bit marks a table index. Index 5 with 2 attributes and 300 children gives 0x85,
    // 0x42, 0x2c: the second byte holds bits 8 and 9 of the child count above six bits of
    // attributes.
    return bytes({uint8_t(0x80 | tableIndex), uint8_t(attributes | ((children >> 8) << 6)), uint8_t(children & 0xff)});
}

BinaryXmlBuilder& BinaryXmlBuilder::element(const std::string& name, int attributes, int children) {
    bytes({uint8_t(name.size()), uint8_t(attributes | ((children >> 8) << 6)), uint8_t(children & 0xff)});
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    return *this;
}

BinaryXmlBuilder& BinaryXmlBuilder::text(const std::string& t) {
    m_bytes.push_back(uint8_t(t.size()));
    m_bytes.insert(m_bytes.end(), t.begin(), t.end());
    return *this;
}

BinaryXmlBuilder& BinaryXmlBuilder::int32(int32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
}

BinaryXmlBuilder& BinaryXmlBuilder::float32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return int32(int32_t(u));
}

void appendTrailer(std::vector<uint8_t>& bytes) {
    uint32_t sum = 0, squares = 0;
    for (uint8_t b : bytes) {
        // Byte 0xff counts as -1, adding 0xffffffff to the wrapping sum and 1 to the squares.
        const int v = int8_t(b);
        sum += uint32_t(v);
        squares += uint32_t(v * v);
    }
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(sum >> (8 * i)));
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(squares >> (8 * i)));
}

std::vector<uint8_t> BinaryXmlBuilder::finish() const {
    std::vector<uint8_t> out = m_bytes;
    appendTrailer(out);
    return out;
}

}  // namespace sfTest
