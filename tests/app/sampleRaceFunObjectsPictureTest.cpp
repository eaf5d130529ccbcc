// The sample race's moving scenery drawn off screen with OpenGL: the train's locomotive red at the far end
// of its line where grass and sky showed before, and the UFO's green ray hanging from it against the sky
// once it fires. The pictures are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "game/world/gaEntityUFOSpline.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaTrain.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"

using sfTest::behaviourOf;

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << c.r << " " << c.g << " " << c.b; }

class SampleRaceFunObjectsPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        rig.device = makeGl;
        rig.ready = [] { return sfSceneRig::entity("Car0") && sfSceneRig::entity("Train") && sfSceneRig::entity("UFO"); };
        rig.maxTicks = 40;
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        if (loaded) {
            rig.tick();
            rig.tick();
        }
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
        sfSceneRig::holdCamera();
        // Past the race's fade in from black; the train and the UFO are still far from where they are drawn.
        for (int t = 0; t < 30; ++t) rig.tick();
    }
    void TearDown() override { rig.unload(); }

    static Rgb probe(const std::vector<uint32_t>& px, const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) {
            ADD_FAILURE() << "off screen: " << p.x << " " << p.y << " " << p.z;
            return {};
        }
        const uint32_t c = px[size_t(y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    static enVector3 marker(const char* list, size_t i) {
        const enMarkerList* l = enMarkerListRegistry::instance().find(enName(list));
        const enMarker* m = l ? l->at(i) : nullptr;
        return m ? enVector3{m->x, m->y, m->z} : enVector3{0, -1000, 0};
    }

    sfSceneRig rig{"samplerace"};
    std::string output;
};
}  // namespace

TEST_F(SampleRaceFunObjectsPicture, TheTrainShowsAtTheFarEndOfItsLine) {
    enEgg* egg = sfSceneRig::entity("Train");
    gaTrain* train = behaviourOf<gaTrain>(egg);
    ASSERT_NE(train, nullptr);
    const enVector3 end = marker("TrainLine", 1);
    // From across the road, north of it, looking at the locomotive's middle (3 m ahead of its origin, 2 m up).
    const enVector3 body{end.x + 3.0f, end.y + 2.0f, end.z};
    sfTest::aimView0({end.x - 20.0f, 4.0f, end.z + 40.0f}, body);
    const Rgb before = probe(sfTest::drawnPicture("sampleRaceTrainAway.png"), body);
    // The train's own ticks, without the race around it: to the far end.
    for (int t = 0; t < 400 && (train->moving || t == 0); ++t) train->update(egg);
    ASSERT_FALSE(train->moving);
    ASSERT_EQ(egg->part3d()->transform.row(3).x, end.x);
    const Rgb at = probe(sfTest::drawnPicture("sampleRaceTrainAtItsEnd.png"), body);
    EXPECT_GT(at.r, 80) << at;
    EXPECT_GT(at.r, 2 * at.g) << at << ": the locomotive's red";
    EXPECT_GT(at.r, 2 * at.b) << at;
    EXPECT_FALSE(before.r > 2 * before.g && before.r > 2 * before.b) << before << ": no red before it came";
}

TEST_F(SampleRaceFunObjectsPicture, TheUFOsRayHangsGreenFromItAgainstTheSky) {
    enEgg* ufoEgg = sfSceneRig::entity("UFO");
    enEgg* rayEgg = sfSceneRig::entity("UFORay");
    gaEntityUFOSpline* ufo = behaviourOf<gaEntityUFOSpline>(ufoEgg);
    gaFunUFORay* ray = behaviourOf<gaFunUFORay>(rayEgg);
    ASSERT_TRUE(ufo && ray);
    const enVector3 wait = marker("UFOBefore", 3);
    // From the east, low, looking up at the beam 10 m below the UFO, the sky behind it.
    const enVector3 beam{wait.x, wait.y - 10.0f, wait.z};
    const enVector3 beside{wait.x, wait.y - 10.0f, wait.z + 6.0f};
    sfTest::aimView0({wait.x + 45.0f, 3.0f, wait.z}, beam);
    const std::vector<uint32_t> px0 = sfTest::drawnPicture("sampleRaceUFOWaiting.png");
    const Rgb before = probe(px0, beam);
    // The UFO's own ticks: its first path, then car 0 on the grid within the ray distance fires the ray.
    for (int t = 0; t < 1000 && !ray->active; ++t) ufo->update(ufoEgg);
    ASSERT_TRUE(ray->active);
    ASSERT_TRUE(rayEgg->part3d()->flags3d & 1);
    const std::vector<uint32_t> px = sfTest::drawnPicture("sampleRaceUFORay.png");
    const Rgb at = probe(px, beam), side = probe(px, beside);
    EXPECT_GT(at.g, 120) << at;
    EXPECT_GT(at.g, at.r + 30) << at << ": the ray's green";
    EXPECT_GT(at.g, at.b + 30) << at;
    EXPECT_FALSE(at == before) << at << ": the sky showed there before";
    EXPECT_TRUE(side == probe(px0, beside)) << side << ": beside the ray the sky is unchanged";
}
