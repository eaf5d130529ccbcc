// The engine-sound table reader: sections, header and sample lines, names, and lines it must not read.
#include <gtest/gtest.h>

#include <string>

#include "engine/sound/enEngineSoundTable.h"

namespace {
// What follows the name on a sample line: nine numbers, then two starred groups of nine. The
// second number is the gain, the fourth to seventh are low, fadeInEnd, fadeOutStart and high, and
// the last two are pitchLow and pitchHigh. The leading space lets it be appended straight to a
// name.
const char* kSample = " 1 0.9 0 0.1 0.2 0.7 0.8 0.8 1.2 * 1 2 3 4 5 6 7 8 9 * 9 8 7 6 5 4 3 2 1\n";

// Builds one section with its two header lines, which precede any sample line. Passing end = false
// leaves the section open.
std::string section(const char* name, const std::string& samples, bool end = true) {
    std::string s = std::string("[") + name + "]\nset.a 1 0.5 1\nmix.b 1 1 2 3 4\n" + samples;
    if (end) s += "[End]\n";
    return s;
}
enEngineSoundTable read(const std::string& text) {
    enEngineSoundTable t;
    t.readText(text.data(), text.size(), "enfxrevs.dat");
    return t;
}
}  // namespace

TEST(enEngineSoundTable, SectionsNeedTheirEndAndASecondHeaderDropsTheFirst) {
    // A row may check a name that must be found, one that must not, or both. A section is only
    // entered in the table when its [End] is read, and an [End] without a line feed after it does
    // not count.
    struct Case {
        const char* what;
        std::string text;
        const char* found;  // a section name that must be there, or null
        const char* missing;
    } cases[] = {
        {"a closed section", section("car", std::string("x\\one.wav") + kSample), "car", nullptr},
        {"no [End]", section("car", std::string("x\\one.wav") + kSample, false), nullptr, "car"},
        {"a second header before [End]", section("first", "", false) + section("second", ""), "second", "first"},
        {"[END] in capitals closes", "[car]\n[END]\n", "car", nullptr},
        {"two pieces are no header", "[a][b]\n[End]\n", nullptr, "a"},
        {"an unterminated [End]", "[car]\n[End]", nullptr, "car"},
    };
    for (const Case& c : cases) {
        const enEngineSoundTable t = read(c.text);
        if (c.found) {
            EXPECT_EQ(t.find(enName(c.found)).name, enName(c.found)) << c.what;
        }
        if (c.missing) {
            // A failed lookup still returns a type, the default one named "Invalid", so presence
            // is tested by comparing names.
            EXPECT_EQ(t.find(enName(c.missing)).name, enName("Invalid")) << c.what;
        }
    }
}

TEST(enEngineSoundTable, SampleLinesAndTheirNames) {
    // The skipped short line takes no slot, which is why "four" lands at index 3 and "fifth" finds
    // the four slots full. The __None line does take one.
    const std::string samples = std::string("sfx\\engines\\a.b.wav") + kSample +  // cut at the first "."
                                std::string("__None") + kSample +                    // no sample
                                std::string("plain") + kSample +                     // no "\": taken whole
                                std::string("short 1 0.5 0\n") +                     // too few fields: skipped
                                std::string("x\\four.wav") + kSample + std::string("x\\fifth.wav") + kSample;
    testing::internal::CaptureStdout();
    const enEngineSoundTable t = read("# comment\n\n" + section("car", samples) + "x\\outside.wav" + kSample);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("enfxrevs.dat line 9"), std::string::npos) << out;
    const enEngineSoundType& car = t.find(enName("car"));
    ASSERT_EQ(car.sampleCount, 4);
    // The first folder is dropped and the rest cut at the first dot: "sfx\engines\a.b.wav" becomes
    // "engines\a".
    EXPECT_EQ(car.samples[0].sample, "engines\\a");
    EXPECT_FALSE(car.samples[1].hasSample);
    EXPECT_EQ(car.samples[2].sample, "plain");
    EXPECT_EQ(car.samples[3].sample, "four") << "the fifth line is past the fourth sample";
    EXPECT_FLOAT_EQ(car.samples[0].gain, 0.9f);
    EXPECT_FLOAT_EQ(car.samples[0].fadeOutStart, 0.7f);
    EXPECT_FLOAT_EQ(car.samples[0].pitchHigh, 1.2f);
    EXPECT_FLOAT_EQ(car.curveB[0][0], 9.0f);
    EXPECT_EQ(car.firstLine.name, "set");
    // The first number after the name is not part of values: "mix.b 1 1 2 3 4" gives 1, 2, 3, 4,
    // so index 3 holds 4.
    EXPECT_FLOAT_EQ(car.secondLine.values[3], 4.0f);
}

TEST(enEngineSoundTable, ALineOf255CharactersEndsTheFileAndTheLastMustEndWithALineFeed) {
    const std::string longLine(255, 'x');
    // The overlong line does not spoil what was closed before it; only the sections after it are
    // lost.
    const enEngineSoundTable cut = read(section("before", "") + longLine + "\n" + section("after", ""));
    EXPECT_EQ(cut.find(enName("before")).name, enName("before"));
    EXPECT_EQ(cut.find(enName("after")).name, enName("Invalid"));
    // One table is read into twice. The second text adds to the first instead of starting afresh,
    // and a type of the same name is replaced whole, so the old sample is not merged into the new
    // car.
    enEngineSoundTable replaced;
    const std::string a = section("car", std::string("x\\one.wav") + kSample), b = section("car", "");
    replaced.readText(a.data(), a.size(), "a");
    replaced.readText(b.data(), b.size(), "b");
    EXPECT_EQ(replaced.size(), 2u) << "the default and one car";
    EXPECT_EQ(replaced.find(enName("car")).sampleCount, 0) << "a type of the same name is replaced";
}
