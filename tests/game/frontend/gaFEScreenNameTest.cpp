// The name screen: the wheel's steps, repeats and layout, the ten-letter limit, blank names, the cheat words
// from the shipped word file, and the file's checked reader.
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <string>

#include "game/frontend/gaFEScreenNameAI.h"
#include "game/frontend/gaNameWords.h"
#include "game/race/gaProgress.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using Name = gaFEScreenNameAI;

// Reads the file in binary mode so no byte is changed on the way. A file that can't be opened
// gives an empty vector, which read() refuses, so open() below would report it.
std::vector<uint8_t> shippedWords() {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/all/config/namewords.dat", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Keyboard under the test's control: a key stays pressed until the screen asks for it once, then
// it is gone. chars is a set of lower-case letters, so the same letter put in twice before a tick
// counts once.
class TypedLetters : public enKeyboard {
public:
    std::set<char> chars;
    bool enter = false, space = false;
    bool charPressed(char c) override { return chars.erase(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) > 0; }
    bool returnPressed() override { return std::exchange(enter, false); }
    bool spacePressed() override { return std::exchange(space, false); }
};

class NameTest : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        enInputManager::instance().setKeyboard(&keys);
    }
    void TearDown() override {
        // The manager was given the address of a member of this fixture, so it is taken out before
        // the fixture goes away.
        enInputManager::instance().setKeyboard(nullptr);
        ScreenChoiceTest::TearDown();
    }
    /// The screen editing "Settings/Player1Name", which holds `stored`, with the shipped words.
    Name* open(const char* stored) {
        // Frontend/Name holds the key of the string to edit, not the name itself. Both strings are
        // set before the screen is made, because it takes up the stored name at its start.
        enBroker::instance().setString(enName("Frontend/Name"), "Settings/Player1Name");
        enBroker::instance().setString(enName("Settings/Player1Name"), stored);
        Name* n = screen<Name>();
        const std::vector<uint8_t> bytes = shippedWords();
        EXPECT_TRUE(n->words.read(bytes.data(), bytes.size(), "namewords.dat"));
        tick();
        return n;
    }
    // One tick for each letter, which is what lets the double L in ALLCARS arrive as two presses.
    // Letters go in as lower case and a space has its own flag.
    void typeWord(const char* word) {
        for (const char* c = word; *c; ++c) {
            if (*c == ' ') keys.space = true;
            else keys.chars.insert(*c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c);
            tick();
        }
    }
    static std::string stored() {
        const enString* s = enBroker::instance().getString(enName("Settings/Player1Name"));
        return s && s->c_str() ? s->c_str() : "";
    }
    TypedLetters keys;
};
}  // namespace

// 26 letters, 10 digits and 3 more make 39: the space at 36, delete at 37 and done at 38. An index
// outside gives 0, and a character not on the wheel gives -1; lower case finds its capital, so 'q'
// is 16.
TEST(gaFEScreenNameAI, WheelHoldsThirtyNineLettersInOrder) {
    EXPECT_EQ(Name::letterOf(0), 'A');
    EXPECT_EQ(Name::letterOf(25), 'Z');
    EXPECT_EQ(Name::letterOf(26), '0');
    EXPECT_EQ(Name::letterOf(35), '9');
    EXPECT_EQ(Name::letterOf(36), ' ');
    EXPECT_EQ(Name::letterOf(37), '<');
    EXPECT_EQ(Name::letterOf(38), '>');
    EXPECT_EQ(Name::letterOf(39), 0);
    EXPECT_EQ(Name::letterOf(-1), 0);
    for (int32_t i = 0; i < Name::kLetters; ++i) EXPECT_EQ(Name::indexOf(Name::letterOf(i)), i);
    EXPECT_EQ(Name::indexOf('q'), 16);
    EXPECT_EQ(Name::indexOf('#'), -1);
}

