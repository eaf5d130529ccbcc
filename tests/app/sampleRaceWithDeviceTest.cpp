// The sample race drawn off screen with OpenGL, the race's own lens glare in it: from the start straight,
// well clear of the hoarding, a camera facing the track's sun shows the sun sprites bright where the sun
// projects and flares 1 and 6 on the line through the screen centre; from car 0's driver's eye the hoarding
// stands in front of the sun: the device's counts hide the ray and the flares fade out. The pictures are
// kept. With the device the car model keeps its lamp nodes, so car 0's lamps follow its driver's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "game/world/gaLensGlareAI.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXReverseLights.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/sceneRig.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

gaLensGlareAI* findGlare() {
    enEggManager& eggs = enEggManager::instance();
    for (int p = 0; p < 7; ++p)
        for (enEgg* e = eggs.tickList(p).front(); e; e = eggs.tickList(p).next(e))
            if (auto* g = dynamic_cast<gaLensGlareAI*>(e->behaviour(0))) return g;
    return nullptr;
}

/// View 0 at the eye facing the race's sun (the solar light shines along (1928, -6207, 7761)).
void faceTheSun(const enVector3& eye) {
    enView& v = enViewSet::instance().view(0);
    const enVector3 f = enVector3::normalizeOrZero({-1928.0f, 6207.0f, -7761.0f}, 1e-12);
    const enVector3 right = enVector3::normalizeOrZero(enVector3::cross({0, 1, 0}, f), 1e-12);
    const enVector3 up = enVector3::cross(f, right);
    const enVector3 rows[4] = {right, up, -f, eye};
    for (int r = 0; r < 4; ++r) v.transform.m[r][0] = rows[r].x, v.transform.m[r][1] = rows[r].y, v.transform.m[r][2] = rows[r].z;
    v.storePrevious();
}

/// The brightest channel at a screen point (y up, as the glare's sun position is given).
int brightness(const std::vector<uint32_t>& px, float x, float y) {
    const int ix = int(x + 0.5f), iy = 479 - int(y + 0.5f);
    if (px.size() != 640u * 480u || ix < 0 || ix >= 640 || iy < 0 || iy >= 480) return -1;
    const uint32_t c = px[size_t(iy) * 640 + size_t(ix)];
    return std::max({int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)});
}

/// The brightest pixel within r of a point: flare 6 is a ring, dark at its middle.
int brightestNear(const std::vector<uint32_t>& px, float x, float y, int r) {
    int best = -1;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) best = std::max(best, brightness(px, x + float(dx), y + float(dy)));
    return best;
}

class SampleRaceWithDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        rig.device = makeGl;
        rig.ready = [] { return sfSceneRig::entity("Car0") != nullptr && findGlare() != nullptr; };
        rig.maxTicks = 40;
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
        glare = findGlare();
        ASSERT_NE(glare, nullptr);
    }
    void TearDown() override { rig.unload(); }
    /// A tick (the glare's update reads the counts the last frame's samples gave), then a frame.
    std::vector<uint32_t> tickAndDraw(const enVector3& eye, const char* picture = nullptr) {
        faceTheSun(eye);
        rig.tick();
        faceTheSun(eye);
        return picture ? sfTest::drawnPicture(picture) : sfSceneRig::drawFrame();
    }

    sfSceneRig rig{"samplerace"};
    std::string output;
    gaLensGlareAI* glare = nullptr;
};
}  // namespace

