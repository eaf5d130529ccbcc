// The positioner's controller nudges and transform, the button pulser, and the network activity fade.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "game/ui/gaFrontendNetworkActivity.h"
#include "game/ui/gaFrontendPositionerAI.h"
#include "game/ui/gaFrontendPulserAI.h"
#include "tests/support/propertyLayout.h"

namespace {

// Held and pressed are separate sets, so a test can hold a button without a press or press it
// without a hold. With fewer than 16 buttons the positioner ignores the pad.
struct ScriptedPad : enController {
    int32_t buttons = 16;
    std::set<int32_t> held, pressed;
    bool buttonHeld(int32_t b) override { return held.count(b) > 0; }
    bool buttonPressed(int32_t b) override { return pressed.count(b) > 0; }
    int32_t buttonCount() override { return buttons; }
};

class PositionerTest : public ::testing::Test {
protected:
    void SetUp() override {
        enInputManager::instance().resetToDefaults();
        enInputManager::instance().addController(&pad);
        egg = new enEgg();
        p.scale = 1;
    }
    void TearDown() override {
        // The input manager keeps a pointer to the pad, a fixture member, so it is reset before
        // the pad goes away.
        enInputManager::instance().resetToDefaults();
        enEggManager::instance().clear();
    }
    // The fixture gives the egg no 3D part of its own, so read this after an update has run.
    const enMatrix44& m() const { return egg->part3d()->transform; }

