// The physics manager: cars built from descriptors by car number, the frame's sub-steps, vanished cars and
// bodies, wheel links, free bodies, and the bad input of its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "game/control/gaCarControls.h"
#include "gaPhysicsManager/gaNetworkPlay.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "gaPhysicsManager/gaVehicleEffects.h"
#include "tests/support/gaVehicleScenario.h"
#include "tests/support/physicsFixture.h"

namespace {
using Fixture = sfTest::PhysicsFixture;

// A particle behaviour that remembers what it was asked to emit for.
struct RecordingParticles : gaVehicleEffects {
    // These hold the arguments of the latest call only and are borrowed, not owned. They stay
    // null, and calls stays 0, until the first effectsStep.
    enEgg* entity = nullptr;
    gaVehicle* vehicle = nullptr;
    int calls = 0;
    void effectsStep(enEgg* e, gaVehicle* v) override {
        entity = e;
        vehicle = v;
        ++calls;
    }
};

// Counts newline characters, so a last line without one is not counted. The tests use it to ask
// for exactly one printed message.
int countLines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }
}  // namespace

// The time of a tick is subSteps times subStepScale times 1/30 s. The defaults give 2 * 0.5 / 30 =
// 1/30, four sub-steps give 4 * 0.5 / 30 = 2/30, and a scale of 1 gives 2 * 1 / 30 = 2/30.
TEST(gaPhysicsManager, SubStepsSumToTheTimeOfATick) {
    struct Row {
        const char* what;
        int32_t subSteps;
        float scale;
        double perTick;
    } rows[] = {
        {"the defaults: two sub-steps of 1/60 s", 2, 0.5f, 1.0 / 30.0},
        {"doubled sub-steps double the simulated time", 4, 0.5f, 2.0 / 30.0},
        {"a longer sub-step", 2, 1.0f, 2.0 / 30.0},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
        gaPhysicsManager* m = f.startManager(1);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->simulatedSeconds, 1.0 / 30.0, 1e-6) << "start runs one step";
        EXPECT_FLOAT_EQ(m->subStepLength(), 1.0f / 60.0f);
        // The values are changed only after the start, whose own step ran with the defaults. That
        // step has already moved the clock, so the tick is measured as a difference and not from
        // zero.
        m->subSteps = r.subSteps;
        m->subStepScale = r.scale;
        const double before = m->simulatedSeconds;
        f.tick();
        EXPECT_NEAR(m->simulatedSeconds - before, r.perTick, 1e-6) << r.what;
    }
}

// Cars 0 and 2 exist and car 1 does not, although the race counts three. The list must close up,
// which makes a car's list position differ from its carIndex: car 2 stands at position 1. Code
// that uses one number for the other breaks on this case.
TEST(gaPhysicsManager, CarsMissingFromTheNumberingLeaveNoHole) {
    Fixture f;
    f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
    f.addCar({.index = 2, .start = Fixture::restingAt(6, 0)});
    // Car 1 gets a descriptor all the same, so the missing entity is the only reason for it to be
    // left out.
    storeCarVehicleDescriptor(1, gaVehicleParams::makeDefault("Default"));
    RecordingParticles first, second;
    gaVehicleEffects::registerAt(0, &first);
    gaVehicleEffects::registerAt(1, &second);
    gaPhysicsManager* m = f.startManager(3);
    ASSERT_EQ(m->vehicleCount(), 2);
    EXPECT_EQ(m->vehicleAt(0)->carIndex, 0);
    EXPECT_EQ(m->vehicleAt(1)->carIndex, 2) << "car 2 at list position 1";
    EXPECT_EQ(m->vehicleList.size(), 2u);
    f.tick();
    EXPECT_EQ(second.vehicle, m->vehicleAt(1)) << "the particles of index 1 are fed car 2";
    EXPECT_EQ(second.entity, f.entity("Car2"));
    EXPECT_EQ(first.vehicle, m->vehicleAt(0));
    // Only indices 0 and 1 were registered. Car 2 is still served, because the manager picks the
    // particles by list position and not by car number.
    EXPECT_EQ(gaVehicleEffects::byIndex(2), nullptr);
    // The registry holds pointers to first and second, which end with this test, so it has to be
    // emptied before they go.
    gaVehicleEffects::clearRegistry();
}

