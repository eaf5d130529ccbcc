// The controller screens' key table, allowed characters, key names in UTF-8 with their fallback, and the
// label cut that never splits a UTF-8 sequence.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/gaLocal.h"
#include "game/frontend/gaControllerKeyTable.h"

using namespace gaControllerKeyTable;

namespace {
// The count n is in copies of the whole string, so repeat(kPound, 35) has 35 characters but 70
// bytes.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// Characters of two, three and four bytes, so that a cut made by bytes instead of characters gives
// a different result in each case.
const std::string kPound = "\xC2\xA3", kEuro = "\xE2\x82\xAC", kFace = "\xF0\x9F\x98\x80";
}  // namespace

// The samples run one ahead of their row up to row 82 (code 83), then the codes jump: row 83 is
// code 87 and row 122 is code 223. The loop after them checks the round trip for each row.
TEST(gaControllerKeyTable, RowsMapToTheirCodesBothWays) {
    const struct {
        int32_t row, code;
    } cases[] = {{0, 1}, {15, 16}, {65, 66}, {82, 83}, {83, 87}, {84, 88}, {101, 156}, {109, 200}, {122, 223}};
    for (const auto& c : cases) {
        EXPECT_EQ(codeOfRow(c.row), c.code) << c.row;
        EXPECT_EQ(rowOfCode(c.code), c.row) << c.code;
    }
    std::set<int32_t> codes;
    for (int32_t row = 0; row < kRows; ++row) {
        const int32_t code = codeOfRow(row);
        EXPECT_EQ(rowOfCode(code), row) << "row " << row;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), size_t(kRows)) << "no code has two rows";
    // -1 and kRows are the values just outside the valid rows 0 to kRows - 1.
    for (int32_t outside : {-1, kRows, 1000}) EXPECT_EQ(codeOfRow(outside), -1) << outside;
    // Code 84 falls in the gap between rows 82 and 83 (codes 83 and 87), 89 comes just after row
    // 84 (code 88), and 224 just after row 122. The last three test values at and beyond a byte's
    // range.
    for (int32_t none : {0, 84, 86, 89, 224, 255, 256, -5}) EXPECT_EQ(rowOfCode(none), -1) << none;
}

TEST(gaControllerKeyTable, FiftyEightCharactersAreAllowed) {
    int allowed = 0;
    // Runs through both readings of a byte, signed from -128 and unsigned up to 255, so a
    // character passed as a negative char is covered too.
    for (int c = -128; c < 256; ++c) allowed += isAllowedCharacter(c) ? 1 : 0;
    // 52 letters and the six signs [ ] ; ' , / make 58, so with the list below nothing else can be
    // allowed.
    EXPECT_EQ(allowed, 58);
    for (int c : {'a', 'z', 'A', 'Z', '[', ']', ';', '\'', ',', '/'}) EXPECT_TRUE(isAllowedCharacter(c)) << char(c);
    // 'a' + 256 would pass if the value were cut to a byte first. 0xA3, the pound sign in Latin-1,
    // is refused here although key names accept it in UTF-8. The int casts give the list one
    // element type.
    for (int c : {int('0'), int('9'), int(' '), int('.'), int('-'), int('`'), int('\\'), 0, -1, 0xA3, 'a' + 256}) EXPECT_FALSE(isAllowedCharacter(c)) << c;
}

