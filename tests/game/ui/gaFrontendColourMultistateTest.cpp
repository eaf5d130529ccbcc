// The colour multistate: the empty list of the paint table, and through an installed list source the
// selection, swatch layouts, navigation with its refusals, rebuilds and the painting of the car.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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
#include "engine/ui/gaLocal.h"
#include "game/ui/gaFrontendColourMultistateAI.h"
#include "tests/support/soundRequests.h"

namespace {

const enName kYear("Test/Colour/Year"), kValue("Test/Colour/Value"), kText("Test/Colour/Text"),
    kColour("Test/Colour/Colour"), kChanged("Test/Colour/Changed");

// A function-level static, because the painter lambda in SetUp captures nothing and so cannot
// reach a fixture member. The vector outlives each test, which is why SetUp empties it.
std::vector<std::pair<enEgg*, int>>& painted() {
    static std::vector<std::pair<enEgg*, int>> calls;
    return calls;
}
std::vector<int>& yearsAsked() {
    static std::vector<int> years;
    return years;
}
// Year index 7 (1960) has colours 3, 5, 9 and 11; every other year has none.
bool listSource(int32_t yearIndex, std::vector<int>& out) {
    // Logged before the answer is worked out, so a year without colours is counted too. The
    // rebuild test reads this log to see how often the list was asked for.
    yearsAsked().push_back(yearIndex);
    out.clear();
    if (yearIndex == 7) out = {3, 5, 9, 11};
    // False exactly when out is empty, so the return value and the list agree.
    return !out.empty();
}

std::vector<std::string> sounds() { return sfTest::takeSoundRequests(); }

class ColourMultistateTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        painted().clear();
        yearsAsked().clear();
        gaFrontendColourMultistateAI::setPainter([](enEgg* e, int32_t c) { painted().push_back({e, c}); });
        car = new enEgg();
        car->setName(enName("Test/Colour/Car"));
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->setName(enName("Swatches"));
        // The glide test counts from this x of 300 and expects y to stay at 200.
        egg->part2d()->transform.m[3][0] = 300;
        egg->part2d()->transform.m[3][1] = 200;
    }
    // The painter and the list source are set through static calls and would carry over into the
    // next test, so both go back to nullptr. The first two tests depend on this: they install no
    // list source and expect an empty list.
    void TearDown() override {
        gaFrontendColourMultistateAI::setPainter(nullptr);
        gaFrontendColourMultistateAI::setListSource(nullptr);
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        enUIState::instance().setActive(0);
        enUIState::instance().setControl(0);
        enUIState::instance().setLastControl(0);
    }
    // Year and value go into the broker first, because readProperties selects, publishes and
    // paints at once: tests check the results straight after make, without a tick. The node n ends
    // with this call, while the multistate lives on in slot 0 of egg.
    gaFrontendColourMultistateAI* make(bool leftRight, bool carSelect, int year, int value) {
        enBroker::instance().setInt(kYear, year);
        enBroker::instance().setInt(kValue, value);
        enXmlNode n(enName("gaFrontendColourMultistateAI"));
        enPropertyList p(&n);
        // Must equal the active number that press() sets, or the multistate would not be the
        // highlighted control.
        p.writeInt("Button ID", 6);
        p.writeText("Car Year*", kYear.text());
        p.writeText("Value*", kValue.text());
        p.writeText("CurrentText*", kText.text());
        // Spacing between neighbouring swatches: with position 1 selected, swatch 3 stands at (3 -
        // 1) x 20 = 40.
        p.writeFloat("Offset", 20);
        p.writeInt("Num To Display", 1);
        p.writeText("Colour*", kColour.text());
        // Has to match the name SetUp gives to car, since the car is found by name; the first test
        // checks that the painter receives that very entity.
        p.writeText("Model To Colour*", "Test/Colour/Car");
        p.writeBool("Left-Right Multistate", leftRight);
        p.writeText("Multistate Changed*", kChanged.text());
        p.writeBool("Car Select Type", carSelect);
        auto* m = new gaFrontendColourMultistateAI();
        m->readProperties(egg, &n);
        egg->setBehaviour(0, m);
        return m;
    }
    // A missing string reads as empty, so a test that must see the text being cleared stores some
    // other text first.
    std::string text() {
        const enString* s = enBroker::instance().getString(kText);
        return s ? s->c_str() : "";
    }
    // The arrow keys are built from the entity's own name, "Swatches", plus the side. Renaming egg
    // in SetUp would make every arrow read here miss its key.
    int arrow(const char* side) {
        return enBroker::instance().getInt(enName((std::string("Arrows/Swatches_Arrow") + side).c_str()));
    }
    // One tick with the given code. last is the code of the tick before: 0 makes a fresh press, a
    // held code makes a repeat, and refusals sound only for the fresh one.
    void press(gaFrontendColourMultistateAI* m, int code, int last = 0) {
        enUIState::instance().setActive(6);
        enUIState::instance().setControl(code);
        enUIState::instance().setLastControl(last);
        m->update(egg);
    }
    enEgg* car = nullptr;
    enEgg* egg = nullptr;
};

