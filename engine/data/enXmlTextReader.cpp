// enXmlTextReader: one pass over the buffer; names are interned, values copied.
#include "engine/data/enXmlTextReader.h"

#include <cstdint>
#include <cstring>

#include "engine/core/enName.h"
#include "engine/core/enXmlNode.h"

namespace {
// Bytes below 33 as signed characters: controls, the space and every byte from 0x80 up (so a UTF-8
// byte-order mark before the root is passed over like blanks).
inline bool isBlank(char c) { return static_cast<signed char>(c) < 33; }
}  // namespace

enXmlNode* enXmlTextReader::parse(const char* data, size_t length) {
    m_cursor.reset();
    if (!data) return nullptr;
    m_cursor.start = data;
    m_cursor.position = data;
    m_cursor.end = data + length;
    enXmlNode* root = readElement(1);
    m_cursor.reset();
    return root;
}

void enXmlTextReader::skipBlanks() {
    while (m_cursor.position < m_cursor.end && isBlank(*m_cursor.position)) ++m_cursor.position;
}

bool enXmlTextReader::literal(const char* text) {
    const size_t n = std::strlen(text);
    if (size_t(m_cursor.end - m_cursor.position) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (enToLowerAscii(m_cursor.position[i]) != enToLowerAscii(text[i])) return false;
    m_cursor.position += n;
    skipBlanks();
    return true;
}

bool enXmlTextReader::readName(int& nameId) {
    const char* p = m_cursor.position;
    if (p >= m_cursor.end || !isNameStart(*p)) return false;
    int n = 0;
    uint32_t hash = 0;
    while (p < m_cursor.end && isNameChar(*p)) {
        if (n == kMaxNameLength) return false;
        hash = hash * 31u + uint8_t(*p);
        m_scratch[n++] = *p++;
    }
    m_scratch[n] = '\0';
    m_cursor.position = p;
    skipBlanks();
    KnownName& known = m_known[hash % kKnownNames];
    if (known.text && known.length == n && std::memcmp(known.text, m_scratch, size_t(n)) == 0) {
        nameId = known.id;
        return true;
    }
    const enName name(m_scratch);
    nameId = name.id;
    // Only a name whose pool text has exactly these bytes can be matched by bytes later.
    if (const char* text = name.text(); text && std::strcmp(text, m_scratch) == 0) known = KnownName{text, n, name.id};
    return true;
}

bool enXmlTextReader::readValue(size_t& length) {
    const char* p = m_cursor.position;
    if (p >= m_cursor.end || *p != '"') return false;
    ++p;
    size_t n = 0;
    while (p < m_cursor.end && *p != '"') {
        if (n == size_t(kMaxValueLength)) return false;
        m_scratch[n++] = *p++;  // copied unchanged: no entities, no escapes
    }
    if (p >= m_cursor.end) return false;  // no closing quote
    m_scratch[n] = '\0';
    length = n;
    m_cursor.position = p + 1;
    skipBlanks();
    return true;
}

bool enXmlTextReader::skipComment() {
    const char* p = m_cursor.position;
    if (m_cursor.end - p < 4 || std::memcmp(p, "<!--", 4) != 0) return false;
    for (const char* q = p + 4; m_cursor.end - q >= 3; ++q) {
        if (q[0] == '-' && q[1] == '-' && q[2] == '>') {
            m_cursor.position = q + 3;
            return true;
        }
    }
    return false;  // unterminated: not a comment, the position stays
}

enXmlNode* enXmlTextReader::readElement(int depth) {
    if (depth > kMaxDepth) return nullptr;
    while (skipComment()) {
    }
    skipBlanks();
    if (!literal("<")) return nullptr;
    int nameId = 0;
    if (!readName(nameId)) return nullptr;
    enXmlNode* node = new enXmlNode(enName::fromId(nameId));
    int attributeName = 0;
    while (readName(attributeName)) {
        if (node->attributes.empty()) node->attributes.reserve(4);  // a property element has three or four
        size_t valueLength = 0;
        if (!literal("=") || !readValue(valueLength)) {
            delete node;
            return nullptr;
        }
        node->attributes.push_back(enXmlNode::Attribute{enName::fromId(attributeName), enString(m_scratch, valueLength)});
    }
    const bool empty = literal("/");
    if (!literal(">")) {
        delete node;
        return nullptr;
    }
    if (empty) return node;
    while (!literal("</")) {
        enXmlNode* child = readElement(depth + 1);
        if (!child) {
            delete node;
            return nullptr;
        }
        node->appendChild(child);
    }
    int closingId = 0;
    if (!readName(closingId) || closingId != nameId || !literal(">")) {
        delete node;
        return nullptr;
    }
    return node;
}
