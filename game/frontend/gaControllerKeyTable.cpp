// gaControllerKeyTable: the key rows, the character and name checks, and the UTF-8 cut.
#include "game/frontend/gaControllerKeyTable.h"

#include <cstring>

#include "engine/ui/gaLocal.h"
#include "game/control/wsInputManager.h"
#include "game/control/wsKeyboard.h"

namespace gaControllerKeyTable {
namespace {
// Rows 0 to 82 are codes 1 to 83; these are rows 83 to 122.
constexpr int32_t kHighRows[kRows - 83] = {87,  88,  100, 101, 102, 112, 121, 123, 125, 141, 144, 145, 146, 147,
                                           148, 149, 150, 151, 156, 157, 179, 181, 183, 184, 197, 199, 200, 201,
                                           203, 205, 207, 208, 209, 210, 211, 219, 220, 221, 222, 223};
constexpr int32_t kKeyTextGroup = 600;
constexpr uint32_t kPound = 0xA3;

/// The code point at `at` and the length of its sequence; false for a malformed sequence.
bool decode(const std::string& s, size_t at, uint32_t& cp, size_t& length) {
    // The lead byte gives the length and the top bits, and each further byte adds six. For the
    // pound sign, C2 A3: C2 & 1F is 2, and 2 shifted by six plus 23 hex gives A3.
    const uint8_t lead = uint8_t(s[at]);
    if (lead < 0x80) return cp = lead, length = 1, true;
    if ((lead & 0xE0) == 0xC0) cp = lead & 0x1F, length = 2;
    else if ((lead & 0xF0) == 0xE0) cp = lead & 0x0F, length = 3;
    else if ((lead & 0xF8) == 0xF0) cp = lead & 0x07, length = 4;
    else return false;
    // A sequence cut off by the end of the text is malformed; this also keeps the loop below
    // within the string.
    if (at + length > s.size()) return false;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t c = uint8_t(s[at + i]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    return true;
}

bool allowedInName(uint32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == ' ' || cp == '"' || cp == kPound) return true;
    // strchr also finds the terminating null, so 0 is excluded first. The limit of 0x80 is needed
    // because strchr narrows its argument to a char: 0x140 would pass as "@".
    return cp < 0x80 && cp != 0 && std::strchr("@!%^&*-+=:;'~#,.<>/?(){}[]", int(cp)) != nullptr;
}

bool isContinuation(char c) { return (uint8_t(c) & 0xC0) == 0x80; }
}  // namespace

int32_t codeOfRow(int32_t row) {
    if (row < 0 || row >= kRows) return -1;
    // The low rows are computed and the rest looked up: row 82 gives 83, row 83 gives the first
    // high code, 87.
    return row < 83 ? row + 1 : kHighRows[row - 83];
}

int32_t rowOfCode(int32_t code) {
    if (code >= 1 && code <= 83) return code - 1;
    for (int32_t i = 0; i < kRows - 83; ++i)
        if (kHighRows[i] == code) return 83 + i;
    // Codes in the gaps end here, such as 84 to 86 between the two ranges.
    return -1;
}

bool isAllowedCharacter(int32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return c == '[' || c == ']' || c == ';' || c == '\'' || c == ',' || c == '/';
}

std::string asciiCapitals(const std::string& text) {
    std::string out(text);
    // The plain range test does not depend on the locale and cannot match a byte of a longer UTF-8
    // sequence, as those are all 0x80 or above.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

size_t characterCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += isContinuation(c) ? 0 : 1;
    return n;
}

std::string cutName(const std::string& text, size_t keep, size_t longest) {
    if (characterCount(text) <= longest) return text;
    size_t end = 0;
    // Each pass takes one lead byte and then its continuation bytes. With keep 3 and longest 5,
    // "ABCDEF" has six characters and becomes "ABC..."; the dots come on top of keep.
    for (size_t kept = 0; kept < keep && end < text.size(); ++kept) {
        ++end;
        while (end < text.size() && isContinuation(text[end])) ++end;
    }
    return text.substr(0, end) + "...";
}

std::string keyDisplayName(const char* deviceName, int32_t code) {
    if (deviceName && *deviceName) {
        const std::string name = asciiCapitals(deviceName);
        bool ok = true;
        // One malformed sequence or refused character rejects the whole name. asciiCapitals leaves
        // an accented letter as it is, so a name with one falls through to the built-in text.
        for (size_t at = 0, length = 0; ok && at < name.size(); at += length) {
            uint32_t cp = 0;
            ok = decode(name, at, cp, length) && allowedInName(cp);
        }
        if (ok) return name;
    }
    const int32_t row = rowOfCode(code);
    if (row < 0) return "";
    const char* text = gaLocal::instance().text(kKeyTextGroup, row);
    // The marker for an unknown text becomes an empty string, so callers need only test for empty.
    return std::strcmp(text, gaLocal::kUnknown) == 0 ? "" : text;
}

std::string keyName(int32_t code) {
    // Codes outside the range, such as the -1 of an unbound action, never reach the keyboard
    // device.
    if (code < 1 || code > 255) return "";
    return keyDisplayName(wsInputManager::instance().keyboard().keyName(code), code);
}
}  // namespace gaControllerKeyTable
