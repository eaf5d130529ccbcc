// inpKeyScript: the keyboard script's reader (each line checked before it is kept) and its per-tick lookup.
#include "platform/input/scripted/inpKeyScript.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/input/inpKeyCodes.h"

namespace {
// Turns script text into a list of steps in rising tick order and answers which keys are down at a
// tick. load() reads the whole file and hands it to parse(), which resolves each word through
// keyCode() and keeps only lines that are good throughout. keysAt() relies on the strict order
// parse() enforces, since it searches by bisection.
std::string upper(std::string s) {
    for (char& c : s) c = c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

int inpKeyScript::keyCode(const std::string& name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        char* end = nullptr;
        // The whole rest must be hexadecimal and fit a key byte: "0x1C" gives 28, while "0x100"
        // gives 256 and is refused.
        const long code = std::strtol(name.c_str() + 2, &end, 16);
        if (end && *end == 0 && code >= 0 && code <= 255) return int(code);
        return -1;
    }
    // Only the script's word is converted, so "left_ctrl" is compared as "LEFT CTRL" with the key
    // table's own spelling.
    const std::string wanted = upper(name);
    for (int code = 0; code < 256; ++code)
        if (const char* n = inpKeyName(code); n && wanted == n) return code;
    return -1;
}

bool inpKeyScript::load(const char* path) {
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) {
        std::printf("inpKeyScript: the key script %s cannot be opened\n", path ? path : "");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    parse(text.str(), path);
    return true;
}

void inpKeyScript::parse(const std::string& text, const char* source) {
    m_steps.clear();
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        char* end = nullptr;
        const long long tick = std::strtoll(first.c_str(), &end, 10);
        if (!end || *end != 0 || tick < 0) {
            std::printf("inpKeyScript: %s line %d: \"%s\" is not a tick; the line is skipped\n", source, lineNumber,
                        first.c_str());
            continue;
        }
        // The comparison is with the last line kept, not the last line read: after ticks 10 and a
        // rejected 20, a line for 15 is accepted.
        if (!m_steps.empty() && tick <= m_steps.back().tick) {
            std::printf("inpKeyScript: %s line %d: tick %lld does not follow tick %lld; the line is skipped\n", source,
                        lineNumber, tick, static_cast<long long>(m_steps.back().tick));
            continue;
        }
        Step step;
        step.tick = tick;
        bool good = true;
        for (std::string word; words >> word;) {
            const int code = keyCode(word);
            if (code < 0) {
                std::printf("inpKeyScript: %s line %d: \"%s\" names no key; the line is skipped\n", source, lineNumber,
                            word.c_str());
                good = false;
                break;
            }
            step.keys.push_back(uint8_t(code));
        }
        if (good) m_steps.push_back(std::move(step));
    }
}

void inpKeyScript::keysAt(int64_t tick, inpKeyState& out) const {
    out.fill(0);
    // Finds the first step later than the tick; the one before it is in force. With steps at 0, 10
    // and 25, tick 12 finds 25 and steps back to 10.
    const auto after = std::upper_bound(m_steps.begin(), m_steps.end(), tick,
                                        [](int64_t t, const Step& s) { return t < s.tick; });
    if (after == m_steps.begin()) return;
    for (uint8_t code : std::prev(after)->keys) out[code] = 0x80;
}
