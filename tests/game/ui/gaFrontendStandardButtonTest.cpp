// The standard, enabled and replay buttons: paths, codes left for others, states, colours and the flash.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {

// Drives the standard, enabled and replay buttons by hand: a test puts a highlight and a control
// code into enUIState, calls update with one sprite entity, then reads back the highlight, the
// code, the sound requests and the sprite's image and colour. The broker and sound manager are
// shared singletons, so the fixture empties both around every test. It does not reset enUIState,
// so each test sets the highlight before its first update.
class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
    }
    enEgg* egg = nullptr;
};

// The button has id 2 and paths up to 1, right to 3 and left to 4; a path of 0 means none. A code
// that moves the highlight is used up and clicks once, while one without a path stays in enUIState
// for other readers.
TEST_F(ButtonsTest, StandardButtonFollowsPathsAndLeavesUnusedCodes) {
    gaFrontendStandardButtonAI b;
    b.buttonId = 2;
    b.setPaths(1, 3, 0, 4);  // up, right, down, left
    enUIState& ui = enUIState::instance();
    const struct {
        const char* what;
        int code;
        bool removed, bypass;
        int raw, active, control;
        size_t clicks;
    } rows[] = {
        {"up", 7, false, false, 0, 1, 0, 1},
        {"right", 3, false, false, 0, 3, 0, 1},
        {"left", 2, false, false, 0, 4, 0, 1},
        {"down has no path: the code stays", 1, false, false, 0, 2, 1, 0},
        {"select is not a direction", 4, false, false, 0, 2, 4, 0},
        {"controller removed: no bypass, no move", 0, true, false, 7, 2, 0, 0},
        {"controller removed with bypass reads the raw code", 0, true, true, 7, 1, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        enBroker::instance().setBool(enName("Frontend/ControllerRemoved"), r.removed);
        b.bypassControllerRemoval = r.bypass;
        ui.setRawControl(r.raw);
        ui.setActive(2);
        ui.setControl(r.code);
        enSoundManager::instance().requests.clear();
        b.update(egg);
        EXPECT_EQ(ui.active(), r.active);
        EXPECT_EQ(ui.control(), r.control);
        EXPECT_EQ(enSoundManager::instance().requests.size(), r.clicks);
    }
}

// Images are 0 and 1 while enabled and 2 and 3 while disabled, the second of each pair for the
// highlight: disabled with id 1 and active 1 gives 3. The alternate order swaps the pair, so a
// highlighted enabled button shows 0.
TEST_F(ButtonsTest, StandardButtonImagesAndColours) {
    gaFrontendStandardButtonAI b;
    b.buttonId = 1;
    const struct {
        const char* what;
        bool enabled, alternate;
        int active, image;
        float grey;
    } rows[] = {
        {"enabled normal", true, false, 2, 0, 1.0f},
        {"enabled highlighted", true, false, 1, 1, 1.0f},
        {"disabled normal is grey", false, false, 2, 2, 0.3f},
        {"disabled highlighted is grey", false, false, 1, 3, 0.3f},
        {"alternate order swaps", true, true, 1, 0, 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        b.enabled = r.enabled;
        b.alternateOrder = r.alternate;
        enUIState::instance().setActive(r.active);
        b.update(egg);
        int32_t last = -1;
        ASSERT_TRUE(egg->part2d()->lastIndex(last));
        EXPECT_EQ(last, r.image);
        EXPECT_FLOAT_EQ(egg->part2d()->colour[0], r.grey);
        // A highlighted enabled button takes its alpha from the shared pulse, so alpha is compared
        // for the disabled rows only.
        if (!r.enabled) {
            EXPECT_FLOAT_EQ(egg->part2d()->colour[3], 1.0f);
        }
    }
}

TEST_F(ButtonsTest, PulseIsSharedAndRestartsWhenTheHighlightLeaves) {
    gaFrontendStandardButtonAI b;
    b.buttonId = 1;
    b.setPaths(0, 0, 2, 0);
    // The counter is static and outlives the buttons of earlier tests, so it must be zeroed before
    // ticks are counted.
    gaFrontendStandardButtonAI::sharedPulse() = 0;
    enUIState::instance().setActive(1);
    for (int i = 0; i < 5; ++i) b.update(egg);
    EXPECT_EQ(gaFrontendStandardButtonAI::sharedPulse(), 5);
    // The counter steps before the alpha is worked out, so tick five uses 5, not 4: sin(0.5) is
    // about 0.479, which becomes 0.740, and a third of that plus 0.66 is about 0.907.
    const float want = std::fabs(std::sin(5 * 0.1f) * 0.5f + 0.5f) * 0.33333334f + 0.66f;
    EXPECT_FLOAT_EQ(egg->part2d()->colour[3], want);
    enUIState::instance().setControl(1);
    b.update(egg);
    EXPECT_EQ(enUIState::instance().active(), 2);
    EXPECT_EQ(gaFrontendStandardButtonAI::sharedPulse(), 1);  // restarted, then this tick's highlighted step
}

TEST_F(ButtonsTest, HiddenWithoutForceDoesNothingAndForcedTextButtonFollowsShown) {
    gaFrontendStandardButtonAI b;
    b.buttonId = 1;
    b.setPaths(0, 0, 2, 0);
    b.forceVisibility = false;
    egg->part2d()->flags2d &= uint8_t(~EN2D_VISIBLE);
    enUIState::instance().setActive(1);
    enUIState::instance().setControl(1);
    b.update(egg);
    EXPECT_EQ(enUIState::instance().active(), 1);
    EXPECT_EQ(enUIState::instance().control(), 1);

    auto* tb = new enUITextButtonAI();
    egg->setBehaviour(0, tb);
    b.forceVisibility = true;
    b.shown = false;
    egg->part2d()->flags2d |= EN2D_VISIBLE;
    // The down code from the first half is still set and has a path to 2, so without this the
    // forced button could move the highlight away.
    enUIState::instance().setControl(0);
    b.update(egg);
    EXPECT_EQ(egg->part2d()->flags2d & EN2D_VISIBLE, 0);
    EXPECT_EQ(tb->state, 1);
    EXPECT_FLOAT_EQ(tb->labelColour[0], 0.9f);
}

// Unlike the standard button, this one takes the code even where it has no path, so nothing is
// left for other readers.
TEST_F(ButtonsTest, EnabledButtonAlwaysClearsTheCode) {
    gaFrontendEnabledButtonAI b;
    b.buttonId = 1;
    b.paths.right = 6;
    enUIState& ui = enUIState::instance();
    ui.setActive(1);
    ui.setControl(1);  // no down path
    b.update(egg);
    EXPECT_EQ(ui.control(), 0);
    EXPECT_EQ(ui.active(), 1);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[0], 1.0f);
    ui.setControl(3);
    b.update(egg);
    EXPECT_EQ(ui.active(), 6);
    b.update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[0], 0.4f);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[3], 0.8f);
}

TEST_F(ButtonsTest, ReplayButtonFlashesASevenTickCycleAndFinishesIt) {
    gaFrontendReplayButtonAI b;
    b.buttonId = 1;
    enUIState::instance().setActive(1);
    std::vector<float> alphas;
    for (int i = 0; i < 8; ++i) {
        b.update(egg);
        alphas.push_back(egg->part2d()->colour[3]);
    }
    // Six values fall by 0.1 from 1.0 to 0.5, the seventh returns to 1.0, and the eighth is
    // already the first of the next cycle.
    const std::vector<float> want = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 1.0f, 1.0f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(alphas[i], want[i], 1e-6f) << i;

    enUIState::instance().setActive(2);  // one highlighted tick still runs the whole flash
    // The eighth update above opened a new cycle. The six updates here play the rest of it, 0.9
    // down to 0.5 and then 1.0, after which flashing is false.
    b.update(egg);
    for (int i = 0; i < 5; ++i) b.update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[3], 1.0f);
    EXPECT_FALSE(b.flashing);
}

}  // namespace
