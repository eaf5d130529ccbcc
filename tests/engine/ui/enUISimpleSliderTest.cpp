// The simple slider: cells from the value and back for any range, clamps, held stepping with its
// sounds, shadows and riding along with an entity that may disappear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUISimpleSliderAI.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"

namespace {

// A static behind a function, so that the sound player, a lambda without captures, and the tests
// reach the same list.
std::vector<std::string>& played() {
    static std::vector<std::string> sounds;
    return sounds;
}

// The three colours differ in their first two channels, which is all that cells() compares.
const float kOn[4] = {0, 1, 0, 1}, kOff[4] = {0.5f, 0.5f, 0.5f, 0.5f}, kClamp[4] = {1, 0, 0, 1};

class SimpleSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        played().clear();
        enUISound::setPlayer([](enName sound, float, float) { played().push_back(sound.text()); });
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->setName(enName("Volume"));
    }
    void TearDown() override {
        // Takes the recording player out again, so that sounds of later tests don't land in this
        // list.
        enUISound::setPlayer(nullptr);
        enEggManager::instance().clear();
        enBroker::instance().clear();
        // The active button and the control code live in a shared instance and would otherwise
        // count as input to the next test's slider.
        enUIState::instance().setActive(0);
        enUIState::instance().setControl(0);
    }
    /// A fresh slider over properties of the fields below, the value key holding `value`.
    void make(float value) {
        node = std::make_unique<enXmlNode>(enName("enUISimpleSliderAI"));
        enPropertyList p(node.get());
        p.writeInt("Button ID", 2);
        p.writeInt("Max Entries", entries);
        p.writeFloat("Min Value", minValue);
        p.writeFloat("Max Value", maxValue);
        p.writeText("Value*", "Test/Simple/Value");
        p.writeInt("Spacing", 12);
        p.writeText("Force Update*", "Test/Simple/Force");
        p.writeVec4("On Colour", kOn);
        p.writeVec4("Off Colour", kOff);
        p.writeVec4("Clamp Colour", kClamp);
        p.writeVec2("Drop Shadow Offset", shadow);
        p.writeFloat("Min Clamp", minClamp);
        p.writeFloat("Max Clamp", maxClamp);
        p.writeText("Entity To Follow*", follow);
        p.writeVec3("Follow Offset", followOffset);
        // The value is stored before start, which turns it into cells and writes the rounded
        // result back under the same key.
        enBroker::instance().setFloat(enName("Test/Simple/Value"), value);
        // Assigning a new slider drops the cell count and the counters for held keys and sounds
        // from an earlier make in the same test.
        s = enUISimpleSliderAI();
        s.readProperties(egg, node.get());
        s.start(egg);
    }
    void press(int code) {
        // Matches the Button ID of 2 given in make, so that the slider takes the input as its own.
        // The code stays set after the call, and later updates see it until another press replaces
        // it.
        enUIState::instance().setActive(2);
        enUIState::instance().setControl(code);
        s.update(egg);
    }
    float value() { return enBroker::instance().getFloat(enName("Test/Simple/Value")); }
    int arrow(const char* side) {
        // The key contains the entity's name, so it works only because SetUp names the entity
        // Volume.
        return enBroker::instance().getInt(enName((std::string("Arrows/Volume_Arrow") + side).c_str()));
    }
    /// The colour kind of each drawn cell: 'o' on, '-' off, 'c' clamp.
    std::string cells() {
        std::string out;
        for (const en2dEntry& r : egg->part2d()->records()) {
            if (r.indices.empty()) continue;
            const float* c = r.colour;
            // A black shadow cell would be counted as off here, so this reading holds only for
            // sliders without a shadow offset.
            out += c[0] == kOn[0] && c[1] == kOn[1] ? 'o' : c[0] == kClamp[0] && c[1] == kClamp[1] ? 'c' : '-';
        }
        return out;
    }
    enEgg* egg = nullptr;
    int entries = 10;
    float minValue = 0, maxValue = 1, minClamp = 0, maxClamp = 1;
    float shadow[2] = {0, 0};
    const char* follow = "";
    float followOffset[3] = {0, 0, 0};
    std::unique_ptr<enXmlNode> node;
    enUISimpleSliderAI s;
};