TEST(gaFEScreenNameAI, TheChosenLetterStandsInFrontAndLargest) {
    struct Case {
        int32_t letter;
        float position;
        float x, y, scale;
    } cases[] = {
        {0, 0.0f, 320.0f, 255.0f, 2.0f},  // in front: f = 1, g = 1.6 + 0.4
        {5, 5.0f, 320.0f, 255.0f, 2.0f},
    };
    for (const Case& c : cases) {
        float x, y, s;
        Name::wheelPlace(c.letter, c.position, x, y, s);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, c.y, 1e-3f);
        EXPECT_NEAR(s, c.scale, 1e-4f);
    }
    float front, side, back, x, y;
    Name::wheelPlace(0, 0, x, y, front);
    Name::wheelPlace(1, 0, x, y, side);
    Name::wheelPlace(19, 0, x, y, back);
    EXPECT_GT(front, side);
    EXPECT_GT(side, back);
    EXPECT_NEAR(back, 0.4f, 1e-3f) << "the back of the wheel: g = 0.4";
    float lx, rx;
    Name::wheelPlace(1, 0, rx, y, side);
    // Letter 38 is one step before 0 across the wrap, as letter 1 is one step after it, so the two
    // must mirror about x = 320.
    Name::wheelPlace(38, 0, lx, y, side);
    EXPECT_NEAR(rx - 320.0f, 320.0f - lx, 1e-3f) << "neighbours either side stand alike";
}

TEST_F(NameTest, StepsWrapAndRepeatFasterWhileHeld) {
    Name* n = open("");
    n->input()->left = 1;
    tick();
    EXPECT_EQ(n->selected, Name::kDone) << "left from A wraps to done";
    // Held: the next steps come after 8, then 4, then 2 and 2 ticks.
    const int32_t waits[] = {8, 4, 2, 2};
    int32_t expected = Name::kDone;
    for (int32_t w : waits) {
        // Before tick w nothing may move; the step falls exactly on tick w. With 39 letters the
        // selection goes 38, 37, 36, 35, 34.
        for (int32_t t = 1; t < w; ++t) {
            tick();
            EXPECT_EQ(n->selected, expected) << w << " " << t;
        }
        tick();
        expected = (expected + Name::kLetters - 1) % Name::kLetters;
        EXPECT_EQ(n->selected, expected) << "after " << w;
    }
    // The tick with no direction held ends the repeat, so right then steps on its first tick.
    n->input()->left = 0;
    tick();
    n->input()->right = 1;
    tick();
    EXPECT_EQ(n->selected, (expected + 1) % Name::kLetters);
}

TEST_F(NameTest, WheelEasesTowardsTheChosenLetterTheShortWayRound) {
    Name* n = open("");
    n->input()->left = 1;
    tick();
    n->input()->left = 0;
    EXPECT_EQ(n->selected, Name::kDone);
    // From 0 towards 38 the short way is down through 39 = 0: 0.4 of one letter.
    EXPECT_NEAR(n->position, float(Name::kLetters) - 0.4f, 1e-4f);
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_NEAR(n->position, float(Name::kDone), 1e-3f);
}

TEST_F(NameTest, TheEleventhLetterIsRefusedAndTheWheelStaysOnDone) {
    Name* n = open("");
    typeWord("ABCDEFGHIJ");
    EXPECT_EQ(n->name, "ABCDEFGHIJ");
    EXPECT_EQ(n->selected, Name::kDone);
    typeWord("K");
    EXPECT_EQ(n->name, "ABCDEFGHIJ");
    // Moved off done by hand, since a full name keeps the wheel there. Select then puts it back on
    // done without adding a 'D'.
    n->selected = 3;
    tick(4, 0);
    EXPECT_EQ(n->name, "ABCDEFGHIJ") << "select on a letter of a full name adds nothing";
    EXPECT_EQ(n->selected, Name::kDone);
    n->input()->right = 1;
    tick();
    EXPECT_EQ(n->selected, Name::kDone) << "steps are held on done";
    n->input()->right = 0;
    tick(4, 0);
    EXPECT_EQ(n->base->nextScreen(), 43);
    EXPECT_EQ(stored(), "ABCDEFGHIJ");
}

TEST_F(NameTest, WheelSelectAppendsDeletesAndFinishes) {
    Name* n = open("AB");
    EXPECT_EQ(n->name, "AB") << "the stored name is placed at start";
    n->selected = Name::indexOf('Z');
    tick(4, 0);
    EXPECT_EQ(n->name, "ABZ");
    n->selected = Name::kDelete;
    tick(0);
    // Control returns to 0 between the two selects so that each is a press of its own and deletes
    // one letter: ABZ, AB, A.
    tick(4, 0);
    tick(0);
    tick(4, 0);
    EXPECT_EQ(n->name, "A");
    size_t sounds = enSoundManager::instance().requests.size();
    n->selected = Name::kDone;
    tick(0);
    tick(4, 0);
    EXPECT_EQ(n->base->nextScreen(), 43);
    EXPECT_EQ(stored(), "A");
    EXPECT_EQ(enSoundManager::instance().requests.size(), sounds) << "finishing plays no letter";
}

