// Tests of the XML text reader's grammar and limits and the writer's exact layout and its checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enTextSink.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"

namespace {

// Returns null when the reader refuses the text, otherwise a tree the caller owns. The reader is a
// local, so the tree must not need it once this returns.
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    enXmlTextReader reader;
    return std::unique_ptr<enXmlNode>(reader.parse(text.data(), text.size()));
}

// Gives the written bytes, or an empty string when the writer refuses the tree. A test that
// expects a refusal passes ok as well, since the writer's message goes to standard output and not
// into the result.
std::string write(const enXmlNode* root, bool* ok = nullptr) {
    std::unique_ptr<char[]> buffer;
    size_t length = 99;
    const bool written = enXmlTextWriter::write(root, buffer, length);
    if (ok) *ok = written;
    return written ? std::string(buffer.get(), length) : std::string();
}

// Serves as input and as expected output, so it has to follow the writer's layout exactly: two
// blanks of indent for each level, CRLF after each line and the attributes in the order N, T, V. A
// change of layout in the writer means changing this text too.
const char* const kGolden =
    "<Game>\r\n"
    "  <Broker>\r\n"
    "    <V N=\"Game/Title\" T=\"S\" V=\"Title\"/>\r\n"
    "  </Broker>\r\n"
    "</Game>\r\n";

}  // namespace

TEST(enXmlTextReader, GoldenFileReadsAndWritesBackByteForByte) {
    auto root = parse(kGolden);
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->name.text(), "Game");
    const enXmlNode* broker = root->firstChildNode();
    ASSERT_TRUE(broker);
    const enXmlNode* v = broker->firstChildNode();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->attributeCount(), 3);
    EXPECT_STREQ(v->attribute(0)->text.c_str(), "Game/Title");
    EXPECT_STREQ(v->attribute(2)->text.c_str(), "Title");
    EXPECT_EQ(write(root.get()), kGolden);
}

TEST(enXmlTextReader, GrammarTable) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    } cases[] = {
        {"empty element", "<a/>", true},
        {"blanks inside the tags", "< a  / >", true},
        {"open and close", "<a></a>", true},
        {"closing tag in other case", "<Scene></sCENE>", true},
        {"closing tag of another name", "<a></b>", false},
        {"text between tags", "<a>word</a>", false},
        {"comment before a child", "<a><!-- x --><b/></a>", true},
        {"touching comments chain", "<!-- x --><!-- y --><a/>", true},
        {"comment before the closing tag", "<a><b/><!-- x --></a>", false},
        {"two comments with a blank between", "<!-- x --> <!-- y --><a/>", false},
        {"comment after blanks at the start", " <!-- x --><a/>", false},
        {"comment holding --", "<!-- a -- b --><a/>", true},
        {"unterminated comment", "<!-- x <a/>", false},
        {"byte-order mark", "\xEF\xBB\xBF<a/>", true},
        {"declaration", "<?xml version=\"1.0\"?><a/>", false},
        {"attribute without value", "<a b/>", false},
        {"unquoted value", "<a b=c/>", false},
        {"value not closed", "<a b=\"c/>", false},
        {"name starting with a digit", "<1a/>", false},
        {"name with a blank inside reads as two", "<a b c=\"1\"/>", false},
        {"missing closing tag", "<a><b/>", false},
        {"whatever follows the root is ignored", "<a/> trailing <junk", true},
        {"empty text", "", false},
        {"value of 100 characters", "<a v=\"" + std::string(100, 'x') + "\"/>", true},
        {"value of 101 characters", "<a v=\"" + std::string(101, 'x') + "\"/>", false},
        {"name of 99 characters", "<" + std::string(99, 'n') + "/>", true},
        {"name of 100 characters", "<" + std::string(100, 'n') + "/>", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bool(parse(c.text)), c.parses) << c.what;
}

