// The physics world: lifting new objects out of the landscape (and giving up on one it cannot free), the
// sleep rules, the wakes of contact generation and a sub-step with nothing touching, on the sample track's collision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enPenetrationSolver.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/physicsFixture.h"

namespace {
using Fixture = sfTest::PhysicsFixture;

// A landscape that touches whatever is below a height, and notes the height of each body it is asked about.
class SunkenGround : public enSceneQuery {
public:
    explicit SunkenGround(float surface) : surface(surface) {}
    bool pairTest(enEgg* a, enEgg* b, enContactList* list) override {
        (void)b, (void)list;
        const enRigidBody* body = nullptr;
        // Through the world's lists: a car is lifted while it is being added, before the manager lists it.
        if (gaPhysicsManager* m = gaPhysicsManager::find(); m && m->world && a) {
            for (gaVehicle* v : m->world->vehicles)
                if (v->entityName == a->name()) body = &v->body();
            for (enRigidBody* r : m->world->bodies)
                if (r->entityName == a->name()) body = r;
        }
        if (!body) body = watched;
        if (!body) return false;
        heights.push_back(body->position.y);
        return body->position.y < surface;
    }
    float surface;
    const enRigidBody* watched = nullptr;
    std::vector<float> heights;
};

enEgg* crateEntity(const char* name, float x, float y, float z) {
    enEgg* e = new enEgg();
    e->setName(enName(name));
    e->part3d()->setModel(enResourceRef::fromPath(gaPhysicsModels::kCrate));
    e->collisionMask = 1;
    e->part3d()->transform = enMatrix44::identity();
    e->part3d()->transform.m[3][0] = x, e->part3d()->transform.m[3][1] = y, e->part3d()->transform.m[3][2] = z;
    return e;
}

enRigidBody* crateBody(gaPhysicsManager& m, enEgg* e) {
    enRigidBody* b = m.createBodyForEntity(e);
    const float i = 10.0f / 6.0f;
    b->mass = b->savedMass = 10.0f;
    b->inverseMass = b->savedInverseMass = 0.1f;
    b->bodyInertia = enMatrix33{{i, 0, 0, 0, i, 0, 0, 0, i}};
    b->bodyInverseInertia = enMatrix33{{1 / i, 0, 0, 0, 1 / i, 0, 0, 0, 1 / i}};
    b->updateDerived();
    return b;
}
}  // namespace

TEST(gaPhysicsWorld, LiftsRaiseByGrowingSteps) {
    struct Row {
        const char* what;
        bool car;
        float sunk;  // how far below the surface it starts
        std::vector<float> rises;
    } rows[] = {
        {"a car: 0.1, 0.3, 0.6, 1.0", true, 0.95f, {0.0f, 0.1f, 0.3f, 0.6f, 1.0f}},
        {"a body: 0.01, 0.03, 0.06, 0.10", false, 0.095f, {0.0f, 0.01f, 0.03f, 0.06f, 0.10f}},
        {"free already: one test", true, -0.5f, {0.0f}},
    };
    for (const Row& r : rows) {
        Fixture f;
        SunkenGround ground(10.0f);
        enCollisionQuery::instance().sceneQuery = &ground;
        if (r.car) f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
        gaPhysicsManager* m = f.startManager(r.car ? 1 : 0);
        ASSERT_TRUE(m);
        ground.heights.clear();
        float start = 0.0f;
        if (r.car) {
            gaVehicle& car = *m->vehicleAt(0);
            start = 10.0f - r.sunk;
            car.body().position.y = start;
            EXPECT_TRUE(m->world->liftVehicle(car));
        } else {
            enEgg* e = crateEntity("Crate0", 0, 10.0f - r.sunk, 0);
            start = 10.0f - r.sunk;
            crateBody(*m, e);  // added to the world, which lifts it
        }
        ASSERT_EQ(ground.heights.size(), r.rises.size()) << r.what;
        for (size_t i = 0; i < r.rises.size(); ++i) EXPECT_NEAR(ground.heights[i] - start, r.rises[i], 1e-4) << r.what << " " << i;
        enCollisionQuery::instance().sceneQuery = &f.track.manager;
    }
}