TEST_F(ColourMultistateTest, TheTablesEmptyListPaintsTheStoredColour) {
    // Both keys start with other contents, so the checks can tell overwritten from untouched: the
    // text is cleared, the colour key keeps its 7.
    enBroker::instance().setString(kText, "old");
    enBroker::instance().setInt(kColour, 7);
    make(false, false, 1960, 2);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(arrow("Left"), 0);
    EXPECT_EQ(arrow("Right"), 0);
    EXPECT_EQ(enBroker::instance().getInt(kColour), 7);
    ASSERT_EQ(painted().size(), 1u);
    // With no list the painter still runs once and gets colour 0, neither the 7 in the colour key
    // nor the selected value 2.
    EXPECT_EQ(painted()[0], std::make_pair(car, 0));
    EXPECT_TRUE(egg->part2d()->flags2d & EN2D_INTERPOLATED);
}

TEST_F(ColourMultistateTest, AnEmptyListRefusesStepsFromAnyValue) {
    // INT32_MAX has no successor in 32 bits, so a step right must be refused without computing
    // value + 1. 0 and 5 cover an ordinary start and one further on.
    for (int32_t value : {INT32_MAX, 0, 5}) {
        SCOPED_TRACE(value);
        gaFrontendColourMultistateAI* m = make(true, false, 1960, value);
        // Throws away whatever make() queued, so that the next call returns the sounds of the two
        // presses alone.
        sounds();
        press(m, EN_UI_RIGHT);
        press(m, EN_UI_LEFT);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"Frontend/ButtonDisabled", "Frontend/ButtonDisabled"}));
        EXPECT_EQ(enBroker::instance().getInt(kValue), value);
    }
}