// Kills the middle one of three cars and expects a single tick to take it out of the manager's
// list and the world's list, while its output record stays findable under its name.
TEST(gaPhysicsManager, AKilledCarLeavesTheManagerTheWorldAndTheSendListInOneFrame) {
    Fixture f;
    for (int i = 0; i < 3; ++i) f.addCar({.index = i, .start = Fixture::restingAt(6.0f * float(i), 0)});
    gaPhysicsManager* m = f.startManager(3);
    f.tick();
    ASSERT_EQ(m->vehicleCount(), 3);
    const gaVehicleOutputData* record = gaVehicleOutputData::find(enName("Car1"));
    ASSERT_TRUE(record);
    // The position is copied because the record is live and may be written by the next tick. The
    // record pointer itself is kept, to show later that the name still leads to the same object.
    const enVector3 lastPosition = record->block.position;
    f.entity("Car1")->kill();
    f.tick();
    ASSERT_EQ(m->vehicleCount(), 2);
    for (const gaVehicle* v : m->world->vehicles) EXPECT_NE(v->entityName, enName("Car1"));
    for (const gaVehicle* v : m->vehicleList) EXPECT_NE(v->entityName, enName("Car1"));
    EXPECT_EQ(m->vehicleAt(1)->carIndex, 2) << "later cars move up";
    EXPECT_EQ(gaVehicleOutputData::find(enName("Car1")), record) << "the record stays with its last values";
    EXPECT_FLOAT_EQ(record->block.position.y, lastPosition.y);
    // Further ticks show that the frame still runs without the car and that it does not come back.
    for (int i = 0; i < 30; ++i) f.tick();
    EXPECT_EQ(m->vehicleCount(), 2);
}

// Builds a car whose wheel 1 has no entity and compares it with wheel 0, which has one. The linked
// wheel gets its own transform, axle and spring keys; the other keeps the spring's key as its
// transform key and has a null entity name.
TEST(gaPhysicsManager, WheelsLinkToTheirEntitiesAndKeepTheLastKeyFound) {
    Fixture f;
    f.addCar({.index = 0, .missingWheel = 1, .start = Fixture::restingAt(0, 0)});
    gaPhysicsManager* m = f.startManager(1);
    gaVehicle& car = *m->vehicleAt(0);
    const gaVehicleWheel& linked = *car.wheels[0];
    EXPECT_EQ(linked.transformKey, enName("Physics/Car0/Wheel0/Transform"));
    EXPECT_EQ(linked.axleKey, enName("Physics/Car0/Axe0/Transform"));
    EXPECT_EQ(linked.springKey, enName("Physics/Car0/Spring0/Transform"));
    // The linked entity must draw from the car's wheel records, which it does through an
    // interpolator of this type.
    EXPECT_TRUE(dynamic_cast<gaWheelTransformSource*>(f.entity("Car0/Wheel0")->part3d()->interpolator()));
    const gaVehicleWheel& lonely = *car.wheels[1];
    EXPECT_EQ(lonely.transformKey, enName("Physics/Car0/Spring1/Transform")) << "no /Wheel1: the spring's key";
    EXPECT_TRUE(lonely.wheelEntityName.isNull());
    const gaVehicleOutputData* record = gaVehicleOutputData::find(enName("Car0"));
    ASSERT_TRUE(record);
    EXPECT_EQ(enBroker::instance().value(enName("Car0")).scope(), 0) << "kept across scene resets";
    EXPECT_TRUE(record->block.bound[0] && record->block.bound[1]);
    // The keys above are only names. After a tick the broker must hold entries under them, for the
    // wheel and for the car itself.
    f.tick();
    EXPECT_TRUE(enBroker::instance().exists(enName("Physics/Car0/Wheel0/Transform")));
    EXPECT_TRUE(enBroker::instance().exists(enName("Physics/Car0/Transform")));
}

