// End to end on data/: the sample race launched as the front end launches it loads the HUD groups the
// race needs (one player in km/h or mph, two on a split screen), and the HUD's read-outs follow car 0;
// drawn off screen with OpenGL over the race's frame, the one-player HUD shows its dial, the needle at
// its angle and the tacho filled to its length with red past the red line. The picture is kept. A quick
// race on track 1 shows car 0's read-outs, its "OFF COURSE" notice off the circuit and "RECOVERING
// VEHICLE" through the reset after it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudAiAnalogNeedle.h"
#include "game/hud/gaHudAiDigitalTacho.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiRaceSpeed.h"
#include "game/hud/gaHudFrame.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/world/gaLimitsAI.h"
#include "engine/core/enMarkerList.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleChassis.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenHud.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

/// Launches the sample race as a front-end race with `players` players in the unit.
void launch(sfSceneRig& rig, int players, int units) {
    rig.ready = [] { return sfSceneRig::entity("Hud0Speedo") != nullptr; };
    rig.maxTicks = 40;
    testing::internal::CaptureStdout();
    // The race's HUD groups hatch after it: the current scene is the last of them, so the load's own
    // answer (the race is the current scene) does not say whether the HUD came up.
    rig.load([&] {
        enBroker& b = enBroker::instance();
        // Kept through the race scene's reset, as the front end's keys are.
        b.setBool(enName("Frontend/Active"), true);
        b.setScope(enName("Frontend/Active"), 0);
        b.setInt(enName("Sorn/SpeedUnits"), units);
        b.setScope(enName("Sorn/SpeedUnits"), 0);
        // The front end's race launch: an arcade race for one player, the split screen for two.
        gaFrontendData::instance().setMode(players == 2 ? 11 : 1);
        gaRaceData::instance().setCarName(0, enString("Samplecar"));
        gaRaceData::instance().setRaceName(enString("samplerace"));
        setupRaceFromFrontend();
    });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(sfSceneRig::entity("Hud0Speedo"), nullptr) << out;
}

/// Launches "Race/track_1" as the front end's quick race: one player in km/h against the quick race's
/// opponents, one lap, the front end's first car.
void launchQuickRace(sfSceneRig& rig) {
    rig.ready = [] { return sfSceneRig::entity("Hud0Speedo") != nullptr; };
    rig.maxTicks = 40;
    testing::internal::CaptureStdout();
    rig.load([] {
        enBroker& b = enBroker::instance();
        b.setBool(enName("Frontend/Active"), true);
        b.setScope(enName("Frontend/Active"), 0);
        b.setInt(enName("Sorn/SpeedUnits"), 1);
        b.setScope(enName("Sorn/SpeedUnits"), 0);
        gaFrontendData::instance().setMode(0);
        gaRaceData& race = gaRaceData::instance();
        race.setCarName(0, gaFrontendTables::instance().carName(0));
        race.setRaceName(gaFrontendTables::instance().trackKey(0));
        race.setNumLaps(1);
        setupRaceFromFrontend();
    });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(sfSceneRig::entity("Hud0Speedo"), nullptr) << out;
}

/// Within 12 of each channel: the textures' formats round the colours a little.
bool near(uint32_t a, uint32_t b) {
    for (int s : {0, 8, 16})
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 12) return false;
    return true;
}

void showLayers(gaHudAiLayout& layout, int players) {
    layout.setCommonLayerActive(true);
    layout.setCommonLayerVisible(true);
    for (int p = 0; p < players; ++p) layout.setPlayerLayerActive(p, true), layout.setPlayerLayerVisible(p, true);
}

std::string display(const char* entity) {
    enEgg* e = sfSceneRig::entity(entity);
    auto* t = e ? dynamic_cast<enUIText*>(e->behaviour(0)) : nullptr;
    return t ? t->display : "<none>";
}

/// What the entity's text shows: its table text when it has one, else its own.
std::string shown(const char* entity) {
    enEgg* e = sfSceneRig::entity(entity);
    auto* t = e ? dynamic_cast<enUIText*>(e->behaviour(0)) : nullptr;
    if (!t) return "<none>";
    return t->textGroup != 0 ? gaLocal::instance().text(t->textGroup, t->textId) : t->display;
}

float alpha(const char* entity) {
    enEgg* e = sfSceneRig::entity(entity);
    auto* t = e ? dynamic_cast<enUIText*>(e->behaviour(0)) : nullptr;
    return t ? t->colour[3] : -1.0f;
}
}  // namespace

