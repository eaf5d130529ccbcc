// The popup list: opening, steps, select and back, scrolling, starred entries, the flash and a missing tiles entity.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendPopupAI.h"

namespace {

// The indices of a text record are character codes, so the drawn text can be read back by
// narrowing each one to char. That holds for the plain letters used here.
std::string recordText(const en2dEntry& r) {
    std::string s;
    for (uint16_t i : r.indices) s += char(i);
    return s;
}

// An egg that does not exist or has no 2D part counts as hidden, so arrows can be asked about
// without a check first.
bool visible(enEgg* e) { return e && e->part2d() && (e->part2d()->flags2d & EN2D_VISIBLE); }

// The popup is a plain member and the tests call its update themselves, so one call to press is
// exactly one tick. What it reads and writes goes through broker keys and the UI state.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        owner = new enEgg();
        owner->set2d(new en2d());
        tiles = new enEgg();
        tiles->set2d(new en2d());
        tiles->setName(enName("PopupTiles"));
        // The tiles give the open list its place: the scroll test expects the menu 15 below this
        // y, at 285.
        tiles->part2d()->transform.m[3][0] = 100;
        tiles->part2d()->transform.m[3][1] = 300;
        enPropertyList p(&node);
        // Has to equal the id passed to setActive below, since the popup answers to the controls
        // while its own button is the active one.
        p.writeInt("Button ID", 2);
        p.writeText("Enabled*", "Test/Popup/Open");
        p.writeText("StringList*", "Test/Popup/List");
        p.writeText("Value*", "Test/Popup/Value");
        p.writeText("CurrentText*", "Test/Popup/Text");
        p.writeText("Tiles", "PopupTiles");
        p.writeInt("Font", 2);
        p.writeText("FlashTrigger*", "Test/Popup/Flash");
        // Four rows show at once; a longer list scrolls.
        p.writeInt("Height", 4);
        p.writeBool("ShowSelected", true);
        popup.readProperties(owner, &node);
        popup.start(owner);
        enUIState::instance().setActive(2);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
    }
    // Fills the list with "A", "B", "C" and so on, so index 2 reads "C". When last is given it
    // replaces the final entry, which requires n to be at least 1.
    void entries(int n, const char* last = nullptr) {
        auto* l = new enStringList();
        for (int i = 0; i < n; ++i) l->emplace_back(std::string(1, char('A' + i)).c_str());
        if (last) l->back() = enString(last);
        enBroker::instance().setStringList(enName("Test/Popup/List"), l);
    }
    int value() { return enBroker::instance().getInt(enName("Test/Popup/Value")); }
    void setValue(int v) { enBroker::instance().setInt(enName("Test/Popup/Value"), v); }
    // In these tests code 4 opens the list and also confirms, 5 goes back, 1 steps to the next
    // entry and 0 is a tick without input. The last control lets a test pose a press as a held
    // repeat.
    void press(int code, int last = 0) {
        enUIState::instance().setControl(code);
        enUIState::instance().setLastControl(last);
        popup.update(owner);
    }
    // Records without indices are skipped, so the result holds just the lines that draw text, in
    // record order.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const en2dEntry& r : popup.menu()->part2d()->records())
            if (!r.indices.empty()) out.push_back(recordText(r));
        return out;
    }
    enEgg* owner = nullptr;
    enEgg* tiles = nullptr;
    enXmlNode node{enName("gaFrontendPopupAI")};
    gaFrontendPopupAI popup;
};

TEST_F(PopupTest, BackRestoresAndSelectKeeps) {
    entries(5);
    setValue(1);
    press(4);
    EXPECT_TRUE(popup.open);
    EXPECT_TRUE(enBroker::instance().getBool(enName("Test/Popup/Open")));
    EXPECT_TRUE(visible(popup.selectionArrow()));
    // Two steps take the value from 1 to 3 as they happen. The popup has to remember the 1 it
    // opened with, because that is what back writes again.
    press(1);
    press(1);
    EXPECT_EQ(value(), 3);
    EXPECT_EQ(enUIState::instance().control(), 0);
    press(5);
    EXPECT_FALSE(popup.open);
    EXPECT_EQ(value(), 1);

    press(4);
    press(1);
    press(4);
    EXPECT_FALSE(popup.open);
    EXPECT_EQ(value(), 2);
    // Once closed, the popup still draws the chosen entry, because ShowSelected is set.
    EXPECT_EQ(rows(), std::vector<std::string>{"C"});

    setValue(4);  // a screen changes the index meanwhile: back on the closed popup undoes it
    press(5);
    EXPECT_EQ(value(), 1);
}

