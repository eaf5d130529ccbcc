// The indented printer: texts longer than its first buffer, empty texts, line ends by mode, the indent
// at each line start, lines continued across calls, and the sink swapped and put back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enTextSink.h"

namespace {

// Joins whatever pieces the printer hands over, so the tests check the whole output and do not
// depend on how many calls it took.
struct Collect : enTextSink {
    void writeText(const char* text) override { got += text; }
    std::string got;
};

class TextSinkTest : public ::testing::Test {
protected:
    // The printer state is shared by the whole program, so each test starts from a fresh one; an
    // indent or an unfinished line left by another test would change the output.
    void SetUp() override {
        textSinkState() = enTextSinkState();
        setTextSink(&sink);
    }
    // The sink is a member of this fixture and is destroyed with it, so the printer must let go of
    // its pointer first.
    void TearDown() override {
        setTextSink(nullptr);
        textSinkState() = enTextSinkState();
    }
    Collect sink;
};

TEST_F(TextSinkTest, PrintsEachLineIndentedWithTheLineEndOfItsMode) {
    // The two texts are printed by separate calls to show what carries over. At indent 1, "ab"
    // gets two blanks, "cd" continues that line with none, and "e" gets two again after the line
    // feed.
    const struct {
        const char* shows;
        int indent;
        bool crlf;
        const char* first;
        const char* second;
        const char* want;
    } cases[] = {
        {"line feeds become CR LF at the start", 0, true, "a\nb\n", "", "a\r\nb\r\n"},
        {"or stay line feeds", 0, false, "a\nb\n", "", "a\nb\n"},
        {"two blanks a level at every line start", 2, true, "a\nb\n", "", "    a\r\n    b\r\n"},
        {"an empty line is indented too", 1, false, "\n", "", "  \n"},
        {"text after the last line feed waits for the next call", 1, false, "ab", "cd\ne", "  abcd\n  e"},
        {"an empty text writes nothing, not even the indent", 3, true, "", "", ""},
    };
    for (const auto& c : cases) {
        sink.got.clear();
        // Also resets the line start: a case that ends in mid-line would otherwise cost the next
        // one its first indent.
        textSinkState() = enTextSinkState();
        textSinkState().indent = c.indent;
        textSinkState().crlf = c.crlf;
        textSinkPrintf("%s", c.first);
        textSinkPrintf("%s", c.second);
        EXPECT_EQ(sink.got, c.want) << c.shows;
    }
}

TEST_F(TextSinkTest, ATextLongerThanTheFirstBuffersArrivesWhole) {
    // The lengths lie around 4096 and well past it. The "|42" behind the long text shows that the
    // end arrives too, not just the first part.
    for (size_t n : {size_t(4095), size_t(4096), size_t(8192), size_t(20000)}) {
        sink.got.clear();
        const std::string text(n, 'x');
        textSinkPrintf("%s|%d", text.c_str(), 42);
        EXPECT_EQ(sink.got, text + "|42") << n;
    }
}

TEST_F(TextSinkTest, SwappingAnswersThePreviousSinkAndNoSinkPrintsNothing) {
    // Each swap returns the sink that was in place until then, so a caller can put it back later;
    // null stands for no sink in both directions.
    Collect other;
    EXPECT_EQ(swapTextSink(&other), &sink);
    textSinkPrintf("to the other");
    EXPECT_EQ(swapTextSink(nullptr), &other);
    textSinkPrintf("to nobody");
    EXPECT_EQ(swapTextSink(&sink), nullptr);
    EXPECT_EQ(other.got, "to the other");
    EXPECT_TRUE(sink.got.empty());
    // The line position belongs to the shared state, not to a sink. "to the other" had no line
    // feed, so the line is still open after the first sink returns.
    EXPECT_FALSE(textSinkState().atLineStart) << "the other sink's line goes on";
}

}  // namespace