TEST(SampleRaceHud, TheGroupsFollowThePlayersAndTheUnit) {
    struct Case {
        const char* what;
        int players, units;
        const char* present;
        float scale;  // the speed needle's
    };
    const Case cases[] = {
        {"one player in km/h", 1, 1, "Hud0Gear", anmHud::kKmhScale},
        {"one player in mph", 1, 0, "Hud0Gear", anmHud::kMphScale},
        {"two players", 2, 1, "Hud1Speedo", anmHud::kKmhScale},
    };
    for (const Case& c : cases) {
        sfSceneRig rig;
        launch(rig, c.players, c.units);
        for (const char* name : {"CheckPointText", "LapTime", "Position", c.present})
            EXPECT_NE(sfSceneRig::entity(name), nullptr) << c.what << ": " << name;
        enEgg* needle = sfSceneRig::entity("Hud0Speedo");
        ASSERT_NE(needle, nullptr) << c.what;
        EXPECT_EQ(static_cast<gaHudAiAnalogNeedle*>(needle->behaviour(0))->maxScale1, c.scale) << c.what;
        EXPECT_NE(sfSceneRig::entity("DigitalTacho"), nullptr) << c.what;
        EXPECT_TRUE(enBroker::instance().getBool(enName("Hud/Visible"))) << c.what;
        rig.unload();
    }
}

TEST(SampleRaceHud, TheReadOutsFollowCarZeroEveryTick) {
    sfSceneRig rig;
    launch(rig, 1, 1);
    for (int t = 0; t < 100 && !gaHudFrame::outputRecord(0); ++t) rig.tick();  // the cars come up
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(0);
    ASSERT_NE(out, nullptr);
    const gaHudAiLayout* layout = gaHudFrame::findLayout();
    ASSERT_NE(layout, nullptr);
    int clockTicks = 0;
    for (int t = 0; t < 2400 && clockTicks < 30; ++t) {
        rig.tick();
        const int32_t speed = int32_t(gaHudFrame::displayedSpeed(out->block.forwardSpeed, false));
        EXPECT_EQ(display("Hud0Speed"), gaHudAiRaceSpeed::speedText(speed, true)) << "tick " << t;
        // The clock runs with the common layer, which the start camera shows when it is done.
        if (!layout->isCommonLayerVisible()) continue;
        ++clockTicks;
        const float clock = enBroker::instance().getFloat(enName("Race/Car0/Time"));
        EXPECT_EQ(display("LapTime"), gaHudFrame::timeText(clock)) << "tick " << t;
    }
    EXPECT_EQ(clockTicks, 30) << "the start camera hands the HUD its common layer";
}

TEST(SampleRaceHud, TheOnePlayerHudOverTheRaceFrame) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfSceneRig rig;
    rig.device = makeGl;
    launch(rig, 1, 1);
    for (int t = 0; t < 100 && !gaHudFrame::outputRecord(0); ++t) rig.tick();  // the cars come up
    // The cars stop where they are: car 0's output record is set by hand from here on.
    if (enEgg* physics = sfSceneRig::entity("gaPhysicsManager")) physics->kill();
    // The hand-set record stands at the origin, off the circuit: without the track limits no reset fades
    // the screen.
    if (enEgg* limits = sfSceneRig::entity("Limits")) limits->kill();
    rig.tick();
    auto* out = new gaVehicleOutputData();
    enBroker::instance().setObject(enName("Car0"), out);
    gaHudAiLayout* layout = gaHudFrame::findLayout();
    ASSERT_NE(layout, nullptr);
    // Half the needle's scale of 240 km/h, and revs near the top: the red line of the sample car's engine
    // lies below them.
    out->block.forwardSpeed = 120.0f / gaHudFrame::kKmhPerMs;
    out->block.revFraction = 0.95f;
    out->block.gear = 4;
    // The start camera keeps the HUD's layers off while it runs: they are shown by hand.
    for (int t = 0; t < 30; ++t) {
        showLayers(*layout, 1);
        rig.tick();
    }
    const auto* needle = static_cast<gaHudAiAnalogNeedle*>(sfSceneRig::entity("Hud0Speedo")->behaviour(0));
    const auto* tacho = static_cast<gaHudAiDigitalTacho*>(sfSceneRig::entity("Hud0Tacho")->behaviour(0));
    ASSERT_NEAR(needle->current, -std::numbers::pi_v<float> / 2, 1e-3f) << "settled half-way: pointing up";
    EXPECT_EQ(display("Hud0Gear"), "3");
    EXPECT_EQ(display("Hud0Speed"), "120");

    const std::vector<uint32_t> px = sfTest::drawnPicture("sampleRaceHud.png");
    ASSERT_EQ(px.size(), size_t(640 * 480));
    auto at = [&px](float x, float y) { return px[size_t(479 - int(y)) * 640 + size_t(int(x))] & 0xFFFFFF; };
    using namespace anmHud;
    // The needle up from its pivot, the dial beside it.
    EXPECT_TRUE(near(at(kNeedle.x, kNeedle.y + 40), kNeedleColour & 0xFFFFFF)) << std::hex << at(kNeedle.x, kNeedle.y + 40);
    EXPECT_TRUE(near(at(kNeedle.x + 40, kNeedle.y + 20), kDialColour & 0xFFFFFF)) << std::hex << at(kNeedle.x + 40, kNeedle.y + 20);
    // The tacho: green to the red line, red to its length, nothing past it.
    const float x0 = kTacho.x + 8, y = kTacho.y + 6 + kTachoH / 2.0f;
    const float red = gaHudAiDigitalTacho::redLine(tacho->params->engine.RevLimit);
    const float h = gaHudAiDigitalTacho::barLength(tacho->lastRpm, tacho->params->engine.IdleRevs);
    ASSERT_LT(red + 0.05f, h) << "revs past the red line";
    // The bar is drawn additively over the race: its channel stands out of whatever lies under it.
    const auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    const uint32_t green = at(x0 + red * 0.5f * kTachoW, y), redPart = at(x0 + (red + h) * 0.5f * kTachoW, y);
    EXPECT_GE(channel(green, 8), 0xE0) << std::hex << green;
    EXPECT_GT(channel(green, 8), channel(green, 16) + 0x40) << std::hex << green;
    EXPECT_GE(channel(redPart, 16), 0xE0) << std::hex << redPart;
    EXPECT_GT(channel(redPart, 16), channel(redPart, 8) + 0x40) << std::hex << redPart;
    if (h < 0.95f) {
        const uint32_t past = at(x0 + (h + 0.03f) * kTachoW, y);
        EXPECT_FALSE(channel(past, 16) > channel(past, 8) + 0x40) << std::hex << past;
    }
    // The gear's glyphs light pixels in their box.
    int lit = 0;
    for (int dx = 0; dx < 30; ++dx)
        for (int dy = 0; dy < 40; ++dy) lit += (at(kGear.x + dx, kGear.y + dy) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(lit, 20) << "the gear digit";
}

