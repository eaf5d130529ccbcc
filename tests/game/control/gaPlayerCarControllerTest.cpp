// The player car controller: scripted input through the device choice, dead zone, gamma, rate
// limits and speed-dependent steering into the car's controls record, and its force feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "game/control/ControllerMap.h"
#include "game/control/gaCarControls.h"
#include "game/control/gaPlayerCarController.h"
#include "tests/support/inputRig.h"

namespace {

using Call = inpScriptedSystem::EffectCall;

// An axis position from -1 to 1 as the device's raw count: 0.5 gives 49152 and -1 gives 0. Full
// travel is held at 65535, since 65536 would be out of range.
int32_t raw(float v) {
    const float r = 32768.0f + v * 32768.0f;
    return int32_t(r > 65535.0f ? 65535.0f : r);
}

/// A car whose vehicle has set up its steering parameters: from 5 m/s the lock shrinks with speed.
std::unique_ptr<gaCarControls> makeCar(int index) {
    auto car = std::make_unique<gaCarControls>(index);
    car->minSteeringSpeed = 5.0f;
    car->maxSteeringSpeed = 50.0f;
    // With scale and maximum both 1, the steering output is the steering state with its sign
    // turned, times the speed factor alone. At 30 m/s that factor is 50 / (50 + 30 - 5), or 2/3.
    car->steeringScale = 1.0f;
    car->maxSteering = 1.0f;
    return car;
}

// The callers tick the rig at least once before they ask. The cast checks that the car's adapter
// is the player's controller and not one of another kind.
gaPlayerCarController& controllerOf(gaCarControls& car) {
    auto* c = dynamic_cast<gaPlayerCarController*>(car.adapter());
    EXPECT_NE(c, nullptr);
    return *c;
}

}  // namespace

