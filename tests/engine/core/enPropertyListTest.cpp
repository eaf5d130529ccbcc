// Property elements: every type's text form, the cursor and wrap rules, zero-on-miss, bad shapes.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/enPropertyCodec.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"

namespace {
// A property element written by hand: V with the given attributes.
enXmlNode* element(std::initializer_list<std::pair<const char*, const char*>> attributes) {
    enXmlNode* e = new enXmlNode(enName("V"));
    // Order matters: the codec's own elements hold name, type and value at positions 0, 1 and 2.
    // The caller owns the returned element until a tree takes it.
    for (auto& a : attributes) e->addAttribute(enName(a.first), a.second);
    return e;
}

// Smallest record that can go through the codec: create gives the registry a fresh instance, and
// writeFields and readFields carry one integer under the same key.
struct PropRecord : enXmlData {
    PropRecord() : enXmlData("PropTestRecord") {}
    enXmlData* create() const override { return new PropRecord; }
    enXmlData* clone() const override { return new PropRecord(*this); }
    enXmlNode* writeFields() const override {
        enXmlNode* e = new enXmlNode(enName("Fields"));
        enPropertyList(e).writeInt("Speed", speed);
        return e;
    }
    // enPropertyList takes a mutable node because it also writes; the cast serves a read only.
    void readFields(const enXmlNode* e) override { enPropertyList(const_cast<enXmlNode*>(e)).readInt("Speed", speed); }
    // The round-trip test stores 99, so a record left at this default cannot pass for one that was
    // read.
    int speed = 7;
};
}  // namespace

// Pins the printed forms that saved files depend on. A single float gets five decimals, while
// vector and matrix components get two, so a component such as 0.125 would not survive a save
// exactly.
TEST(enPropertyCodec, TextForms) {
    enPropertyCodec codec;
    std::unique_ptr<enXmlNode> f(codec.makeFloat(enName("F"), 0.1f));
    EXPECT_STREQ(f->attributes[2].text.c_str(), "0.10000");
    const float v3[3] = {0.5f, 1.25f, 2.0f};
    std::unique_ptr<enXmlNode> v(codec.makeVec3(enName("P"), v3));
    EXPECT_STREQ(v->attributes[2].text.c_str(), "0.50 1.25 2.00");
    EXPECT_STREQ(v->attributes[1].text.c_str(), "V3");
    std::unique_ptr<enXmlNode> b(codec.makeBool(enName("B"), true));
    EXPECT_STREQ(b->attributes[2].text.c_str(), "T");
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, 2.25f, -3, 1};
    std::unique_ptr<enXmlNode> mm(codec.makeMatrix(enName("M"), m));
    // Name, type and four row attributes, R0 to R3. Index 5 is therefore the last row, elements 12
    // to 15 of the array.
    ASSERT_EQ(mm->attributeCount(), 6);
    EXPECT_STREQ(mm->attributes[5].text.c_str(), "1.50 2.25 -3.00 1.00");
    EXPECT_EQ(codec.makeObject(enName("X"), nullptr), nullptr);
}

