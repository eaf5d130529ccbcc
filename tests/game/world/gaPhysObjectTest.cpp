// Cacti along the race line and spawned props: where they stand, the bodies they get, and when they sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/physics/enRigidBody.h"
#include "game/world/gaPhysObjectCactusAI.h"
#include "game/world/gaPhysObjectSpawner.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "tests/support/physicsFixture.h"

using sfTest::PhysicsFixture;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

enEgg* lookUp(const std::string& name) { return enEggManager::instance().findByName(enName(name.c_str())); }
// Counts newline characters, so a message without a closing newline counts as 0 lines.
int countLines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

// A straight list along +z at x = 10, 2 m above the origin, 4 m apart; the direction floats are the angles.
void makeList(const char* name, int n, float ax = 0, float ay = 0, float az = 0) {
    // The registry keys lists by name, so the table tests can call this again for a new row under
    // the same name. The list must be registered before the behaviour that reads it is started.
    auto* list = new enMarkerList();
    // Marker i stands at z = 4 * i, so marker 5 is at z 20 and marker 1 at z 4; the position
    // checks below use these numbers.
    for (int i = 0; i < n; ++i) list->append({10.0f, 2.0f, 4.0f * float(i), ax, ay, az});
    enMarkerListRegistry::instance().set(enName(name), list);
}

enEgg* startCacti() {
    enEgg* e = new enEgg();
    e->setName(enName("Cacti"));
    e->setBehaviour(0, new gaPhysObjectCactusAI());
    return e;
}

// The props are named after the list, while the entity keeps its own name for messages. A null
// inertia leaves the spawner's default tensor in place; otherwise it must point to at least three
// floats.
gaPhysObjectSpawner* startSpawner(const char* list, float mass, const float* inertia = nullptr, const char* name = "Barrels") {
    enEgg* e = new enEgg();
    e->setName(enName(name));
    auto* s = new gaPhysObjectSpawner();
    s->markerListName = enName(list);
    s->model = "Misc/barrel/barrel";
    s->mass = mass;
    if (inertia) std::copy(inertia, inertia + 3, s->inertia);
    // Last, because attaching starts the spawner at once: callers read its objects as soon as this
    // returns, with no tick between. The entity's name, the list name, the mass and the inertia
    // must be filled in by then.
    e->setBehaviour(0, s);
    return s;
}

// Checks all nine elements, so a stray off-diagonal value fails as well. The diagonal is at
// indexes 0, 4 and 8, and a few units of rounding in the last place are allowed, as values such as
// 1 / 3 need.
void expectDiagonal(const enMatrix33& m, float a, float b, float c, const char* what) {
    const float want[9] = {a, 0, 0, 0, b, 0, 0, 0, c};
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(m.m[k], want[k]) << what << " element " << k;
}

struct Props : testing::Test {
    void SetUp() override {
        enMarkerListRegistry::instance().clear();
        // Both countdowns are static and run down across scenes without being restored. Left at 0
        // by an earlier test, they would keep the sleep test from ever seeing a body go to sleep,
        // so each test begins at 2.
        gaPhysObjectCactusAI::sleepCountdown = 2;
        gaPhysObjectSpawner::sleepCountdown = 2;
    }
    void TearDown() override { enMarkerListRegistry::instance().clear(); }
    PhysicsFixture f;
};
}  // namespace

TEST_F(Props, CactiStandAtEveryFifthRaceLineMarker) {
    struct Row {
        int markers;
        std::vector<int> cacti;
    } rows[] = {
        {12, {0, 5, 10}},  // the sample race line
        {1, {0}},
        {5, {0}},
        {6, {0, 5}},
        {0, {}},
    };
    gaPhysicsManager* m = f.startManager(0);
    for (const Row& r : rows) {
        makeList("RaceLine", r.markers);
        auto* cacti = static_cast<gaPhysObjectCactusAI*>(startCacti()->behaviour(0));
        // There is one slot for each marker, not for each cactus: 12 markers give 12 slots, of
        // which 0, 5 and 10 are filled and the rest are null. Stopping on a wrong size also guards
        // the indexing below.
        ASSERT_EQ(cacti->objects.size(), size_t(r.markers));
        int planted = 0;
        for (int i = 0; i < r.markers; ++i) {
            enEgg* e = cacti->objects[size_t(i)].get();
            const bool want = std::find(r.cacti.begin(), r.cacti.end(), i) != r.cacti.end();
            EXPECT_EQ(e != nullptr, want) << r.markers << " markers, slot " << i;
            if (!e) continue;
            ++planted;
            // The number in the name is the marker's index, so the second cactus is RaceLine:5 and
            // not RaceLine:1.
            EXPECT_EQ(e, lookUp("RaceLine:" + std::to_string(i)));
            ASSERT_TRUE(m->findBodyForEntity(e)) << i;
        }
        EXPECT_EQ(planted, int(r.cacti.size())) << r.markers;
        f.tick();
        // Clearing the egg manager takes the physics manager's entity with it, so the fixture's
        // pointer is nulled before a new manager is started, and m is taken again because the old
        // one is gone.
        enEggManager::instance().clear();
        f.managerEntity = nullptr;
        m = f.startManager(0);
    }
}

