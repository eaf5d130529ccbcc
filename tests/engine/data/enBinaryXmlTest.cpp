// Tests of the binary XML form: goldens, value packing, round trips, limits and the trailer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enXmlNode.h"
#include "engine/data/enBinaryXml.h"
#include "engine/data/enXmlTextReader.h"
#include "tests/support/binaryXmlBuilder.h"

using sfTest::BinaryXmlBuilder;

namespace {

// Writes element trees to the binary form, reads them back, and compares both the exact bytes and
// the resulting trees. encode copies the writer's buffer into a vector and gives an empty one when
// the writer refuses; decode gives a null tree when the reader does. Expected bytes are spelled
// out by hand or through BinaryXmlBuilder and closed with a trailer, which the reader checks as
// well. Trees are compared through dump, so names, values and the order of attributes and children
// all count.
std::vector<uint8_t> encode(const enXmlNode* root, bool* ok = nullptr) {
    std::unique_ptr<char[]> buffer;
    size_t length = 0;
    const bool written = enBinaryXml::write(root, buffer, length);
    if (ok) *ok = written;
    if (!written) return {};
    return std::vector<uint8_t>(buffer.get(), buffer.get() + length);
}

// The reader hands over a raw pointer that the caller must delete, or null on failure, so callers
// test the result before using it.
std::unique_ptr<enXmlNode> decode(const std::vector<uint8_t>& bytes) {
    return std::unique_ptr<enXmlNode>(enBinaryXml::read(bytes.data(), bytes.size()));
}

// The reader exists only during this call while the tree lives on, so the tree must not depend on
// it.
std::unique_ptr<enXmlNode> parseText(const std::string& text) {
    enXmlTextReader reader;
    return std::unique_ptr<enXmlNode>(reader.parse(text.data(), text.size()));
}

// Name=value pairs of every attribute, then the children in brackets.
std::string dump(const enXmlNode* n) {
    // A name without text gives a null pointer, and building a std::string from null is undefined,
    // hence the fallback to an empty text.
    std::string s = n->name.text() ? n->name.text() : "";
    for (const auto& a : n->attributes) s += std::string(" ") + (a.name.text() ? a.name.text() : "") + "=" + a.text.c_str();
    // Recurses once per level, so it suits only shallow trees; the depth test does not call it. A
    // Root with one Game child gives "Root [Game]".
    for (const enXmlNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) s += " [" + dump(c) + "]";
    return s;
}

// Attributes are added in the order given. That order matters, because the tests compare exact
// bytes and fetch values by position.
std::unique_ptr<enXmlNode> property(std::initializer_list<std::pair<const char*, std::string>> attributes) {
    auto v = std::make_unique<enXmlNode>(enName("V"));
    for (const auto& a : attributes) v->addAttribute(enName(a.first), a.second.c_str());
    return v;
}

}  // namespace

TEST(enBinaryXml, EmptyGameRootIsThreeBytesAndTheTrailer) {
    enXmlNode root(enName("Game"));
    const auto bytes = encode(&root);
    // 0x80 marks a name taken from the element table, here index 0 for Game. The other two bytes
    // hold the attribute and child counts, both zero, and the trailer adds 8 bytes to make 11.
    EXPECT_EQ(bytes, BinaryXmlBuilder().bytes({0x80, 0x00, 0x00}).finish());
    ASSERT_EQ(bytes.size(), 11u);
    auto back = decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(back.get()), "Game");
}

TEST(enBinaryXml, DrawPriorityPropertyIsNineBytes) {
    auto v = property({{"N", "Draw Priority"}, {"T", "I"}, {"V", "3"}, {"SO", "F"}, {"SPS", "F"}});
    const auto bytes = encode(v.get());
    // 0x85 is table index 5, V, followed by 5 attributes and no children. The pair 3, 15 is N with
    // a name from the table, and 5, 10 holds T and V together as the integer 3. The single bytes 9
    // and 7 are SO=F and SPS=F, so five attributes take six bytes.
    EXPECT_EQ(bytes, BinaryXmlBuilder().bytes({0x85, 0x05, 0x00, 3, 15, 5, 10, 9, 7}).finish());
    auto back = decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(back.get()), "V N=Draw Priority T=I V=3 SO=F SPS=F");
}