TEST_F(SimpleSliderTest, CellsFromTheValue) {
    // The share of the range times the cells is rounded down: 0.45 of 10 gives 4 and writes back
    // 0.4. On 0.2 to 1, the value 0.6 is 0.4 / 0.8, half of the row. Equal ends leave nothing to
    // divide by and give 0 cells.
    const struct {
        const char* what;
        float min, max;
        int entries;
        float value;
        int cells;
        float written;
    } rows[] = {
        {"half of 10 cells", 0, 1, 10, 0.5f, 5, 0.5f},
        {"0.45 rounds down to 4", 0, 1, 10, 0.45f, 4, 0.4f},
        {"0.6 on 0.2..1 is half way", 0.2f, 1, 10, 0.6f, 5, 0.6f},
        {"equal ends count no cell", 0.5f, 0.5f, 10, 0.5f, 0, 0.5f},
        {"a value past the top fills the row", 0, 1, 10, 7.0f, 10, 1.0f},
        {"a value below the bottom empties it", 0, 1, 10, -3.0f, 0, 0.0f},
        {"no cells are taken as one", 0, 1, 0, 1.0f, 0, 0.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        minValue = r.min, maxValue = r.max, entries = r.entries;
        make(r.value);
        EXPECT_EQ(s.cellsOn, r.cells);
        EXPECT_NEAR(value(), r.written, 1e-6);
        EXPECT_EQ(cells().size(), size_t(r.entries == 0 ? 1 : r.entries));
    }
}

TEST_F(SimpleSliderTest, ValueOnAnOffsetRangeSurvivesStartsAndForcedUpdates) {
    minValue = 0.2f;
    for (int i = 0; i < 10; ++i) {
        // Each round starts from what the last one wrote. If the way back left out the lower end,
        // or rounding lost a cell, the value would drift, by 0.08 for each cell lost.
        make(i == 0 ? 0.6f : value());
        enBroker::instance().setBool(enName("Test/Simple/Force"), true);
        s.update(egg);
        EXPECT_FALSE(enBroker::instance().getBool(enName("Test/Simple/Force")));
    }
    EXPECT_NEAR(value(), 0.6f, 1e-6);
    EXPECT_EQ(s.cellsOn, 5);
}

TEST_F(SimpleSliderTest, HoldingLeftStepsOnceWaitsThenStepsEveryTickWithSoundsEveryThird) {
    make(1.0f);
    std::vector<int> steps, sounds;
    // Records the ticks at which something changed and not the totals, so a wrong delay shows up
    // as a shifted number.
    for (int tick = 1; tick <= 16; ++tick) {
        const int before = s.cellsOn;
        const size_t heard = played().size();
        press(tick == 1 ? EN_UI_LEFT : EN_UI_LEFT_HELD);
        if (s.cellsOn != before) steps.push_back(tick);
        if (played().size() != heard) sounds.push_back(tick);
    }
    // One step at once, nine ticks of waiting, then a step per tick. The sounds keep their own
    // countdown and come on every third tick of the run, at 11 and 14.
    EXPECT_EQ(steps, (std::vector<int>{1, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(sounds, (std::vector<int>{1, 11, 14}));
    EXPECT_TRUE(enBroker::instance().getBool(enUIState::keySliderChanged()));
    press(EN_UI_NONE);  // letting go starts the wait again
    press(EN_UI_LEFT_HELD);
    // Seven steps from 10 leave 3 cells. After the release a held code steps at once, as the first
    // press did, and makes it 2.
    EXPECT_EQ(s.cellsOn, 2);
}

TEST_F(SimpleSliderTest, ClampsStopTheStepsAndColourTheCellsBeyondThem) {
    minClamp = 0.2f, maxClamp = 0.7f;
    make(0.3f);
    EXPECT_EQ(cells(), "cco-----cc");  // on below the first allowed cell, off past the last
    EXPECT_EQ(arrow("Left"), 1);
    // The first press goes from 3 to 2, the lower clamp of 0.2 on ten cells. The other two are
    // refused, so they play the negative sound and change nothing.
    for (int i = 0; i < 3; ++i) {
        press(EN_UI_LEFT);
        press(EN_UI_NONE);
        for (int k = 0; k < 3; ++k) s.update(egg);  // let the sound countdown run out
    }
    EXPECT_EQ(s.cellsOn, 2);
    EXPECT_EQ(played(), (std::vector<std::string>{"Frontend/SliderBrowse", "Frontend/SliderNegative", "Frontend/SliderNegative"}));
    EXPECT_EQ(cells(), "cc------cc");
    EXPECT_EQ(arrow("Left"), 1);  // the arrows speak of the row's ends, not of the clamps
    make(0.7f);
    // The row has seven cells on, but the first two keep the clamp colour. The eighth is off and
    // still within the clamps, and the press to the right can't light it.
    EXPECT_EQ(cells(), "ccooooo-cc");
    press(EN_UI_RIGHT);
    EXPECT_EQ(s.cellsOn, 7);
    make(1.0f);
    // A starting value past the upper clamp still lights all ten cells, which is why the right
    // arrow is off. Only the value written back is held at 0.7.
    EXPECT_EQ(cells(), "ccoooooooo");
    EXPECT_EQ(arrow("Right"), 0);
    EXPECT_FLOAT_EQ(value(), 0.7f);  // written within the clamps
}

TEST_F(SimpleSliderTest, ShadowCellsGoFirstAtTheirOffset) {
    shadow[0] = 3, shadow[1] = -2;
    entries = 2;
    make(0.5f);
    const auto& r = egg->part2d()->records();
    ASSERT_EQ(r.size(), 4u);
    const struct {
        float x, y, alpha;
        bool black;
    } want[] = {{3, -2, kOn[3], true}, {0, 0, kOn[3], false}, {15, -2, kOff[3], true}, {12, 0, kOff[3], false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(r[i].position[0], want[i].x);
        EXPECT_FLOAT_EQ(r[i].position[1], want[i].y);
        EXPECT_FLOAT_EQ(r[i].colour[3], want[i].alpha);
        EXPECT_EQ(r[i].colour[0] == 0 && r[i].colour[1] == 0 && r[i].colour[2] == 0, want[i].black);
    }
}

TEST_F(SimpleSliderTest, RidesAlongAndFindsTheEntityAgainAfterItIsGone) {
    follow = "Test/Simple/Leader";
    followOffset[0] = 5, followOffset[1] = 6;
    make(0.5f);
    enUIState::instance().setActive(0);
    s.update(egg);  // nothing to follow yet
    auto* leader = new enEgg();
    leader->set2d(new en2d());
    leader->setName(enName("Test/Simple/Leader"));
    leader->part2d()->transform.m[3][0] = 100;
    leader->part2d()->transform.m[3][1] = 50;
    s.update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 105);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 56);
    // The handle doesn't keep the entity alive. It turns empty when the entity is gone, which is
    // how the test knows that the removal has happened.
    const enEggHandle gone(leader);
    leader->kill();
    // kill alone isn't relied on to remove the entity, so the manager is updated until the handle
    // is empty, at most ten times.
    for (int i = 0; i < 10 && !gone.isEmpty(); ++i) enEggManager::instance().update();
    ASSERT_TRUE(gone.isEmpty());
    s.update(egg);  // the destroyed entity is not read
    auto* next = new enEgg();
    next->set2d(new en2d());
    // Uses the same name again, so the slider can find the newcomer only by a fresh lookup. The
    // offset still applies: 200 + 5 = 205.
    next->setName(enName("Test/Simple/Leader"));
    next->part2d()->transform.m[3][0] = 200;
    s.update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 205);
}

TEST_F(SimpleSliderTest, WritesEveryPropertyWithColoursAsZero) {
    make(0.5f);
    enXmlNode* e = s.writeProperties();
    enPropertyList p(e);
    // Starts at ones, so a read that left the array untouched would not pass for the zeros
    // expected below.
    float c[4] = {1, 1, 1, 1};
    ASSERT_TRUE(p.readVec4("On Colour", c));
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 0);
    enUISimpleSliderAI back;
    back.readProperties(egg, e);
    EXPECT_EQ(back.maxEntries, 10);
    EXPECT_EQ(back.spacing, 12);
    EXPECT_FLOAT_EQ(back.maxClamp, 1);
    EXPECT_EQ(back.valueKey, enName("Test/Simple/Value"));
    delete e;
}

}  // namespace