TEST_F(Props, ACactusIsAnUprightEntityWithTheCactusBody) {
    gaPhysicsManager* m = f.startManager(0);
    makeList("RaceLine", 12);
    startCacti();
    enEgg* e = lookUp("RaceLine:5");
    ASSERT_TRUE(e);
    const enMatrix44& t = e->part3d()->transform;
    EXPECT_EQ(t.row(1).x, 0.0f);
    EXPECT_EQ(t.row(1).y, 1.0f);
    EXPECT_EQ(t.row(1).z, 0.0f);
    EXPECT_EQ(t.m[1][3], 0.0f);
    EXPECT_EQ(t.m[3][2], 20.0f);
    EXPECT_EQ(e->drawPriority, 2);
    EXPECT_EQ(e->collisionMask, 0xFFFFFFFFu);
    EXPECT_EQ(e->part3d()->model().id(), enResourceRef::fromPath("Misc/cactus/cactus").id());
    ASSERT_TRUE(e->behaviour(0));
    EXPECT_EQ(e->behaviour(0)->className, enName("AISimulateeTransform"));

    enRigidBody* b = m->findBodyForEntity(e);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mass, 100.0f);
    // The saved mass and inverse are kept beside the live ones; on a body that is still awake the
    // pairs agree, here 100 and 1 / 100.
    EXPECT_EQ(b->savedMass, 100.0f);
    EXPECT_FLOAT_EQ(b->inverseMass, 0.01f);
    EXPECT_FLOAT_EQ(b->savedInverseMass, 0.01f);
    EXPECT_EQ(b->position.x, 10.0f);
    EXPECT_EQ(b->position.y, 2.0f);
    EXPECT_EQ(b->position.z, 20.0f);
    expectDiagonal(b->bodyInertia, 80, 220, 220, "inertia");
    expectDiagonal(b->bodyInverseInertia, 1 / 80.0f, 1 / 220.0f, 1 / 220.0f, "inverse inertia");
    EXPECT_EQ(b->restitution, 1.0f);
    EXPECT_EQ(b->friction, 1.0f);
    EXPECT_EQ(b->linearMomentum.y, 0.0f);
    EXPECT_EQ(b->angularVelocity.x, 0.0f);
    EXPECT_FALSE(b->inactive);
}

TEST_F(Props, SpawnedPropsAreNumberedBehindTheListNameAndTurnedByTheMarkerAngles) {
    // Each marker's three further floats are degrees about x, y and z; the rows are side, up, forward.
    struct Row {
        float ax, ay, az;
        enVector3 up, forward;
        const char* what;
    } rows[] = {
        {0, 0, 0, {0, 1, 0}, {0, 0, 1}, "no angles: the identity"},
        {0, 90, 0, {0, 1, 0}, {1, 0, 0}, "a quarter about y turns forward to +x"},
        {90, 0, 0, {0, 0, 1}, {0, -1, 0}, "a quarter about x tips forward down"},
        {0, 0, 90, {1, 0, 0}, {0, 0, 1}, "a quarter about z lays up along x"},
    };
    gaPhysicsManager* m = f.startManager(0);
    const float inertia[3] = {2, 3, 4};
    for (const Row& r : rows) {
        makeList("Barrels", 3, r.ax, r.ay, r.az);
        gaPhysObjectSpawner* s = startSpawner("Barrels", 40.0f, inertia);
        ASSERT_EQ(s->objects.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            enEgg* e = lookUp("PhysObjBarrels:" + std::to_string(i));
            ASSERT_TRUE(e) << i;
            EXPECT_EQ(s->objects[size_t(i)].get(), e);
            const enMatrix44& t = e->part3d()->transform;
            const enVector3 up = t.row(1), fwd = t.row(2);
            // A tolerance is needed because the cosine of 90 degrees comes out near -4e-8 in float
            // arithmetic, not as an exact 0.
            EXPECT_NEAR(up.x, r.up.x, 1e-6) << r.what;
            EXPECT_NEAR(up.y, r.up.y, 1e-6) << r.what;
            EXPECT_NEAR(up.z, r.up.z, 1e-6) << r.what;
            EXPECT_NEAR(fwd.x, r.forward.x, 1e-6) << r.what;
            EXPECT_NEAR(fwd.y, r.forward.y, 1e-6) << r.what;
            EXPECT_NEAR(fwd.z, r.forward.z, 1e-6) << r.what;
            EXPECT_EQ(t.m[3][2], 4.0f * float(i));
            EXPECT_EQ(e->drawPriority, 4);
            EXPECT_EQ(e->collisionMask, 0xFFFFFFFFu);
            EXPECT_EQ(e->part3d()->model().id(), enResourceRef::fromPath("Misc/barrel/barrel").id());
            EXPECT_EQ(e->behaviour(0)->className, enName("AISimulateeTransform"));
            enRigidBody* b = m->findBodyForEntity(e);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->mass, 40.0f);
            EXPECT_FLOAT_EQ(b->savedInverseMass, 1 / 40.0f);
            expectDiagonal(b->bodyInertia, 2, 3, 4, "inertia");
            expectDiagonal(b->bodyInverseInertia, 0.5f, 1 / 3.0f, 0.25f, "inverse inertia");
            EXPECT_EQ(b->restitution, 0.5f);
            EXPECT_EQ(b->friction, 5e10f);
            EXPECT_FALSE(b->inactive);
        }
        enEggManager::instance().clear();
        f.managerEntity = nullptr;
        m = f.startManager(0);
    }
}

