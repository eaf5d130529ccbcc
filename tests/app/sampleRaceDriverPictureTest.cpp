// Car 0's driver in the sample race drawn off screen with OpenGL, seen from beside the car on the grid: the
// figure sits, its head inside the cabin under the roof and seen through the glass, nothing of it above the
// roof or below the belt line; without the body, its legs reach forward from the hips toward the car's front.
// The pictures are kept.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "game/world/gaDriver.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/cabinPicture.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"
#include "tools/modelgen/mdlGenCarVariants.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

void show(enEgg* egg, bool on) {
    en3d* p = egg->part3d();
    p->flags3d = uint8_t(on ? p->flags3d | EN3D_VISIBLE : p->flags3d & ~EN3D_VISIBLE);
}
}  // namespace

TEST(SampleRaceDriverPicture, TheDriverSitsInTheCabinWithItsLegsForward) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfSceneRig rig{"samplerace"};
    rig.device = makeGl;
    rig.ready = [] { return sfSceneRig::entity("Car0") && sfSceneRig::entity("Driver0"); };
    rig.maxTicks = 40;
    testing::internal::CaptureStdout();
    const bool loaded = rig.load();
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << output;
    sfSceneRig::holdCamera();
    // Past the race's fade in from black, the car settled on the grid.
    for (int t = 0; t < 40; ++t) rig.tick();
    enEgg* car = sfSceneRig::entity("Car0");
    enEgg* driver = sfSceneRig::entity("Driver0");
    ASSERT_TRUE(car && driver);
    // The figure's model comes with its view flag, which the race starter set for the HUD's car before the
    // figure was made.
    auto* figureAi = dynamic_cast<gaDriver*>(driver->behaviour(0));
    ASSERT_NE(figureAi, nullptr);
    EXPECT_TRUE(figureAi->appliedView);
    ASSERT_EQ(driver->part3d()->model(), enResourceRef::fromPath("Drivers/Driver/Driver"));
    ASSERT_TRUE(driver->part3d()->flags3d & EN3D_VISIBLE);
    const enMatrix44 c = car->part3d()->transform;
    const std::array<float, 3> seat = mdlGenDriverSeat(1.0f, 1.0f, 1.0f);
    // A point of the figure's frame at the seat (its origin), in the car's frame.
    const auto figure = [&](float x, float y, float z) { return sfTest::onCar(c, seat[0] + x, seat[1] + y, seat[2] + z); };
    // From 4 m out on the driver's side, level with the cabin, looking at the seat.
    sfTest::aimView0(sfTest::onCar(c, -4.5f, 0.45f, seat[2]), sfTest::onCar(c, seat[0], 0.4f, seat[2]));

    const std::vector<uint32_t> seated = sfTest::drawnPicture("sampleRaceDriverSeated.png");
    show(driver, false);
    const std::vector<uint32_t> empty = sfTest::drawnPicture("sampleRaceDriverAway.png");
    show(driver, true);
    const sfTest::CabinPixels cabin = sfTest::cabinPixels(seated, empty, c);
    EXPECT_GT(cabin.inCabin, 300) << "the figure through the glass";
    EXPECT_EQ(cabin.outside, 0) << "nothing of it above the roof, below the belt line or beside the body";
    const auto differs = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) return false;
        return a[size_t(y) * 640 + size_t(x)] != b[size_t(y) * 640 + size_t(x)];
    };
    EXPECT_TRUE(differs(seated, empty, figure(0.0f, 1.66f, 0.0f))) << "the head's middle shows through the glass";

    // Without the body: the hips 1 m above the figure's origin, the legs forward along the car's third axis at
    // their height, nothing where a standing figure's legs would hang.
    show(car, false);
    const std::vector<uint32_t> alone = sfTest::drawnPicture("sampleRaceDriverAlone.png");
    show(driver, false);
    const std::vector<uint32_t> neither = sfTest::drawnPicture(nullptr);
    show(driver, true);
    show(car, true);
    const struct {
        const char* what;
        enVector3 at;
        bool figure;
    } probes[] = {
        {"the left thigh ahead of the hips", figure(-0.12f, 1.0f, 0.5f), true},
        {"the left shin further on", figure(-0.12f, 1.0f, 0.85f), true},
        {"the torso", figure(0.0f, 1.3f, 0.0f), true},
        {"no leg below the hips", figure(-0.12f, 0.5f, 0.0f), false},
        {"no leg behind the hips", figure(-0.12f, 1.0f, -0.5f), false},
    };
    for (const auto& p : probes) EXPECT_EQ(differs(alone, neither, p.at), p.figure) << p.what;
    // Its own colours, lit, on the white texture it names: the head in skin tones (red over green over blue).
    int hx = 0, hy = 0;
    ASSERT_TRUE(sfTest::screenOf(figure(0.0f, 1.66f, 0.0f), hx, hy));
    const uint32_t head = alone[size_t(hy) * 640 + size_t(hx)];
    const int r = int((head >> 16) & 0xFF), g = int((head >> 8) & 0xFF), b = int(head & 0xFF);
    EXPECT_TRUE(r > g && g > b && r > 60) << "the head's colour " << std::hex << head;
    rig.unload();
}
