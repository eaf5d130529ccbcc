// Reader of the XML text subset of scenes and settings: elements, attributes, nesting, comments.
#pragma once
#include <cstddef>

class enXmlNode;

/// The input text being read: start, current position and end.
struct enXmlTextCursor {
    const char* start = nullptr;
    const char* position = nullptr;
    const char* end = nullptr;
    void reset() { start = position = end = nullptr; }
};

class enXmlTextReader {
public:
    static constexpr int kMaxNameLength = 99;
    static constexpr int kMaxValueLength = 100;
    /// Elements nest at most this deep; a deeper text fails rather than exhausting the stack.
    static constexpr int kMaxDepth = 256;

    /// The name grammar: a letter or _, then letters, digits and _.
    static bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

    /// The root element of the text (which need not end with a NUL), or null when the text does not
    /// follow the grammar. Prints nothing: callers report. Whatever follows the root is ignored.
    /// The caller owns the tree.
    enXmlNode* parse(const char* data, size_t length);

private:
    enXmlNode* readElement(int depth);
    void skipBlanks();
    bool literal(const char* text);
    bool readName(int& nameId);
    bool readValue(size_t& length);
    bool skipComment();

    enXmlTextCursor m_cursor;
    char m_scratch[kMaxValueLength + 1];

    // Names already interned in this parse, by their exact bytes: a file repeats a few names ("V",
    // "N", "T") thousands of times, and an exact match needs no case-blind hash and chain walk.
    struct KnownName {
        const char* text = nullptr;  // the pool's text, which never moves
        int length = 0;
        int id = 0;
    };
    static constexpr int kKnownNames = 64;
    KnownName m_known[kKnownNames];
};