TEST(gaPhysicsWorld, ALandscapeThatNeverLetsGoStopsTheLift) {
    Fixture f;
    SunkenGround always(1e30f);  // touches at any height
    enCollisionQuery::instance().sceneQuery = &always;
    f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
    f.addCar({.index = 1, .start = Fixture::restingAt(6, 0)});
    testing::internal::CaptureStdout();
    gaPhysicsManager* m = f.startManager(2);  // returns: the lift gives up
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->vehicleCount(), 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_NE(out.find("Car0"), std::string::npos) << out;
    EXPECT_NE(out.find("Car1"), std::string::npos) << out;
    EXPECT_NEAR(m->vehicleAt(0)->body().position.y, Fixture::restingAt(0, 0).m[3][1], 0.5f) << "put back where it began";

    // A free body stops after its passes, without a word.
    enEgg* e = crateEntity("Crate0", 0, 1, 0);
    always.heights.clear();
    testing::internal::CaptureStdout();
    crateBody(*m, e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(always.heights.size(), size_t(gaPhysicsWorld::kMaxLiftPasses) + 1);
    enCollisionQuery::instance().sceneQuery = &f.track.manager;
}

TEST(gaPhysicsWorld, ACarOnItsSideFreezesUnlessItsPlayerDrivesIt) {
    Fixture f;
    f.addCar({.index = 0, .playerType = 1, .start = Fixture::restingAt(0, 0, 1.5707963f)});
    f.addCar({.index = 1, .playerType = 0, .start = Fixture::restingAt(10, 0, 1.5707963f)});
    gaPhysicsManager* m = f.startManager(2);
    bool playerSlept = false;
    int frozenAt = -1;
    for (int t = 0; t < 90; ++t) {
        f.tick();
        playerSlept |= m->vehicleAt(0)->body().inactive;
        if (frozenAt < 0 && m->vehicleAt(1)->body().inactive) frozenAt = t;
    }
    EXPECT_FALSE(playerSlept) << "player type 1 never freezes";
    ASSERT_GE(frozenAt, 0) << "the other car rests on its side and freezes";
    gaVehicle& sleeper = *m->vehicleAt(1);
    const enVector3 held = sleeper.body().position;
    EXPECT_NEAR(held.y, 0.95f, 0.1f);
    for (int t = 0; t < 30; ++t) f.tick();
    EXPECT_TRUE(sleeper.body().inactive) << "it stays frozen";
    EXPECT_EQ(sleeper.body().position.y, held.y);
    const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car1"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->block.asleep, 1);

    // An awake prop falling onto it wakes it in the sub-step of the touch.
    enRigidBody* crate = crateBody(*m, crateEntity("Crate0", 10, 3.0f, 0));
    bool woken = false;
    for (int t = 0; t < 60 && !woken; ++t) {
        f.tick();
        woken = !sleeper.body().inactive;
    }
    EXPECT_TRUE(woken) << "the crate at " << crate->position.y;
}

TEST(gaPhysicsWorld, SleepingCarsThatTouchStayAsleep) {
    Fixture f;
    // Two cars on their sides, floor to floor, their outer hulls overlapping.
    f.addCar({.index = 0, .start = Fixture::restingAt(0, 0, 1.5707963f)});
    f.addCar({.index = 1, .start = Fixture::restingAt(0.62f, 0, -1.5707963f)});
    gaPhysicsManager* m = f.startManager(2);
    for (int t = 0; t < 90; ++t) f.tick();
    ASSERT_TRUE(m->vehicleAt(0)->body().inactive);
    ASSERT_TRUE(m->vehicleAt(1)->body().inactive);
    const enVector3 a = m->vehicleAt(0)->body().position, b = m->vehicleAt(1)->body().position;
    enSceneQuery& q = *enCollisionQuery::instance().sceneQuery;
    q.setStale();
    EXPECT_TRUE(q.pairTest(f.entity("Car0"), f.entity("Car1"), nullptr)) << "they touch";
    for (int t = 0; t < 60; ++t) {
        f.tick();
        ASSERT_TRUE(m->vehicleAt(0)->body().inactive) << t;
        ASSERT_TRUE(m->vehicleAt(1)->body().inactive) << t;
    }
    EXPECT_EQ(m->vehicleAt(0)->body().position.x, a.x);
    EXPECT_EQ(m->vehicleAt(1)->body().position.x, b.x);
}

TEST(gaPhysicsWorld, FreeBodiesFreezeOnlyWhereTheyTouch) {
    Fixture f;
    gaPhysicsManager* m = f.startManager(0);
    enRigidBody* resting = crateBody(*m, crateEntity("Crate0", 0, 0.7f, 0));
    enRigidBody* flying = crateBody(*m, crateEntity("Crate1", 20, 200.0f, 0));
    int frozenAt = -1;
    for (int t = 0; t < 90; ++t) {
        f.tick();
        if (frozenAt < 0 && resting->inactive) frozenAt = t;
        ASSERT_FALSE(flying->inactive) << "no contact, no freeze";
    }
    ASSERT_GE(frozenAt, 0);
    EXPECT_NEAR(resting->position.y, 0.5f, 0.05f);
    // An inactive body in the air stays as it is: nothing touches it, nothing wakes it.
    flying->inactive = true;
    const float y = flying->position.y;
    for (int t = 0; t < 10; ++t) f.tick();
    EXPECT_TRUE(flying->inactive);
    EXPECT_EQ(flying->position.y, y);
}

// A sub-step that finds nothing touching leaves what one with contacts would on an empty set: the contact
// forces cleared, the solvers' results and the working copy empty, no car's summary.
TEST(gaPhysicsWorld, NothingTouchingLeavesNoContactBehind) {
    struct Case {
        const char* what;
        int32_t cars;
        int32_t crates;
    };
    const Case cases[] = {{"a lone car", 1, 0}, {"a crate in the air", 0, 1}, {"two cars apart and a crate", 2, 1}};
    for (const Case& c : cases) {
        Fixture f;
        for (int32_t i = 0; i < c.cars; ++i) f.addCar({.index = i, .start = Fixture::restingAt(float(i) * 30.0f, 0)});
        gaPhysicsManager* m = f.startManager(c.cars);
        for (int32_t i = 0; i < c.crates; ++i) crateBody(*m, crateEntity("Crate0", 20, 200.0f, 0));
        f.tick();
        // What an earlier sub-step with contacts could have left.
        for (auto& v : m->vehicles) v->body().contactForce = v->body().contactTorque = enVector3{1, 2, 3};
        for (auto& b : m->bodies) b->contactForce = b->contactTorque = enVector3{1, 2, 3};
        m->scratch->contacts().push_back(nullptr);
        f.tick();
        ASSERT_TRUE(m->contacts->contacts().empty()) << c.what;
        EXPECT_TRUE(m->scratch->contacts().empty()) << c.what;
        EXPECT_TRUE(m->impulseSolver->impulses().empty()) << c.what;
        EXPECT_EQ(m->impulseSolver->energyBefore(), 0.0f) << c.what;
        EXPECT_EQ(m->impulseSolver->energyAfter(), 0.0f) << c.what;
        EXPECT_TRUE(m->penetrationSolver->displacements().empty()) << c.what;
        for (auto& v : m->vehicles) {
            EXPECT_EQ(v->body().contactForce.y, 0.0f) << c.what;
            EXPECT_EQ(v->body().contactTorque.z, 0.0f) << c.what;
        }
        for (auto& b : m->bodies) {
            EXPECT_EQ(b->contactForce.x, 0.0f) << c.what;
            EXPECT_EQ(b->contactTorque.y, 0.0f) << c.what;
        }
    }
}

// Cars left out of the car passes for being out of reach are only those whose tests find nothing: the world's
// car-against-car contacts are, in order and to the bit, those of testing every pair in the passes' order,
// with the reaches worked out afresh and as a later sub-step reuses them.
TEST(gaPhysicsWorld, CarsOutOfReachAreLeftOutOnlyWhenTheirTestsFindNothing) {
    struct Case {
        const char* what;
        float secondX;   // the second car's place across, from the first car's; 0 for the sum of the reaches
        float past;      // added to that sum
        float roll;      // both cars on their sides when not 0, floor to floor
    };
    const Case cases[] = {{"floor to floor", 0.62f, 0.0f, 1.5707963f},
                          {"side by side, 3 m apart", 3.0f, 0.0f, 0.0f},
                          {"just within reach", 0.0f, -0.05f, 0.0f},
                          {"just beyond reach", 0.0f, 0.05f, 0.0f}};
    for (const Case& c : cases) {
        for (const bool fresh : {true, false}) {
            Fixture f;
            f.addCar({.index = 0, .start = Fixture::restingAt(0, 0, c.roll)});
            f.addCar({.index = 1, .start = Fixture::restingAt(c.secondX == 0.0f ? 20.0f : c.secondX, 0, -c.roll)});
            f.addCar({.index = 2, .start = Fixture::restingAt(0, 40.0f)});
            gaPhysicsManager* m = f.startManager(3);
            ASSERT_EQ(m->vehicleCount(), 3) << c.what;
            if (c.secondX == 0.0f) {
                const float reach = gaPhysicsWorld::reachOf(*m->vehicleAt(0)) + gaPhysicsWorld::reachOf(*m->vehicleAt(1));
                ASSERT_GT(reach, 0.0f) << c.what;
                m->vehicleAt(1)->placeAt(Fixture::restingAt(reach + c.past, 0));
                const enVector3 apart = m->vehicleAt(1)->body().position - m->vehicleAt(0)->body().position;
                ASSERT_EQ(apart.lengthSquared() > reach * reach, c.past > 0.0f) << c.what;
            }
            gaPhysicsWorld& w = *m->world;
            enContactList& list = *m->contacts;
            const enRigidBody* landscape = w.landscapeBody.get();
            struct Seen {
                const enRigidBody* a;
                const enRigidBody* b;
                enVector3 point;
                float depth;
            };
            const auto carContacts = [&] {
                std::vector<Seen> out;
                for (const enContact* k : list.contacts())
                    if (k && k->bodyA != landscape && k->bodyB != landscape)
                        out.push_back({k->bodyA, k->bodyB, k->point, k->depth});
                return out;
            };
            list.reset(m->subStepLength());
            w.generateContacts(list, true);
            if (!fresh) {
                list.reset(m->subStepLength());
                w.generateContacts(list, false);
            }
            const std::vector<Seen> culled = carContacts();
            // Every pair tested, in the passes' order: chassis against chassis, then each car against the
            // other cars' wheels.
            list.reset(m->subStepLength());
            enSceneQuery& q = *enCollisionQuery::instance().sceneQuery;
            q.setStale();
            const std::vector<gaVehicle*>& cars = w.awakeVehicles;
            ASSERT_EQ(cars.size(), 3u) << c.what;
            for (size_t i = 0; i < cars.size(); ++i)
                for (size_t j = i + 1; j < cars.size(); ++j)
                    q.pairTest(cars[i]->findEntity(), cars[j]->findEntity(), &list);
            for (size_t j = 0; j < cars.size(); ++j)
                for (size_t k = 0; k < cars.size(); ++k)
                    if (k != j)
                        for (gaVehicleWheel* wheel : cars[k]->wheels)
                            q.pairTest(cars[j]->findEntity(), gaPhysicsWorld::wheelEntityOf(*wheel), &list);
            const std::vector<Seen> every = carContacts();
            ASSERT_EQ(culled.size(), every.size()) << c.what << (fresh ? "" : ", reused reaches");
            for (size_t i = 0; i < every.size(); ++i) {
                EXPECT_EQ(culled[i].a, every[i].a) << c.what << " " << i;
                EXPECT_EQ(culled[i].b, every[i].b) << c.what << " " << i;
                EXPECT_EQ(culled[i].point.x, every[i].point.x) << c.what << " " << i;
                EXPECT_EQ(culled[i].point.y, every[i].point.y) << c.what << " " << i;
                EXPECT_EQ(culled[i].depth, every[i].depth) << c.what << " " << i;
            }
            if (c.roll != 0.0f) {
                EXPECT_FALSE(every.empty()) << c.what << ": the cars touch";
            }
        }
    }
}
