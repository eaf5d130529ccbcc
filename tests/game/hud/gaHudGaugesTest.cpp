// The needle, the bar gauge and the two-colour tacho: values by source, the bounded step, the scale's
// compression, the ellipse pivot, the bar's crop and the tacho's red line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/hud/gaHudAiAnalogNeedle.h"
#include "game/hud/gaHudAiDigitalGauge.h"
#include "game/hud/gaHudAiDigitalTacho.h"
#include "tests/support/hudScenario.h"
#include "tests/support/quietStdout.h"

using sfTest::HudScenario;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

gaHudAiAnalogNeedle* needle(const char* source, float s1, float s2, float maxMove, float minDeg = 0, float maxDeg = 180) {
    auto* n = new gaHudAiAnalogNeedle();
    n->dataSource = enName(source);
    n->minAngle = minDeg, n->maxAngle = maxDeg;
    n->maxScale1 = s1, n->maxScale2 = s2;
    // The upper scale may not lie below the lower one, and this must be settled before the factor
    // is worked out from both.
    if (n->maxScale2 < n->maxScale1) n->maxScale2 = n->maxScale1;
    // Values past the lower scale count half, so the full dial is S1 plus half the distance to S2:
    // 5000 and 12000 give 5000 + 3500 = 8500.
    n->factor = 1.0f / (n->maxScale1 + (n->maxScale2 - n->maxScale1) * 0.5f);
    n->maxMovement = maxMove;
    return n;
}
}  // namespace

