// Writes binary XML bytes item by item, independently of the engine's encoder, with its trailer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfTest {

class BinaryXmlBuilder {
public:
    /// An element named by a name-table index, or by its text.
    BinaryXmlBuilder& element(int tableIndex, int attributes, int children);
    BinaryXmlBuilder& element(const std::string& name, int attributes, int children);
    BinaryXmlBuilder& byte(uint8_t b) {
        m_bytes.push_back(b);
        return *this;
    }
    BinaryXmlBuilder& bytes(std::initializer_list<uint8_t> list) {
        m_bytes.insert(m_bytes.end(), list);
        return *this;
    }
    BinaryXmlBuilder& text(const std::string& t);  // length byte and text
    BinaryXmlBuilder& int32(int32_t v);
    BinaryXmlBuilder& float32(float v);
    /// The bytes so far with the two-sum trailer appended.
    std::vector<uint8_t> finish() const;
    const std::vector<uint8_t>& body() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

/// The trailer of a body: the sum of its bytes as signed 8-bit numbers and the sum of their squares.
void appendTrailer(std::vector<uint8_t>& bytes);

}  // namespace sfTest