TEST(gaControllerKeyTable, KeyNamesAreTheDevicesInCapitalsOrTheBuiltInText) {
    // Code 156 is row 101, and text group 600 is indexed by row, not by code. It is read from the
    // text table so the test holds whatever the wording is.
    const std::string keyText101 = gaLocal::instance().text(600, 101);
    // The device's name is used only if every character in it is allowed; one bad character
    // rejects the whole name. "Return\" with code 28 is refused for its backslash and shows the
    // text of row 27. With no row for the code either, as with 84, the result is empty.
    const struct {
        const char* device;
        int32_t code;
        std::string shown;
        const char* why;
    } cases[] = {
        {"q", 16, "Q", "ASCII letters become capitals"},
        {"Left Shift", 42, "LEFT SHIFT", "spaces are allowed"},
        {"Keypad Enter", 156, "KEYPAD ENTER", "the device's name wins over the table"},
        {"\xC2\xA3", 4, kPound, "the pound sign is allowed, as UTF-8"},
        {"@!%^&*-+=:;'~#,.<>/?(){}[]\"", 5, "@!%^&*-+=:;'~#,.<>/?(){}[]\"", "every listed sign"},
        {"\xC3\xA9", 3, "2", "a small letter outside ASCII is not made a capital: the table's text"},
        {"\xC3\x84", 40, "'", "a capital outside ASCII is not listed either"},
        {"`", 41, "`", "the grave accent is not listed; the table happens to name it so"},
        {"\xE2\x82\xAC", 18, "E", "the euro sign falls back"},
        {"Return\\", 28, gaLocal::instance().text(600, 27), "a backslash falls back"},
        {"\xC2", 16, "Q", "a cut UTF-8 sequence falls back"},
        {"\xA3", 16, "Q", "a lone continuation byte falls back"},
        {nullptr, 156, keyText101, "no device name: the table"},
        {"", 223, "SLEEP", "an empty device name: the table"},
        {"\xE2\x82\xAC", 84, "", "no table row either: empty"},
        {nullptr, 0, "", "code 0 has no row"},
    };
    for (const auto& c : cases) EXPECT_EQ(keyDisplayName(c.device, c.code), c.shown) << c.why;
}

TEST(gaControllerKeyTable, KeyNamesOutsideTheKeyCodesAreEmpty) {
    // Code 0 lies inside the byte range but has no row; the others lie outside it. Both give an
    // empty string rather than a text from some other row.
    for (int32_t code : {-1, 0, 256, 1000}) EXPECT_EQ(keyName(code), "") << code;
}

TEST(gaControllerKeyTable, LabelsAreCutByCharactersNeverInsideASequence) {
    // "longest" limits the input and "keep" is how much of a longer one remains: 36 letters become
    // 33 plus three dots, which is 36 characters again. With the euro sign and the face, 32 + 1 +
    // 1 + 2 makes 36 characters, so the cut falls after the euro sign and the face goes as a
    // whole.
    const struct {
        std::string name;
        size_t keep, longest;
        std::string cut;
        const char* why;
    } cases[] = {
        {repeat("A", 35), 33, 35, repeat("A", 35), "35 characters fit"},
        {repeat("A", 36), 33, 35, repeat("A", 33) + "...", "36 are cut to 33"},
        {repeat(kPound, 35), 33, 35, repeat(kPound, 35), "35 two-byte characters fit though they are 70 bytes"},
        {repeat(kPound, 36), 33, 35, repeat(kPound, 33) + "...", "the cut counts characters"},
        {repeat("A", 32) + kPound + "BBB", 33, 35, repeat("A", 32) + kPound + "...", "the 33rd character is kept whole"},
        {repeat("A", 32) + kEuro + kFace + "BB", 33, 35, repeat("A", 32) + kEuro + "...", "three-byte sequences too"},
        {repeat(kFace, 49), 46, 48, repeat(kFace, 46) + "...", "four-byte sequences, at the subtitle's 46 and 48"},
        {repeat("A", 48), 46, 48, repeat("A", 48), "48 fit the subtitle"},
        {"", 33, 35, "", "empty stays empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(cutName(c.name, c.keep, c.longest), c.cut) << c.why;
    // Works on single bytes but changes only a to z, so the two bytes of the accented letter pass
    // through and the sequence stays valid.
    EXPECT_EQ(asciiCapitals("pad \xC3\xA9 x1"), "PAD \xC3\xA9 X1");
}