TEST(gaHudAiAnalogNeedle, TheNeedleFollowsItsSourceWithABoundedStep) {
    struct Case {
        const char* what;
        const char* source;
        float s1, s2, maxMove;
        float rev, speed, steer;
        int updates;
        float angle;  // radians from the minimum angle after the updates
    };
    // top 6000, idle 1000: rev 0.6 is 4000 rpm; rev 1.2 is 7000 rpm, compressed at 5000 to 6000.
    const Case cases[] = {
        {"revs below the knee", "REV", 8000, 8000, 10, 0.6f, 0, 0, 1, kPi * 4000.0f / 8000.0f},
        {"7000 rpm at S1 5000 shows 6000 rpm", "REV", 5000, 12000, 10, 1.2f, 0, 0, 1, kPi * 6000.0f / 8500.0f},
        {"S2 below S1 acts as equal", "rev", 5000, 1000, 10, 0.6f, 0, 0, 1, kPi * 4000.0f / 5000.0f},
        {"movement 0 never moves", "REV", 8000, 8000, 0, 0.6f, 0, 0, 20, 0.0f},
        {"the step is bounded", "REV", 8000, 8000, 0.1f, 0.6f, 0, 0, 3, 0.3f},
        {"speed in km/h", "SPEED", 200, 200, 10, 0, 10, 0, 1, kPi * 10.0f * 2.0571427f / 200.0f},
        {"steering", "STEER", 6.28f, 6.28f, 10, 0, 0, 0.0f, 1, kPi * 3.14f / 6.28f},
        {"another source rests", "FUEL", 100, 100, 10, 1, 1, 1, 1, 0.0f},
        {"values past 1 are clamped", "SPEED", 10, 10, 10, 0, 100, 0, 1, kPi},
    };
    for (const Case& c : cases) {
        // A new scenario per case puts each needle back at rest, which the bounded step and the
        // number of updates depend on.
        HudScenario hud;
        hud.outputs[0]->block.revFraction = c.rev;
        hud.outputs[0]->block.forwardSpeed = c.speed;
        hud.outputs[0]->block.steering = c.steer;
        enEgg* e = HudScenario::addHud("Hud0Rev", needle(c.source, c.s1, c.s2, c.maxMove), 12, 100, 200);
        HudScenario::tick(c.updates);
        // addHud puts the behaviour under test in slot 1, not in slot 0.
        const auto* n = static_cast<gaHudAiAnalogNeedle*>(e->behaviour(1));
        EXPECT_NEAR(n->current, c.angle, 1e-4f) << c.what;
        EXPECT_NEAR(e->part2d()->transform.m[0][0], std::cos(c.angle), 1e-4f) << c.what;
        EXPECT_NEAR(e->part2d()->transform.m[0][1], std::sin(c.angle), 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(e->part2d()->transform.m[3][0], 100.0f) << c.what << ": no ellipse, the base position";
        EXPECT_FLOAT_EQ(e->part2d()->transform.m[3][2], -10.0f) << c.what;
    }
}

TEST(gaHudAiAnalogNeedle, TheEllipsePivotFollowsTheTableMirroredPastTheMiddle) {
    struct Case {
        const char* what;
        float current, dx, dy;
    };
    // The half turn is spread over v = 0 to 160 with a table entry every 5, and values between
    // entries are blended: v 2.5 gives (-98 - 95) / 2 = -96.5. Past 80 the table is read backwards
    // with dx negated, so 17 entries cover the whole dial.
    const Case cases[] = {
        {"v 0: entry 0", 0.0f, -98, 3},
        {"v 2.5: half-way to entry 1", kPi * 2.5f / 160.0f, -96.5f, 7.5f},
        {"v 5: entry 1", kPi * 5.0f / 160.0f, -95, 12},
        {"v 80: entry 16", kPi * 0.5f, 0, 78},
        {"v 160: entry 0 mirrored", kPi, 98, 3},
        {"below the dial: entry 0", -1.0f, -98, 3},
        {"far past it: entry 0 mirrored, never past the table", 10.0f, 98, 3},
    };
    for (const Case& c : cases) {
        float dx, dy;
        gaHudAiAnalogNeedle::ellipseOffset(c.current, dx, dy);
        EXPECT_NEAR(dx, c.dx, 1e-3f) << c.what;
        EXPECT_NEAR(dy, c.dy, 1e-3f) << c.what;
    }
}

TEST(gaHudAiAnalogNeedle, AZeroScaleLeavesTheNeedleAtRestAndSaysWhich) {
    HudScenario hud;
    hud.outputs[0]->block.revFraction = 1.0f;
    auto* n = new gaHudAiAnalogNeedle();
    n->dataSource = enName("REV");
    n->maxMovement = 1;
    n->maxAngle = 180;
    {
        // readProperties prints a message about the zero scale. The inner block keeps the silence
        // to that one call, so later test output is seen again.
        sfTest::QuietStdout quiet;
        n->readProperties(nullptr, nullptr);
    }
    // With both scales at 0 the usual 1 / scale would be infinite. A factor of 0 holds the needle
    // at its minimum and keeps NaN out of the rotation.
    EXPECT_EQ(n->factor, 0.0f);
    enEgg* e = HudScenario::addHud("Hud0Rev", n);
    HudScenario::tick(3);
    EXPECT_EQ(n->current, 0.0f);
    EXPECT_TRUE(std::isfinite(e->part2d()->transform.m[0][0]));
}

TEST(gaHudAiAnalogNeedle, ANeedleTakesTheCarOfItsNameForItsParameters) {
    HudScenario hud(2);
    gaVehicleParams other = gaVehicleParams::makeDefault("");
    other.engine.RevLimit = 9000, other.engine.IdleRevs = 1000;
    HudScenario::storeDescriptor("OtherCar", other);
    gaRaceData::instance().setCarName(1, enString("OtherCar"));
    hud.outputs[0]->block.revFraction = 0.5f;
    auto* n = needle("REV", 10000, 10000, 10);
    // The two numbers have separate jobs: hudNo picks whose revs are read, the entity name whose
    // engine turns them into rpm. Car 1's engine gives 1000 + 0.5 x 8000 = 5000 rpm; the other
    // one, with a top of 6000, would give 3500.
    n->hudNo = 0;  // shows car 0's revs, with car 1's engine
    HudScenario::addHud("Hud1Speedo", n);
    HudScenario::tick();
    EXPECT_NEAR(n->current, kPi * 5000.0f / 10000.0f, 1e-4f);
}

TEST(gaHudAiDigitalGauge, RevsFillLeftToRightAndSpeedBottomToTop) {
    struct Case {
        const char* source;
        float maxScale, rev, speed, uMax, vMin;
    };
    // The rev bar grows by moving its right edge: 4000 / 8000 = 0.5. The speed bar grows upwards,
    // so its top edge moves down from 1: 20 m/s x 3.6 x 0.621 is 44.7 mph, which leaves v at about
    // 0.553.
    const Case cases[] = {
        {"REV", 8000, 0.6f, 0, 0.5f, 0.0f},          // 4000 of 8000 rpm
        {"SPEED", 100, 0, 20, 1.0f, 1.0f - 20 * 3.6f * 0.621f / 100},
    };
    for (const Case& c : cases) {
        HudScenario hud;
        hud.outputs[0]->block.revFraction = c.rev;
        hud.outputs[0]->block.forwardSpeed = c.speed;
        auto* g = new gaHudAiDigitalGauge();
        g->dataSource = enName(c.source);
        g->factor = 1.0f / c.maxScale;
        // The bar's step is bounded like the needle's. A limit of 1 is the whole bar, so a single
        // tick reaches the final length.
        g->maxMovement = 1;
        g->image = enName("hud/gauge");
        enEgg* e = HudScenario::addHud("Hud0Bar", g);
        e->setBehaviour(0, nullptr);
        HudScenario::tick();
        const en2dEntry& r = e->part2d()->records().back();
        EXPECT_NEAR(r.uvRect[1], c.uMax, 1e-5f) << c.source;
        EXPECT_NEAR(r.uvRect[2], c.vMin, 1e-5f) << c.source;
        ASSERT_EQ(r.indices.size(), 1u) << c.source;
    }
}

TEST(gaHudAiDigitalTacho, TheBarAndItsRedLine) {
    struct Case {
        float rpm, idle, h;
    };
    const Case cases[] = {
        {7500, 1000, 1.0f},
        {6000, 1000, 0.8f},
        {4301, 1000, 4301.0f / 7500},
        {2000, 1000, 2000.0f / 7500 - (0.075f + 1000 * 0.075f * 0.0006667f)},
        {3000, 1000, 3000.0f / 7500 - (0.15f - 750 * 0.075f * 0.0005405f)},
    };
    // High revs are simply rpm / 7500, so 6000 gives 0.8. Lower down a part is taken off: 2000 rpm
    // would be 0.267, less 0.125, which leaves about 0.142.
    for (const Case& c : cases) EXPECT_NEAR(gaHudAiDigitalTacho::barLength(c.rpm, c.idle), c.h, 1e-6f) << c.rpm;
    // The red line for 6000 rpm is at 0.7, not at the 0.8 that the bar itself reaches for the same
    // revs.
    EXPECT_NEAR(gaHudAiDigitalTacho::redLine(6000), 0.7f, 1e-6f);
}

TEST(gaHudAiDigitalTacho, DrawsBothBarsAndKeepsItsDrawingWhileItsLayerIsHidden) {
    HudScenario hud;
    hud.outputs[0]->block.revFraction = 2.0f;  // 11000 rpm: clamped to 7500
    auto* t = new gaHudAiDigitalTacho();
    t->image = enName("hud/tacho");
    enEgg* e = HudScenario::addHud("Hud0Tacho", t, 12, 100, 400);
    // The bars are drawn on an entity of their own that the tacho makes as it is added, in the HUD
    // entity's group, so the checks read this one and not e.
    enEgg* bar = enEggManager::instance().findByName(enName("DigitalTacho"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->drawPriority, 15);
    EXPECT_EQ(bar->group, 12);
    EXPECT_TRUE(bar->part2d()->flags2d & EN2D_ADDITIVE);
    HudScenario::tick(gaHudAiDigitalTacho::kStartDelay + 1);
    const auto& records = bar->part2d()->records();
    ASSERT_EQ(records.size(), 2u);
    // The two pieces meet at 0.7 without a gap or an overlap: the normal one ends where the red
    // one begins.
    EXPECT_FLOAT_EQ(records[0].uvRect[1], 0.7f);  // normal bar to the red line of 6000 rpm
    EXPECT_FLOAT_EQ(records[1].uvRect[0], 0.7f);
    EXPECT_FLOAT_EQ(records[1].uvRect[1], 1.0f);  // red to the full bar
    // The bar sits 8 to the right of the HUD entity's position and 6 further along y: 100 + 8 and
    // 400 + 6.
    EXPECT_FLOAT_EQ(records[0].position[0], 108.0f);
    EXPECT_FLOAT_EQ(records[0].position[1], 406.0f);

    hud.layout->setPlayerLayerVisible(0, false);
    HudScenario::tick();  // the layout changes this update: the tacho still draws once
    // Lowered only after the tick above, because in that update the tacho still draws. Had the
    // revs dropped to 4000 rpm earlier, the last drawing would show the short bar and the check
    // for 1.0 would prove nothing.
    hud.outputs[0]->block.revFraction = 0.6f;
    HudScenario::tick(3);
    // Makes sure the layout has settled; an update in which it changes lets the tacho draw even
    // while its layer is hidden.
    ASSERT_FALSE(hud.layout->wasChanged());
    EXPECT_FLOAT_EQ(bar->part2d()->records()[1].uvRect[1], 1.0f) << "hidden and unchanged: the last drawing stays";
    (void)e;
}
