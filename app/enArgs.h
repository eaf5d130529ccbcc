// The argument store: the executable's path first, then the command-line tokens in order.
#pragma once
#include <vector>

#include "engine/core/enString.h"

class enArgs {
public:
    static enArgs& instance();
    void append(const char* text);
    int count() const { return int(m_entries.size()); }
    /// The entry's text, or an empty text past the last entry.
    const char* get(int index) const;
    /// Cuts a command line into tokens and appends the kept ones: blanks separate, a token that
    /// begins with a double quote runs to the next one, and tokens over 254 characters are dropped.
    void appendCommandLine(const char* line);
    void clear() { m_entries.clear(); }

private:
    std::vector<enString> m_entries;
};
