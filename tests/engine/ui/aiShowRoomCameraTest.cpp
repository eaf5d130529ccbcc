// The engine's showroom cameras: lighting on and off, the sun, view 0 from the fixed direction and from the
// shared orbit, screen offsets, and the fog cloud with and without its particle record.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/ui/aiShowRoomCamera.h"

namespace {
struct Draw : enGraphicsInterface {
    enEnvironment env;
    int sets = 0;
    const enEnvironment* environment() override { return &env; }
    void setEnvironment(const enEnvironment& r) override { env = r, ++sets; }
};

class ShowRoomCameras : public ::testing::Test {
protected:
    void SetUp() override {
        enGraphicsHooks::instance().draw = &draw;
        enViewSet::instance().resetAll();
        enParticleRecords::instance().reset();
        enRandom::instance().seed();
        egg = new enEgg();
    }
    void TearDown() override {
        enGraphicsHooks::instance().resetToDefaults();
        enEggManager::instance().clear();
        enParticleRecords::instance().reset();
        enBroker::instance().clear();
    }
    Draw draw;
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(ShowRoomCameras, FixedCameraLightsTheShowroomAndLooksFromTheFirstUpdateDirection) {
    {
        aiShowRoomCamera3 cam;
        cam.start(egg);
        EXPECT_EQ(draw.env.carried5, 14);
        EXPECT_EQ(draw.env.carried9, 1) << "only the orbiting camera clears the further word";
        EXPECT_EQ(enParticleRecords::instance().clearRequest, 1);
        const float* sun = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
        EXPECT_FLOAT_EQ(sun[0], 0.001f);
        EXPECT_FLOAT_EQ(sun[1], -1.0f);
        EXPECT_FLOAT_EQ(sun[2], 0.001f);

        egg->part3d()->transform.m[3][1] = 0.5f;
        cam.update(egg);
        const enView& v = enViewSet::instance().view(0);
        EXPECT_EQ(v.showroomFlag, 1);
        EXPECT_NEAR(v.transform.m[3][0], -5.613f, 1e-3);
        EXPECT_NEAR(v.transform.m[3][1], 0.990f, 1e-3);
        EXPECT_NEAR(v.transform.m[3][2], 0.0f, 1e-5);
        // Half way round: the negated forward row points from the entity back to E; the right row is level.
        const enVector3 toT = enVector3{0, 0.5f, 0} - v.transform.row(3);
        EXPECT_LT(v.transform.m[2][0] * toT.x + v.transform.m[2][1] * toT.y + v.transform.m[2][2] * toT.z, -5.0f);
        EXPECT_NEAR(v.transform.m[0][1], 0.0f, 1e-6);

        // The entity moves; the eye does not.
        egg->part3d()->transform.m[3][2] = 3.0f;
        cam.update(egg);
        EXPECT_NEAR(v.transform.m[3][0], -5.613f, 1e-3);

        enParticleRecords::instance().clearRequest = 0;
        EXPECT_EQ(enParticleRequestList::of(egg)->requests.size(), 0u) << "no fog record: no fog";
    }
    EXPECT_EQ(draw.env.carried5, 1) << "destroyed: lighting back to 1";
    EXPECT_EQ(enParticleRecords::instance().clearRequest, 1);
}

TEST_F(ShowRoomCameras, FogCloudAroundTheEntityFromTheFogRecord) {
    enParticleRecord fog;
    fog.name = enName("particle/fogcloud");
    const int32_t index = enParticleRecords::instance().addOrReplace(fog);
    aiShowRoomCamera3 cam;
    cam.start(egg);
    cam.update(egg);
    // The fog drifts against the forward axis of the view placed in the previous update.
    const enVector3 forward = enViewSet::instance().view(0).transform.row(2);
    enParticleRequestList::of(egg)->requests.clear();
    cam.update(egg);
    const auto& requests = enParticleRequestList::of(egg)->requests;
    ASSERT_EQ(requests.size(), 10u);
    for (size_t i = 0; i < requests.size(); ++i) {
        const enParticleRequest& p = requests[i];
        EXPECT_NEAR(std::hypot(p.position[0], p.position[2]), 5.0f, 1e-4);
        EXPECT_GE(p.position[1], 0.0f);
        EXPECT_LT(p.position[1], 3.5f);
        const float a = std::atan2(p.position[0], p.position[2]);
        const float turn = (a < 0 ? a + 6.2831855f : a) / 6.2831855f;
        EXPECT_GE(turn, 0.1f * float(i) - 1e-4) << i;
        EXPECT_LT(turn, 0.1f * float(i) + 0.1f + 1e-4) << i;
        EXPECT_EQ(p.size, 0.1f);
        EXPECT_EQ(p.countMin, 0.175f);
        EXPECT_EQ(p.countMax, 0.35f);
        EXPECT_EQ(p.deathRadius, 100.0f);
        EXPECT_EQ(p.intensity, 1.0f);
        EXPECT_EQ(p.recordIndex, index);
    }
    const enParticleRecord* r = enParticleRecords::instance().at(index);
    EXPECT_FLOAT_EQ(r->directionInitial[0], -forward.x);
    EXPECT_FLOAT_EQ(r->directionInitial[1], 0.0f);
    EXPECT_FLOAT_EQ(r->directionInitial[2], -forward.z);

    // While an editor is open nothing moves and no fog is emitted.
    enBroker::instance().setInt(enName("Editing/EditorsOpen"), 1);
    cam.update(egg);
    EXPECT_EQ(requests.size(), 10u);
}

TEST_F(ShowRoomCameras, OrbitCamerasShareOneAngleAndScreenOffsetsShiftTheView) {
    aiShowRoomCamera2::orbitAngle() = 0.0f;
    aiShowRoomCamera2 a, b;
    a.start(egg);
    EXPECT_EQ(draw.env.carried5, 14);
    EXPECT_EQ(draw.env.carried9, 0);
    egg->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    a.update(egg);
    EXPECT_TRUE(egg->part3d()->flags3d & EN3D_VISIBLE);
    b.update(egg);
    EXPECT_NEAR(aiShowRoomCamera2::orbitAngle(), 0.02f, 1e-6) << "two cameras, two steps a tick";
    const enView& v = enViewSet::instance().view(0);
    EXPECT_NEAR(v.transform.m[3][0], -10.0f * std::sin(0.02f), 1e-4);
    EXPECT_NEAR(v.transform.m[3][2], 10.0f * std::cos(0.02f), 1e-4);

    // Offsets move the eye by u times the right axis and u upwards, u the distance along the sight line.
    aiShowRoomCamera2 shifted;
    shifted.screenXOffset = 0.1f;
    shifted.screenYOffset = 0.05f;
    aiShowRoomCamera2::orbitAngle() = 0.0f;
    shifted.update(egg);
    // The negated forward row points away from the target, so u is minus the distance.
    const float u = -std::hypot(10.0f * std::sin(0.01f), 0.9f, 10.0f * std::cos(0.01f));
    EXPECT_NEAR(v.transform.m[3][1], 0.05f * u, 1e-3);
    const enVector3 right = v.transform.row(0);
    const enVector3 eye{-10.0f * std::sin(0.01f), 0.0f, 10.0f * std::cos(0.01f)};
    const enVector3 moved = v.transform.row(3) - eye;
    EXPECT_NEAR(moved.x * right.x + moved.z * right.z, 0.1f * u, 1e-3);
}