// Links to entities are kept from frame to frame, so each row changes an entity between frames and
// then compares the kept link with a fresh lookup by name. A link that was not renewed would still
// point to the old entity.
TEST(gaPhysicsManager, EntityLinksKeptBetweenFramesFollowEveryRenameAndRemoval) {
    struct Row {
        const char* what;
        const char* renamed;      // an entity given another name between frames
        const char* newOfName;    // then a new entity under that name, or null
        const char* killed;       // an entity killed between frames, or null
    } rows[] = {
        {"the car entity renamed: the car vanishes", "Car0", nullptr, nullptr},
        {"the car entity replaced by another of its name", "Car0", "Car0", nullptr},
        {"a wheel entity killed", nullptr, nullptr, "Car0/Wheel2"},
        {"the landscape replaced by another of its name", "landscape", "landscape", nullptr},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
        gaPhysicsManager* m = f.startManager(1);
        ASSERT_TRUE(m);
        // A few ticks let the links be made and used before anything changes.
        for (int i = 0; i < 3; ++i) f.tick();
        gaVehicle& car = *m->vehicleAt(0);
        ASSERT_EQ(car.findEntity(), f.entity("Car0"));
        enEgg* fresh = nullptr;
        if (r.renamed) {
            // The old entity is renamed and not killed, so it lives on as "SetAside". Its name is
            // then free for a new entity, and a stale link would lead to a living but wrong one.
            f.entity(r.renamed)->setName(enName("SetAside"));
            if (r.newOfName) {
                fresh = new enEgg();
                fresh->setName(enName(r.newOfName));
            }
            // In the first row no entity is called Car0 any more, so both sides must be null; in
            // the second both must be the new one.
            EXPECT_EQ(car.findEntity(), f.entity("Car0")) << r.what << ": seen at once, outside a frame";
        }
        if (r.killed) f.entity(r.killed)->kill();
        f.tick();  // the killed entity is destroyed first, then the manager's frame
        f.tick();
        const enEgg* carEntity = f.entity("Car0");
        ASSERT_EQ(m->vehicleCount(), carEntity ? 1 : 0) << r.what;
        // With its entity gone the manager has dropped the car, so the reference taken above must
        // not be used from here on.
        if (!carEntity) continue;
        EXPECT_EQ(car.findEntity(), carEntity) << r.what;
        EXPECT_EQ(m->world->landscapeEntity(), f.entity("landscape")) << r.what;
        for (gaVehicleWheel* w : car.wheels) {
            // After the wheel is killed the name lookup finds no living wheel, and the kept link
            // has to agree with that. The other wheels must still match their entities.
            EXPECT_EQ(gaPhysicsWorld::wheelEntityOf(*w), f.entity(w->wheelEntityName.text())) << r.what;
        }
        if (r.newOfName) {
            EXPECT_EQ(f.entity(r.newOfName), fresh) << r.what;
        }
    }
}

// A wheel entity draws through an interpolator that reads its car's wheel records. When only the
// car is killed, the wheel entity stays, so the manager has to take the interpolator off;
// otherwise the wheel would read records that are gone.
TEST(gaPhysicsManager, AWheelEntityThatOutlivesItsCarDrawsWithoutIt) {
    Fixture f;
    f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
    f.startManager(1);
    enEgg* wheel = f.entity("Car0/Wheel0");
    ASSERT_TRUE(wheel->part3d()->interpolator());
    f.entity("Car0")->kill();
    f.tick();
    EXPECT_EQ(wheel->part3d()->interpolator(), nullptr) << "the car's wheel records are gone";
}