// The name is emptied first, then typed anew. Nothing, or only spaces, counts as blank and leaves
// the stored BOB alone; in the last two cases BOB is typed again first, so AL gives BOBAL.
TEST_F(NameTest, BlankNamesKeepTheNameThatWasThere) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"", "BOB"}, {"   ", "BOB"}, {"AL", "BOBAL"}, {" X", "BOB X"}};
    for (const Case& c : cases) {
        clearAll();
        enInputManager::instance().setKeyboard(&keys);
        Name* n = open("BOB");
        for (int i = 0; i < 3; ++i) {
            n->selected = Name::kDelete;
            tick(0);
            tick(4, 0);
        }
        ASSERT_EQ(n->name, "");
        if (std::string(c.typed) == "AL" || std::string(c.typed) == " X") typeWord("BOB");
        typeWord(c.typed);
        keys.enter = true;
        tick();
        EXPECT_EQ(n->base->nextScreen(), 43) << c.typed;
        EXPECT_EQ(stored(), c.kept) << "'" << c.typed << "'";
    }
}

// Back counts as done when letters are there, so MAX is stored; with none it leaves for screen 43
// and the stored name stays empty.
TEST_F(NameTest, BackWithAnEmptyNameLeavesAndWithANameFinishes) {
    Name* n = open("");
    tick(5);
    EXPECT_EQ(n->base->nextScreen(), 43);
    EXPECT_EQ(stored(), "");
    clearAll();
    enInputManager::instance().setKeyboard(&keys);
    n = open("");
    typeWord("MAX");
    tick(5);
    EXPECT_EQ(stored(), "MAX");
}

// A cheat word switches on exactly its own cheat and leaves the stored BOB; ALLCAR, one letter
// short, matches nothing and is stored as an ordinary name.
TEST_F(NameTest, OurWordsSwitchCheatsAndStoreNoName) {
    struct Case {
        const char* word;
        int32_t cheat;  // switched on; -1 none
    } cases[] = {{"ALLCARS", 0},  {"ALLRACES", 1},  {"ALLMODES", 2},   {"RAINBOW", 3},
                 {"SHINYCAR", 4}, {"MOVIETIME", 5}, {"EVERYTHING", 6}, {"ALLCAR", -1}};
    for (const Case& c : cases) {
        clearAll();
        enInputManager::instance().setKeyboard(&keys);
        open("BOB");
        // BOB has to go first, as typed letters are appended to it and EVERYTHING alone already
        // fills the ten letters.
        for (int i = 0; i < 3; ++i) {
            auto* n = static_cast<Name*>(host->behaviour(0));
            n->selected = Name::kDelete;
            tick(0);
            tick(4, 0);
        }
        typeWord(c.word);
        keys.enter = true;
        tick();
        for (int32_t k = 0; k < gaProgress::kCheatCount; ++k)
            EXPECT_EQ(gaProgress::instance().isCheatEnabled(k), k == c.cheat) << c.word << " cheat " << k;
        EXPECT_EQ(stored(), c.cheat >= 0 ? "BOB" : c.word) << c.word;
    }
}

// With all cheats on, the plain word turns off 0, 1, 2 and 6, the ones ALLCARS, ALLRACES, ALLMODES
// and EVERYTHING switch on, and leaves 3, 4 and 5.
TEST_F(NameTest, ThePlainWordClearsFourCheatsAndStoresNoName) {
    for (int32_t k = 0; k < gaProgress::kCheatCount; ++k) gaProgress::instance().setCheatEnabled(k, true);
    open("");
    typeWord(Name::kPlainWord);
    keys.enter = true;
    tick();
    const bool expected[gaProgress::kCheatCount] = {false, false, false, true, true, true, false};
    for (int32_t k = 0; k < gaProgress::kCheatCount; ++k) EXPECT_EQ(gaProgress::instance().isCheatEnabled(k), expected[k]) << k;
    EXPECT_EQ(stored(), "");
}

