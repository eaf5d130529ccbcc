// Writer of an element tree as XML text in the fixed layout: CR LF line ends, two blanks a level.
#pragma once
#include <cstddef>
#include <memory>

class enXmlNode;

class enXmlTextWriter {
public:
    /// Writes the tree into a new buffer (no terminating NUL). Fails, with a line naming the element
    /// and attribute and no buffer, when a name or value could not be read back by the reader (too
    /// long, a double quote or line feed in a value, a name outside the name grammar), when the tree
    /// nests deeper than the reader accepts, or when a comment stands where the reader would refuse it.
    static bool write(const enXmlNode* root, std::unique_ptr<char[]>& buffer, size_t& length);
    /// Writes one node and its subtree through textSinkPrintf, unchecked (tools dump trees with it).
    static void writeNode(const enXmlNode* node);
    /// The checks of write alone: true when the reader reads the written tree back unchanged.
    static bool check(const enXmlNode* root);
};
