// enString: exact-size copies on every length change, in-place case changes and splitting.
#include "engine/core/enString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The result comes from malloc and belongs to the caller; enString releases it with free, so the
// two must stay paired.
char* copyText(const char* text, size_t length) {
    char* buffer = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
    return buffer;
}
int clampIndex(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
}  // namespace

bool enTextEqualsNoCase(const char* a, const char* b) {
    if (!a || !b) return false;
    for (;; ++a, ++b) {
        if (enToLowerAscii(*a) != enToLowerAscii(*b)) return false;
        // Both bytes are zero here: they compared equal, and lower-casing maps no other byte to
        // zero.
        if (*a == 0) return true;
    }
}

enString::enString(const char* text) {
    if (text) m_text = copyText(text, std::strlen(text));
}

enString::enString(const char* text, size_t length) {
    if (text) m_text = copyText(text, length);
}

enString::enString(const enString& other) : enString(other.m_text) {}

// Takes the buffer over without copying. The source is left with no text, while its owns flag
// stays as it was.
enString::enString(enString&& other) noexcept : m_text(other.m_text), m_owns(true) { other.m_text = nullptr; }

enString& enString::operator=(const enString& other) {
    if (this != &other) assign(other.m_text);
    return *this;
}

enString& enString::operator=(enString&& other) noexcept {
    // Without this check a self-move would free the very buffer it is about to take.
    if (this != &other) {
        std::free(m_text);
        m_text = other.m_text;
        m_owns = true;
        other.m_text = nullptr;
    }
    return *this;
}

void enString::clear() {
    std::free(m_text);
    m_text = nullptr;
    m_owns = false;
}

// Takes ownership of a malloc buffer. The old text is freed here, so callers must finish reading
// m_text, and any argument that may point into it, before calling.
void enString::replaceBuffer(char* buffer) {
    std::free(m_text);
    m_text = buffer;
    m_owns = true;
}

void enString::assign(const char* text) {
    // Also catches null given to a string without text, which leaves the owns flag unchanged, for
    // example false after clear().
    if (text == m_text) return;
    // Copy first: the text may lie inside our own buffer.
    replaceBuffer(text ? copyText(text, std::strlen(text)) : nullptr);
}

void enString::append(const char* text) {
    if (!text) return;
    if (!m_text) {
        assign(text);
        return;
    }
    size_t a = std::strlen(m_text), b = std::strlen(text);
    // The joined text is built in a new buffer while the old one is still alive, so a string can
    // be appended to itself: "ab" becomes "abab".
    char* buffer = static_cast<char*>(std::malloc(a + b + 1));
    std::memcpy(buffer, m_text, a);
    std::memcpy(buffer + a, text, b);
    buffer[a + b] = 0;
    replaceBuffer(buffer);
}

void enString::appendFormatV(const char* format, va_list args) {
    char buffer[4096];  // results are cut at 4,095 characters
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Formatting is complete before the string changes, so the arguments may point into this
    // string's own text.
    append(buffer);
}

void enString::appendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    appendFormatV(format, args);
    va_end(args);
}

void enString::insert(int position, const char* text) {
    if (!text) return;
    if (!m_text) {
        assign(text);
        return;
    }
    int len = length();
    // Positions outside the text are pulled to its ends: in "abc", -3 inserts at the front and 99
    // at the end.
    int at = clampIndex(position, 0, len);
    size_t b = std::strlen(text);
    char* buffer = static_cast<char*>(std::malloc(len + b + 1));
    std::memcpy(buffer, m_text, at);
    std::memcpy(buffer + at, text, b);
    // The extra byte carries the terminating zero along. Inserting "XY" at 1 in "abc" copies 1, 2
    // and 3 bytes, filling the 6 allocated.
    std::memcpy(buffer + at + b, m_text + at, len - at + 1);
    replaceBuffer(buffer);
}