TEST(enPropertyList, EveryTypeRoundTripsThroughTheTree) {
    // Must come before parseObject below, which finds the class by the name stored in the element.
    // The registry is shared and other tests clear it, so this test registers the record for
    // itself.
    enXmlDataRegistry::instance().add(new PropRecord);
    enXmlNode root(enName("Behaviour"));
    enPropertyList w(&root);
    float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // All these components are exact at two decimals; otherwise the equality checks on the way
    // back would fail on rounding.
    const float v2[2] = {1.5f, -2}, v3[3] = {0.5f, 1.25f, 2}, v4[4] = {1, 2, 3, 4};
    w.writeBool("Visible", true);
    w.writeFloat("Speed", 0.1f);
    w.writeInt("Count", -42);
    w.writeName("Marker", enName("RaceLine"));
    w.writeFileName("More", enName("options"));
    w.writeMatrix("Transform", m);
    w.writeString("Title", enString("Hello world"));
    // A null text is written as an empty value, and the read below succeeds with "" rather than
    // reporting a miss.
    w.writeText("Empty", nullptr);
    // Stored as text, so its counterpart is readStringAsName and not readName.
    w.writeNameText("Scene", enName("frontend"));
    w.writeVec2("Size", v2);
    w.writeVec3("Pos", v3);
    w.writeVec4("Colour", v4);

    // A second list over the same root starts with its own cursor at the beginning, whatever the
    // writer did with its cursor.
    enPropertyList r(&root);
    bool visible = false;
    float speed = 0, out2[2], out3[3], out4[4], outM[16];
    int32_t count = 0;
    enName marker, more, scene;
    // Starts as "x" so that the empty result has to come from the read.
    enString title, empty("x");
    EXPECT_TRUE(r.readBool("Visible", visible) && visible);
    EXPECT_TRUE(r.readFloat("Speed", speed));
    EXPECT_FLOAT_EQ(speed, 0.1f);
    EXPECT_TRUE(r.readInt("Count", count));
    EXPECT_EQ(count, -42);
    EXPECT_TRUE(r.readName("Marker", marker));
    EXPECT_EQ(marker, enName("RaceLine"));
    EXPECT_TRUE(r.readFileName("More", more));
    EXPECT_EQ(more, enName("options"));
    EXPECT_TRUE(r.readMatrix("Transform", outM));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(outM[i], m[i]);
    EXPECT_TRUE(r.readString("Title", title));
    EXPECT_STREQ(title.c_str(), "Hello world");
    EXPECT_TRUE(r.readString("Empty", empty));
    EXPECT_TRUE(empty.equals(""));
    EXPECT_TRUE(r.readStringAsName("Scene", scene));
    EXPECT_EQ(scene, enName("frontend"));
    EXPECT_TRUE(r.readVec2("Size", out2));
    EXPECT_EQ(out2[1], -2.0f);
    EXPECT_TRUE(r.readVec3("Pos", out3));
    EXPECT_EQ(out3[1], 1.25f);
    EXPECT_TRUE(r.readVec4("Colour", out4));
    EXPECT_EQ(out4[3], 4.0f);

    // String lists and records through the codec.
    enPropertyCodec codec;
    // The default-constructed second string checks that an empty item keeps its place: the list
    // must come back with two entries, not one.
    enStringList list{enString("a"), enString()};
    std::unique_ptr<enXmlNode> sl(codec.makeStringList(enName("Names"), &list));
    enName parsedName;
    // The parse functions return new objects that the caller must delete, and give the property's
    // name through the second argument.
    std::unique_ptr<enStringList> back(codec.parseStringList(sl.get(), parsedName));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
    EXPECT_TRUE((*back)[1].equals(""));
    PropRecord record;
    record.speed = 99;
    std::unique_ptr<enXmlNode> xd(codec.makeObject(enName("Rec"), &record));
    std::unique_ptr<enXmlData> parsed(codec.parseObject(xd.get(), parsedName));
    ASSERT_TRUE(parsed);
    // The cast holds because the registry created the object from the PropRecord prototype added
    // above.
    EXPECT_EQ(static_cast<PropRecord*>(parsed.get())->speed, 99);
    EXPECT_EQ(parsedName, enName("Rec"));
}