TEST(enXmlTextReader, DuplicateAttributesEntitiesAndLineFeedsStayAsWritten) {
    auto root = parse("<a x=\"1\" X=\"2\" e=\"&amp;&#34;\" n=\"l1\nl2\"><lowerChildB/><lowerChildC/></a>");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->attributeCount(), 4);
    EXPECT_STREQ(root->attribute(0)->text.c_str(), "1");
    EXPECT_STREQ(root->attribute(1)->text.c_str(), "2");
    // Both attributes are kept although x and X give equal names: names compare without regard to
    // case, so only the index tells the two apart.
    EXPECT_EQ(root->attribute(0)->name, root->attribute(1)->name);
    // Entities are not decoded: the value keeps all ten characters and does not become an
    // ampersand and a quote mark.
    EXPECT_STREQ(root->attribute(2)->text.c_str(), "&amp;&#34;");
    EXPECT_STREQ(root->attribute(3)->text.c_str(), "l1\nl2");
    // Names no other test interns, so the first spelling is this one.
    EXPECT_STREQ(root->firstChildNode()->name.text(), "lowerChildB");
    EXPECT_STREQ(root->firstChildNode()->nextSiblingNode()->name.text(), "lowerChildC");
}

TEST(enXmlTextReader, TextNeedNotEndWithANul) {
    const std::string text = "<a v=\"1\"/>";
    // Only the bytes given are read: a cut before the closing bracket fails.
    enXmlTextReader reader;
    // The cut-off bracket still lies in memory right after the given size, so a reader that ran
    // one byte too far would find it and succeed here.
    EXPECT_EQ(reader.parse(text.data(), text.size() - 1), nullptr);
    std::unique_ptr<enXmlNode> whole(reader.parse(text.data(), text.size()));
    EXPECT_TRUE(whole);
}

TEST(enXmlTextReader, DepthIsLimited) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<e>";
        for (int i = 0; i < depth; ++i) s += "</e>";
        return s;
    };
    // The root counts as level 1, so kMaxDepth elements inside one another pass and one more is
    // refused. The 100000 levels show that the limit acts on the way down; a reader that recursed
    // without it could use up its stack.
    EXPECT_TRUE(parse(nested(enXmlTextReader::kMaxDepth)));
    EXPECT_FALSE(parse(nested(enXmlTextReader::kMaxDepth + 1)));
    EXPECT_FALSE(parse(nested(100000)));
}

TEST(enXmlTextWriter, CommentsAndChunksAreWrittenInTheirLayout) {
    enXmlNode root(enName("Scene"));
    auto* comment = root.appendChild(new enXmlNode());
    comment->kind = enXmlNode::COMMENT;
    // Only the texts of a comment's attributes are written, joined in order: one and two come out
    // as onetwo, and the names a and b are lost.
    comment->addAttribute(enName("a"), "one");
    comment->addAttribute(enName("b"), "two");
    auto* chunk = root.appendChild(new enXmlNode());
    chunk->kind = enXmlNode::CHUNK_COMMENT;
    // The line feed in this value comes out as CRLF and the body is indented below the chunk's
    // opening line, unlike an element's attribute value, which keeps its bytes.
    chunk->addAttribute(enName("a"), "body\n");
    root.appendChild(new enXmlNode(enName("Egg")));
    const std::string out = write(&root);
    // The comment and the chunk are written with no blank or line end between them, and the reader
    // accepts comments in a row only when they touch. The line end after the chunk does not matter
    // to it, as an element follows. Reading drops both comments, so the first child read back is
    // the element.
    EXPECT_EQ(out,
              "<Scene>\r\n"
              "  <!-- onetwo --><!-- Chunk\r\n"
              "    body\r\n"
              "   -->\r\n"
              "  <Egg/>\r\n"
              "</Scene>\r\n");
    auto back = parse(out);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->firstChildNode());
    EXPECT_STREQ(back->firstChildNode()->name.text(), "Egg");
}