void enString::erase(int from, int to) {
    if (!m_text) return;
    int len = length();
    from = clampIndex(from, 0, len);
    to = clampIndex(to, 0, len);
    // An empty or reversed range returns before any allocation, so pointers from text() stay valid
    // in that case only.
    if (from >= to) return;
    char* buffer = static_cast<char*>(std::malloc(len - (to - from) + 1));
    std::memcpy(buffer, m_text, from);
    // Erasing [1, 3) from "abcdef" allocates 5 bytes: "a", then the 4 bytes of "def" with its
    // zero.
    std::memcpy(buffer + from, m_text + to, len - to + 1);
    replaceBuffer(buffer);
}

void enString::truncate(int from) { erase(from, length()); }

void enString::removeExtension() {
    // The last dot anywhere in the text counts: "a.b.c" becomes "a.b", and ".cfg" becomes an empty
    // text, which still counts as having text.
    int dot = findLastOf(".");
    if (dot >= 0) truncate(dot);
}

int enString::find(int from, int to, const char* needle) const {
    if (!m_text || !needle) return -1;
    int len = length();
    from = clampIndex(from, 0, len);
    to = clampIndex(to, 0, len);
    size_t n = std::strlen(needle);
    for (int i = from; i < to; ++i) {
        // The range limits only where a match starts, so find(0, 2, "bc") in "abc" gives 1. The
        // length test keeps memcmp from reading past the end of the text.
        if (size_t(len - i) >= n && std::memcmp(m_text + i, needle, n) == 0) return i;
    }
    return -1;
}

int enString::findLast(int from, int to, const char* needle) const {
    if (!m_text || !needle) return -1;
    int len = length();
    from = clampIndex(from, 0, len);
    to = clampIndex(to, 0, len);
    size_t n = std::strlen(needle);
    for (int i = to - 1; i >= from; --i) {
        if (size_t(len - i) >= n && std::memcmp(m_text + i, needle, n) == 0) return i;
    }
    return -1;
}

int enString::indexOf(const char* needle) const { return find(0, length(), needle); }
int enString::findLastOf(const char* needle) const { return findLast(0, length(), needle); }

void enString::toLower(int from, int to) {
    if (!m_text) return;
    int len = length();
    from = clampIndex(from, 0, len);
    to = clampIndex(to, 0, len);
    for (int i = from; i < to; ++i) m_text[i] = enToLowerAscii(m_text[i]);
}

void enString::toUpper(int from, int to) {
    if (!m_text) return;
    int len = length();
    from = clampIndex(from, 0, len);
    to = clampIndex(to, 0, len);
    for (int i = from; i < to; ++i)
        if (m_text[i] >= 'a' && m_text[i] <= 'z') m_text[i] = char(m_text[i] - 32);
}

void enString::replaceChar(char a, char b) {
    if (!m_text) return;
    for (char* p = m_text; *p; ++p)
        if (*p == a) *p = b;
}

int enString::length() const { return m_text ? int(std::strlen(m_text)) : 0; }

// A string without text equals nothing, neither null nor "".
bool enString::equals(const char* text) const { return m_text && text && std::strcmp(m_text, text) == 0; }

bool enString::equalsNoCase(const char* text) const { return m_text && enTextEqualsNoCase(m_text, text); }

// Runs of delimiters yield no empty tokens. This string must not itself be an element of out,
// because growing the vector could move it during the scan.
void enString::split(const char* delimiters, std::vector<enString>& out) {
    if (!m_text || !delimiters) return;
    // The scan reads the original bytes even after zeros were written behind earlier tokens.
    size_t total = std::strlen(m_text);
    size_t i = 0;
    while (i < total) {
        while (i < total && std::strchr(delimiters, m_text[i]) && m_text[i]) ++i;
        if (i >= total) break;
        size_t start = i;
        while (i < total && !std::strchr(delimiters, m_text[i])) ++i;
        out.emplace_back(enString());
        out.back().m_text = copyText(m_text + start, i - start);
        // Written only after the token was copied. "a,b,,c" yields "a", "b" and "c", with zeros
        // put at indices 1 and 3; from then on length() here gives 1.
        if (i < total) m_text[i++] = 0;  // the delimiter that ends the token
    }
}
