// The driver figures: start's kill and wheel rules, the steering scale, the wheel's turn, the knock, gear and
// cheer rules, the animation channels' modes and the shown and view flags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enString.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaDriver.h"
#include "game/world/gaDriverManager.h"
#include "game/world/gaDriverPositions.h"
#include "gaPhysicsManager/gaDriverShownSwitch.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/carEffectsScene.h"

namespace {
using Player = gaDriverAnimationPlayer;

// The seven race animations, each one second long.
std::unique_ptr<enAnimationSet> raceAnimations() {
    auto set = std::make_unique<enAnimationSet>();
    set->animations = std::make_unique<enAnimationList>();
    for (const char* n : {"turnleft", "turnright", "gearchange", "bangrear", "bangleft", "bangright", "cheer"}) {
        enAnimation a;
        a.name = enName(n);
        a.frameCount = 30.0f;
        a.framesPerSecond = 30.0f;
        set->animations->entries.push_back(std::move(a));
    }
    return set;
}

// Answers each request for an animation set with the same one, whichever en3d asks. It only
// borrows the pointer, so the set must outlive it.
struct Bank : enGraphicsInterface {
    enAnimationSet* set = nullptr;
    enAnimationSet* animationSetObject(en3d*) override { return set; }
};

// One car, its controls and one driver, stepped by hand. The draw hook holds the address of
// `bank`, a member of this object, so the destructor resets the hooks before the members go.
struct DriverScene {
    sfTest::CarEffectsScene scene;
    std::unique_ptr<enAnimationSet> anims = raceAnimations();
    Bank bank;
    enEgg* car = nullptr;
    enEgg* egg = nullptr;
    gaDriver* driver = nullptr;
    /// The car, its controls and the positions record; `start` makes the driver when `startNow` is false.
    explicit DriverScene(bool positions = true, int32_t index = 0, int32_t total = 4, bool startNow = true) {
        enGraphicsHooks::instance().draw = &bank;
        bank.set = anims.get();
        enBroker::instance().setInt(enName("Race/TotalNumCars"), total);
        enBroker::instance().setInt(enName("Race/NumCars"), total);
        car = scene.addCar(0);
        scene.controls(0);
        if (positions) {
            auto* p = new gaDriverPositions();
            p->defaultWheel[0] = 0.0f, p->defaultWheel[1] = 0.5f, p->defaultWheel[2] = 0.4f;
            enBroker::instance().setObject(enName("DriverPositions"), p);
        }
        // A test that needs a descriptor, race data or a manager's mark in place beforehand passes
        // false here and calls `start` itself.
        if (startNow) start(index);
    }
    void start(int32_t index = 0) {
        egg = new enEgg();
        egg->setName(enName("Driver0"));
        driver = new gaDriver();
        // The index has to be set before setBehaviour, which already runs the driver's start: the
        // kill and wheel test looks at the results without a single tick.
        driver->driver = index;
        egg->setBehaviour(0, driver);
    }
    ~DriverScene() { enGraphicsHooks::instance().resetToDefaults(); }
    gaVehicleOutputBlock& block() { return scene.record(0).block; }
    // Looked up by name on each call, and null when start made no wheel, so callers check it where
    // that can happen.
    enEgg* wheel() { return enEggManager::instance().findByName(enName("Wheel0")); }
    // Calls the driver's update directly, so nothing else in the scene advances between ticks and
    // the car stays where the test put it.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) driver->update(egg);
    }
};
}  // namespace

TEST(gaDriver, StartKillsADriverOfNoCarAndMakesTheWheelOnlyWithThePositions) {
    const struct {
        const char* what;
        bool positions;
        int32_t index, total;
        bool killed, wheel;
    } cases[] = {
        {"car 0 of 4", true, 0, 4, false, true},
        {"index at the total", true, 4, 4, true, false},
        {"negative index", true, -1, 4, true, false},
        {"total above 16 bounded", true, 0, 99, false, true},
        {"no DriverPositions", false, 0, 4, false, false},
    };
    for (const auto& c : cases) {
        // The car and controls are made for car 0 in each case; only the driver's index and the
        // total vary. The fourth case asks for 99 cars and shows that a valid index still survives
        // such a total.
        DriverScene s(c.positions, c.index, c.total);
        EXPECT_EQ(s.egg->isDead(), c.killed) << c.what;
        EXPECT_EQ(s.wheel() != nullptr, c.wheel) << c.what;
        if (s.wheel()) {
            EXPECT_EQ(s.wheel()->drawPriority, 3) << c.what;
        }
    }
}