TEST_F(PopupTest, OpenListScrollsToKeepTheChosenEntryShown) {
    entries(10);
    setValue(9);
    press(4);
    press(0);  // select leaves the code for the screen; a second tick with it would close again
    // With entry 9 at the bottom of four rows, the window starts at 9 - 4 + 1 = 6. Entries remain
    // above it but none below, hence one arrow.
    EXPECT_EQ(popup.first, 6);
    EXPECT_EQ(rows(), (std::vector<std::string>{"G", "H", "I", "J"}));
    EXPECT_TRUE(visible(popup.upArrow()));
    EXPECT_FALSE(visible(popup.downArrow()));
    const auto& recs = popup.menu()->part2d()->records();
    // Rows are 18 apart and the first sits at 4, so the fourth is at 4 - 54 = -50. The arrow
    // follows that row: 285 - 50 + 4 = 239.
    EXPECT_FLOAT_EQ(recs.back().position[1], 4 - 3 * 18);
    EXPECT_FLOAT_EQ(recs.back().colour[0], 0.93f);
    const float* m = popup.menu()->part2d()->transform.m[3];
    EXPECT_FLOAT_EQ(m[1], 300 - 15);
    EXPECT_FLOAT_EQ(popup.selectionArrow()->part2d()->transform.m[3][0], m[0] - 22);
    EXPECT_FLOAT_EQ(popup.selectionArrow()->part2d()->transform.m[3][1], m[1] + (4 - 54) + 4);
    press(1, 11);  // a held repeat into the end stays silent
    // The requests were last cleared in SetUp, so this also covers the opening, not just the
    // repeated step.
    EXPECT_TRUE(enSoundManager::instance().requests.empty());
}

TEST_F(PopupTest, StarredEntriesAreDimmedWithoutTheirStar) {
    entries(2, "Z*");
    setValue(0);
    press(4);
    EXPECT_EQ(rows(), (std::vector<std::string>{"A", "Z"}));
    EXPECT_FLOAT_EQ(popup.menu()->part2d()->records().back().colour[3], 0.5f);
}

TEST_F(PopupTest, FlashBlinksEveryFourTicksThenStays) {
    entries(3);
    setValue(0);
    // With another button active the popup has no focus, and the blink has to run all the same.
    enUIState::instance().setActive(0);
    popup.update(owner);
    enBroker::instance().setBool(enName("Test/Popup/Flash"), true);
    std::vector<int> seen;
    for (int i = 0; i < 32; ++i) {
        popup.update(owner);
        seen.push_back(visible(popup.menu()));
    }
    EXPECT_FALSE(enBroker::instance().getBool(enName("Test/Popup/Flash")));
    std::vector<int> want;
    // The visible state is bit 2 of a counter running from 30 down to 1. 30 to 28 show, 27 to 24
    // hide, 23 to 20 show, and so on until 3 to 1 hide. The two ticks after that stay visible,
    // which makes 32.
    for (int c = 30; c > 0; --c) want.push_back((c >> 2) & 1);
    want.push_back(1), want.push_back(1);
    EXPECT_EQ(seen, want);
}

TEST_F(PopupTest, WithoutTilesItCannotOpenAndAnEmptyListDrawsNothing) {
    // The rename comes after start, so this relies on the tiles being looked up by name again when
    // the list opens.
    tiles->setName(enName("SomethingElse"));
    entries(3);
    press(4);
    EXPECT_FALSE(popup.open);
    entries(0);
    popup.update(owner);
    EXPECT_TRUE(rows().empty());
}

// The index and the height are data: at the ends of the int range the open list still draws inside the list.
TEST_F(PopupTest, IndicesAndHeightsAtTheEndsOfTheIntRangeNeverOverflow) {
    const int lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    entries(10);
    // Plain int sums would overflow here: 5 + hi for the end of the window, hi + 3 for a height of
    // -3, lo - hi for its start. An index past the list gives no rows with a small height, while
    // the largest height keeps the window at 5 and draws entries 5 to 9.
    const struct {
        const char* what;
        int value, height;
        size_t rows;
    } cases[] = {
        {"the highest index with no rows", hi, 0, 0},
        {"the highest index with one row", hi, 1, 0},
        {"the highest index with a negative height", hi, -3, 0},
        {"the lowest index with the largest height", lo, hi, 10},
        {"the highest index with the largest height keeps the window from entry 5", hi, hi, 5},
        {"index 9 with the largest height keeps the window from entry 5", 9, hi, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popup.height = c.height;
        popup.first = 5;  // the window left by the case before
        setValue(c.value);
        // Opened once, in the first case; a second code 4 would confirm and close the list.
        if (!popup.open) press(4);
        press(0);
        EXPECT_GE(popup.first, 0);
        EXPECT_EQ(rows().size(), c.rows);
    }
}

}  // namespace