TEST(enBinaryXml, ValuesPackAsTheirTypeAndReadBackInTheirPrintedForm) {
    // Small integers need no data of their own: 0 is 6, -1 is 7, and 6 is 13. 200 takes one extra
    // byte, and 300 takes four in little-endian order, 2c 01 00 00. Floats keep their value but
    // not their spelling, so 1.5 comes back as 1.500000.
    struct Case {
        const char* what;
        const char* type;
        const char* value;
        std::vector<uint8_t> item;  // the bytes after the N item
        const char* readBack;
    } cases[] = {
        {"bool with lower-case t", "B", "true", {5, 2}, "T"},
        {"bool false", "B", "F", {5, 3}, "F"},
        {"int 0", "I", "0", {5, 6}, "0"},
        {"int -1", "I", "-1", {5, 7}, "-1"},
        {"int 6", "I", "6", {5, 13}, "6"},
        {"int 200 in one byte", "I", "200", {5, 14, 200}, "200"},
        {"int 300 in four bytes", "I", "300", {5, 5, 0x2c, 0x01, 0, 0}, "300"},
        {"int -300 in four bytes", "I", "-300", {5, 5, 0xd4, 0xfe, 0xff, 0xff}, "-300"},
        {"float", "FL", "1.5", {5, 4, 0, 0, 0xc0, 0x3f}, "1.500000"},
        {"string", "S", "abc", {5, 17, 3, 'a', 'b', 'c'}, "abc"},
        {"exactly Null", "S", "Null", {5, 18}, "Null"},
        {"Null in other case is text", "S", "NULL", {5, 17, 4, 'N', 'U', 'L', 'L'}, "NULL"},
        {"empty string", "S", "", {5, 19}, ""},
        {"vector of two", "V2", "1 2", {5, 20, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40}, "1.000000 2.000000"},
        {"file name", "XF", "options", {5, 23, 7, 'o', 'p', 't', 'i', 'o', 'n', 's'}, "options"},
    };
    for (const Case& c : cases) {
        auto v = property({{"N", "x"}, {"T", c.type}, {"V", c.value}});
        const auto bytes = encode(v.get());
        // The common start of every case: element V, three attributes, no children, then N as
        // plain text of length 1. One item follows for T and V together.
        std::vector<uint8_t> expected = {0x85, 3, 0, 2, 1, 'x'};
        expected.insert(expected.end(), c.item.begin(), c.item.end());
        sfTest::appendTrailer(expected);
        EXPECT_EQ(bytes, expected) << c.what;
        auto back = decode(bytes);
        ASSERT_TRUE(back) << c.what;
        // The single item has been split again into T at index 1 and V at index 2.
        EXPECT_STREQ(back->attribute(2)->text.c_str(), c.readBack) << c.what;
    }
}

TEST(enBinaryXml, IdentityMatrixTakesTwoBytesAndOthersSixtySix) {
    auto identity = property({{"T", "M"},
                              {"R0", "1.00 0.00 0.00 0.00"},
                              {"R1", "0.00 1.00 0.00 0.00"},
                              {"R2", "0.00 0.00 1.00 0.00"},
                              {"R3", "0.00 0.00 0.00 1.00"}});
    // Three header bytes, two for the item and eight for the trailer. T and the four rows share
    // one item, and the identity is recognised by value, since its rows are written here as 1.00
    // and 0.00.
    EXPECT_EQ(encode(identity.get()).size(), 3u + 2u + 8u);
    auto other = property({{"T", "M"},
                           {"R0", "1 0 0 0"},
                           {"R1", "0 1 0 0"},
                           {"R2", "0 0 1 0"},
                           {"R3", "0.123456 2 3 1"}});
    const auto bytes = encode(other.get());
    // The 66 bytes are the two that name the item and its type, then sixteen floats of four bytes
    // each.
    EXPECT_EQ(bytes.size(), 3u + 66u + 8u);
    auto back = decode(bytes);
    ASSERT_TRUE(back);
    // Matrix rows are printed with five decimals, so 0.123456 returns as 0.12346.
    EXPECT_EQ(dump(back.get()),
              "V T=M R0=1.00000 0.00000 0.00000 0.00000 R1=0.00000 1.00000 0.00000 0.00000 "
              "R2=0.00000 0.00000 1.00000 0.00000 R3=0.12346 2.00000 3.00000 1.00000");
}

