// The car controls record: quantising setters, what a pause and the race start hold back, the
// latching of buttons pressed across a pause, and its broker access, which dies with the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enXmlDataRegistry.h"
#include "game/control/gaCarControls.h"
#include "tests/support/inputRig.h"

namespace {

// Pause and race start are process-wide state, in the egg manager and the broker, not in the
// record. The fixture therefore resets both around each test and starts from a running, unpaused
// race; a failed assertion cannot leave the next test frozen.
class gaCarControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enEggManager::instance().setFrozen(false);
        setRunning(true);
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        enBroker::instance().clear();
    }
    static void setRunning(bool on) { enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), on); }
    static void setPaused(bool on) { enEggManager::instance().setFrozen(on); }
};

}  // namespace

TEST_F(gaCarControlsTest, QuantisesAsTheVehicleAndTheReplayReadIt) {
    struct Case {
        float value;
        int steering, throttle, brake, handbrake;
        const char* why;
    };
    // Steering is scaled by 32700 and then rounded down to a multiple of 8: 1.0 gives 32700 and so
    // 32696, and 0.5 gives 16350 and so 16344. 1.01 would give 33027, more than 16 bits hold, so
    // it stops at 32767, which becomes 32760. The pedals scale by 255, and throttle and brake then
    // drop bit 0.
    const Case cases[] = {
        {1.0f, 32696, 254, 254, 255, "full: steering loses its low three bits, throttle and brake bit 0"},
        {-1.0f, -32704, 0, 0, 0, "clearing the low bits of -32700 moves it toward minus infinity; the pedals stop at 0"},
        {0.5f, 16344, 126, 126, 127, "trunc(127.5) = 127, bit 0 cleared for throttle and brake"},
        {0.0f, 0, 0, 0, 0, "nothing"},
        {0.003f, 96, 0, 0, 0, "trunc(98.1) = 98 -> 96; 0.765 truncates to 0"},
        {-0.003f, -104, 0, 0, 0, "trunc(-98.1) = -98 -> -104"},
        {2.0f, 32760, 254, 254, 255, "past full lock: held at the end, never wrapped to the other lock"},
        {1.01f, 32760, 254, 254, 255, "just past full is full, not the byte wrapped round to none"},
        {1.5f, 32760, 254, 254, 255, "half again past full: still full"},
        {-0.1f, -3272, 0, 0, 0, "below none is none, not 230"},
        {NAN, 0, 0, 0, 0, "not a number is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new record for each case, so that steering starts from 0 and nothing carries over from
        // the row before.
        gaCarControls controls(0);
        controls.setThrottle(0.8f);  // a value before, so a setter that stores nothing shows
        controls.setBrake(0.8f);
        controls.setHandbrake(0.8f);
        controls.setSteering(c.value);
        controls.setThrottle(c.value);
        controls.setBrake(c.value);
        controls.setHandbrake(c.value);
        EXPECT_EQ(controls.steering, c.steering);
        EXPECT_EQ(controls.throttle, c.throttle);
        EXPECT_EQ(controls.brake, c.brake);
        EXPECT_EQ(controls.handbrake, c.handbrake);
        // NaN is the one value that is unequal to itself, so this leaves out that row, for which
        // EXPECT_EQ on the float could not hold.
        if (c.value == c.value) {
            EXPECT_EQ(controls.throttleValue, c.value) << "the float is kept unquantised";
        }
    }
}

TEST_F(gaCarControlsTest, BeforeTheRaceRunsOnlyBrakeHandbrakeAndTheThrottleFloatChange) {
    // With the race not running, the throttle splits in two: the float takes 1.0 while the
    // quantised byte stays 0. Steering is held back as well, but brake and handbrake go through in
    // full.
    setRunning(false);
    gaCarControls controls(3);
    controls.setThrottle(1.0f);
    controls.setSteering(1.0f);
    controls.setBrake(1.0f);
    controls.setHandbrake(1.0f);
    EXPECT_EQ(controls.throttleValue, 1.0f);
    EXPECT_EQ(controls.throttle, 0);
    EXPECT_EQ(controls.steering, 0);
    EXPECT_EQ(controls.brake, 254);
    EXPECT_EQ(controls.handbrake, 255);
}

TEST_F(gaCarControlsTest, WhilePausedNoQuantisedValueChanges) {
    // The first four values are set before the pause, so the checks can tell a value that was held
    // from one that was set to zero.
    gaCarControls controls(0);
    controls.setThrottle(0.5f);
    controls.setSteering(0.5f);
    controls.setBrake(0.5f);
    controls.setHandbrake(0.5f);
    setPaused(true);
    controls.setThrottle(1.0f);
    controls.setSteering(-1.0f);
    controls.setSteeringRaw(1000);
    controls.setBrake(0.0f);
    controls.setHandbrake(0.0f);
    // The float follows the setter even in a pause, while the byte keeps the 126 that 0.5 gave.
    // Code that reads the one must not expect it to match the other.
    EXPECT_EQ(controls.throttleValue, 1.0f);
    EXPECT_EQ(controls.throttle, 126);
    EXPECT_EQ(controls.steering, 16344);
    EXPECT_EQ(controls.brake, 126);
    EXPECT_EQ(controls.handbrake, 127);
}

TEST_F(gaCarControlsTest, SteeringChangeAndThePreviousChange) {
    gaCarControls controls(0);
    // The record starts at 0, so the first change is the whole 800. Both raw values are multiples
    // of 8, so the test does not depend on whether low bits are cleared.
    controls.setSteeringRaw(800);
    EXPECT_EQ(controls.steeringChange, 800);
    controls.setSteeringRaw(1000);
    EXPECT_EQ(controls.steering, 1000);
    EXPECT_EQ(controls.steeringChange, 200);
    EXPECT_EQ(controls.previousSteeringChange, 800);
    // Setting the same value again still counts as a step: the change becomes 0 and the 200 moves
    // on to previousSteeringChange.
    controls.setSteeringRaw(1000);
    EXPECT_EQ(controls.steeringChange, 0) << "the same value twice";
    EXPECT_EQ(controls.previousSteeringChange, 200);
}

TEST_F(gaCarControlsTest, AButtonHeldThroughAPauseStaysUpUntilReleased) {
    const int buttons[] = {gaCarControls::LATCH_GEAR_UP, gaCarControls::LATCH_GEAR_DOWN, gaCarControls::LATCH_RESET,
                           gaCarControls::LATCH_REVERSE};
    for (int b : buttons) {
        SCOPED_TRACE(b);
        gaCarControls controls(0);
        // The latch constants serve as indices into this array, so its order must follow theirs:
        // gear up, gear down, reset, reverse.
        uint8_t* fields[] = {&controls.gearUp, &controls.gearDown, &controls.reset, &controls.reverse};
        EXPECT_TRUE(controls.setLatchedFlag(b, true)) << "pressed outside a pause";
        EXPECT_EQ(*fields[b], 1);
        setPaused(true);
        // A press during the pause returns false, clears the field and sets the latch. The latch
        // then outlasts the pause, and only a call with false clears it, so a button held down
        // throughout does not fire when play resumes.
        EXPECT_FALSE(controls.setLatchedFlag(b, true)) << "a pause holds every latched button up";
        EXPECT_EQ(*fields[b], 0);
        setPaused(false);
        EXPECT_FALSE(controls.setLatchedFlag(b, true)) << "still held after the pause";
        EXPECT_FALSE(controls.setLatchedFlag(b, false)) << "released: the latch clears";
        EXPECT_TRUE(controls.setLatchedFlag(b, true)) << "pressed again";
        EXPECT_EQ(*fields[b], 1);
    }
    gaCarControls controls(0);
    // Both numbers just outside the range 0 to 3 are refused with false.
    EXPECT_FALSE(controls.setLatchedFlag(4, true)) << "there are four latched buttons";
    EXPECT_FALSE(controls.setLatchedFlag(-1, true));
}

TEST_F(gaCarControlsTest, ConstructionDefaultsAndThePublishedAccess) {
    // Constructing the record is enough to publish it: car 5 appears under "Controller/Car5"
    // without a further call, and find() leads back to this very object.
    gaCarControls controls(5);
    EXPECT_EQ(controls.kind(), WS_CLIENT_CAR_CONTROLS);
    EXPECT_EQ(controls.carIndex(), 5);
    EXPECT_EQ(controls.resetTransform.m[0][0], 1.0f);
    EXPECT_EQ(controls.resetTransform.m[3][3], 1.0f);
    EXPECT_EQ(controls.resetTransform.m[3][0], 0.0f);
    EXPECT_EQ(controls.maxSteering, 0.0f);
    EXPECT_EQ(controls.driverValue, 0);
    for (uint8_t l : controls.latches) EXPECT_EQ(l, 0);

    enBroker& broker = enBroker::instance();
    const enName key("Controller/Car5");
    EXPECT_EQ(ControllerCarBrokerAccess::find(5), &controls);
    EXPECT_EQ(broker.value(key).scope(), 1) << "removed at the next scene reset";
    EXPECT_EQ(broker.group(key), enBrokerValue::noSaveGroup()) << "never saved";
    EXPECT_EQ(ControllerCarBrokerAccess::find(4), nullptr);

    // The access's record operations: no node to write, nothing read, a clone leads to the same record.
    auto* access = static_cast<ControllerCarBrokerAccess*>(broker.getObject(key, enName("ControllerCarBrokerAccess")));
    ASSERT_NE(access, nullptr);
    // A null result means there is nothing to save, which fits the no-save group checked above.
    EXPECT_EQ(access->writeFields(), nullptr);
    std::unique_ptr<enXmlData> copy(access->clone());
    EXPECT_EQ(static_cast<ControllerCarBrokerAccess*>(copy.get())->record(), &controls);
    // create() gives an access tied to no record, whereas clone() keeps the link. Callers of
    // record() must therefore be ready for null.
    std::unique_ptr<enXmlData> fresh(access->create());
    EXPECT_EQ(static_cast<ControllerCarBrokerAccess*>(fresh.get())->record(), nullptr);
}

TEST_F(gaCarControlsTest, AReaderAfterTheCarIsGoneFindsNothing) {
    enBroker& broker = enBroker::instance();
    const enName key("Controller/Car2");
    std::unique_ptr<enXmlData> copy;
    {
        gaCarControls controls(2);
        // The copy is declared outside the block, so it outlives the record. Its link must be cut
        // when the record goes, or record() would hand out a dangling pointer.
        copy.reset(broker.getObject(key, key)->clone());
    }
    EXPECT_FALSE(broker.exists(key)) << "the record empties its key";
    EXPECT_EQ(ControllerCarBrokerAccess::find(2), nullptr);
    EXPECT_EQ(static_cast<ControllerCarBrokerAccess*>(copy.get())->record(), nullptr) << "a copy kept elsewhere as well";

    // A newer car under the same index keeps its key when an older record goes.
    auto older = std::make_unique<gaCarControls>(2);
    // Both records use index 2, so the newer one takes over the key. When the older one is
    // destroyed, it may clear the key only if the key still leads to itself; otherwise the living
    // car would lose its controls.
    gaCarControls newer(2);
    older.reset();
    EXPECT_EQ(ControllerCarBrokerAccess::find(2), &newer);
}

TEST_F(gaCarControlsTest, TheAccessIsRegisteredAsAnEngineRecord) {
    enXmlDataRegistry::instance().clear();
    registerEngineXmlData();
    enXmlData* prototype = enXmlDataRegistry::instance().findPrototype(enName("ControllerCarBrokerAccess"));
    ASSERT_NE(prototype, nullptr);
    std::unique_ptr<enXmlData> made(prototype->create());
    // The registered prototype makes an access without a record, so building one from the registry
    // does not connect it to a car.
    EXPECT_EQ(static_cast<ControllerCarBrokerAccess*>(made.get())->record(), nullptr);
    enXmlDataRegistry::instance().clear();
}