TEST(SampleRaceHud, TheSplitScreenHudInBothHalves) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfSceneRig rig;
    rig.device = makeGl;
    launch(rig, 2, 1);
    for (int t = 0; t < 100 && !gaHudFrame::outputRecord(1); ++t) rig.tick();
    if (enEgg* physics = sfSceneRig::entity("gaPhysicsManager")) physics->kill();
    rig.tick();
    gaRaceData::instance().setHudPlayerID(1, 1);
    for (int car : {0, 1}) {
        auto* out = new gaVehicleOutputData();
        out->block.forwardSpeed = 120.0f / gaHudFrame::kKmhPerMs;
        enBroker::instance().setObject(gaHudFrame::carKey(car), out);
    }
    gaHudAiLayout* layout = gaHudFrame::findLayout();
    ASSERT_NE(layout, nullptr);
    for (int t = 0; t < 30; ++t) {
        showLayers(*layout, 2);
        rig.tick();
    }
    const std::vector<uint32_t> px = sfTest::drawnPicture("sampleRaceHudSplit.png");
    ASSERT_EQ(px.size(), size_t(640 * 480));
    auto at = [&px](float x, float y) { return px[size_t(479 - int(y)) * 640 + size_t(int(x))] & 0xFFFFFF; };
    using namespace anmHud;
    for (float dy : {240.0f, 0.0f}) {
        EXPECT_TRUE(near(at(kDial.x + 4, kDial.y + 4 + dy), kDialColour & 0xFFFFFF)) << "the dial at " << dy;
        EXPECT_TRUE(near(at(kNeedle.x, kNeedle.y + 40 + dy), kNeedleColour & 0xFFFFFF)) << "the needle up at " << dy;
    }
}