TEST_F(SampleRaceWithDevice, FacingTheSunClearOfTheHoardingTheRayShinesThenFromTheGridTheHoardingHidesIt) {
    // 150 m down the start straight from car 0, 2 m up: nothing of the track between the eye and the sun.
    const enVector3 open{-150.0f, 2.0f, -217.0f};
    sfSceneRig::holdCamera();
    for (int t = 0; t < 30; ++t) tickAndDraw(open);
    std::vector<uint32_t> px = tickAndDraw(open, "sampleRaceGlareFacingTheSun.png");
    ASSERT_FALSE(glare->occluded) << "the device counted the sun's samples";
    EXPECT_GT(glare->storedCount[0], 100);
    const float sx = glare->sunScreen[0], sy = glare->sunScreen[1];
    ASSERT_GT(sx, 0.0f);
    ASSERT_LT(sx, 640.0f);
    ASSERT_GT(sy, 0.0f);
    ASSERT_LT(sy, 480.0f);
    EXPECT_GT(brightness(px, sx, sy), 230) << "bright at the projected sun " << sx << "," << sy;
    EXPECT_GT(glare->flareStrength, 0.4f);
    // Flares 1 and 6 lie on the line from the sun through the centre, at (s - centre) x +-0.625 + centre;
    // each outshines the sky off that line (flare 6 is a ring of about 16 pixels).
    for (float factor : {0.625f, -0.625f}) {
        const float fx = (sx - 320.0f) * factor + 320.0f, fy = (sy - 240.0f) * factor + 240.0f;
        EXPECT_GT(brightestNear(px, fx, fy, 18), brightestNear(px, fx + 90.0f, fy - 90.0f, 18) + 40) << "a flare at " << fx << "," << fy;
    }

    // Car 0's driver's eye on the grid (the car stands at (-300, 0.95, -217)): the hoarding south of the
    // grid covers the sun. Once the device's counts of the covered samples arrive the ray goes, and the
    // flares fade out within 30 ticks.
    const enVector3 grid{-300.0f, 2.15f, -217.0f};
    int hiddenAt = -1, fadedAt = -1;
    for (int t = 1; t <= 40; ++t) {
        tickAndDraw(grid);
        if (hiddenAt < 0 && glare->occluded) hiddenAt = t;
        if (fadedAt < 0 && glare->flareStrength <= 0.0005f) fadedAt = t;
    }
    EXPECT_GE(hiddenAt, 1);
    EXPECT_LE(hiddenAt, 3) << "hidden once the covered samples' counts arrive";
    EXPECT_GT(glare->storedCount[0], 100) << "the reference sample, drawn before the scenery, still counts";
    EXPECT_LT(glare->storedCount[1] * 10, glare->storedCount[0]) << "the sample drawn after the hoarding shows a sliver at most";
    EXPECT_GT(fadedAt, hiddenAt + 10) << "the flares fade, not snap";
    EXPECT_LE(fadedAt, hiddenAt + 30);
    px = tickAndDraw(grid, "sampleRaceGlareBehindTheHoarding.png");
    // The board's own stripes (none brighter than 230) where the sun and the ray shone.
    for (float dy : {0.0f, 38.0f})
        EXPECT_LT(brightness(px, glare->sunScreen[0], glare->sunScreen[1] + dy), 231) << "the hoarding, no sun or ray over it at +" << dy;
}

// With a device the car's model keeps its lamp nodes: driven through the player's keys, car 0's brake lamps
// light while it brakes, the reversing lamps while the reverse key holds it in reverse, and they go out once
// the throttle takes it forward again.
TEST_F(SampleRaceWithDevice, Car0sLampsLightAsItsDriverBrakesAndReverses) {
    constexpr int kAccel = 200, kBrake = 208, kReverse = 57;
    enBroker::instance().setBool(enName("Race/SkipStartCam"), true);
    int released = -1;
    for (int t = 1; t <= 900 && released < 0; ++t) {
        rig.tick();
        if (enBroker::instance().getBool(enName("Race/CountdownFinished"))) released = t;
    }
    ASSERT_GT(released, 0);
    enEgg* car = sfSceneRig::entity("Car0");
    gaSFXBrakeLights* brake = sfTest::behaviourOf<gaSFXBrakeLights>(car);
    gaSFXReverseLights* reverse = sfTest::behaviourOf<gaSFXReverseLights>(car);
    ASSERT_TRUE(brake && reverse);
    ASSERT_TRUE(brake->lamp.found() && reverse->lamp.found()) << "the car model's lamp nodes";
    auto run = [&](int ticks, bool accel, bool brakeKey) {
        rig.input.setKey(kAccel, accel);
        rig.input.setKey(kBrake, brakeKey);
        for (int t = 0; t < ticks; ++t) rig.tick();
    };
    run(60, true, false);
    EXPECT_EQ(brake->lamp.state(car), 1) << "under way, no brake";
    EXPECT_EQ(reverse->lamp.state(car), 1);
    run(3, false, true);
    EXPECT_EQ(brake->lamp.state(car), 2) << "braking";
    EXPECT_EQ(reverse->lamp.state(car), 1) << "still rolling forward";
    // Stopped, the brake let go and the reverse key held: the gearbox selects reverse.
    run(150, false, true);
    int reversing = -1;
    rig.input.setKey(kReverse, true);
    for (int t = 0; t < 60 && reversing < 0; ++t) {
        run(1, false, false);
        if (reverse->lamp.state(car) == 2) reversing = t;
    }
    EXPECT_GE(reversing, 0) << "the reversing lamps light in reverse";
    EXPECT_EQ(brake->lamp.state(car), 1) << "no brake while reversing";
    rig.input.setKey(kReverse, false);
    run(40, true, false);
    EXPECT_EQ(reverse->lamp.state(car), 1) << "the throttle takes it out of reverse";
}