TEST(enPropertyList, MatricesRoundTripAtTheEndsOfTheFloatRange) {
    // Rows of values near the float range print to about 175 characters; every value here is exact
    // at two decimals, so it must come back as it was (no NaN: it never equals itself).
    const float big = FLT_MAX, huge = 1e30f;
    // FLT_MAX has 39 digits, so "-", the digits and ".00" make 43 characters. The all-negative
    // last row is 4 * 43 plus 3 spaces, 175 in all, and a row buffer needs one more for the
    // terminator.
    const float matrices[][16] = {
        {big, -big, big, -big, -big, big, -big, big, big, big, big, big, -big, -big, -big, -big},
        {huge, -huge, 0.25f, -0.0f, 16777216.0f, -1.5f, 0, 1, big, 2.75f, -huge, 0, 0, 0, -big, 1},
    };
    for (const auto& m : matrices) {
        enXmlNode root(enName("Behaviour"));
        enPropertyList(&root).writeMatrix("Transform", m);
        float back[16];
        ASSERT_TRUE(enPropertyList(&root).readMatrix("Transform", back)) << root.firstChildNode()->attributes[2].text.c_str();
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(back[i], m[i]) << "element " << i;
            // -0.0f equals 0.0f, so the equality check alone would miss a lost minus sign.
            EXPECT_EQ(std::signbit(back[i]), std::signbit(m[i])) << "element " << i;
        }
        // The matrix's first row is reused as a four-component vector, which puts the same long
        // numbers through the vector path.
        const float v4[4] = {m[0], m[1], m[2], m[3]};
        enPropertyList(&root).writeVec4("Colour", v4);
        float out4[4];
        ASSERT_TRUE(enPropertyList(&root).readVec4("Colour", out4));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out4[i], v4[i]);
    }
}

TEST(enPropertyCodec, NumbersAreReadAsScanfReadsThem) {
    // Texts from hand-edited files: what is accepted, and the value, are those of "%f" and "%d".
    const float inf = INFINITY;
    // Reading stops at the first character that cannot continue the number, and the rest is
    // ignored: "3e2.5" gives 300 and "1,5" gives 1. Hex floats count too: "0X1.8P1" is 1.5 * 2 =
    // 3. Too large a value becomes infinity, too small a one becomes 0. A text with no digits at
    // all fails, unless it spells infinity or a NaN.
    const struct {
        const char* text;
        bool ok;
        float value;
    } floats[] = {
        {"1.", true, 1},         {"  .5", true, 0.5f},    {"+2", true, 2},           {"-0", true, -0.0f},
        {"1e5", true, 1e5f},     {"1E-2x", true, 0.01f},  {"-.5e-1", true, -0.05f},  {"00012", true, 12},
        {"1e", true, 1},         {"1e+", true, 1},        {"5f", true, 5},           {"0x1p3", true, 8},
        {"0X1.8P1", true, 3},    {"inf", true, inf},      {"-INF", true, -inf},      {"infinity", true, inf},
        {"1e40", true, inf},     {"-1e40", true, -inf},   {"1e-50", true, 0},        {"\t3\n", true, 3},
        {"1,5", true, 1},        {"3e2.5", true, 300},    {"0x", false, 0},          {".", false, 0},
        {"-", false, 0},         {"+.e1", false, 0},      {"e5", false, 0},          {"", false, 0},
        {"  ", false, 0},        {"in", false, 0},        {"x1", false, 0},
        {"340282346638528859811704183484516925440.00", true, FLT_MAX},
    };
    enPropertyCodec codec;
    for (const auto& row : floats) {
        std::unique_ptr<enXmlNode> e(element({{"N", "F"}, {"T", "FL"}, {"V", row.text}}));
        // No row expects -7, so a parse that reports success without storing a value is caught.
        float out = -7;
        enName name;
        EXPECT_EQ(codec.parseFloat(e.get(), name, out), row.ok) << "[" << row.text << "]";
        // After a failure the output is left unchecked; only the return value is fixed here.
        if (!row.ok) continue;
        EXPECT_EQ(out, row.value) << "[" << row.text << "]";
        EXPECT_EQ(std::signbit(out), std::signbit(row.value)) << "[" << row.text << "]";
    }
    // Kept out of the table because a NaN compares unequal to itself and needs isnan.
    for (const char* nan : {"nan", "NAN(12)", "-nanx"}) {
        std::unique_ptr<enXmlNode> e(element({{"N", "F"}, {"T", "FL"}, {"V", nan}}));
        float out = 0;
        enName name;
        EXPECT_TRUE(codec.parseFloat(e.get(), name, out) && std::isnan(out)) << nan;
    }

    // Numbers need no space between them if the next one can begin where the last ended: "1-2" is
    // 1 and -2, and "1.5.5" is 1.5 and .5. A comma is not skipped, so "1,2" fails at the second
    // number. Text after the last number is ignored.
    const struct {
        const char* text;
        bool ok;
        float x, y;
    } pairs[] = {
        {"1-2", true, 1, -2},   {"1.5.5", true, 1.5f, 0.5f}, {"1 2 junk", true, 1, 2}, {" 1\t\n2", true, 1, 2},
        {"1 +2", true, 1, 2},   {"1e5 0x10", true, 1e5f, 16}, {"1,2", false, 0, 0},    {"1", false, 0, 0},
        {"1 e", false, 0, 0},   {"1 .", false, 0, 0},
    };
    for (const auto& row : pairs) {
        std::unique_ptr<enXmlNode> e(element({{"N", "P"}, {"T", "V2"}, {"V", row.text}}));
        float out[2] = {-7, -7};
        enName name;
        EXPECT_EQ(codec.parseVec2(e.get(), name, out), row.ok) << "[" << row.text << "]";
        if (!row.ok) continue;
        EXPECT_TRUE(out[0] == row.x && out[1] == row.y) << "[" << row.text << "] " << out[0] << " " << out[1];
    }

    // Only decimal digits are read: "007" is 7, and "1.9" stops at the dot and gives 1. A sign
    // must touch its digits, so "- 1" fails. Both ends of the 32-bit range are accepted.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } ints[] = {
        {"42", true, 42},           {"+5", true, 5},       {"-0", true, 0},          {" 42x", true, 42},
        {"007", true, 7},           {"-123456789", true, -123456789}, {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN}, {"1.9", true, 1},  {"x", false, 0},          {"", false, 0},
        {"- 1", false, 0},          {"+", false, 0},
    };
    for (const auto& row : ints) {
        std::unique_ptr<enXmlNode> e(element({{"N", "I"}, {"T", "I"}, {"V", row.text}}));
        int32_t out = -7;
        enName name;
        EXPECT_EQ(codec.parseInt(e.get(), name, out), row.ok) << "[" << row.text << "]";
        if (!row.ok) continue;
        EXPECT_EQ(out, row.value) << "[" << row.text << "]";
    }
}