// Car 0 is sound in both rows, so a count of 1 means that just car 1 was turned away and that its
// failure did not stop the start.
TEST(gaPhysicsManager, StartTurnsAwayWhatItCannotBuild) {
    struct Row {
        const char* what;
        bool descriptor;
        bool spoiled;
        const char* line;  // part of the one line printed, or null for none
    } rows[] = {
        {"no descriptor: the car entity is killed, nothing said", false, false, nullptr},
        {"a refused descriptor: its line, and the entity is killed", true, true, "Vehicles/Car1"},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.addCar({.index = 0, .start = Fixture::restingAt(0, 0)});
        f.addCar({.index = 1, .descriptor = r.descriptor, .start = Fixture::restingAt(6, 0)});
        if (r.spoiled) {
            // This replaces the descriptor that addCar stored with one whose TotalMass the start
            // refuses. The key named in the printed line tells which descriptor was at fault.
            gaVehicleParams p = gaVehicleParams::makeDefault("Default");
            p.TotalMass = 400.0f;
            storeCarVehicleDescriptor(1, p);
        }
        // The capture spans the start alone, so output from setting up the scene is not counted.
        // It has to be ended before the checks, which use the text it returns.
        testing::internal::CaptureStdout();
        gaPhysicsManager* m = f.startManager(2);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(m->vehicleCount(), 1) << r.what;
        EXPECT_TRUE(f.entity("Car1")->isDead()) << r.what;
        if (r.line) {
            EXPECT_NE(out.find(r.line), std::string::npos) << out;
            EXPECT_EQ(countLines(out), 1) << out;
        } else {
            EXPECT_EQ(out, "") << r.what;
        }
    }
}

// The race asks for 20 cars, 18 entities exist and 16 are built, so the limit and not the supply
// of entities decides. The excess gives one message in total, not one per car, and the entities
// from Car16 on are left alive.
TEST(gaPhysicsManager, MoreCarsThanTheRaceHoldsBuildSixteenWithOneLine) {
    Fixture f;
    for (int i = 0; i < 18; ++i) f.addCar({.index = i, .wheelEntities = false, .start = Fixture::restingAt(6.0f * float(i), 0)});
    testing::internal::CaptureStdout();
    gaPhysicsManager* m = f.startManager(20);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->vehicleCount(), 16);
    EXPECT_EQ(countLines(out), 1) << out;
    EXPECT_NE(out.find("Race/TotalnumCars"), std::string::npos) << out;
    EXPECT_FALSE(f.entity("Car16")->isDead()) << "not a car of this race, but not the manager's to kill";
}

// Follows a crate's body from creation to removal in a manager without cars. The body takes its
// position and axes from the entity's transform, falls on the first tick, and leaves both the
// manager's and the world's list on the tick after its entity is killed.
TEST(gaPhysicsManager, FreeBodiesStartAtTheirEntityAndLeaveWithIt) {
    Fixture f;
    gaPhysicsManager* m = f.startManager(0);
    enEgg* prop = new enEgg();
    prop->setName(enName("Crate0"));
    prop->part3d()->setModel(enResourceRef::fromPath(gaPhysicsModels::kCrate));
    prop->collisionMask = 1;
    // Turned a quarter about y: the entity's x axis points along -z.
    enMatrix44& t = prop->part3d()->transform;
    t = enMatrix44::identity();
    // Rows are axes: row 0 becomes (0, 0, -1), which the body takes as its side axis, and row 2
    // becomes (1, 0, 0), its forward axis. Row 1 stays the identity's y axis, and row 3 holds the
    // position (3, 2, 4).
    t.m[0][0] = 0, t.m[0][2] = -1;
    t.m[2][0] = 1, t.m[2][2] = 0;
    t.m[3][0] = 3, t.m[3][1] = 2, t.m[3][2] = 4;
    enRigidBody* b = m->createBodyForEntity(prop);
    ASSERT_TRUE(b);
    EXPECT_EQ(m->findBodyForEntity(prop), b);
    EXPECT_FLOAT_EQ(b->position.x, 3.0f);
    EXPECT_FLOAT_EQ(b->position.y, 2.0f) << "in the air: nothing to lift it out of";
    EXPECT_NEAR(b->sideAxis.z, -1.0f, 1e-6) << "the body's axes are the entity's rows";
    EXPECT_NEAR(b->forwardAxis.x, 1.0f, 1e-6);
    EXPECT_EQ(b->savedPosition.y, 2.0f);
    EXPECT_TRUE(b->ownSystem());
    // Null is accepted and gives no body.
    EXPECT_EQ(m->createBodyForEntity(nullptr), nullptr);
    f.tick();
    EXPECT_LT(b->position.y, 2.0f) << "it falls";
    prop->kill();
    f.tick();
    EXPECT_TRUE(m->bodies.empty());
    EXPECT_TRUE(m->world->bodies.empty());
}

