// The engine's owned byte string: one exact-size heap buffer, or no text at all.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <vector>

class enString {
public:
    enString() = default;  // no text
    enString(const char* text);  // copy; null gives no text
    /// A copy of the first `length` bytes, which hold no zero (a reader that counted them already).
    enString(const char* text, size_t length);
    enString(const enString& other);
    enString(enString&& other) noexcept;
    enString& operator=(const enString& other);
    enString& operator=(enString&& other) noexcept;
    ~enString() { clear(); }

    /// Frees the text; afterwards the string has no text and its owns flag is clear.
    void clear();
    /// Replaces the text by a copy (null gives no text); the string's own pointer changes nothing.
    void assign(const char* text);
    void append(const char* text);
    void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendFormatV(const char* format, va_list args);
    void insert(int position, const char* text);
    void erase(int from, int to);
    void truncate(int from);
    void removeExtension();

    /// First index in [from, to) at which the whole needle starts, or -1.
    int find(int from, int to, const char* needle) const;
    /// Last such index, searching down from to - 1, or -1.
    int findLast(int from, int to, const char* needle) const;
    int indexOf(const char* needle) const;
    int findLastOf(const char* needle) const;

    void toLower(int from, int to);
    void toUpper(int from, int to);
    void toLower() { toLower(0, length()); }
    void replaceChar(char a, char b);

    int length() const;
    bool hasText() const { return m_text != nullptr; }
    /// The text, or null when there is none.
    const char* text() const { return m_text; }
    /// The text, or "" when there is none.
    const char* c_str() const { return m_text ? m_text : ""; }
    bool owns() const { return m_owns; }

    bool equals(const char* text) const;
    bool equalsNoCase(const char* text) const;

    /// Appends every run of non-delimiter bytes as a new string. Works in place: afterwards this
    /// string reads only up to the end of its first token.
    void split(const char* delimiters, std::vector<enString>& out);

private:
    void replaceBuffer(char* buffer);

    char* m_text = nullptr;
    bool m_owns = true;
};

/// ASCII-only case-insensitive equality of two zero-terminated texts (null equals nothing).
bool enTextEqualsNoCase(const char* a, const char* b);
/// ASCII lower-casing of one byte; other bytes are kept.
inline char enToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
