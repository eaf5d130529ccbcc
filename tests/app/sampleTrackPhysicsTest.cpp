// The engine in process on data/pc/scenes/sampletrack.xml, the models and their collision loaded from data/
// without a display: the physics driver binds rigid bodies to the scene's crates, second car, drum, wall and
// kerb over the track and runs them 300 ticks; a crate is killed on the way; two runs match bit for bit.
// The race's trail camera over the pond is kept above the water by the track's surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"
#include "engine/core/en3d.h"
#include "game/camera/gaLandscapeCamera.h"
#include "game/camera/gaRaceCameraManager.h"
#include "tests/support/physicsDriver.h"
#include "tests/support/sceneRig.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {
enEgg* entity(const std::string& name) { return enEggManager::instance().findByName(enName(name.c_str())); }

std::unique_ptr<enRigidBody> boxBody(const mdlGenProp& p, const enVector3& half, float mass) {
    auto body = std::make_unique<enRigidBody>(enName(p.name.c_str()));
    enRigidBody& b = *body;
    b.initialise();
    b.gravity = 9.81f;
    b.mass = b.savedMass = mass;
    b.inverseMass = b.savedInverseMass = 1.0f / mass;
    const float w = 2 * half.x, h = 2 * half.y, d = 2 * half.z;
    const float ix = mass / 12.0f * (h * h + d * d), iy = mass / 12.0f * (w * w + d * d), iz = mass / 12.0f * (w * w + h * h);
    b.bodyInertia = {{ix, 0, 0, 0, iy, 0, 0, 0, iz}};
    b.bodyInverseInertia = {{1 / ix, 0, 0, 0, 1 / iy, 0, 0, 0, 1 / iz}};
    b.restitution = 0.2f;
    b.friction = 0.5f;
    b.position = {p.x, p.y, p.z};
    if (p.alongX) b.orientation = {std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f};  // a quarter turn about y
    float state[enRigidBody::kStateSize];
    b.getState(state);
    b.setState(state);
    b.createSystem(enRigidBodySystem::RUNGE_KUTTA_4);
    return body;
}

std::unique_ptr<enRigidBody> fixedBody(const mdlGenProp& p) {
    auto body = std::make_unique<enRigidBody>(enName(p.name.c_str()));
    body->initialise();
    body->position = {p.x, p.y, p.z};
    body->restitution = 0.2f;
    body->friction = 0.5f;
    body->makeImmovable();
    return body;
}

/// The height of the track under the point, by the game's segment tester against the landscape.
bool groundUnder(const enVector3& p, float& height) {
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    enEgg* landscape = entity("landscape");
    if (!tester || !landscape) return false;
    tester->begin();
    tester->testSegment(p + enVector3{0, 20, 0}, p - enVector3{0, 40, 0}, landscape);
    if (!tester->hasHit() || !tester->hitPoint()) return false;
    height = tester->hitPoint()->y;
    return true;
}

class SampleTrackPhysics : public ::testing::Test {
protected:
    static constexpr int kTicks = 300;
    static constexpr int kKillTick = 100;

    void start() {
        rig.ready = [] { return entity("Car1") != nullptr; };
        ASSERT_TRUE(rig.load());
    }
    void stop() { rig.unload(); }
    void tick() { rig.tick(); }