TEST(enBinaryXml, StringListsNameValuesAndPlainElementsRoundTrip) {
    // The shapes the property element and the profiles write, read back attribute for attribute.
    const char* text =
        "<Game><Broker>"
        "<V N=\"Race/Names\" T=\"SL\" SPS=\"T\"><V T=\"S\" V=\"first\"/><V T=\"S\" V=\"\"/></V>"
        "<V N=\"Race/Track\" T=\"MLN\" V=\"desert\" SO=\"T\"/>"
        "<V N=\"Odd\" T=\"QQ\" V=\"kept\"/>"
        "<V V=\"lone value\" R0=\"lone row\"/>"
        "<V N=\"Short\" T=\"V3\" V=\"1 2\"/>"
        "<V N=\"NotAnInt\" T=\"I\" V=\"12abc\"/>"
        "<Custom Draw_Priority=\"3\" Name=\"tabled name\"/>"
        "</Broker></Game>";
    auto tree = parseText(text);
    ASSERT_TRUE(tree);
    bool ok = false;
    const auto bytes = encode(tree.get(), &ok);
    ASSERT_TRUE(ok);
    auto back = decode(bytes);
    ASSERT_TRUE(back);
    // Values that do not fit their type must survive as text: 12abc may not turn into 12, and the
    // two numbers under V3 may not be padded to three. Well-formed floats are left out of the
    // sample, because they would come back in their printed form and break this comparison.
    EXPECT_EQ(dump(back.get()), dump(tree.get()));
}

TEST(enBinaryXml, WriterRefusesWhatTheFormCannotHold) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing, and each tree is
        // built only when its case runs.
        std::unique_ptr<enXmlNode> (*make)();
    } cases[] = {
        {"string of 128 bytes",
         [] { return property({{"N", "x"}, {"T", "S"}, {"V", std::string(128, 's')}}); }},
        {"plain value of 128 bytes", [] { return property({{"Other", std::string(128, 's')}}); }},
        {"name value of 128 bytes", [] { return property({{"N", std::string(128, 'n')}}); }},
        {"element name of 128 bytes", [] { return std::make_unique<enXmlNode>(enName(std::string(128, 'e').c_str())); }},
        {"64 attributes",
         [] {
             auto n = std::make_unique<enXmlNode>(enName("e"));
             for (int i = 0; i < 64; ++i) n->addAttribute(enName("a"), "1");
             return n;
         }},
        {"1024 children",
         [] {
             auto n = std::make_unique<enXmlNode>(enName("e"));
             for (int i = 0; i < 1024; ++i) n->appendChild(new enXmlNode(enName("c")));
             return n;
         }},
    };
    for (const Case& c : cases) {
        auto tree = c.make();
        testing::internal::CaptureStdout();
        // Starts as true, so that a false afterwards can only come from encode.
        bool ok = true;
        encode(tree.get(), &ok);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(printed.find("enBinaryXml: element <"), std::string::npos) << c.what;
    }
    // The limits themselves fit and read back.
    auto n = std::make_unique<enXmlNode>(enName("e"));
    // 127 is the largest length a signed byte can hold. The limits of 63 attributes and 1023
    // children need six and ten bits, which together fill the two count bytes of the header.
    // Repeating one attribute name is allowed, and each use counts.
    for (int i = 0; i < 63; ++i) n->addAttribute(enName("a"), std::string(127, 'v').c_str());
    for (int i = 0; i < 1023; ++i) n->appendChild(new enXmlNode(enName("c")));
    bool ok = false;
    auto back = decode(encode(n.get(), &ok));
    // A refused write would pass an empty vector to decode, so ok is checked first to show which
    // side failed.
    ASSERT_TRUE(ok);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attributeCount(), 63);
    int children = 0;
    for (const enXmlNode* c = back->firstChildNode(); c; c = c->nextSiblingNode()) ++children;
    EXPECT_EQ(children, 1023);
}