    ScriptedPad pad;
    gaFrontendPositionerAI p;
    enEgg* egg = nullptr;
};

TEST_F(PositionerTest, FirstHeldOrPressedButtonInTheListIsTheOnlyNudge) {
    struct Case {
        std::set<int32_t> held, pressed;
        float dx, dy, dScale, dRotX, dRotY;
        const char* what;
    };
    // In radians, about two degrees per press.
    const float t = 0.0349f;
    // The later rows hold several buttons at once to pin the order: one entry of the list wins and
    // the others do nothing in that tick. Adding up the nudges would fail the row with 12 and 14,
    // whose moves cancel out.
    const Case cases[] = {
        {{12}, {}, 0, 1, 0, 0, 0, "12 held: up"},
        {{14}, {}, 0, -1, 0, 0, 0, "14 held: down"},
        {{15}, {}, -1, 0, 0, 0, 0, "15 held: left"},
        {{13}, {}, 1, 0, 0, 0, 0, "13 held: right"},
        {{5}, {}, 0, 0, -1, 0, 0, "5 held: smaller"},
        {{7}, {}, 0, 0, 1, 0, 0, "7 held: larger"},
        {{}, {3}, 0, 0, 0, 0, t, "3 pressed: turn about y"},
        {{}, {1}, 0, 0, 0, 0, -t, "1 pressed: turn back about y"},
        {{}, {0}, 0, 0, 0, t, 0, "0 pressed: turn about x"},
        {{}, {2}, 0, 0, 0, -t, 0, "2 pressed: turn back about x"},
        {{12, 14, 13, 7}, {3, 0}, 0, 1, 0, 0, 0, "12 comes first"},
        {{15, 5}, {1}, -1, 0, 0, 0, 0, "15 before 5 and 1"},
        {{7}, {3}, 0, 0, 1, 0, 0, "a held 7 before a pressed 3"},
        {{3, 0}, {}, 0, 0, 0, 0, 0, "turn buttons act only on a press"},
    };
    for (const Case& c : cases) {
        // A new positioner for each row keeps nudges from piling up. It starts dirty, so it
        // rewrites the transform of the shared egg even in the row where nothing moves.
        gaFrontendPositionerAI q;
        q.scale = 2;
        pad.held = c.held;
        pad.pressed = c.pressed;
        q.update(egg);
        EXPECT_EQ(q.position[0], c.dx) << c.what;
        EXPECT_EQ(q.position[1], c.dy) << c.what;
        EXPECT_EQ(q.scale, 2 + c.dScale) << c.what;
        EXPECT_FLOAT_EQ(q.rotation[0], c.dRotX) << c.what;
        EXPECT_FLOAT_EQ(q.rotation[1], c.dRotY) << c.what;
        // The nudge has to be applied before the transform is built, or the matrix would show it
        // one tick late.
        EXPECT_EQ(m().m[3][1], c.dy) << c.what;
    }
}

// Row 0 of the matrix is where the x axis ends up, scaled by 2. Two quarter turns together are
// enough to tell the orders apart, since a single turn gives the same result in any order.
TEST_F(PositionerTest, TransformTurnsAboutZThenYThenXAndScales) {
    const float q = float(M_PI / 2);
    struct Case {
        float rot[3];
        float row0[3];
        const char* what;
    };
    const Case cases[] = {
        {{q, q, 0}, {0, 2, 0}, "x' = x turned about y to -z, then about x to +y"},
        {{q, 0, q}, {0, 0, 2}, "x' = x turned about z to +y, then about x to +z (x first would give +y)"},
        {{0, 0, 0}, {2, 0, 0}, "no turn: the scale only"},
    };
    for (const Case& c : cases) {
        gaFrontendPositionerAI r;
        for (int i = 0; i < 3; ++i) r.rotation[i] = c.rot[i];
        r.scale = 2;
        r.position[0] = 5, r.position[1] = 6, r.position[2] = 7;
        r.update(egg);
        // A float quarter turn is not exact and leaves tiny remainders where zeros belong, hence
        // the tolerance.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m().m[0][i], c.row0[i], 1e-5) << c.what << " column " << i;
        EXPECT_EQ(m().m[3][0], 5);
        EXPECT_EQ(m().m[3][2], 7);
        // The scale must stay out of the translation row: the position arrives as 5 and 7, not
        // doubled, and the corner stays 1.
        EXPECT_EQ(m().m[3][3], 1);
        EXPECT_FALSE(r.dirty);
    }
}

TEST_F(PositionerTest, MissingScaleCollapsesAndASmallPadNeverMoves) {
    gaFrontendPositionerAI r;  // as scene data without "Scale" leave it: 0
    r.position[1] = 3;
    pad.buttons = 15;
    pad.held = {12};
    r.update(egg);
    // A scale of 0 wipes out the whole 3 by 3 part, while the position still gets through.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m().m[i][j], 0.0f);
    EXPECT_EQ(m().m[3][1], 3);
    // The identity serves as a marker. Any rewrite with scale 0 would turn m[0][0] back to 0, so
    // finding 1 after five updates proves that a clean positioner leaves the transform alone.
    egg->part3d()->transform = enMatrix44::identity();
    for (int i = 0; i < 5; ++i) r.update(egg);
    EXPECT_EQ(r.position[1], 3) << "fewer than 16 buttons: no nudge";
    EXPECT_EQ(m().m[0][0], 1.0f) << "nor a rewrite once clean";

    // One more button makes the pad count, and holding 7 takes the scale from 0 to 1.
    pad.buttons = 16;
    pad.held = {7};
    r.update(egg);
    EXPECT_EQ(m().m[0][0], 1.0f) << "a controller raises the scale";
    // Held buttons act on every tick: y goes from 3 to 6 in three updates.
    for (int i = 0; i < 3; ++i) {
        pad.held = {12};
        r.update(egg);
    }
    EXPECT_EQ(m().m[3][1], 6) << "12 held: one unit a tick";
}

TEST(gaFrontendPulserAI, JumpsToTheKeyPlusOffsetOnlyWhileVisible) {
    enBroker& b = enBroker::instance();
    b.clear();
    enEgg* e = new enEgg();
    e->set2d(new en2d());
    gaFrontendPulserAI p;
    p.offset[0] = 10, p.offset[1] = -5;
    // Set beforehand so that finding it cleared later proves the pulser did it. With interpolation
    // left on, the part could slide between two buttons.
    e->part2d()->flags2d |= EN2D_INTERPOLATED;
    const float at[3] = {100, 200, 0};
    b.setVec3(enName("Frontend/ButtonPulser/Position"), at);
    b.setBool(enName("Frontend/ButtonPulser/Visible"), true);
    p.update(e);
    const en2d& part = *e->part2d();
    EXPECT_EQ(part.transform.m[3][0], 110);
    EXPECT_EQ(part.transform.m[3][1], 195);
    EXPECT_EQ(part.transform.m[3][3], 1);
    EXPECT_TRUE(part.flags2d & EN2D_VISIBLE);
    EXPECT_FALSE(part.flags2d & EN2D_INTERPOLATED) << "jumps, never glides";

    b.setBool(enName("Frontend/ButtonPulser/Visible"), false);
    // If the pulser followed the key while hidden, x would become 0 + 10 = 10; it has to stay at
    // 110.
    const float there[3] = {0, 0, 0};
    b.setVec3(enName("Frontend/ButtonPulser/Position"), there);
    p.update(e);
    EXPECT_FALSE(part.flags2d & EN2D_VISIBLE);
    EXPECT_EQ(part.transform.m[3][0], 110) << "hidden: the place is kept";
    enEggManager::instance().clear();
    b.clear();
}

TEST(gaFrontendNetworkActivity, RisesInThirteenTicksThenKeepsSevenNinthsAndVanishes) {
    enBroker& b = enBroker::instance();
    b.clear();
    enEgg* e = new enEgg();
    e->set2d(new en2d());
    enEgg* beams = new enEgg();
    beams->set2d(new en2d());
    beams->setName(enName("NetworkActivityBeams"));
    enEggManager::instance().update();
    gaFrontendNetworkActivity a;
    const enName activity("Frontend/Network/Activity");

    b.setBool(activity, true);
    // Twelve steps of 0.08 give 0.96, still below full. The thirteenth would give 1.04 and is cut
    // to exactly 1, so the check after the loop can compare for equality.
    for (int t = 1; t <= 13; ++t) {
        a.update(e);
        if (t < 13) {
            EXPECT_LT(a.level, 1.0f) << t;
        }
    }
    EXPECT_EQ(a.level, 1.0f) << "full after 13 ticks of 0.08";
    EXPECT_TRUE(e->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(e->part2d()->colour[3], 1.0f);
    // At full level the beams' alpha is the beam phase itself.
    EXPECT_FLOAT_EQ(beams->part2d()->colour[3], a.beamPhase);

    b.setBool(activity, false);
    float expected = 1.0f;
    int vanished = 0;
    for (int t = 1; t <= 20 && !vanished; ++t) {
        // Follows the decay separately from the class: each tick keeps seven ninths of the level,
        // so it would never reach zero by itself. Below 0.05 the level is set to exactly 0, which
        // is what the loop waits for.
        expected *= 7.0f / 9.0f;
        a.update(e);
        if (a.level == 0) {
            vanished = t;
        } else {
            EXPECT_NEAR(a.level, expected, 1e-5) << t;
        }
    }
    EXPECT_EQ(vanished, 12) << "(7/9)^11 = 0.063 stays, (7/9)^12 = 0.049 drops below 0.05";
    EXPECT_FALSE(e->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_FALSE(beams->part2d()->flags2d & EN2D_VISIBLE);
    enEggManager::instance().clear();
    b.clear();
}

TEST(gaFrontendNetworkActivity, BeamPhaseClimbsAndRestartsWithOrWithoutActivity) {
    for (bool active : {false, true}) {
        enBroker::instance().setBool(enName("Frontend/Network/Activity"), active);
        gaFrontendNetworkActivity a;
        // The phase moves on even without an egg to draw to, so a null egg is enough to test it.
        a.update(nullptr);
        EXPECT_FLOAT_EQ(a.beamPhase, 0.09f);
        int restarts = 0;
        float last = a.beamPhase;
        // The phase climbs by 0.09 to about 0.9 and then restarts at 0.3, after which a round
        // takes seven ticks: 0.3, 0.39, up to 0.84, since 0.93 would pass the limit. Rounding
        // decides whether the first climb touches 0.9, so the number of restarts is checked as at
        // least three.
        for (int t = 0; t < 30; ++t) {
            a.update(nullptr);
            EXPECT_LE(a.beamPhase, 0.9f);
            if (a.beamPhase < last) {
                ++restarts;
                // Exact equality holds because a restart assigns 0.3 instead of adding to the old
                // phase.
                EXPECT_EQ(a.beamPhase, 0.3f);
            } else {
                EXPECT_NEAR(a.beamPhase - last, 0.09f, 1e-6);
            }
            last = a.beamPhase;
        }
        EXPECT_GE(restarts, 3) << active;
        enBroker::instance().clear();
    }
}

}  // namespace

namespace {
TEST(gaFrontendPositionerAI, PropertiesOfTheThreeWidgetsInTheSceneOrder) {
    using Layout = std::vector<std::string>;
    // Each entry is a property's name and type, and comparing whole vectors checks the order as
    // well, so moving a property in the class fails here.
    EXPECT_EQ(propertyLayout(gaFrontendPositionerAI()), (Layout{"Position:V3", "Rotation:V3", "Scale:FL"}));
    EXPECT_EQ(propertyLayout(gaFrontendPulserAI()), (Layout{"Position:V3", "Offset:V3", "Visible:B"}));
    EXPECT_EQ(propertyLayout(gaFrontendNetworkActivity()), Layout{}) << "an empty list";
    // The tests above depend on this default: a positioner that gets no nudge still writes its
    // transform once.
    EXPECT_TRUE(gaFrontendPositionerAI().dirty) << "the first update always builds the transform";
}
}  // namespace