TEST_F(ColourMultistateTest, SelectsFromTheYearsListAndLaysTheSwatchesOut) {
    gaFrontendColourMultistateAI::setListSource(listSource);
    // position is the index in the list and colour the entry found there: position 1 of {3, 5, 9,
    // 11} is colour 5. Values outside 0 to 3 fall back to position 0 instead of clamping to the
    // nearer end.
    const struct {
        const char* what;
        int value, position, colour;
        int left, right;
        std::vector<float> alphas;
    } rows[] = {
        {"first", 0, 0, 3, 0, 1, {1, 1, 0, 0}},
        {"second", 1, 1, 5, 1, 1, {1, 1, 1, 0}},
        {"last", 3, 3, 11, 1, 0, {0, 0, 1, 1}},
        {"below the list: the first", -3, 0, 3, 0, 1, {1, 1, 0, 0}},
        {"past the list: the first", 4, 0, 3, 0, 1, {1, 1, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        painted().clear();
        gaFrontendColourMultistateAI* m = make(true, false, 1960, r.value);
        EXPECT_EQ(yearsAsked().back(), 7);
        EXPECT_EQ(m->position, r.position);
        // The corrected position is written back: a value of -3 or 4 reads 0 afterwards.
        EXPECT_EQ(enBroker::instance().getInt(kValue), r.position);
        // The text is looked up by colour number, not by list position.
        EXPECT_EQ(text(), gaLocal::instance().text(310, r.colour));
        EXPECT_EQ(enBroker::instance().getInt(kColour), r.colour);
        EXPECT_EQ(arrow("Left"), r.left);
        EXPECT_EQ(arrow("Right"), r.right);
        ASSERT_EQ(painted().size(), 1u);
        EXPECT_EQ(painted()[0].second, r.colour);
        const auto& recs = egg->part2d()->records();
        ASSERT_EQ(recs.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // The selected swatch sits at 0 and the others spread around it: with position 3,
            // swatch 0 stands at (0 - 3) x 20 = -60.
            EXPECT_FLOAT_EQ(recs[i].position[0], (float(i) - float(r.position)) * 20) << i;
            EXPECT_FLOAT_EQ(recs[i].position[1], 0) << i;
            // Swatches more than one place from the selection are transparent but keep their
            // record, so there are four records whatever is selected.
            EXPECT_FLOAT_EQ(recs[i].colour[3], r.alphas[i]) << i;
            EXPECT_EQ(recs[i].indices, std::vector<uint16_t>{0}) << i;
        }
    }
}

TEST_F(ColourMultistateTest, UpAndDownStepThroughTheListAndRefuseAtTheEndOnlyOnAFreshPress) {
    gaFrontendColourMultistateAI::setListSource(listSource);
    gaFrontendColourMultistateAI* m = make(false, false, 1960, 2);
    // The rows share one multistate and run in order, each starting where the last one ended:
    // value 2 is colour 9, down gives 11, and the final up returns to 9.
    const struct {
        const char* what;
        int code, last;
        int colour;
        std::vector<std::string> sounds;
        int control;  // left after the tick
    } rows[] = {
        {"down", EN_UI_DOWN, 0, 11, {"Frontend/Browse"}, 0},
        {"held down at the last colour", EN_UI_DOWN, EN_UI_DOWN_HELD, 11, {}, 0},
        {"a fresh down at the last colour", EN_UI_DOWN, 0, 11, {"Frontend/ButtonDisabled"}, 0},
        {"right is not this layout's", EN_UI_RIGHT, 0, 11, {}, EN_UI_RIGHT},
        {"up", EN_UI_UP, 0, 9, {"Frontend/Browse"}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        press(m, r.code, r.last);
        EXPECT_EQ(enBroker::instance().getInt(kColour), r.colour);
        EXPECT_EQ(sounds(), r.sounds);
        EXPECT_EQ(enUIState::instance().control(), r.control);
        EXPECT_TRUE(enBroker::instance().getBool(enUIState::keyEnabled()));
    }
    // Position 2 is selected again here, so swatch 0 stands at (0 - 2) x 20.
    EXPECT_FLOAT_EQ(egg->part2d()->records()[0].position[1], -40);  // along y in this layout
    // From position 2 two steps reach 0 and the third is refused at the top.
    for (int i = 0; i < 3; ++i) press(m, EN_UI_UP);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Frontend/Browse", "Frontend/Browse", "Frontend/ButtonDisabled"}));
}

TEST_F(ColourMultistateTest, CarSelectLayoutGlidesTheRowToTheSelection) {
    gaFrontendColourMultistateAI::setListSource(listSource);
    gaFrontendColourMultistateAI* m = make(true, true, 1960, 0);
    const auto& recs = egg->part2d()->records();
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_FLOAT_EQ(recs[2].position[0], 40);
    EXPECT_EQ(recs[2].indices, (std::vector<uint16_t>{1, 2}));
    // The first press aims at 300 - 20 = 280 and moves a quarter of the way, to 295. The second
    // aims at 260 and moves a quarter of the remaining 35, which is 8.75, to 286.25.
    press(m, EN_UI_RIGHT);
    press(m, EN_UI_RIGHT);
    EXPECT_FLOAT_EQ(m->glideTarget[0], 260);
    // 300 to 260 by quarters: two steps were taken with the presses
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 300 - 0 - 5 - 6.25f - 2.5f);
    // No key is pending any more, so these ticks only run the glide until x reaches its target.
    for (int i = 0; i < 40; ++i) m->update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 260);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 200);
}

TEST_F(ColourMultistateTest, AYearChangeOrTheChangedFlagRebuilds) {
    gaFrontendColourMultistateAI::setListSource(listSource);
    gaFrontendColourMultistateAI* m = make(true, false, 1961, 0);
    EXPECT_EQ(yearsAsked(), std::vector<int>{8});
    EXPECT_EQ(text(), "");
    enBroker::instance().setInt(kYear, 1960);
    m->update(egg);
    EXPECT_EQ(text(), gaLocal::instance().text(310, 3));
    enBroker::instance().setInt(kValue, 2);
    // The flag makes the next tick read the value again, and position 2 gives colour 9.
    enBroker::instance().setBool(kChanged, true);
    m->update(egg);
    // The tick takes the flag down itself; left up, it would ask for another rebuild on the
    // following tick.
    EXPECT_FALSE(enBroker::instance().getBool(kChanged));
    EXPECT_EQ(enBroker::instance().getInt(kColour), 9);
    // One request from make, one for the new year and one for the flag.
    EXPECT_EQ(yearsAsked(), (std::vector<int>{8, 7, 7}));
    enBroker::instance().setInt(kYear, 7);  // a year below 1953 is its own index
    m->update(egg);
    EXPECT_EQ(yearsAsked().back(), 7);
}

}  // namespace
