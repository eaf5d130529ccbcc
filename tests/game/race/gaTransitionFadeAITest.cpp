// The colour fade: the block it lays over the screen, the level's rise in ticks, the delay, the removal
// at the end, a restart during a run, and a fade that is never restarted.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/race/gaTransitionFadeAI.h"

namespace {
// Drives a colour fade tick by tick through enEggManager::update() and watches its level, the
// colour and visibility of its 2D part and the death of its entity. make() builds an entity with
// the fade as behaviour 0; toBlack() also sets the fields and calls restart(), without which the
// fade stays idle. Nothing here hands the entity to the manager or deletes it, so the manager's
// clear() before and after each test has to keep one test's entities out of the next one's
// updates.
class gaTransitionFadeAITest : public ::testing::Test {
protected:
    void SetUp() override { enEggManager::instance().clear(); }
    void TearDown() override { enEggManager::instance().clear(); }

    gaTransitionFadeAI* make() {
        egg = new enEgg();
        fade = new gaTransitionFadeAI();
        egg->setBehaviour(0, fade);
        return fade;
    }
    // Out to black from clear black: the alpha is the level.
    void toBlack(float duration, int delay, bool remove) {
        make();
        fade->duration = duration;
        fade->delay = delay;
        fade->removeWhenDone = remove;
        const float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) fade->startColour[i] = from[i], fade->endColour[i] = to[i];
        fade->restart();
    }
    float alpha() const { return egg->part2d()->colour[3]; }

    enEgg* egg = nullptr;
    gaTransitionFadeAI* fade = nullptr;
};
}  // namespace

TEST_F(gaTransitionFadeAITest, StartLaysTheHiddenBlockOverTheScreen) {
    make();
    const en2d* part = egg->part2d();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(egg->drawPriority, 0);
    EXPECT_EQ(egg->group, 1) << "kept when the front end clears group 0";
    EXPECT_FALSE(part->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(part->drawMode, 2);
    EXPECT_EQ(part->records()[0].resource, enResourceRef::fromPath("misc/fade/block32w"));
    EXPECT_EQ(part->records()[0].indices, std::vector<uint16_t>{0});
    // Scale 60 and the offset (-50, -100) make a 32-unit block span -50 to 1870 in x and -100 to
    // 1820 in y, well past a 640 by 480 screen.
    const float expected[4][4] = {{60, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {-50, -100, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(part->transform.m[r][c], expected[r][c]) << r << "," << c;
}

TEST_F(gaTransitionFadeAITest, WithoutARestartTheBlockStaysHiddenAndUncoloured) {
    make();
    const int32_t revision = egg->part2d()->settingsRevision;
    for (int u = 0; u < 40; ++u) enEggManager::instance().update();
    EXPECT_FALSE(egg->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(egg->part2d()->settingsRevision, revision);
    // A level below 0 marks a fade that was never restarted; one waiting out its delay reads
    // exactly 0, as the next test checks.
    EXPECT_LT(fade->level, 0.0f);
}

TEST_F(gaTransitionFadeAITest, TheLevelRisesOneThirtiethOfTheDurationATick) {
    const struct {
        float duration;
        int delay;
        int lastBelowOne;  // the last update whose level is below 1
        const char* shows;
    } cases[] = {
        {1.0f, 0, 29, "one second: 1 at the 30th update (the float sum passes 1 there)"},
        {1.0f, 10, 39, "delay 10: ten updates later"},
        {0.5f, 0, 14, "half a second: 15 updates"},
    };
    for (const auto& c : cases) {
        enEggManager::instance().clear();
        toBlack(c.duration, c.delay, false);
        // A tick adds 1 / (30 * duration), so half a second takes 15 updates, and a delay of 10
        // puts the end of the one-second fade at update 40. The loop runs five updates past the
        // last one below 1 to show that the level is then held at exactly 1.
        for (int u = 1; u <= c.lastBelowOne + 5; ++u) {
            enEggManager::instance().update();
            if (u <= c.delay) {
                EXPECT_EQ(fade->level, 0.0f) << c.shows << ", update " << u;
                EXPECT_EQ(alpha(), 0.0f) << c.shows << ": the start colour while the delay runs";
            }
            if (u <= c.lastBelowOne) {
                EXPECT_LT(fade->level, 1.0f) << c.shows << ", update " << u;
            } else {
                EXPECT_EQ(fade->level, 1.0f) << c.shows << ", update " << u;
                EXPECT_EQ(alpha(), 1.0f) << c.shows;
            }
        }
        EXPECT_TRUE(egg->part2d()->flags2d & EN2D_VISIBLE);
        EXPECT_FALSE(egg->isDead()) << c.shows << ": kept at the end colour";
    }
}

TEST_F(gaTransitionFadeAITest, RemovalKillsInTheUpdateThatPassesOneWithTheEndColourSet) {
    toBlack(1.0f, 0, true);
    for (int u = 1; u < 30; ++u) enEggManager::instance().update();
    EXPECT_FALSE(egg->isDead());
    enEggManager::instance().update();
    EXPECT_TRUE(egg->isDead());
    // The entity is dead but must still be readable here. A fade that died before writing its last
    // colour would leave the alpha of update 29, about 0.97.
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(gaTransitionFadeAITest, ARestartDuringARunBeginsAgainFromTheStartColour) {
    toBlack(1.0f, 0, false);
    for (int u = 0; u < 20; ++u) enEggManager::instance().update();
    // 20 updates give 20 / 30, about 0.67. Had the restart been ignored, the next update would
    // reach 21 / 30 = 0.7 in place of 1 / 30.
    EXPECT_GT(alpha(), 0.6f);
    fade->restart();
    EXPECT_GT(alpha(), 0.6f) << "nothing changes before the next update";
    enEggManager::instance().update();
    EXPECT_FLOAT_EQ(fade->level, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f / 30.0f);
}
