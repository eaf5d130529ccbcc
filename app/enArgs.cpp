// enArgs and the command-line tokenizer.
#include "app/enArgs.h"

#include <cstring>
#include <string>

// Keeps the program's arguments as one ordered list shared by the whole process: append adds
// entries, directly or for the tokenizer, and get reads them by index. The list is made on first
// use and has no destructor run at exit.
enArgs& enArgs::instance() {
    static enArgs* args = new enArgs();
    return *args;
}

void enArgs::append(const char* text) { m_entries.emplace_back(text ? text : ""); }

const char* enArgs::get(int index) const {
    if (index < 0 || size_t(index) >= m_entries.size()) return "";
    return m_entries[index].c_str();
}

void enArgs::appendCommandLine(const char* line) {
    if (!line) return;
    constexpr size_t kLongestToken = 254;  // raw length, quotes included
    const char* p = line;
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        std::string token;
        size_t rawLength;
        if (*p == '"') {
            const char* close = std::strchr(p + 1, '"');
            const char* end = close ? close : p + std::strlen(p);
            token.assign(p + 1, end);
            rawLength = size_t((close ? close + 1 : end) - p);
            p = close ? close + 1 : end;
        } else {
            const char* end = std::strchr(p, ' ');
            if (!end) end = p + std::strlen(p);
            token.assign(p, end);
            rawLength = token.size();
            p = end;
        }
        // The quotes count towards the limit but are not stored: 252 characters in quotes have a
        // raw length of 254 and are kept, 253 are dropped.
        if (rawLength <= kLongestToken) append(token.c_str());
    }
}