TEST(enXmlTextWriter, RefusesWhatTheReaderCouldNotReadBack) {
    const std::string longName(100, 'n');
    struct Case {
        const char* what;
        const char* element;
        const char* attribute;
        std::string value;
    } cases[] = {
        {"value of 101 characters", "V", "V", std::string(101, 'x')},
        {"double quote in a value", "V", "V", "say \"hi\""},
        {"attribute name with a blank", "V", "Draw Priority", "3"},
        {"element name with a blank", "Use en2d", "V", "1"},
        {"name of 100 characters", "V", longName.c_str(), "1"},
    };
    for (const Case& c : cases) {
        enXmlNode root(enName("Game"));
        auto* v = root.appendChild(new enXmlNode(enName(c.element)));
        v->addAttribute(enName(c.attribute), c.value.c_str());
        testing::internal::CaptureStdout();
        // Starts true, so that only the writer can turn it false; the accepted tree further down
        // starts from false in the same way.
        bool ok = true;
        const std::string out = write(&root, &ok);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_NE(printed.find("enXmlTextWriter: element <"), std::string::npos) << c.what << ": " << printed;
    }
    // The limits themselves are written and read back.
    enXmlNode root(enName("Game"));
    root.addAttribute(enName(std::string(99, 'n').c_str()), std::string(100, 'x').c_str());
    bool ok = false;
    const std::string out = write(&root, &ok);
    ASSERT_TRUE(ok);
    auto back = parse(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->attribute(0)->text.c_str()), std::string(100, 'x'));
}

TEST(enXmlTextWriter, ValuesWithLineFeedsAreWrittenAsTheyAreAndReadBack) {
    // The reader keeps every byte of a value, line feeds included: the writer neither refuses them
    // nor turns them into the line end or indents after them, so the value comes back whole.
    const char* values[] = {"two\nlines", "\n", "ends with one\n", "cr\r\nlf", "\n  indented"};
    for (const char* value : values) {
        enXmlNode root(enName("Game"));
        enXmlNode* broker = root.appendChild(new enXmlNode(enName("Broker")));
        enXmlNode* v = broker->appendChild(new enXmlNode(enName("V")));
        // The value under test sits between two other attributes, so damage that runs past its end
        // shows in T.
        v->addAttribute(enName("N"), "Race/Message");
        v->addAttribute(enName("V"), value);
        v->addAttribute(enName("T"), "S");
        bool ok = false;
        const std::string out = write(&root, &ok);
        ASSERT_TRUE(ok) << value;
        // Looks for the value between its quotes byte for byte, followed at once by the next
        // attribute, so an added indent or a changed line end would make the search fail.
        EXPECT_NE(out.find(std::string("V=\"") + value + "\" T=\"S\"/>\r\n"), std::string::npos) << out;
        auto back = parse(out);
        ASSERT_TRUE(back) << out;
        const enXmlNode* readBack = back->firstChildNode()->firstChildNode();
        EXPECT_STREQ(readBack->attribute(1)->text.c_str(), value);
        EXPECT_STREQ(readBack->attribute(2)->text.c_str(), "S") << "the attribute after it is read as written";
        EXPECT_EQ(write(back.get()), out) << "and the whole file writes back byte for byte";
    }
}

TEST(enXmlTextWriter, RefusesTreesDeeperThanTheReaderAndCommentRoots) {
    enXmlNode root(enName("e"));
    enXmlNode* at = &root;
    // Starts at 1 because the root is the first level: after the loop the tree is kMaxDepth deep
    // and at is its innermost element.
    for (int i = 1; i < enXmlTextReader::kMaxDepth; ++i) at = at->appendChild(new enXmlNode(enName("e")));
    bool ok = false;
    // Covers all three writes, as a refusal prints a line. The capture has to be ended before the
    // test returns, since GoogleTest allows one capture of standard output at a time.
    testing::internal::CaptureStdout();
    write(&root, &ok);
    EXPECT_TRUE(ok);
    at->appendChild(new enXmlNode(enName("e")));
    write(&root, &ok);
    EXPECT_FALSE(ok);
    enXmlNode comment;
    comment.kind = enXmlNode::COMMENT;
    write(&comment, &ok);
    EXPECT_FALSE(ok);
    testing::internal::GetCapturedStdout();
}

TEST(enXmlTextWriter, RestoresThePrintersSinkAndLineEnds) {
    enTextSinkState& st = textSinkState();
    const bool crlf = st.crlf;
    enTextSink* sink = textSink();
    // The writer's output has CRLF line ends, so starting from false means it has to put the flag
    // back and not merely leave it set.
    st.crlf = false;
    enXmlNode root(enName("a"));
    write(&root);
    EXPECT_FALSE(st.crlf);
    EXPECT_EQ(textSink(), sink);
    EXPECT_EQ(st.indent, 0);
    // Puts back the value found at the start for the tests that run after this one.
    st.crlf = crlf;
}