TEST(gaDriver, WithoutADescriptorTheWheelSteersByTheInputOver35000) {
    DriverScene s;
    // The tests that read the player's channels set this flag first, as the figure has no model
    // until it is marked for view.
    s.driver->setViewFlag(true);
    s.block().steering = 0.5f;
    s.tick();
    // An input of 0.5 gives 16350 / 35000, about 0.467. The channel's time and weight are both 0.9
    // of that, about 0.420.
    EXPECT_NEAR(s.driver->steeringValue, 0.5f * 32700.0f / 35000.0f, 1e-6f);
    const gaDriverAnimationPlayer::Channel& steer = s.driver->player.channels[0];
    EXPECT_EQ(steer.animation, enName("turnleft"));
    EXPECT_NEAR(steer.time, 0.9f * s.driver->steeringValue, 1e-6f);
    EXPECT_NEAR(steer.weight, 0.9f * s.driver->steeringValue, 1e-6f);
    // The sign picks the animation: channel 0 switches from the left turn to the right turn on the
    // very next tick.
    s.block().steering = -0.2f;
    s.tick();
    EXPECT_EQ(s.driver->player.channels[0].animation, enName("turnright"));
}

TEST(gaDriver, TheFigureSitsAtTheSeatAndTheWheelTurnsWithTheSteering) {
    // The start is held back so that the descriptor with the seat offset exists when the driver
    // reads it.
    DriverScene seated(true, 0, 4, false);
    sfTest::CarEffectsScene::addDescriptor(0, "samplecar", {0, 0, 0}, {0, 0, 0}, {-0.4f, 0.2f, 0.1f});
    seated.start();
    seated.block().steering = 0.0f;
    seated.tick();
    const enMatrix44& figure = seated.egg->part3d()->transform;
    // The figure stands at the car's position plus the seat offset. The car is at z 5 and the seat
    // at 0.1, which makes 5.1.
    EXPECT_NEAR(figure.m[3][0], -0.4f, 1e-5f);
    EXPECT_NEAR(figure.m[3][1], 0.2f, 1e-5f);
    EXPECT_NEAR(figure.m[3][2], 5.1f, 1e-5f) << "the car stands at z 5";
    const enMatrix44& w = seated.wheel()->part3d()->transform;
    EXPECT_NEAR(w.m[3][1], 0.7f, 1e-5f) << "default wheel + seat offset";
    // Straight: only the -10 degree tilt about the car's x axis.
    EXPECT_NEAR(w.m[1][1], std::cos(0.17453292f), 1e-5f);

    const struct {
        float value;
    } poses[] = {{0.0f}, {0.5f}, {-1.0f}};
    for (const auto& p : poses) {
        enMatrix44 out;
        // With an identity car and a zero offset only the wheel's own rotations are left in the
        // matrix, so its entries can be checked against plain sines and cosines.
        gaDriver::placeWheel(enMatrix44::identity(), {0, 0, 0}, p.value, out);
        // A value of 1 is a quarter turn. For 0.5 the angle is 45 degrees, so m[0][0] is 0.707 and
        // m[0][1] is 0.707 * 0.985, about 0.696; the tilt moves the rest into m[0][2].
        const float angle = p.value * 1.5707964f;
        // The wheel's first axis turned about z by the angle, then tilted about x.
        EXPECT_NEAR(out.m[0][0], std::cos(angle), 1e-5f) << p.value;
        EXPECT_NEAR(out.m[0][1], std::sin(angle) * std::cos(-0.17453292f), 1e-5f) << p.value;
        // Unit rows, with the first two at right angles, show that the turn and tilt bring in no
        // scale or shear.
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(out.row(r).length(), 1.0f, 1e-5f) << p.value;
        EXPECT_NEAR(enVector3::dot(out.row(0), out.row(1)), 0.0f, 1e-5f) << p.value;
    }
}