    /// One run: the bodies bound, 300 ticks of the game's world update then a physics frame, "Crate2" killed
    /// at tick 100. Checks when asked; answers the driver's state hash.
    uint64_t run(bool checks) {
        start();
        if (!entity("Car1")) return 0;
        auto owned = std::make_unique<sfTest::PhysicsDriver>(enName("landscape"));
        sfTest::PhysicsDriver& driver = *owned;
        int bodies = 0;
        for (const mdlGenProp& p : mdlGenProps()) {
            if (p.kind == mdlGenProp::kFlag) continue;
            if (p.kind == mdlGenProp::kCrate) driver.addBody(boxBody(p, {0.5f, 0.5f, 0.5f}, 10.0f));
            else if (p.kind == mdlGenProp::kCar) driver.addBody(boxBody(p, {1.0f, 0.75f, 2.25f}, 1200.0f));
            else driver.addBody(fixedBody(p));
            ++bodies;
        }
        EXPECT_EQ(bodies, 8) << "four crates, the car, drum, wall and kerb";
        bool dropped = false;
        for (int t = 0; t < kTicks; ++t) {
            if (t == kKillTick) entity("Crate2")->kill();
            tick();
            driver.frame();
            if (t == kKillTick) dropped = !driver.find(enName("Crate2"));
        }
        if (checks) {
            EXPECT_TRUE(dropped) << "the killed crate left within the frame";
            EXPECT_EQ(driver.bodies.size(), 7u);
            enEggManager::instance().update();  // the entities take the last published transforms
            for (const auto& body : driver.bodies) {
                const enRigidBody& b = *body;
                SCOPED_TRACE(b.entityName.text());
                EXPECT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y) && std::isfinite(b.position.z));
                if (!b.movable) continue;
                EXPECT_LT(b.velocity.length(), 0.05f) << "still moving";
                float ground = 0.0f;
                EXPECT_TRUE(groundUnder(b.position, ground)) << "the track under the body";
                EXPECT_GT(b.position.y, ground + 0.3f) << "resting on the track, not in it";
                EXPECT_LT(b.position.y, ground + 1.8f) << "fallen to the track";
                const enMatrix44& m = entity(b.entityName.text())->part3d()->transform;
                EXPECT_EQ(m.m[3][0], b.position.x);
                EXPECT_EQ(m.m[3][1], b.position.y);
                EXPECT_EQ(m.m[3][2], b.position.z);
                EXPECT_EQ(m.m[1][1], b.upAxis.y);
            }
        }
        const uint64_t hash = driver.stateHash();
        owned.reset();  // the bodies leave the collision manager before the render system takes it away
        stop();
        return hash;
    }

    sfSceneRig rig{"sampletrack"};
};
}  // namespace

TEST_F(SampleTrackPhysics, PropsAndTheSecondCarComeToRestFollowedByTheirEntitiesAndTwoRunsMatch) {
    const uint64_t first = run(true);
    const uint64_t second = run(false);
    EXPECT_EQ(second, first) << "two runs alike";
    constexpr uint64_t kPinnedHash = 0x89e293c86fa3f053ull;
    EXPECT_EQ(first, kPinnedHash) << std::hex << first;
}

TEST_F(SampleTrackPhysics, ATrailCameraBehindACarAtThePondsEdgeIsLiftedAboveTheWaterAndObstructed) {
    start();
    enEgg* car = entity("Car0");
    ASSERT_NE(car, nullptr);
    // Down in the pond's basin, heading out to the south bank: the trail camera stands behind the car over
    // deeper water, the height band it keeps above the car lying under the water's surface.
    const enVector3 at{kMdlGenPondX, 0.0f, kMdlGenPondZ - 20.0f};
    float ground = 0.0f;
    ASSERT_TRUE(groundUnder(at, ground));
    ASSERT_LT(ground + 2.0f, kMdlGenWaterLevel + 0.8f) << "the band lies under the lift";
    enMatrix44& m = car->part3d()->transform;
    m = enMatrix44::identity();
    m.m[2][2] = -1.0f, m.m[0][0] = -1.0f;  // facing -z
    m.m[3][0] = at.x, m.m[3][1] = ground, m.m[3][2] = at.z;

    gaRaceCameraManager manager;
    manager.setCameraId(0);
    manager.init(nullptr);
    ASSERT_EQ(manager.cameras.size(), 5u);
    auto* trail = static_cast<gaLandscapeCamera*>(manager.cameras[0].get());
    for (int t = 0; t < 40; ++t) manager.update(nullptr);
    EXPECT_TRUE(trail->obstructed);
    EXPECT_NEAR(trail->current.position.y, kMdlGenWaterLevel + 0.8f, 1e-3f);
    EXPECT_GT(trail->current.position.z, at.z + 4.0f) << "behind the car, over the water";
}
