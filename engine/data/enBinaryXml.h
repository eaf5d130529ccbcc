// The binary form of the element tree: packed property elements, a name table and a checksum trailer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/enName.h"

class enXmlNode;

class enBinaryXml {
public:
    static constexpr int kNameTableSize = 107;
    static constexpr size_t kTrailerSize = 8;
    static constexpr int kMaxTextLength = 127;
    static constexpr int kMaxAttributes = 63;
    static constexpr int kMaxChildren = 1023;
    /// As the text reader: deeper trees fail instead of exhausting the stack.
    static constexpr int kMaxDepth = 256;

    /// Encodes the tree with its trailer into a new buffer. Fails, with a line naming the element and
    /// attribute and no buffer, for what the form cannot hold (texts over 127 bytes, more than 63
    /// attributes or 1023 children, deeper than 256 levels) and for a comment root. Comment children
    /// are left out and not counted.
    static bool write(const enXmlNode* root, std::unique_ptr<char[]>& buffer, size_t& length);
    /// Checks the trailer and decodes the root element; null when the trailer differs or any count or
    /// length runs past the bytes before it. Prints nothing. The caller owns the tree.
    static enXmlNode* read(const void* data, size_t length);
    /// Writes the trailer after length bytes (the buffer must hold 8 more) and answers length + 8.
    static size_t checksum(void* data, size_t length);
    /// False when length is below 8 or either sum of the trailer differs.
    static bool verify(const void* data, size_t length);

    /// The name of a table entry (entries 100 to 106 are "Null"), or the name 0 out of range.
    static enName tableName(int index);
    /// The last table entry with that name, or -1.
    static int tableIndex(enName name);
};
