// enString: clamped ranges, searches, no-text versus empty text, splitting in place.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enString.h"

TEST(enString, EraseClampsItsRange) {
    // The range takes in `from` and leaves out `to`, and each end is brought into the text: -4 to
    // 2 erases places 0 and 1, and 3 to 100 erases from place 3 to the end.
    struct Case {
        int from, to;
        const char* expected;
    } cases[] = {
        {5, 3, "0123456789"},  // from beyond to: unchanged
        {3, 100, "012"},
        {-4, 2, "23456789"},
        {0, 10, ""},
    };
    for (const Case& c : cases) {
        enString s("0123456789");
        s.erase(c.from, c.to);
        EXPECT_STREQ(s.c_str(), c.expected) << c.from << ".." << c.to;
    }
}

TEST(enString, FindAndFindLast) {
    enString s("abcdef");
    // The range limits where a match may start: the starts are 0, 1 and 2, and "cde" is found at 2
    // although it ends at 5.
    EXPECT_EQ(s.find(0, 3, "cde"), 2);  // the match may run past `to`
    EXPECT_EQ(s.find(-5, 6, "a"), 0);
    EXPECT_EQ(s.find(3, 6, "abc"), -1);
    // An empty text matches at the first start in the range. From 1 to 1 there is no start, hence
    // -1, while 1 to 2 gives 1.
    EXPECT_EQ(s.find(1, 1, ""), -1);
    EXPECT_EQ(s.find(1, 2, ""), 1);
    EXPECT_EQ(s.findLast(0, 100, "f"), 5);
    EXPECT_EQ(enString("a.b.c").findLastOf("."), 3);
    EXPECT_EQ(enString().indexOf("a"), -1);
}

TEST(enString, InsertCaseAndExtension) {
    enString s("hello");
    // Places outside the text are clamped: 1000 becomes the end and -3 the beginning.
    s.insert(1000, "!");
    EXPECT_STREQ(s.c_str(), "hello!");
    s.insert(-3, ">");
    EXPECT_STREQ(s.c_str(), ">hello!");

    // The byte 0xE9 lies outside ASCII and must pass through both case changes untouched; only the
    // letters around it change.
    enString bytes("a\xe9Z");
    bytes.toUpper(0, 3);
    EXPECT_STREQ(bytes.c_str(), "A\xe9Z");
    bytes.toLower(-1, 100);
    EXPECT_STREQ(bytes.c_str(), "a\xe9z");

    enString noDot("models\\car");
    noDot.removeExtension();
    EXPECT_STREQ(noDot.c_str(), "models\\car");
    // A final dot counts as an extension with no letters, so the dot itself goes.
    enString trailing("car.");
    trailing.removeExtension();
    EXPECT_STREQ(trailing.c_str(), "car");
    // The last dot decides the cut even with a backslash after it, so everything from ".old" on is
    // dropped.
    enString folder("cars.old\\wheel");
    folder.removeExtension();
    EXPECT_STREQ(folder.c_str(), "cars");
}

TEST(enString, NoTextIsNotTheEmptyText) {
    // A string without text has a null text() and length 0, yet equals neither null nor "".
    // Appending to it gives it text.
    enString none;
    enString empty("");
    EXPECT_FALSE(none.equals(nullptr));
    EXPECT_FALSE(none.equals(""));
    EXPECT_TRUE(empty.equals(""));
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(none.text(), nullptr);
    none.append("x");
    EXPECT_STREQ(none.c_str(), "x");
    EXPECT_TRUE(enString("Speed").equalsNoCase("SPEED"));
    enString own("abc");
    own.assign(own.text());  // its own pointer changes nothing
    EXPECT_STREQ(own.c_str(), "abc");
    // After clear the string is back to having no text, which is not the same as holding "".
    own.clear();
    EXPECT_FALSE(own.owns());
    EXPECT_FALSE(own.hasText());
}

TEST(enString, SplitWorksInPlace) {
    std::vector<enString> out;
    // Split ends pieces by writing into the source, which is why words reads as "alpha"
    // afterwards. Empty pieces, here between the two commas and after the last, are not returned.
    enString words("alpha,,beta,");
    words.split(",", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_STREQ(out[0].c_str(), "alpha");
    EXPECT_STREQ(out[1].c_str(), "beta");
    EXPECT_STREQ(words.c_str(), "alpha");

    out.clear();
    // With no piece to end, nothing is written and the source keeps its commas.
    enString delimiters(",,,");
    delimiters.split(",", out);
    EXPECT_TRUE(out.empty());
    EXPECT_STREQ(delimiters.c_str(), ",,,");

    out.clear();
    // The leading blank stays because no piece ends there; the blank after "a" is the first to be
    // overwritten, leaving " a".
    enString three(" a b c");
    three.split(" ", out);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_STREQ(three.c_str(), " a");

    out.clear();
    enString none;
    none.split(",", out);
    EXPECT_TRUE(out.empty());
}

TEST(enString, AppendFormatCutsAt4095) {
    enString s;
    // The limit applies to the text formatted by one call, not to the string: 5000 characters are
    // cut to 4095, and the next call still adds its one.
    std::string big(5000, 'z');
    s.appendFormat("%s", big.c_str());
    EXPECT_EQ(s.length(), 4095);
    s.appendFormat("%d", 7);
    EXPECT_EQ(s.length(), 4096);
}