namespace {
// Network play that writes a car's controls when asked for the remote cars and remembers where the frame was.
struct RecordingNetworkPlay : gaNetworkPlay {
    std::vector<std::string> calls;
    // A start value that no simulated time can equal, so a send that did not take place shows up
    // in the comparison.
    double sentAfterSeconds = -1.0;
    const enContactList* contacts = nullptr;
    enVector3 sentPosition{};
    // Writes the raw throttle of the first car, as the manager reads controls after this call.
    void applyRemoteCars(std::vector<gaVehicle*>& vehicles) override {
        calls.push_back("apply");
        if (!vehicles.empty()) vehicles[0]->controlState->controls->throttle = 102;  // as a network car's would be
    }
    // Notes the clock, the contact list and the first car's position at the moment of the call, so
    // the test can compare them with the state after the tick.
    void sendLocalCars(const std::vector<gaVehicle*>& vehicles, const enContactList* list) override {
        calls.push_back("send");
        if (gaPhysicsManager* m = gaPhysicsManager::find()) sentAfterSeconds = m->simulatedSeconds;
        contacts = list;
        if (!vehicles.empty()) sentPosition = vehicles[0]->body().position;
    }
};
}  // namespace

// Within a tick, remote cars must be applied before the controls are read and local cars sent
// after the step. Sent any earlier, the positions would be those of the previous frame.
TEST(gaPhysicsManager, NetworkPlayIsAskedBeforeTheControlsAndAfterTheStep) {
    RecordingNetworkPlay play;
    gaNetworkPlay::install(&play);
    {
        // The scenario lives in an inner block so that its manager is gone before the network play
        // is taken out and destroyed.
        gaVehicleScenario scenario;
        scenario.placeCar(0.0f, 0.0f, 0.0f, 0.5f);
        ASSERT_EQ(play.calls, std::vector<std::string>{"apply"}) << "once at start, with no send";
        play.calls.clear();
        scenario.tick();
        EXPECT_EQ(play.calls, (std::vector<std::string>{"apply", "send"}));
        // The raw 102 becomes 102 / 255 = 0.4, the scaled value the car works with.
        EXPECT_FLOAT_EQ(scenario.car().controlState->throttle, 102.0f / 255.0f) << "the controls are read after";
        // Equal times mean that the clock did not move between the send and the end of the tick.
        EXPECT_DOUBLE_EQ(play.sentAfterSeconds, scenario.manager().simulatedSeconds) << "sent after the step";
        EXPECT_EQ(play.contacts, scenario.manager().contacts.get());
        EXPECT_FLOAT_EQ(play.sentPosition.y, scenario.car().body().position.y);
    }
    // The installed pointer refers to a local object and must not outlast this test.
    gaNetworkPlay::install(nullptr);
}
