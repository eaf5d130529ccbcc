// The command-line tokenizer and the argument store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/enArgs.h"

namespace {
// Feeds command lines to a fresh enArgs and reads the entries back through count() and get(), so
// the table of cases can compare whole vectors. The cases fix the splitting rules and the length
// limit, a separate test covers reading outside the stored range, and a last one throws generated
// lines at the tokenizer.
std::vector<std::string> tokens(const char* line) {
    enArgs args;
    args.appendCommandLine(line);
    std::vector<std::string> out;
    for (int i = 0; i < args.count(); ++i) out.push_back(args.get(i));
    return out;
}
}  // namespace

TEST(enArgs, TokenizerCases) {
    // The two sides of the length limit: 254 characters are the longest token kept, and 255 drop
    // the token but not the one after it. Quotes count too, so 253 characters in quotes make 255
    // and vanish.
    const std::string t254(254, 'x');
    const std::string t255(255, 'y');
    const std::string long255 = t255 + " next";
    const std::string long254 = t254 + " next";
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty line gives nothing", "", {}},
        {"runs of blanks are one separator", "  a   b  ", {"a", "b"}},
        {"tabs are ordinary characters", "a\tb c", {"a\tb", "c"}},
        {"quoted scene name of two words", "-loadscene \"my scene\"", {"-loadscene", "my scene"}},
        {"quoted token between plain tokens", "a \"b c\" d", {"a", "b c", "d"}},
        {"unclosed quote runs to the end", "a \"b c", {"a", "b c"}},
        {"empty quotes give an empty entry", "a \"\" b", {"a", "", "b"}},
        {"quote inside a plain token is ordinary", "ab\"c d", {"ab\"c", "d"}},
        {"next token starts right after the closing quote", "\"a b\"c", {"a b", "c"}},
        {"255 characters are dropped, the next is kept", long255, {"next"}},
        {"254 characters are kept", long254, {t254, "next"}},
        {"quotes count towards the length", "\"" + std::string(253, 'q') + "\"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.line.c_str()), c.expected) << c.what;
}

TEST(enArgs, GetPastTheEndIsEmpty) {
    enArgs args;
    args.append("/usr/bin/sornfury");
    EXPECT_EQ(args.count(), 1);
    // One entry makes 0 the sole valid index. EXPECT_STREQ tells null from "", so get() must
    // return a real empty string on both sides of the range.
    EXPECT_STREQ(args.get(1), "");
    EXPECT_STREQ(args.get(-1), "");
    EXPECT_STREQ(args.get(0), "/usr/bin/sornfury");
}

TEST(enArgs, AnyCommandLineIsCutSafely) {
    // The fixed seed makes every run produce the same lines, so a failure can be repeated.
    uint32_t seed = 99;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // Blank and quote are listed twice to make separators and quoted tokens frequent; '\xff' is
    // negative where char is signed.
    const char alphabet[] = {' ', '"', 'a', '\t', '-', 'x', '\xff', ' ', '"'};
    for (int round = 0; round < 500; ++round) {
        std::string line;
        // Lengths run from 0 to 599, enough for tokens beyond the limit.
        size_t length = next() % 600;
        for (size_t i = 0; i < length; ++i) line += alphabet[next() % sizeof alphabet];
        enArgs args;
        args.appendCommandLine(line.c_str());
        for (int i = 0; i < args.count(); ++i) EXPECT_LE(std::string(args.get(i)).size(), 254u);
    }
}