TEST(gaDriver, KnocksPlayAboveAChangeOfFourAtTheirSpeed) {
    const struct {
        float da, db, speed;
    } speeds[] = {{4.0f, 0.0f, 0.0f}, {-4.0f, 4.0f, 0.0f}, {30.0f, 0.0f, 2.0f}, {0.0f, 30.0f, 2.0f},
                  {6.0f, 0.0f, 0.5f}, {0.0f, 8.0f, 1.0f},  {12.0f, 5.0f, 1.0f}};
    // The sign of a change does not matter and exactly 4 still gives 0. A change of 30 gives 2 on
    // either axis.
    for (const auto& c : speeds) EXPECT_NEAR(gaDriver::knockSpeed(c.da, c.db), c.speed, 1e-6f) << c.da << " " << c.db;

    const struct {
        const char* what;
        float a, b;
        const char* ch2;
        const char* ch3;
    } cases[] = {
        {"exactly 4 plays nothing", 4.0f, -4.0f, nullptr, nullptr},
        {"forward knock", 30.0f, 0.0f, "bangrear", nullptr},
        {"left knock takes channel 2", 0.0f, 6.0f, "bangleft", nullptr},
        {"both: right on channel 3", 6.0f, -6.0f, "bangrear", "bangright"},
    };
    for (const auto& c : cases) {
        DriverScene s;
        s.driver->setViewFlag(true);
        // The first tick stores the resting speeds. The second then sees the new speeds as the
        // change, so a forward speed of 6 counts as a change of 6.
        s.tick();
        s.block().forwardSpeed = c.a;
        s.block().lateralSpeed = c.b;
        s.tick();
        const Player& p = s.driver->player;
        // A forward knock takes channel 2. A sideways one uses channel 2 when it is free and moves
        // to channel 3 when a forward knock came in the same tick; a positive change plays the
        // left knock, a negative one the right.
        EXPECT_EQ(p.channels[2].used, c.ch2 != nullptr) << c.what;
        if (c.ch2) {
            EXPECT_EQ(p.channels[2].animation, enName(c.ch2)) << c.what;
        }
        EXPECT_EQ(p.channels[3].used, c.ch3 != nullptr) << c.what;
        if (c.ch3) {
            EXPECT_EQ(p.channels[3].animation, enName(c.ch3)) << c.what;
        }
        EXPECT_EQ(s.driver->knockPlaying, c.ch2 != nullptr) << c.what;
    }
}

TEST(gaDriver, AGearChangeStartsFromTheSteeringChannelsTimeAndAutomaticCarsNeverAnimateIt) {
    DriverScene s;
    // Start has already set this from the default descriptor's gearbox, as the second half of the
    // test shows, so it must be cleared after the scene is made.
    s.driver->noGearAnimation = false;
    s.driver->setViewFlag(true);
    // Steering keeps channel 0 playing, which gives the gear change a time to start from.
    s.block().steering = 0.4f;
    s.block().gear = 1;
    s.tick();
    EXPECT_FALSE(s.driver->player.channels[1].used) << "neutral animates nothing";
    s.block().gear = 3;
    s.tick();
    const Player::Channel& gear = s.driver->player.channels[1];
    ASSERT_TRUE(gear.used);
    EXPECT_EQ(gear.animation, enName("gearchange"));
    EXPECT_NEAR(gear.startTime, s.driver->player.channels[0].startTime, 1e-6f) << "start -1: the channel below's time";
    EXPECT_EQ(s.driver->lastGear, 3);

    // This scene points the draw hook at its own bank, so `s` is not ticked again from here on.
    DriverScene automatic;
    EXPECT_TRUE(automatic.driver->noGearAnimation) << "the default descriptor's automatic gearbox";
    automatic.driver->setViewFlag(true);
    automatic.tick();
    automatic.block().gear = 3;
    automatic.tick();
    EXPECT_FALSE(automatic.driver->player.channels[1].used);
}

TEST(gaDriver, ChannelsPlayOnceBackAndForthOrLooped) {
    const std::unique_ptr<enAnimationSet> anims = raceAnimations();
    Player p;
    p.setBank(anims.get());
    // The four channels share one bank but run independently, so a single series of ticks can
    // check all the modes together.
    p.start(0, enName("cheer"), 0.0f, 1.0f, 1.0f, true, 1.0f, Player::kLoop);
    // At rate 2.5 the one-second animation lasts 0.4 s, which is 12 ticks.
    p.start(1, enName("gearchange"), 0.0f, 1.0f, 1.0f, true, 2.5f, Player::kOnce);
    // At rate 3 each tick moves 0.1 s: eight ticks from 0.2 out to 1.0 and about nine to come back
    // below 0.2, well within the 45.
    p.start(2, enName("bangrear"), 0.2f, 1.0f, 1.0f, true, 3.0f, Player::kBackAndForth);
    p.start(3, enName("nosuch"), 0.0f, 1.0f, 1.0f, true, 1.0f, Player::kOnce);
    EXPECT_FALSE(p.channels[3].used) << "an animation absent from the bank leaves the channel unused";
    for (int t = 0; t < 45; ++t) p.advance();
    EXPECT_NEAR(p.channels[0].time, 0.5f, 1e-4f) << "looped: 45 ticks of a 30-tick animation";
    EXPECT_EQ(p.channels[1].mode, Player::kFinished) << "once: 12 ticks at rate 2.5";
    EXPECT_EQ(p.channels[1].weight, 0.0f);
    EXPECT_EQ(p.channels[2].mode, Player::kFinished) << "back and forth: out to the end and back below the start";
    // A channel counts as idle both when it has finished and when it never started; a looped one
    // does not become idle by itself.
    EXPECT_TRUE(p.idle(1));
    EXPECT_TRUE(p.idle(3));
    EXPECT_FALSE(p.idle(0));
}