TEST_F(Props, TheDefaultInertiaGivesAPropThatNeverTurns) {
    gaPhysicsManager* m = f.startManager(0);
    makeList("Barrels", 1);
    startSpawner("Barrels", 100.0f);
    enRigidBody* b = m->findBodyForEntity(lookUp("PhysObjBarrels:0"));
    ASSERT_TRUE(b);
    expectDiagonal(b->bodyInverseInertia, 0, 0, 0, "a singular tensor inverts to zeros, never inf");
    // Angular velocity is the inverse tensor times the momentum, so a tensor of zeros holds it at
    // 0 whatever the momentum; an infinite inverse would give an infinite velocity.
    b->setAngularMomentum({5, 5, 5});
    EXPECT_EQ(b->angularVelocity.x, 0.0f);
    EXPECT_EQ(b->angularVelocity.y, 0.0f);
}

TEST_F(Props, BadMassOrInertiaLeavesThePropsWithoutBodiesAndSaysSoOnce) {
    // Zero, negative, NaN and infinite masses, then a bad value in the third or second inertia
    // element, which a check of the first element alone would miss. NaN has its own row because a
    // comparison such as mass <= 0 is false for it.
    struct Row {
        float mass;
        float inertia[3];
        const char* what;
    } rows[] = {
        {0.0f, {1, 1, 1}, "Mass"}, {-5.0f, {1, 1, 1}, "Mass"}, {kNaN, {1, 1, 1}, "Mass"},
        {kInf, {1, 1, 1}, "Mass"}, {10.0f, {1, kNaN, 1}, "Inertia"}, {10.0f, {1, 1, -kInf}, "Inertia"},
    };
    gaPhysicsManager* m = f.startManager(0);
    for (const Row& r : rows) {
        makeList("Barrels", 2);
        // The message is printed while the spawner starts, so the capture must open before
        // startSpawner and close right after it; googletest allows one stdout capture at a time.
        testing::internal::CaptureStdout();
        gaPhysObjectSpawner* s = startSpawner("Barrels", r.mass, r.inertia, "BadBarrels");
        const std::string out = testing::internal::GetCapturedStdout();
        // Two markers but one line: the warning is given for the spawner, not for each prop.
        EXPECT_EQ(countLines(out), 1) << out;
        EXPECT_NE(out.find("gaPhysObjectSpawner: BadBarrels"), std::string::npos) << out;
        EXPECT_NE(out.find(r.what), std::string::npos) << out;
        for (int i = 0; i < 2; ++i) {
            enEgg* e = s->objects[size_t(i)].get();
            ASSERT_TRUE(e) << "the props still stand, as plain entities";
            EXPECT_EQ(m->findBodyForEntity(e), nullptr) << r.mass;
        }
        EXPECT_TRUE(m->bodies.empty());
        f.tick();
        enEgg* e = s->objects[1].get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->part3d()->transform.m[3][2], 4.0f) << "no body: it stays where it was put";
        enEggManager::instance().clear();
        f.managerEntity = nullptr;
        m = f.startManager(0);
    }
}

