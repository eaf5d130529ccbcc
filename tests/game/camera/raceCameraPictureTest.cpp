// The race cameras drawn off screen with OpenGL: a painted car on a road patch, followed by the race
// camera manager. In the trail view the car's paint lies round its projected centre, and the road lies
// there once the car is hidden in view 0; the bumper view, which hides the own car, shows no paint.
// Pictures are kept under test-output/.
#include "tests/support/modelFixture.h"

#include "engine/core/enDrawOrderManager.h"
#include "engine/render/enTransformStack.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/race/gaRaceData.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/screenPoint.h"
#include "tests/support/keptPicture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using sfTest::appendBox;
using sfTest::appendGroundQuad;
using sfTest::meshRecord;

gfxSystem* makeGl() { return new gfxGlSystem(); }

constexpr float kBody[3] = {0.0f, 0.75f, 0.0f}, kBodyHalf[3] = {1.0f, 0.75f, 2.25f};

enModelDescription car() {
    enModelDescription d;
    d.hasGeometry = true;
    appendBox(d, kBody, kBodyHalf, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default", {"paint"}));
    d.hasBounds = true;
    d.bounds.centre[1] = 0.75f;
    d.bounds.radius = 2.6f;
    for (int k = 0; k < 3; ++k) {
        d.bounds.corner0[k] = kBody[k] - kBodyHalf[k];
        d.bounds.corner1[k] = kBody[k] + kBodyHalf[k];
    }
    return d;
}

enModelDescription road() {
    enModelDescription d;
    d.hasGeometry = true;
    appendGroundQuad(d, -40.0f, -60.0f, 40.0f, 60.0f, 0.0f, 4.0f, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 4, 0, 6, "default", {"tarmac"}));
    return d;
}

int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
// The paint's deep red (its stripes are white); the road is grey.
bool isPaint(uint32_t c) {
    const int r = channel(c, 16), g = channel(c, 8), b = channel(c, 0);
    return r > 90 && r > 2 * g && r > 2 * b;
}

class RaceCameraPicture : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        rs().displayModes->options().textureDepth = 32;
        addModel("vehicles\\samplecar\\car", car(), "vehicles\\samplecar\\");
        addModel("course\\sampletrack\\patch", road(), "course\\sampletrack\\");
        landscape = egg("course\\sampletrack\\patch");
        landscape->setName(enName("landscape"));
        enMatrix44 at = enMatrix44::identity();
        at.m[3][2] = 10.0f;
        carEgg = egg("vehicles\\samplecar\\car", at);
        carEgg->setName(enName("Car0"));
        ASSERT_NE(model("vehicles\\samplecar\\car"), nullptr);
        ASSERT_NE(model("course\\sampletrack\\patch"), nullptr);
        gaRaceData& race = gaRaceData::instance();
        race.writeDefaults();
        race.setNumCars(1);
        race.setCarPlayerType(0, 1);
        enViewSet::instance().activeViews = 1;
        enEggManager::instance().update();  // the entities join the draw order
    }
    void TearDown() override {
        manager.reset();
        ModelFixture::TearDown();
        s_factory = nullptr;
    }
    void follow(int32_t selected) {
        enBroker::instance().setInt(enName("Camera0/CameraSelected"), selected);
        manager = std::make_unique<gaRaceCameraManager>();
        manager->setCameraId(0);
        manager->init(nullptr);
        for (int t = 0; t < 5; ++t) manager->update(nullptr);
    }
    /// One frame of view 0 through the draw order (entities hidden in view 0 are left out), kept as a PNG.
    std::vector<uint32_t> picture(const char* name) {
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        v.update();
        enSceneRenderer& r = *rs().sceneRenderer;
        r.setCamera(&v);
        r.beginFrame(1.0f);
        r.beginView();
        r.applyViewport();
        enEggManager::instance().drawOrder().drawView(0, true);
        r.endView();
        r.endFrame();
        return sfTest::backBufferPicture(name);
    }
    /// Where a world point lands through view 0's camera set of the last frame.
    bool screenOf(const enVector3& p, int& sx, int& sy) { return sfTest::screenOf(p, sx, sy); }
    static int paintAround(const std::vector<uint32_t>& px, int sx, int sy, int reach) {
        int n = 0;
        for (int y = std::max(0, sy - reach); y <= std::min(479, sy + reach); ++y)
            for (int x = std::max(0, sx - reach); x <= std::min(639, sx + reach); ++x) n += isPaint(px[size_t(y) * 640 + size_t(x)]);
        return n;
    }

    enEgg* landscape = nullptr;
    enEgg* carEgg = nullptr;
    std::unique_ptr<gaRaceCameraManager> manager;
};

}  // namespace

TEST_F(RaceCameraPicture, TheTrailViewShowsThePaintAndTheRoadOnceTheCarIsHidden) {
    follow(0);
    const std::vector<uint32_t> shown = picture("raceCameraTrail.png");
    const enVector3 centre = carEgg->part3d()->transform.row(3) + enVector3{kBody[0], kBody[1], kBody[2]};
    int sx = 0, sy = 0;
    ASSERT_TRUE(screenOf(centre, sx, sy));
    EXPECT_NEAR(sx, 320, 40) << "the chase camera keeps the car in the middle";
    const int window = 21 * 21;
    EXPECT_GT(paintAround(shown, sx, sy, 10), window / 4) << "paint round the car's centre at " << sx << "," << sy;

    carEgg->setHiddenView(0);
    const std::vector<uint32_t> hidden = picture("raceCameraTrailHidden.png");
    EXPECT_EQ(paintAround(hidden, sx, sy, 10), 0);
    const uint32_t road = hidden[size_t(sy) * 640 + size_t(sx)];
    EXPECT_LT(std::abs(channel(road, 16) - channel(road, 8)), 40) << "grey road where the car was";
    EXPECT_GT(channel(road, 16) + channel(road, 8) + channel(road, 0), 60) << "drawn, not the clear colour";
}

TEST_F(RaceCameraPicture, TheBumperViewHidesTheOwnCar) {
    follow(3);
    EXPECT_EQ(carEgg->getHiddenView(), 0);
    const std::vector<uint32_t> px = picture("raceCameraBumper.png");
    int paint = 0;
    for (uint32_t c : px) paint += isPaint(c);
    EXPECT_EQ(paint, 0);
    // The road ahead fills the lower half.
    const uint32_t ahead = px[size_t(400) * 640 + 320];
    EXPECT_GT(channel(ahead, 16) + channel(ahead, 8) + channel(ahead, 0), 60);
}