TEST(SampleRaceHud, AQuickRaceFollowsCarZeroAndRecoversItFromOffTheCircuit) {
    sfSceneRig rig("Race/track_1");
    launchQuickRace(rig);
    enBroker& b = enBroker::instance();
    const gaHudAiLayout* layout = gaHudFrame::findLayout();
    ASSERT_NE(layout, nullptr);
    constexpr int kAccelKey = 200;
    auto drive = [&] {
        rig.input.setKey(kAccelKey, !gaRaceData::instance().getStartCameraState(0));
        rig.tick();
    };
    for (int t = 0; t < 1200 && !layout->isCommonLayerVisible(); ++t) drive();
    ASSERT_TRUE(layout->isCommonLayerVisible()) << "the start camera hands the HUD its common layer";
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(0);
    ASSERT_NE(out, nullptr);
    int geared = 0;
    for (int t = 0; t < 300 && (geared < 30 || b.getBool(enName("Race/Car0/StartLock"))); ++t) {
        drive();
        const int32_t speed = int32_t(gaHudFrame::displayedSpeed(out->block.forwardSpeed, false));
        EXPECT_EQ(display("Hud0Speed"), gaHudAiRaceSpeed::speedText(speed, true)) << "tick " << t;
        EXPECT_EQ(display("LapTime"), gaHudFrame::timeText(b.getFloat(enName("Race/Car0/Time")))) << "tick " << t;
        EXPECT_EQ(display("Position"), std::to_string(gaRaceData::instance().getCarPosition(0) % 10)) << "tick " << t;
        if (out->block.gear >= 2) {
            ++geared;
            EXPECT_EQ(display("Hud0Gear"), std::to_string(out->block.gear - 1)) << "tick " << t;
        }
    }
    EXPECT_GE(geared, 30) << "car 0 drove off in gear";
    ASSERT_FALSE(b.getBool(enName("Race/Car0/StartLock"))) << "the countdown released the cars";

    // Car 0 well outside the left outer limit at its nearest marker, away from the right one.
    enEgg* limitsEgg = sfSceneRig::entity("Limits");
    ASSERT_NE(limitsEgg, nullptr);
    const auto* limits = static_cast<gaLimitsAI*>(limitsEgg->behaviour(0));
    const enMarkerList* left = enMarkerListRegistry::instance().find(enName("LeftOuterLimit"));
    const enMarkerList* right = enMarkerListRegistry::instance().find(enName("RightOuterLimit"));
    ASSERT_TRUE(left && right);
    const enMarker& l = left->markers[size_t(limits->car(0).nearest[gaLimitsAI::LEFT_OUTER] + 1)];
    const enMarker& r = right->markers[size_t(limits->car(0).nearest[gaLimitsAI::RIGHT_OUTER] + 1)];
    const float dx = l.x - r.x, dz = l.z - r.z, d = std::hypot(dx, dz);
    gaPhysicsManager* physics = gaPhysicsManager::find();
    ASSERT_TRUE(physics && physics->vehicleAt(0));
    enMatrix44 place = out->block.transform;
    place.m[3][0] = l.x + dx / d * 60.0f, place.m[3][1] = l.y + 2.0f, place.m[3][2] = l.z + dz / d * 60.0f;
    physics->vehicleAt(0)->chassis->placeAt(place);
    const enName state("Race/Car0/LimitState"), resetting("Race/Car0/Resetting");
    rig.input.setKey(kAccelKey, false);
    // Each tick one limit update: beyond the outer limit for 7 updates reads 1, with "OFF COURSE" fading
    // in; the 8th reads 2 and asks for the reset.
    int updates = 0, resetEnd = -1;
    for (int t = 0; t < 300 && resetEnd < 0; ++t) {
        const int before = limits->updateCounter();
        const bool wasResetting = b.getBool(resetting);
        const float faded = alpha("Hud0OffCourse");
        rig.tick();
        if (limits->updateCounter() != before && updates >= 0) ++updates;
        if (updates > 0 && updates < gaLimitsAI::kOutsideUpdates) {
            EXPECT_EQ(b.getInt(state), 1) << "update " << updates;
            EXPECT_EQ(shown("Hud0OffCourse"), "OFF COURSE");
            EXPECT_GT(alpha("Hud0OffCourse"), faded) << "update " << updates;
        } else if (updates == gaLimitsAI::kOutsideUpdates) {
            EXPECT_EQ(b.getInt(state), 2);
            updates = -1;  // counted
        }
        // Frozen far off the circuit: the notice comes once the car is back.
        if (b.getInt(state) == 2) {
            EXPECT_EQ(shown("Hud0Reset"), "") << "tick " << t;
        } else if (b.getBool(resetting)) {
            EXPECT_EQ(shown("Hud0Reset"), "RECOVERING VEHICLE") << "tick " << t;
        }
        if (wasResetting && !b.getBool(resetting)) resetEnd = t;
    }
    EXPECT_EQ(updates, -1) << "LimitState reached 2";
    ASSERT_GE(resetEnd, 0) << "the race's reset ran";
    EXPECT_EQ(b.getInt(state), 0) << "the reset put car 0 back on the circuit";
    // The update the reset ends and 29 more show the notice; the 31st clears it.
    for (int u = 1; u <= 31; ++u) {
        EXPECT_EQ(shown("Hud0Reset"), u <= 30 ? "RECOVERING VEHICLE" : "") << "update " << u << " after the reset";
        rig.tick();
    }
}