TEST(enPropertyList, ReadRulesTable) {
    // Each row: the list's elements, the read, and what it answers.
    enXmlNode root(enName("List"));
    root.appendChild(element({{"N", "Flag"}, {"T", "B"}, {"V", "t"}}));
    root.appendChild(element({{"N", "Word"}, {"T", "B"}, {"V", "True"}}));
    root.appendChild(element({{"N", "Num"}, {"T", "FL"}, {"V", "abc"}}));
    // The lower-case tag is on purpose: type tags are compared as interned names or in a like
    // manner, without regard to case.
    root.appendChild(element({{"N", "Num"}, {"T", "fl"}, {"V", "2.5"}}));
    root.appendChild(element({{"N", "Twice"}, {"T", "I"}, {"V", "1"}}));
    root.appendChild(element({{"N", "Twice"}, {"T", "I"}, {"V", "2"}}));
    root.appendChild(element({{"N", "AsFloat"}, {"T", "FL"}, {"V", "3.0"}}));
    root.appendChild(element({{"N", "Four"}, {"T", "I"}, {"V", "4"}, {"SO", "T"}}));
    // The two flags come as a pair: an element with three attributes or with five is a property,
    // while the one above with only the first flag is not.
    root.appendChild(element({{"N", "Five"}, {"T", "I"}, {"V", "5"}, {"SO", "T"}, {"SPS", "F"}}));
    enPropertyList list(&root);
    bool b = true;
    // The reads follow the order of the elements, since each hit moves the cursor and the next
    // search starts from there.
    EXPECT_TRUE(list.readBool("Flag", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(list.readBool("Word", b));
    EXPECT_FALSE(b);  // only "T" in either case is true
    float f = 0;
    EXPECT_TRUE(list.readFloat("Num", f));  // the unconvertible one is passed over
    EXPECT_EQ(f, 2.5f);
    int32_t i = 0;
    EXPECT_TRUE(list.readInt("Twice", i));
    EXPECT_EQ(i, 1);  // the first met from the cursor on wins
    // The type tag has to match: "3.0" under FL is not converted for an integer read.
    EXPECT_FALSE(list.readInt("AsFloat", i));
    EXPECT_FALSE(list.readInt("Four", i));  // four attributes: no property at all
    EXPECT_TRUE(list.readInt("Five", i));
    EXPECT_EQ(i, 5);
}

// A search starts at the cursor and wraps once round the list, so reading in written order is
// quick and any other order still works. A hit moves the cursor to the element found, and a miss
// leaves it where it was.
TEST(enPropertyList, CursorStaysOnMissAndWraps) {
    enXmlNode root(enName("List"));
    enPropertyList w(&root);
    w.writeInt("A", 1);
    w.writeInt("B", 2);
    w.writeInt("C", 3);
    enPropertyList r(&root);
    int32_t v = 0;
    EXPECT_TRUE(r.readInt("C", v));
    enXmlNode* atC = r.cursor();
    // The cursor is at the last element here, so this miss has gone round the whole list.
    EXPECT_FALSE(r.readInt("Missing", v));
    EXPECT_EQ(r.cursor(), atC);
    EXPECT_TRUE(r.readInt("A", v));  // wraps to the start
    EXPECT_EQ(v, 1);
    EXPECT_EQ(r.cursor(), root.firstChild());
}

TEST(enPropertyList, ZeroOnMissSwitch) {
    enXmlNode root(enName("List"));
    enPropertyList w(&root);
    const float other[3] = {9, 9, 9};
    // One unrelated element makes the later misses failures by name and not the result of an empty
    // list.
    w.writeVec3("Other", other);
    float m[16] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    float v[3] = {7, 7, 7};
    enPropertyList r(&root);
    EXPECT_FALSE(r.readMatrix("Missing", m));
    // A missed matrix becomes the identity: indices 0, 5, 10 and 15 are the diagonal, the
    // multiples of 5. Missed vectors become zero.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
    EXPECT_FALSE(r.readVec3("Missing", v));
    EXPECT_EQ(v[0], 0.0f);

    // The switch is static and shared by all lists, so the old value is saved and put back before
    // the checks; a changed value would leak into other tests.
    bool was = enPropertyList::zeroOnMiss();
    enPropertyList::setZeroOnMiss(false);
    // Sixteen values with only the first set to 5: an identity fill would turn it into 1, so
    // checking that element is enough.
    float m2[16] = {5};
    float v2[3] = {7, 7, 7};
    EXPECT_FALSE(r.readMatrix("Missing", m2));
    EXPECT_FALSE(r.readVec3("Missing", v2));
    enPropertyList::setZeroOnMiss(was);
    EXPECT_EQ(m2[0], 5.0f);
    EXPECT_EQ(v2[0], 7.0f);
}

// Malformed elements must give false or null and not a partly filled result. The one accepted
// oddity is a string list without children, which is a valid empty list.
TEST(enPropertyCodec, BadShapesFailCleanly) {
    enPropertyCodec codec;
    enName name;
    std::unique_ptr<enXmlNode> sl(element({{"N", "L"}, {"T", "SL"}}));
    std::unique_ptr<enStringList> empty(codec.parseStringList(sl.get(), name));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // One child that is not a string item makes the whole list fail; the items before it are not
    // returned.
    sl->appendChild(element({{"T", "I"}, {"V", "x"}}));
    EXPECT_EQ(codec.parseStringList(sl.get(), name), nullptr);

    // The class name is not registered, so there is no prototype to create the record from.
    std::unique_ptr<enXmlNode> unknown(element({{"N", "R"}, {"T", "XD"}, {"V", "NoSuchRecordClass"}}));
    EXPECT_EQ(codec.parseObject(unknown.get(), name), nullptr);

    // Row R1 has three numbers instead of four, which fails the whole matrix although the other
    // rows are good.
    std::unique_ptr<enXmlNode> shortRow(element({{"N", "M"}, {"T", "M"}, {"R0", "1 0 0 0"}, {"R1", "0 1 0"},
                                                 {"R2", "0 0 1 0"}, {"R3", "0 0 0 1"}}));
    float m[16];
    EXPECT_FALSE(codec.parseMatrix(shortRow.get(), name, m));

    // Elements with no attributes, wrong names or odd counts are simply not properties.
    std::unique_ptr<enXmlNode> bare(new enXmlNode(enName("V")));
    int32_t i;
    EXPECT_FALSE(codec.parseInt(bare.get(), name, i));
    std::unique_ptr<enXmlNode> wrongName(element({{"X", "A"}, {"T", "I"}, {"V", "1"}}));
    EXPECT_FALSE(codec.parseInt(wrongName.get(), name, i));
    EXPECT_FALSE(codec.parseInt(nullptr, name, i));

    // The optional fourth and fifth attributes end up in the codec's own members, in either letter
    // case. They describe the element just parsed, so read them before parsing another.
    std::unique_ptr<enXmlNode> flags(element({{"N", "A"}, {"T", "B"}, {"V", "T"}, {"SO", "t"}, {"SPS", "T"}}));
    bool b;
    EXPECT_TRUE(codec.parseBool(flags.get(), name, b));
    EXPECT_TRUE(codec.saveOptions);
    EXPECT_TRUE(codec.savePlayerState);
}

TEST(enPropertyList, AnyElementTreeReadsSafely) {
    // Random trees of "V"-like elements with random attribute names, counts and texts.
    uint32_t seed = 7;
    // Unsigned arithmetic wraps modulo 2^32, which the language defines. The first value is 7 *
    // 1664525 + 1013904223 = 1025555898, a multiple of 6, so the first round tests a root without
    // children.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // Ten names and fourteen texts; the remainders taken below must match these counts when an
    // entry is added.
    const char* names[] = {"V", "N", "T", "R0", "R1", "R2", "R3", "SO", "SPS", "X"};
    const char* texts[] = {"", "T", "FL", "I", "M", "SL", "XD", "V3", "1 2", "1 2 3 4", "abc", "B", "S", "MLN"};
    for (int round = 0; round < 300; ++round) {
        enXmlNode root(enName("Root"));
        int children = int(next() % 6);
        for (int c = 0; c < children; ++c) {
            enXmlNode* e = root.appendChild(new enXmlNode(enName(names[next() % 10])));
            // Zero to eight attributes, which covers counts below, at and above the three, five
            // and six that properties use.
            int attributes = int(next() % 9);
            for (int a = 0; a < attributes; ++a) e->addAttribute(enName(names[next() % 10]), texts[next() % 14]);
            if (next() % 3 == 0) e->appendChild(new enXmlNode(enName(names[next() % 10])));
        }
        enPropertyList list(&root);
        bool b;
        float f, v[4], m[16];
        int32_t i;
        enName n;
        enString s;
        // The answers are ignored on purpose: the test only requires that each read returns,
        // whatever the tree looks like.
        list.readBool("N", b);
        list.readFloat("T", f);
        list.readInt("V", i);
        list.readName("X", n);
        list.readString("SO", s);
        list.readVec3("R0", v);
        list.readVec4("", v);
        list.readMatrix("N", m);
        enPropertyCodec codec;
        enName name;
        for (enXmlNode* e = root.firstChildNode(); e; e = e->nextSiblingNode()) {
            // Null when the element does not fit, and deleting null does nothing.
            delete codec.parseStringList(e, name);
            delete codec.parseObject(e, name);
        }
    }
}