TEST(gaPlayerCarShaping, DeadZoneAndGamma) {
    struct Case {
        float x, deadZone, gamma, target;
    };
    // The travel left outside the dead zone is stretched back to 0..1, then raised to gamma, and
    // the sign is put back. For 0.7 with dead zone 0.2 that is 0.5 / 0.8 = 0.625, squared
    // 0.390625. A reading right on the edge, 0.2, still gives 0.
    const Case cases[] = {
        {0.1f, 0.2f, 1.0f, 0.0f},     {0.6f, 0.2f, 1.0f, 0.5f},      {-0.6f, 0.2f, 1.0f, -0.5f},
        {1.0f, 0.2f, 1.0f, 1.0f},     {0.2f, 0.2f, 1.0f, 0.0f},      {0.7f, 0.2f, 2.0f, 0.390625f},
        {-0.7f, 0.2f, 2.0f, -0.390625f}, {0.0f, 0.0f, 2.0f, 0.0f},   {0.5f, 0.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(applyDeadZoneGamma(c.x, c.deadZone, c.gamma), c.target, 1e-6f)
            << c.x << " dead zone " << c.deadZone << " gamma " << c.gamma;
}

TEST(gaPlayerCarShaping, ADeadZoneOfOneOrMoreIsClampedBelowOne) {
    struct Case {
        float setting, used;
    };
    // The stretch divides by 1 - dead zone, so a setting of 1 would divide by zero; 0.99 is the
    // most that is used. Negative settings and NaN fall to 0, which means no dead zone.
    const Case cases[] = {{1.0f, 0.99f}, {5.0f, 0.99f}, {INFINITY, 0.99f}, {0.5f, 0.5f},
                          {-0.3f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        const float dz = clampDeadZone(c.setting);
        EXPECT_EQ(dz, c.used) << c.setting;
        // -0.995 lies just past the largest dead zone, where the slope is steepest: 0.005 / 0.01
        // gives about half output. 0.5 lies well inside it and gives 0.
        for (float x : {-1.0f, -0.995f, 0.0f, 0.5f, 1.0f}) {
            const float shaped = applyDeadZone(x, dz);
            EXPECT_TRUE(std::isfinite(shaped)) << c.setting << " " << x;
            EXPECT_LE(std::fabs(shaped), 1.0f);
        }
    }
    // The tolerance is wider here because 1 - 0.99 in floats is a small difference, and the
    // division magnifies its rounding.
    EXPECT_NEAR(applyDeadZone(1.0f, clampDeadZone(1.0f)), 1.0f, 1e-4f) << "full travel still gives full output";
}

class gaPlayerCarControllerTest : public ::testing::Test {
protected:
    /// Keyboard set 1 drives car 0 unless a test says otherwise.
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        rig.publishResponses();
    }
    // The list is the complete set of keys down, as whatever was held before is let go first. No
    // tick runs between release and press, so a key named in two calls in a row is seen as held,
    // not pressed again. With 0 ticks the keys change but nothing reads them yet.
    void hold(std::vector<int> keys, int ticks) {
        rig.system.releaseAllKeys();
        for (int k : keys) rig.system.setKey(k, true);
        rig.ticks(ticks);
    }
    // Two joysticks, which with the two keyboard sets make up the four devices of map -1.
    inputRig rig{2};
};

TEST_F(gaPlayerCarControllerTest, WorkedCasesFromTheResponseRecord) {
    // Rates of the rig's record, per tick: throttle up 0.2 down 0.5, brake up 0.3 down 1.0,
    // handbrake up 0.5 down 1.0, steering in 0.1 back 0.2; no dead zone on the keyboard. The rows
    // on joystick 0 (steering on axis 0, brake on axis 3) turn its channels analog, with their own
    // rates here: steering in 0.4 back 0.6, brake up 0.7, gamma 1.
    struct Phase {
        std::vector<int> keys;
        int ticks;
        float steerAxis = 0.0f, brakeAxis = 0.0f;  // joystick rows only
    };
    struct Case {
        const char* what;
        float speed;
        float speedPenalty;
        std::vector<Phase> phases;
        float throttle, brake, handbrake, steeringState, steeringOutput;
        float anglePenalty = 0.0f;
        bool joystick = false;
    };
    const int up = 200, down = 208, left = 203, right = 205, h = 35;
    // Rows with several effects multiply them. At 30 m/s with penalty 0.5, turning in is slowed by
    // 0.25 to 0.075 a tick, so two ticks give a state of 0.15, and the 2/3 lock turns that into an
    // output of -0.1. The state is positive to the right and the output positive to the left.
    const Case cases[] = {
        {"throttle rises 0.2 a tick", 0, 0, {{{up}, 3}}, 0.6f, 0, 0, 0, 0},
        {"and stops at the target", 0, 0, {{{up}, 8}}, 1.0f, 0, 0, 0, 0},
        {"falls 0.5 a tick when let go", 0, 0, {{{up}, 5}, {{}, 1}}, 0.5f, 0, 0, 0, 0},
        {"the brake rises 0.3 a tick and takes the throttle", 0, 0, {{{up, down}, 2}}, 0, 0.6f, 0, 0, 0},
        {"the handbrake is full after two ticks", 0, 0, {{{h}, 2}}, 0, 0, 1.0f, 0, 0},
        {"turning in at 0.1 a tick, below the minimum steering speed", 0, 0, {{{left}, 3}}, 0, 0, 0, -0.3f, 0.3f},
        {"the wheels come back at 0.2 a tick", 0, 0, {{{left}, 3}, {{}, 1}}, 0, 0, 0, -0.1f, 0.1f},
        {"right lock gives negative output", 0, 0, {{{right}, 20}}, 0, 0, 0, 1.0f, -1.0f},
        {"speed shrinks the lock: 50 / (50 + 25)", 30.0f, 0, {{{right}, 20}}, 0, 0, 0, 1.0f, -2.0f / 3.0f},
        {"and the speed penalty slows turning in: (30 - 5) / 50 x 0.5", 30.0f, 0.5f, {{{right}, 2}}, 0, 0, 0,
         0.15f, -0.1f},
        {"rolling backwards counts as the minimum speed", -20.0f, 0.5f, {{{right}, 2}}, 0, 0, 0, 0.2f, -0.2f},
        {"the lock already on slows turning in: 0.1, then 0.1 x (1 - 0.1 x 0.5)", 0, 0, {{{right}, 2}}, 0, 0, 0,
         0.195f, -0.195f, 0.5f},
        {"the penalty stops at MaxSteerRatePenalty: (30 - 5) / 50 x 2 is held at 0.5", 30.0f, 2.0f, {{{right}, 2}}, 0,
         0, 0, 0.1f, -0.2f / 3.0f},
        {"an analog steering reading turns in at AnalogSteerRiseRate", 0, 0, {{{}, 2, 0.9f}}, 0, 0, 0, 0.8f, -0.8f,
         0, true},
        {"and comes back at AnalogSteerFallRate", 0, 0, {{{}, 2, 0.9f}, {{}, 1, 0.0f}}, 0, 0, 0, 0.2f, -0.2f, 0, true},
        {"an analog brake reading rises at AnalogBrakeRiseRate", 0, 0, {{{}, 1, 0.0f, 0.9f}}, 0, 0.7f, 0, 0, 0, 0,
         true},
    };
    rig.bindJoystick(0, "TurnRight", 1, 0);
    rig.bindJoystick(0, "TurnLeft", 1, 100);
    rig.bindJoystick(0, "Brake", 1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each row, so the penalties and analog rates of one row don't reach the
        // next. The rates are per second at 30 ticks: 12 gives 0.4 a tick, 18 gives 0.6 and 21
        // gives 0.7.
        ControllerCarParams* p = makeTestResponses();
        p->speedSteerRatePenalty = c.speedPenalty;
        p->angleSteerRatePenalty = c.anglePenalty;
        p->analogSteerRiseRate = 12.0f;
        p->analogSteerFallRate = 18.0f;
        p->analogBrakeRiseRate = 21.0f;
        p->analogGamma = 1.0f;
        rig.publishResponses(p);
        rig.setDeviceMap(0, c.joystick ? 2 : 0);
        // Each row needs its own car, because the ramps and the switch to analog rates stay with
        // the controller from tick to tick.
        auto car = makeCar(0);
        car->forwardSpeed = c.speed;
        for (const Phase& ph : c.phases) {
            // Both axes are written for every phase, so a phase that names no position puts the
            // stick back to the centre. That is how the analog row lets the steering fall from 0.8
            // to 0.2 in one tick.
            rig.system.setAxis(rig.joystick[0], 0, raw(ph.steerAxis));
            rig.system.setAxis(rig.joystick[0], 3, raw(ph.brakeAxis));
            hold(ph.keys, ph.ticks);
        }
        gaPlayerCarController& pc = controllerOf(*car);
        EXPECT_NEAR(pc.throttleValue(), c.throttle, 1e-5f);
        EXPECT_NEAR(pc.brakeValue(), c.brake, 1e-5f);
        EXPECT_NEAR(pc.handbrakeValue(), c.handbrake, 1e-5f);
        EXPECT_NEAR(pc.steeringState(), c.steeringState, 1e-5f);
        EXPECT_NEAR(pc.steeringOutput(), c.steeringOutput, 1e-5f);
        EXPECT_EQ(car->throttleValue, pc.throttleValue());
        // The float is cut to a byte and its lowest bit cleared: 0.6 gives 152 and full throttle
        // gives 254. The brake is stored the same way, while the handbrake keeps all its bits and
        // reaches 255.
        EXPECT_EQ(car->throttle, uint8_t(int(pc.throttleValue() * 255.0f) & 0xFE));
        EXPECT_EQ(car->brake, uint8_t(int(pc.brakeValue() * 255.0f) & 0xFE));
        EXPECT_EQ(car->handbrake, uint8_t(int(pc.handbrakeValue() * 255.0f)));
        // Steering loses its lowest three bits, which rounds down and not toward zero: an output
        // of 0.3 gives 9808, and -0.1 gives -3272.
        EXPECT_EQ(car->steering, int16_t(int(pc.steeringOutput() * 32700.0f) & ~7));
        // Centres the axes and lifts the keys without a tick, so the next row's car doesn't start
        // on this row's input.
        rig.system.setAxis(rig.joystick[0], 0, raw(0.0f));
        rig.system.setAxis(rig.joystick[0], 3, raw(0.0f));
        hold({}, 0);
    }
}

TEST_F(gaPlayerCarControllerTest, ResponseRecordsOutsideTheDevicesAreNone) {
    rig.setDeviceMap(0, 0);
    auto car = makeCar(0);
    rig.tick();
    gaPlayerCarController& pc = controllerOf(*car);
    ASSERT_EQ(pc.deviceCount(), 1);
    EXPECT_NE(pc.response(0), nullptr);
    // One device means that index 0 is the only valid one; 1 is the first past the end, and -1 is
    // what activeDevice gives when there is no device.
    for (int n : {-1, 1, 7}) {
        EXPECT_EQ(pc.response(n), nullptr) << n;
        EXPECT_EQ(pc.device(n), nullptr) << n;
    }
}

TEST_F(gaPlayerCarControllerTest, WithAllRatesZeroNothingMoves) {
    enBroker::instance().clearValueAt(enName("Controller/Responses").id);  // all-zero parameters
    rig.setDeviceMap(0, 0);
    auto car = makeCar(0);
    // The keys do ask for full throttle, lock and handbrake, but each value moves toward its
    // target by its rate, and a rate of 0 leaves it where it started.
    hold({200, 203, 35}, 30);
    EXPECT_EQ(car->throttle, 0);
    EXPECT_EQ(car->handbrake, 0);
    EXPECT_EQ(car->steering, 0);
    EXPECT_EQ(controllerOf(*car).steeringState(), 0.0f);
}

TEST_F(gaPlayerCarControllerTest, AResponsesKeyHoldingAnotherRecordReadsAsAllZero) {
    enBroker::instance().setObject(enName("Controller/Responses"), new ControllerMap());
    rig.setDeviceMap(0, 0);
    auto car = makeCar(0);
    hold({200}, 10);
    EXPECT_EQ(car->throttle, 0);
    // The second wrong kind of value: a plain number where a record is expected. Like the foreign
    // object above, it yields zero rates, so ten ticks of Up give no throttle.
    enBroker::instance().setInt(enName("Controller/Responses"), 5);
    auto other = makeCar(1);
    rig.setDeviceMap(1, 0);
    hold({200}, 10);
    EXPECT_EQ(other->throttle, 0);
}

TEST_F(gaPlayerCarControllerTest, ButtonsAreEdgesHeldValuesAndLatches) {
    enBroker& broker = enBroker::instance();
    broker.setInt(enName("Controller/Car/Keyboard1/GearUp"), 30);  // A
    broker.setInt(enName("Controller/Car/Keyboard1/GearDown"), 44);  // Z
    broker.setInt(enName("Controller/Car/Keyboard1/Pause"), 25);  // P
    rig.setDeviceMap(0, 0);
    auto car = makeCar(0);
    // No idle tick comes first. Keys that are down at the car's first tick count as fresh presses,
    // which is why gearUp and the other edges read 1 at once.
    hold({30, 211, 210, 57, 25, 20, 14}, 1);
    EXPECT_EQ(car->gearUp, 1);
    EXPECT_EQ(car->gearHold, 1) << "held on the gear-up key";
    EXPECT_EQ(car->changeView, 1);
    EXPECT_EQ(car->lookBack, 1);
    EXPECT_EQ(car->reverse, 1);
    EXPECT_EQ(car->pause, 1);
    EXPECT_EQ(car->tractionControl, 1);
    EXPECT_EQ(car->fire, 1);
    // The same keys again, with no tick in which they are up. Edges such as gearUp and pause drop
    // back to 0, while gearHold, lookBack, reverse and fire follow the key for as long as it is
    // down.
    hold({30, 211, 210, 57, 25, 20, 14}, 1);
    EXPECT_EQ(car->gearUp, 0) << "an edge lasts one tick";
    EXPECT_EQ(car->changeView, 0);
    EXPECT_EQ(car->pause, 0);
    EXPECT_EQ(car->tractionControl, 0);
    EXPECT_EQ(car->gearHold, 1);
    EXPECT_EQ(car->lookBack, 1);
    EXPECT_EQ(car->reverse, 1);
    EXPECT_EQ(car->fire, 1);

    // Reverse held through a pause stays off until let go.
    enEggManager::instance().setFrozen(true);
    // Space has been down since the earlier ticks. Freezing clears reverse, and the two ticks
    // after the freeze still give 0 because the key never came up; one tick with no key is what
    // lets the next press count.
    hold({57}, 1);
    EXPECT_EQ(car->reverse, 0);
    // The manager is a single shared instance, so the freeze has to be lifted here or it would
    // last into whatever runs next.
    enEggManager::instance().setFrozen(false);
    hold({57}, 2);
    EXPECT_EQ(car->reverse, 0);
    hold({}, 1);
    hold({57}, 1);
    EXPECT_EQ(car->reverse, 1);
    hold({19}, 1);
    EXPECT_EQ(car->reset, 1);
}

TEST_F(gaPlayerCarControllerTest, DeviceMapMinusTwoLeavesTheRecordToAnotherWriter) {
    rig.setDeviceMap(0, -2);
    auto car = makeCar(0);
    // Values that the held keys would not produce: five ticks of Up would give 254, and five ticks
    // of right lock about -16350. If the controller wrote at all, the checks would show it.
    car->throttle = 100;
    car->steering = -800;
    car->gearUp = 1;
    hold({200, 205, 30}, 5);
    EXPECT_EQ(car->throttle, 100);
    EXPECT_EQ(car->steering, -800);
    EXPECT_EQ(car->gearUp, 1);
    EXPECT_EQ(controllerOf(*car).deviceCount(), 0);

    // A car that had devices stops writing when its map turns to -2 mid-race.
    rig.setDeviceMap(1, 0);
    auto other = makeCar(1);
    hold({200}, 2);
    const uint8_t throttle = other->throttle;
    // Without some throttle here the last check would prove nothing, as 0 is also what a released
    // key gives.
    ASSERT_GT(throttle, 0);
    rig.setDeviceMap(1, -2);
    // At 0.5 a tick the throttle would be 0 after one tick, so an unchanged value after three
    // shows that writing has stopped.
    hold({}, 3);
    EXPECT_EQ(other->throttle, throttle);
}

TEST_F(gaPlayerCarControllerTest, TheDeviceMapPicksTheDevices) {
    struct Case {
        int map;
        int devices;
        const char* why;
    };
    // From 2 up the map means joystick map - 2, and a number with no joystick behind it still
    // counts as one device that gives no input. Below -2 there is no device. The lowest int is
    // written as a subtraction because 2147483648 doesn't fit an int literal.
    const Case cases[] = {
        {-1, 4, "both keyboard sets and every joystick"}, {0, 1, "keyboard set 1"}, {1, 1, "keyboard set 2"},
        {2, 1, "joystick 0"},  {3, 1, "joystick 1"}, {9, 1, "a joystick the facade does not have: no input"},
        {-5, 0, "no device"},
        {2147483647, 1, "a joystick far past the list: no input"},
        {-2147483647 - 1, 0, "no device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rig.setDeviceMap(0, c.map);
        auto car = makeCar(0);
        rig.tick();
        gaPlayerCarController& pc = controllerOf(*car);
        EXPECT_EQ(pc.deviceCount(), c.devices);
        EXPECT_EQ(pc.activeDevice(), c.devices > 0 ? 0 : -1);
    }
    // Car 9 is past the table of eight: it reads its own key like every other car.
    rig.setDeviceMap(9, -2);
    auto car = makeCar(9);
    // Three ticks of Up on a keyboard would give 0.6, stored as 152, so 0 shows that the -2 was
    // found.
    hold({200}, 3);
    EXPECT_EQ(car->throttle, 0);
}

TEST_F(gaPlayerCarControllerTest, EveryDeviceFollowsTheOneThePlayerLastTouched) {
    enBroker& broker = enBroker::instance();
    // Moving Accel of set 2 to W also takes Up away from it, so from here on Up belongs to set 1
    // alone. The device switches below depend on that.
    broker.setInt(enName("Controller/Car/Keyboard2/Accel"), 17);  // W, only in set 2
    broker.setInt(enName("Controller/Car/Keyboard2/Handbrake"), 16);        // Q, only in set 2
    broker.setInt(enName("Controller/Car/Keyboard2/TractionControl"), 18);  // E, only in set 2
    rig.bindJoystick(1, "Accel", 1, 2);
    rig.setDeviceMap(0, -1);
    auto car = makeCar(0);
    rig.tick();
    gaPlayerCarController& pc = controllerOf(*car);
    ASSERT_EQ(pc.deviceCount(), 4);
    EXPECT_EQ(pc.activeDevice(), 0);
    EXPECT_EQ(car->inputChanged, 0);

    // Both keys change the input of set 2, but neither is among the inputs that decide who drives.
    // Letting them go is a change too, and it doesn't switch either.
    hold({16, 18}, 1);
    EXPECT_EQ(pc.activeDevice(), 0) << "handbrake and traction control alone are not the player touching set 2";
    hold({}, 1);
    EXPECT_EQ(pc.activeDevice(), 0);

    // The switch and the driving happen in one tick: set 2 takes over and its throttle already
    // rises. inputChanged stays 0 because it compares the device that was active when the tick
    // began, and set 1 did not change.
    hold({17}, 1);
    EXPECT_EQ(pc.activeDevice(), 1) << "a key bound only in set 2";
    EXPECT_EQ(car->inputChanged, 0) << "the device that took over was not the active one";
    EXPECT_GT(car->throttle, 0);
    // Letting a key go counts as a change just as pressing it does.
    hold({}, 1);
    EXPECT_EQ(pc.activeDevice(), 1);
    EXPECT_EQ(car->inputChanged, 1) << "the active device's input differs from the tick before";
    hold({}, 1);
    EXPECT_EQ(car->inputChanged, 0) << "still";

    rig.system.setAxis(rig.joystick[1], 2, raw(0.8f));
    rig.tick();
    EXPECT_EQ(pc.activeDevice(), 3) << "joystick 1 is device 3";
    // Joystick 1 moves by only 0.005 while Up changes set 1, so the active joystick counts as
    // still and control goes to device 0.
    rig.system.setAxis(rig.joystick[1], 2, raw(0.805f));
    hold({200}, 1);
    EXPECT_EQ(pc.activeDevice(), 0) << "a change within 0.02 is not the player";

    // While the active device keeps changing it keeps control.
    rig.system.releaseAllKeys();
    // In every pass both the Up key and the joystick axis change. The first pass sees the key go
    // up, as no tick ran after the release above, so device 0 has a change of its own each time
    // and is not replaced.
    for (int i = 0; i < 4; ++i) {
        rig.system.setKey(200, i % 2 == 1);
        rig.system.setAxis(rig.joystick[1], 2, raw(i % 2 ? 0.1f : 0.9f));
        rig.tick();
        EXPECT_EQ(pc.activeDevice(), 0);
    }
}

TEST_F(gaPlayerCarControllerTest, AnAnalogReadingSwitchesTheChannelToAnalogRatesForGood) {
    rig.bindJoystick(0, "Accel", 1, 2);
    rig.bindJoystick(0, "TurnRight", 1, 0);
    rig.bindJoystick(0, "TurnLeft", 1, 100);
    rig.setDeviceMap(0, 2);
    auto car = makeCar(0);
    const int j = rig.joystick[0];
    // The very end of the axis looks the same as a pressed button, so it leaves the channel on
    // digital rates. A reading in between is what marks it as analog.
    rig.system.setAxis(j, 2, 65535);
    rig.ticks(2);
    gaPlayerCarController& pc = controllerOf(*car);
    EXPECT_FALSE(pc.activeResponse().throttleAnalog) << "full travel is not analog";
    EXPECT_NEAR(pc.throttleValue(), 0.4f, 1e-3f) << "digital rate, 0.2 a tick";
    rig.system.setAxis(j, 2, raw(0.5f));
    rig.tick();
    EXPECT_TRUE(pc.activeResponse().throttleAnalog);
    // 30 a second is a full 1.0 a tick, against 0.2 for the digital rate. Steering is still
    // digital, as each channel switches by its own readings.
    EXPECT_EQ(pc.activeResponse().throttleRise, 30.0f);
    EXPECT_FALSE(pc.activeResponse().steeringAnalog);
    rig.system.setAxis(j, 2, 65535);
    rig.ticks(3);
    EXPECT_TRUE(pc.activeResponse().throttleAnalog) << "never back";

    rig.system.setAxis(j, 0, raw(0.7f));
    rig.tick();
    EXPECT_TRUE(pc.activeResponse().steeringAnalog);
    EXPECT_EQ(pc.activeResponse().gamma, 2.0f);
    // Enough ticks for the target to settle at 0.7 squared, 0.49. The tolerance covers the steps
    // of the raw axis, about 0.00003 each.
    rig.ticks(5);
    EXPECT_NEAR(pc.steeringTarget(), 0.7f * 0.7f, 1e-4f) << "the joystick is precise: no dead zone, gamma 2";
}

TEST_F(gaPlayerCarControllerTest, JoypadsTakeTheJoypadDeadZoneAndADeadZoneOfOneKeepsSteeringFinite) {
    ControllerCarParams* p = makeTestResponses();
    // Two settings out of range, one for each car: the joypad takes the first and the keyboard car
    // the second, and both come out as 0.99.
    p->joypadDeadZone = 1.0f;
    p->precisionDeadZone = 7.0f;
    rig.publishResponses(p);
    enBroker::instance().setInt(enName(("Controller/Types/Joystick" + rig.guidText(0)).c_str()), 1);
    rig.bindJoystick(0, "TurnRight", 1, 0);
    rig.bindJoystick(0, "TurnLeft", 1, 100);
    rig.setDeviceMap(0, 2);
    auto pad = makeCar(0);
    rig.setDeviceMap(1, 0);
    auto keys = makeCar(1);
    rig.tick();
    EXPECT_EQ(controllerOf(*pad).activeResponse().deadZone, 0.99f);
    EXPECT_EQ(controllerOf(*keys).activeResponse().deadZone, 0.99f);
    // 0.5 is inside the dead zone, 0.995 just outside it, and the last two are the ends of the
    // travel.
    for (float x : {0.5f, 0.995f, -1.0f, 1.0f}) {
        rig.system.setAxis(rig.joystick[0], 0, raw(x));
        // Ten ticks at 0.1 bring the left key to full lock in the first pass. As no tick sees it
        // released between passes, the keyboard car stays there until the check after the loop.
        hold({203}, 10);
        for (gaCarControls* car : {pad.get(), keys.get()}) {
            const float out = controllerOf(*car).steeringOutput();
            EXPECT_TRUE(std::isfinite(out)) << x;
            EXPECT_LE(std::fabs(out), 1.0f) << x;
        }
    }
    EXPECT_NEAR(controllerOf(*keys).steeringOutput(), 1.0f, 1e-3f) << "the left key still gives full lock";
}

TEST_F(gaPlayerCarControllerTest, ForceFeedbackGoesToTheActiveJoystickOnlyWhenItChanges) {
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Controller/ForceFeedback/Enabled"), true);
    broker.setFloat(enName("Controller/ForceFeedback/Strength"), 0.5f);
    broker.setFloat(enName("ForceFeedback/Car0/VibrationStrength"), 0.8f);
    broker.setFloat(enName("ForceFeedback/Car0/VibrationFrequency"), 8.0f);
    broker.setFloat(enName("ForceFeedback/Car0/HorizontalPush"), -0.4f);
    broker.setFloat(enName("ForceFeedback/Car0/Stiffness"), 0.2f);
    broker.setFloat(enName("ForceFeedback/Car0/SpringStrength"), 0.6f);
    rig.bindJoystick(0, "Accel", 1, 2);
    rig.setDeviceMap(0, -1);
    rig.tick();  // the joysticks make and start their effects
    // Creating and starting the effects also writes to the log, and those calls would spoil the
    // counts below.
    rig.system.clearEffectLog();
    auto car = makeCar(0);
    rig.system.setAxis(rig.joystick[0], 2, raw(0.5f));
    rig.tick();
    ASSERT_EQ(controllerOf(*car).activeDevice(), 2) << "joystick 0";
    const int j = rig.joystick[0];
    // Walks the log backwards for the newest parameter call of this kind on joystick 0, or gives
    // null if there is none. The result points into the log, so it must be used before the log is
    // cleared.
    auto lastSet = [&](inpEffectKind kind) -> const Call* {
        const auto& log = rig.system.effectLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->device == j && it->op == Call::SET_PARAMETERS && it->kind == kind) return &*it;
        return nullptr;
    };
    ASSERT_NE(lastSet(INP_EFFECT_SINE), nullptr);
    // Each setting is multiplied by the overall strength and scaled to 10000: 0.5 x 0.8 gives
    // 4000, and the push of -0.4 keeps its sign as -2000. The frequency is scaled too: 0.5 x 8 is
    // 4 Hz, a period of 250000 microseconds.
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 4000u) << "0.5 x 0.8";
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 250000u) << "0.5 x 8 Hz";
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, 1000);
    EXPECT_EQ(lastSet(INP_EFFECT_CONSTANT_FORCE)->params.constant.magnitude, -2000);
    EXPECT_EQ(lastSet(INP_EFFECT_SPRING)->params.condition.positiveCoefficient, 3000);
    EXPECT_EQ(rig.system.countEffectCalls(rig.joystick[1], Call::SET_PARAMETERS), 0) << "not the idle joystick";

    rig.system.clearEffectLog();
    rig.ticks(5);
    EXPECT_EQ(rig.system.countEffectCalls(j, Call::SET_PARAMETERS), 0) << "unchanged values are not sent again";

    broker.setFloat(enName("ForceFeedback/Car0/Stiffness"), 0.4f);
    rig.tick();
    // One call and not four: only the effect whose value changed is sent, here friction at 0.5 x
    // 0.4.
    EXPECT_EQ(rig.system.countEffectCalls(j, Call::SET_PARAMETERS), 1);
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, 2000);

    // The keyboard takes over (set 2, the higher device, as both sets have Up): the joystick's
    // effects stop at vibration 0, frequency 1.
    rig.system.clearEffectLog();
    hold({200}, 1);
    EXPECT_EQ(controllerOf(*car).activeDevice(), 1);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 0u);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 1000000u);
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, 0);
    EXPECT_EQ(lastSet(INP_EFFECT_CONSTANT_FORCE)->params.constant.magnitude, 0);
    EXPECT_EQ(lastSet(INP_EFFECT_SPRING)->params.condition.positiveCoefficient, 0);
    // The stop is sent once, in the tick of the change of device; the ticks after it send nothing.
    rig.system.clearEffectLog();
    rig.ticks(3);
    EXPECT_EQ(rig.system.countEffectCalls(j, Call::SET_PARAMETERS), 0) << "the keyboard ignores force feedback";
}

TEST_F(gaPlayerCarControllerTest, AJoystickThatVanishesMidRaceKeepsItsLastInput) {
    rig.bindJoystick(0, "Accel", 1, 2);
    rig.setDeviceMap(0, 2);
    auto car = makeCar(0);
    rig.system.setAxis(rig.joystick[0], 2, 65535);
    rig.ticks(10);
    // Ten ticks at 0.2 are more than enough for full throttle, and 254 is its stored value, as the
    // lowest bit is dropped.
    ASSERT_EQ(car->throttle, 254);
    rig.system.setAttached(rig.joystick[0], false);
    // Keeps what is printed while the joystick is gone out of the test output. GetCapturedStdout
    // has to follow to end the capture; its text is dropped.
    testing::internal::CaptureStdout();
    rig.ticks(10);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(car->throttle, 254) << "the device's state keeps its last values";
}