TEST(enBinaryXml, EveryChangedByteFailsTheTrailer) {
    auto v = property({{"N", "Draw Priority"}, {"T", "FL"}, {"V", "2.5"}});
    const auto bytes = encode(v.get());
    ASSERT_TRUE(enBinaryXml::verify(bytes.data(), bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest bit of one byte at a time, the trailer's own bytes included. decode
        // must refuse as well, which shows that reading checks the trailer without a separate call
        // to verify.
        auto changed = bytes;
        changed[i] ^= 0x01;
        EXPECT_FALSE(enBinaryXml::verify(changed.data(), changed.size())) << i;
        EXPECT_EQ(decode(changed), nullptr) << i;
    }
    // Seven bytes cannot even hold the eight-byte trailer, so the length alone must rule this out.
    EXPECT_FALSE(enBinaryXml::verify(bytes.data(), 7));
}

TEST(enBinaryXml, ReaderTable) {
    // Every row ends in a valid trailer, so a failure comes from the content and not from the
    // checksum. element(5, 2, 0) announces a V with two attributes and no children. A length byte
    // of 0xff counts as -1 and has to be rejected, not read as 255.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;  // with its trailer
        const char* dump;            // null: the read fails
    } cases[] = {
        {"type 1 and types above 9 read as empty attributes",
         BinaryXmlBuilder().element(5, 2, 0).bytes({1, 200}).finish(), "V Null= Null="},
        {"sub-type outside the table gives an empty T", BinaryXmlBuilder().element(5, 1, 0).bytes({5, 99}).finish(),
         "V T="},
        {"element index 107 reads as UnknownError", BinaryXmlBuilder().bytes({0x80 | 107, 0, 0}).finish(),
         "UnknownError"},
        {"name table index for N", BinaryXmlBuilder().element(5, 1, 0).bytes({3, 15}).finish(), "V N=Draw Priority"},
        {"text-named element with a child", BinaryXmlBuilder().element("Root", 0, 1).element(0, 0, 0).finish(),
         "Root [Game]"},
        {"child count past the data", BinaryXmlBuilder().element(0, 0, 2).element(0, 0, 0).finish(), nullptr},
        {"name text past the data", BinaryXmlBuilder().bytes({10, 0, 0, 'a'}).finish(), nullptr},
        {"string past the data", BinaryXmlBuilder().element(5, 2, 0).bytes({5, 17, 50, 'a'}).finish(), nullptr},
        {"negative length", BinaryXmlBuilder().element(5, 2, 0).bytes({5, 17, 0xff, 'a'}).finish(), nullptr},
        {"matrix cut short", BinaryXmlBuilder().element(5, 5, 0).bytes({5, 15, 0, 0, 0, 0}).finish(), nullptr},
        {"attribute count past the data", BinaryXmlBuilder().element(5, 3, 0).bytes({8}).finish(), nullptr},
        {"header cut short", BinaryXmlBuilder().bytes({0x80, 0}).finish(), nullptr},
    };
    for (const Case& c : cases) {
        auto back = decode(c.bytes);
        if (!c.dump) {
            EXPECT_EQ(back, nullptr) << c.what;
            // A read that is meant to fail leaves no tree, so the checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(dump(back.get()), c.dump) << c.what;
    }
}

TEST(enBinaryXml, DepthIsLimitedBothWays) {
    std::vector<uint8_t> deep;
    // Each three-byte header announces one child, which nests 100000 elements in about 300 KB. The
    // trailer is valid, so only the depth limit stands between this input and a recursion that
    // could exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {0x80, 0x00, 0x01});
    deep.insert(deep.end(), {0x80, 0x00, 0x00});
    sfTest::appendTrailer(deep);
    EXPECT_EQ(decode(deep), nullptr);

    enXmlNode root(enName("e"));
    enXmlNode* at = &root;
    // appendChild returns the new child, so each turn goes one level down. With the root this
    // makes kMaxDepth + 1 nested elements, one more than the writer accepts.
    for (int i = 0; i < enBinaryXml::kMaxDepth; ++i) at = at->appendChild(new enXmlNode(enName("e")));
    bool ok = true;
    testing::internal::CaptureStdout();
    encode(&root, &ok);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
}