TEST_F(Props, WithoutAManagerOrAListThePropsStandAsPlainEntities) {
    makeList("RaceLine", 6);
    makeList("Barrels", 2);
    startCacti();
    gaPhysObjectSpawner* s = startSpawner("Barrels", 10.0f);
    gaPhysObjectSpawner* none = startSpawner("NoSuchList", 10.0f, nullptr, "Nothing");
    EXPECT_TRUE(none->objects.empty());
    // Three ticks are one more than the countdown of 2, so the step that sends props to sleep is
    // also passed with no bodies to act on.
    for (int k = 0; k < 3; ++k) f.tick();
    enEgg* cactus = lookUp("RaceLine:5");
    ASSERT_TRUE(cactus);
    EXPECT_EQ(cactus->part3d()->transform.m[3][2], 20.0f) << "not moved to the origin by the transform behaviour";
    ASSERT_TRUE(s->objects[1].get());
    EXPECT_EQ(s->objects[1].get()->part3d()->transform.m[3][2], 4.0f);
}

TEST_F(Props, TheFirstSceneSleepsOnTheSecondUpdateAndALaterOneStaysAwake) {
    gaPhysicsManager* m = f.startManager(0);
    makeList("RaceLine", 12);
    makeList("Barrels", 2);
    startCacti();
    startSpawner("Barrels", 10.0f);
    // A second spawner shares its class's countdown: the one that takes it to 0 sleeps only its own props.
    startSpawner("Barrels", 10.0f, nullptr, "MoreBarrels");
    // m is captured by reference: after the reload below it holds the new manager, and the same
    // lambda then searches that one.
    auto body = [&](const char* name) { return m->findBodyForEntity(lookUp(name)); };
    ASSERT_TRUE(body("RaceLine:10"));
    // The one cactus behaviour takes its count from 2 to 1 here and from 1 to 0 on the next tick,
    // when its cacti go to sleep.
    f.tick();
    EXPECT_FALSE(body("RaceLine:10")->inactive) << "after the first update";
    f.tick();
    EXPECT_TRUE(body("RaceLine:0")->inactive) << "after the second update";
    EXPECT_TRUE(body("RaceLine:5")->inactive);
    EXPECT_TRUE(body("RaceLine:10")->inactive);
    EXPECT_EQ(gaPhysObjectCactusAI::sleepCountdown, 0);
    // The two spawners use up their shared count within the first tick, 2 to 1 and 1 to 0, so the
    // second tick also shows that it stops at 0 and does not go on to -1.
    EXPECT_EQ(gaPhysObjectSpawner::sleepCountdown, 0);

    // The reload: the countdowns are not restored, so nothing here sends the new props to sleep.
    enEggManager::instance().clear();
    f.managerEntity = nullptr;
    m = f.startManager(0);
    startCacti();
    startSpawner("Barrels", 10.0f);
    // Three ticks would be enough for a fresh countdown of 2 to run out, so bodies still awake
    // afterwards show that the count was not restored.
    for (int k = 0; k < 3; ++k) f.tick();
    EXPECT_FALSE(body("RaceLine:0")->inactive);
    // Prop bodies are looked up by name only now: before the reload two spawners shared the
    // Barrels list, so PhysObjBarrels:1 was the name of two entities.
    EXPECT_FALSE(body("PhysObjBarrels:1")->inactive);
}

TEST(gaPhysObjectSpawner, PropertiesAreWrittenInOrderAndReadBack) {
    gaPhysObjectSpawner s;
    s.markerListName = enName("Barrels");
    s.model = "Misc/barrel/barrel";
    s.mass = 25.0f;
    s.inertia[0] = 1, s.inertia[1] = 2, s.inertia[2] = 3;
    // writeProperties returns a tree that the caller owns, hence the unique_ptr; no entity or
    // manager is needed to write or read the properties.
    std::unique_ptr<enXmlNode> e(s.writeProperties());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, enName("gaPhysObjectSpawner"));
    std::vector<std::string> order;
    for (enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode()) if (const auto* a = c->attribute(0)) order.push_back(a->text.c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"markerListName", "Mass", "Model", "Inertia"}));
    gaPhysObjectSpawner back;
    back.readProperties(nullptr, e.get());
    EXPECT_EQ(back.markerListName, enName("Barrels"));
    EXPECT_STREQ(back.model.c_str(), "Misc/barrel/barrel");
    EXPECT_EQ(back.mass, 25.0f);
    EXPECT_EQ(back.inertia[2], 3.0f);

    // The behaviour is a temporary that dies at the end of this statement, so the node must not
    // refer back to it.
    std::unique_ptr<enXmlNode> cactus(gaPhysObjectCactusAI().writeProperties());
    ASSERT_TRUE(cactus);
    EXPECT_EQ(cactus->name, enName("gaPhysObjectCactusAI"));
    EXPECT_EQ(cactus->firstChildNode(), nullptr) << "the class name only";
}
