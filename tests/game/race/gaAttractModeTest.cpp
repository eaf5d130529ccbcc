// Attract mode: its length, the camera switches, the tile wipe 24 ticks before the end, the front end at
// the end, a race too short for either; and the tiles' delays, holds and growth about their centres.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "game/race/gaAttractModeAI.h"
#include "game/race/gaTransitionAI.h"

namespace {
// Runs attract mode through whole ticks of the entity manager and reads the results back from the
// broker and the scene manager, then steps single wipe tiles by hand to check their arithmetic.
// All three are singletons, so what one case leaves behind is there for the next unless it is
// reset. The input keys go into the broker after that reset and before the behaviour is attached,
// because attaching starts it at once.
enBroker& broker() { return enBroker::instance(); }

class gaAttractModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        // A request left from an earlier case would end the tick loop after its first pass, since
        // it stops at a non-null scene.
        enSceneManager::instance().requestedScene = enName();
    }
    void TearDown() override {
        enEggManager::instance().clear();
        broker().clear();
    }
    // Looks through the new list as well as the seven tick lists, so a tile counts whichever of
    // them holds it when the tick ends.
    static int tiles() {
        int n = 0;
        auto count = [&n](const enEggList& list) {
            for (enEgg* e = list.front(); e; e = list.next(e))
                if (e->behaviour(0) && e->behaviour(0)->className == enName("gaTransitionAI")) ++n;
        };
        for (int p = 0; p < 7; ++p) count(enEggManager::instance().tickList(p));
        count(enEggManager::instance().newList());
        return n;
    }
};
}  // namespace

TEST_F(gaAttractModeTest, SwitchesTheWipeAndTheFrontEndByLength) {
    const struct {
        const char* what;
        int length;
        std::vector<int> switchesAtLeft;
        bool wipe;
        int frontendAfter;
    } rows[] = {
        {"900 ticks: switches at 600 and 300 left", 900, {600, 300}, true, 900},
        {"20 ticks: no wipe, no switch", 20, {}, false, 20},
        {"absent: two minutes, eleven switches",
         0,
         {3300, 3000, 2700, 2400, 2100, 1800, 1500, 1200, 900, 600, 300},
         true,
         3600},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // gtest runs SetUp once per test, not per row, so each row resets the singletons itself.
        SetUp();
        broker().setBool(enName("Race/AttractMode"), true);
        // The last row stores 0 and expects 3600 ticks: twelve spans of 300, with a switch at each
        // of the eleven boundaries between them.
        broker().setInt(enName("Race/AttractTime"), r.length);
        auto* a = new gaAttractModeAI();
        (new enEgg())->setBehaviour(0, a);
        std::vector<int> switches;
        int wipeAt = -1, frontendAt = -1;
        for (int t = 1; t <= 3700 && frontendAt < 0; ++t) {
            // Lowered before each tick, so finding it raised afterwards means that this very tick
            // switched the camera.
            broker().setBool(enName("Camera0/Switch"), false);
            enEggManager::instance().update();
            if (broker().getBool(enName("Camera0/Switch"))) {
                switches.push_back(a->countdown());
                const int blur = broker().getInt(enName("PS2/MotionBlur"));
                EXPECT_GE(blur, 32);
                EXPECT_LT(blur, 128);
                EXPECT_TRUE(broker().getBool(enName("Camera0/Next")));
            }
            if (wipeAt < 0 && tiles() > 0) {
                wipeAt = a->countdown();
                // A grid of 32 unit tiles whose last one sits at (608, 448) has 20 columns and 15
                // rows, hence 300.
                EXPECT_EQ(tiles(), 300);
            }
            if (!enSceneManager::instance().requestedScene.isNull()) frontendAt = t;
        }
        EXPECT_EQ(switches, r.switchesAtLeft);
        EXPECT_EQ(wipeAt, r.wipe ? 24 : -1);
        EXPECT_EQ(frontendAt, r.frontendAfter);
        EXPECT_EQ(enSceneManager::instance().requestedScene, enName("Frontend"));
        EXPECT_FALSE(broker().getBool(enName("Race/AttractMode")));
        EXPECT_TRUE(a->done());
    }
}

TEST_F(gaAttractModeTest, OutsideAttractModeItRemovesItselfAndDestroyRestoresTheBlur) {
    enEgg* egg = new enEgg();
    egg->setBehaviour(0, new gaAttractModeAI());
    EXPECT_TRUE(egg->isDead());
    // Set after the start, so the 128 read below can only come from destroying the behaviour.
    broker().setInt(enName("PS2/MotionBlur"), 40);
    enEggManager::instance().clear();
    EXPECT_EQ(broker().getInt(enName("PS2/MotionBlur")), 128);
}

TEST_F(gaAttractModeTest, TileDelaysHoldsAndGrowth) {
    EXPECT_EQ(gaTransitionAI::roundHalfEven(0.5f), 0);
    EXPECT_EQ(gaTransitionAI::roundHalfEven(1.5f), 2);
    EXPECT_EQ(gaTransitionAI::roundHalfEven(2.5f), 2);
    const struct {
        int x, y, delay, hold;
    } rows[] = {{32, 0, 0, 34}, {96, 32, 2, 46}, {0, 0, 0, 30}, {608, 448, 17, 162}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        auto* t = new gaTransitionAI(r.x, r.y);
        t->image = enName("misc/fade/block32");
        // Must be set before setBehaviour, which works out the hold: tile (96, 32) holds 16 ticks
        // by itself and 46 with these 30.
        t->extraHold = 30;
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, t);
        EXPECT_EQ(t->delay, r.delay);
        EXPECT_EQ(t->hold, r.hold);
        EXPECT_EQ(egg->drawPriority, 6);
        EXPECT_EQ(t->width, 4.0f) << "no bank loaded";
    }
    // A tile's life: invisible during the delay, four growing ticks, held, four shrinking ticks, gone.
    auto* t = new gaTransitionAI(96, 32);
    t->extraHold = 0;
    enEgg* egg = new enEgg();
    egg->setBehaviour(0, t);
    ASSERT_EQ(t->delay, 2);
    ASSERT_EQ(t->hold, 16);
    std::vector<float> levels;
    for (int u = 0; u < 40 && !egg->isDead(); ++u) {
        t->update(egg);
        levels.push_back(t->level);
    }
    // The level climbs by 0.29 a tick and is capped, so the fourth step gives 1 and not 1.16. The
    // growing ticks are part of the hold: 2 + 16 puts the last full level at index 17, and
    // shrinking starts at 18.
    const std::vector<float> grow = {0, 0, 0.29f, 0.58f, 0.87f, 1};
    for (size_t i = 0; i < grow.size(); ++i) EXPECT_FLOAT_EQ(levels[i], grow[i]) << i;
    ASSERT_EQ(levels.size(), 2u + 16u + 4u);
    EXPECT_FLOAT_EQ(levels[17], 1.0f);
    EXPECT_NEAR(levels[18], 0.71f, 1e-5);
    EXPECT_EQ(levels.back(), 0.0f);
    // Half grown about the centre of its 4 by 4 square.
    t->level = 0.21f;
    // With hold left and no delay, the next update grows 0.21 by 0.29 to 0.5. The 4 unit square is
    // then 2 wide, so its corner moves 1 in from 96 to 97.
    t->hold = 1;
    t->delay = 0;
    t->update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 96 + 2 - 1.0f);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 32 + 2 - 1.0f);
}