TEST(gaDriver, TheShownFlagAndTheCarHideBothPartsAndViewFlagsReloadTheModel) {
    DriverScene s;
    s.tick();
    EXPECT_TRUE(s.egg->part3d()->flags3d & EN3D_VISIBLE);
    gaDriverShownSwitch::of(s.egg)->setShown(false);
    s.tick();
    // The wheel is an egg of its own, so the driver's update has to carry the shown state to it as
    // well as to the figure.
    EXPECT_FALSE(s.egg->part3d()->flags3d & EN3D_VISIBLE);
    EXPECT_FALSE(s.wheel()->part3d()->flags3d & EN3D_VISIBLE);
    gaDriverShownSwitch::of(s.egg)->setShown(true);
    // The complement is an int after promotion, and the cast brings it back to the width of the
    // flags.
    s.car->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    s.tick();
    EXPECT_FALSE(s.egg->part3d()->flags3d & EN3D_VISIBLE) << "a hidden car hides its driver";
    s.car->part3d()->flags3d |= EN3D_VISIBLE;
    s.tick();
    EXPECT_TRUE(s.wheel()->part3d()->flags3d & EN3D_VISIBLE);
    EXPECT_EQ(s.wheel()->part3d()->model(), enResourceRef::fromPath("Drivers/Driver/Driver_Static"));
    EXPECT_TRUE(s.egg->part3d()->model().isEmpty()) << "no model before a camera marks the driver";

    // This manager sits on no egg, yet its marks reach the driver because the figure already
    // exists.
    gaDriverManager manager;
    manager.clearDriverViewFlags();
    manager.setDriverViewFlag(0);
    s.tick();
    EXPECT_EQ(s.egg->part3d()->model(), enResourceRef::fromPath("Drivers/Driver/Driver"));
    EXPECT_TRUE(s.driver->appliedView);
    // Clearing is a change too: the next tick reloads and sets the flag again, so the flag reads
    // true even though the last call cleared it.
    manager.clearDriverViewFlags();
    s.tick();
    EXPECT_TRUE(s.driver->viewFlag) << "any change reloads and leaves the flag set";
}

// Race set-up marks the figures before the scene's "Driver%d" entities are hatched: the manager keeps each
// car's flag and a figure made later takes it at its first update.
TEST(gaDriver, AFigureMadeAfterTheManagerMarkedItsCarLoadsItsModel) {
    const struct {
        const char* what;
        int32_t marked;
        bool loads;
    } cases[] = {{"car 0 marked", 0, true}, {"another car marked", 2, false}};
    for (const auto& c : cases) {
        DriverScene s(true, 0, 4, false);
        auto* manager = new gaDriverManager();
        enEgg* managerEgg = new enEgg();
        managerEgg->setName(enName("DriverManager"));
        managerEgg->setBehaviour(0, manager);
        manager->clearDriverViewFlags();
        // The mark is made while no figure exists, so only the manager can hold it until the first
        // tick after `start`.
        manager->setDriverViewFlag(c.marked);
        s.start(0);
        s.tick();
        EXPECT_EQ(s.driver->appliedView, c.loads) << c.what;
        EXPECT_EQ(s.egg->part3d()->model() == enResourceRef::fromPath("Drivers/Driver/Driver"), c.loads) << c.what;
        // Each case makes its own manager under the same name. Without the kill, the one from the
        // first case could remain with car 0 still marked.
        managerEgg->kill();
    }
}

TEST(gaDriver, AConvertibleWinnerCheersOnceFinished) {
    const struct {
        const char* name;
        int32_t position, finishType;
        bool cheers;
    } cases[] = {{"sampleconvertible", 1, 0, true}, {"sampleconvertible", 2, 0, false},
                 {"sampleconvertible", 1, 1, false}, {"samplecar", 1, 0, false}};
    // The first case meets all the conditions: the convertible's name, position 1 and finish type
    // 0. Each of the others breaks just one of them.
    for (const auto& c : cases) {
        DriverScene s(true, 0, 4, false);
        gaRaceData::instance().setCarName(0, enString(c.name));
        gaRaceData::instance().setCarPosition(0, c.position);
        gaRaceData::instance().setFinishType(0, c.finishType);
        s.start();
        s.driver->setViewFlag(true);
        s.tick();
        // Before the finished flag is set even the winner must not cheer, so this tick separates
        // the flag's effect from that of the race data.
        EXPECT_FALSE(s.driver->player.channels[1].used) << c.name;
        enBroker::instance().setBool(enName("Race/Car0/Finished"), true);
        s.tick();
        // Compared by name because channel 1 also carries the gear change, so its use alone would
        // not prove a cheer.
        const bool cheering = s.driver->player.channels[1].animation == enName("cheer");
        EXPECT_EQ(cheering, c.cheers) << c.name << " " << c.position << " " << c.finishType;
        if (c.cheers) {
            EXPECT_EQ(s.driver->player.channels[1].mode, Player::kLoop);
        }
    }
}
