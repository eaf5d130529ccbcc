// The controller screens' fixed tables and texts: the 123 nameable keys by DirectInput code, the
// characters a binding may keep, key names in UTF-8 with their fallback, and names cut for a label.
#pragma once
#include <cstdint>
#include <string>

namespace gaControllerKeyTable {
constexpr int32_t kRows = 123;
constexpr int32_t kEscape = 1;
constexpr int32_t kRefusedKey = 66;  // F8

/// The DirectInput code of a key-name row, or -1 outside 0..122.
int32_t codeOfRow(int32_t row);
/// The row of a DirectInput code, or -1 for a code the table has no row for.
int32_t rowOfCode(int32_t code);
/// One of the 58 characters a binding keeps: letters of either case, "[", "]", ";", "'", "," and "/".
bool isAllowedCharacter(int32_t c);
/// ASCII letters made capitals; every other byte, UTF-8 sequences too, left as it is.
std::string asciiCapitals(const std::string& text);
/// The number of characters of UTF-8 text (its bytes that do not continue a sequence).
size_t characterCount(const std::string& text);
/// Longer than `longest` characters: the first `keep` characters and "..."; a UTF-8 sequence is never split.
std::string cutName(const std::string& text, size_t keep, size_t longest);
/// A key's name as the screens show it: the device's name in capitals when every character is a
/// capital, a digit, a space, a double quote or one of @ ! £ % ^ & * - + = : ; ' ~ # , . < > / ? ( ) { } [ ];
/// else the built-in key text of the code's row; else empty. `deviceName` may be null.
std::string keyDisplayName(const char* deviceName, int32_t code);
/// keyDisplayName with the keyboard device's own name of the key; empty outside 1..255.
std::string keyName(int32_t code);
}  // namespace gaControllerKeyTable