TEST_F(NameTest, LettersFlyFromTheWheelIntoTheNameLine) {
    Name* n = open("");
    n->selected = Name::indexOf('M');
    for (int i = 0; i < 30; ++i) tick();
    // Taken before the select, because that one tick both starts the letter at its place on the
    // wheel and moves it the first kSlotEase share of the way. The 30 ticks before let the wheel
    // come to rest.
    const float fromX = n->wheel[n->selected].x, fromY = n->wheel[n->selected].y;
    tick(4, 0);
    EXPECT_EQ(n->name, "M");
    const Name::Slot& s = n->slots[0];
    EXPECT_NEAR(s.y, fromY + (Name::kNameY - fromY) * Name::kSlotEase, 1e-3f);
    EXPECT_NEAR(s.x, fromX + (s.targetX - fromX) * Name::kSlotEase, 1e-3f);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_NEAR(s.y, Name::kNameY, 1e-3f);
    EXPECT_NEAR(n->slots[1].targetX - s.targetX, Name::kNameSpacing * 12.0f, 1e-3f) << "1.6 font widths apart";
}

// A typed letter and a step are both ignored here. The select is used up by clearing the flag: the
// wheel stands on A, yet no A is added.
TEST_F(NameTest, WhileTheControllerIsAwayOnlyASelectActsAndBringsItBack) {
    Name* n = open("");
    enBroker::instance().setBool(enName("Frontend/ControllerRemoved"), true);
    keys.chars.insert('a');
    n->input()->right = 1;
    tick();
    EXPECT_EQ(n->name, "");
    EXPECT_EQ(n->selected, 0);
    tick(4, 0);
    EXPECT_FALSE(enBroker::instance().getBool(enName("Frontend/ControllerRemoved")));
    EXPECT_EQ(n->name, "");
}

TEST(gaNameWords, ReaderRefusesBadFilesWithOneLine) {
    gaNameWords good;
    good.key = {'K', 'E', 'Y'};
    for (int i = 0; i < gaNameWords::kWords; ++i) good.words.push_back(gaNameWords::scramble("WORD" + std::to_string(i), good.key));
    // The class's own writer makes the good file. Its bytes run: magic at 0 to 3, key length at 4,
    // key at 5 to 7, word count at 8 and the first word's length at 9; the damaged copies below
    // rely on these places.
    const std::vector<uint8_t> bytes = good.write();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"wrong magic", {'X', 'F', 'N', 'W', 1, 'K', 7}},
        {"cut in the key", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6)},
        {"cut in a word", std::vector<uint8_t>(bytes.begin(), bytes.end() - 2)},
        {"a byte too many", [&] {
             auto b = bytes;
             b.push_back(0);
             return b;
         }()},
        {"six words", [&] {
             auto b = bytes;
             b[4 + 1 + 3] = 6;
             return b;
         }()},
        {"a word of length zero", [&] {
             auto b = bytes;
             b[4 + 1 + 3 + 1] = 0;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        gaNameWords w;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(w.read(c.bytes.data(), c.bytes.size(), "namewords.dat")) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("gaNameWords: ", 0), 0u) << c.what << ": " << out;
        EXPECT_NE(out.find("namewords.dat"), std::string::npos) << c.what;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;
        // The file with a byte too many still holds WORD1 whole, so a refused read must leave no
        // word behind that matches.
        EXPECT_EQ(w.match("WORD1"), -1) << c.what;
    }
    gaNameWords back;
    ASSERT_TRUE(back.read(bytes.data(), bytes.size(), "namewords.dat"));
    EXPECT_EQ(back.match("WORD3"), 3);
    EXPECT_EQ(back.match("WORD"), -1);
}

TEST(gaNameWords, TheShippedFileKeepsNoWordInPlainText) {
    const std::vector<uint8_t> bytes = shippedWords();
    // Built from a range, the string keeps zero bytes too, so the search covers the whole file.
    const std::string text(bytes.begin(), bytes.end());
    for (const char* w : {"ALLCARS", "RAINBOW", "EVERYTHING", "MOVIETIME"}) EXPECT_EQ(text.find(w), std::string::npos) << w;
}
