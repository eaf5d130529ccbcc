// The device adapters: keyboard bindings created with their defaults in the broker, the
// "/DirectInput" form, joystick bindings by GUID, and snapshots from both, bad codes included.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enBrokerValue.h"
#include "game/control/gaJoystickDevice.h"
#include "game/control/gaKeyboardDevice.h"
#include "tests/support/inputRig.h"

namespace {

// Maps -1 to 1 onto the raw axis range: -1 gives 0, 0 gives 32768 and 0.5 gives 49152. 1 would
// give 65536, one too many, and is held at 65535, which is why full right reads back as
// 32767/32768 and not as 1.
int32_t raw(float v) { return int32_t(32768.0f + v * 32768.0f > 65535.0f ? 65535.0f : 32768.0f + v * 32768.0f); }

enBrokerValue& slot(const char* key) { return enBroker::instance().value(enName(key)); }

// Starts from a fresh snapshot each time, so a control that the device leaves alone cannot keep
// its state from an earlier call.
gaInputSnapshot snap(gaInputDevice& d) {
    gaInputSnapshot s;
    d.snapshot(s);
    return s;
}

}  // namespace

TEST(gaKeyboardDevice, FirstStartCreatesEveryBindingWithItsDefaultPersistentInTheKeysGroup) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    // Creating the device is what fills in the bindings; the rows below only read back what it
    // left in the broker. The key prefix counts from 1, so device 0 uses Keyboard1.
    gaKeyboardDevice device(0);
    struct Row {
        const char* action;
        int code;
    };
    const Row rows[] = {{"Accel", 200},     {"Brake", 208},      {"TurnLeft", 203},     {"TurnRight", 205},
                        {"ChangeView", 211}, {"LookBack", 210},  {"TractionControl", 20}, {"Reverse", 57},
                        {"Reset", 19},       {"Handbrake", 35},  {"Fire", 14},          {"Pause", -1},
                        {"GearUp", 0},       {"GearDown", 0}};
    for (const Row& r : rows) {
        const std::string key = std::string("Controller/Car/Keyboard1/") + r.action;
        SCOPED_TRACE(key);
        enBrokerValue& v = slot(key.c_str());
        EXPECT_EQ(v.type(), EN_BT_INT);
        EXPECT_EQ(v.getInt(), r.code);
        EXPECT_TRUE(v.flags() & EN_BF_PERSISTENT);
        EXPECT_EQ(v.group(), enName("keys"));
    }
    EXPECT_EQ(device.accelerator, 200);
    // There is no key of its own for gear hold, so rebinding GearUp changes both.
    EXPECT_EQ(device.gearHold, device.gearUp) << "gear hold is read from the GearUp key";
    EXPECT_FALSE(enBroker::instance().exists(enName("Controller/Car/Keyboard2/Accel"))) << "set 2 only when asked";

    gaKeyboardDevice second(1);
    EXPECT_EQ(slot("Controller/Car/Keyboard2/TurnRight").getInt(), 205);
    // Only devices 0 and 1 have a numbered set. For 7 the prefix is left out and the key is plain
    // "Controller/Car/Reset".
    gaKeyboardDevice other(7);
    EXPECT_EQ(slot("Controller/Car/Reset").getInt(), 19) << "any other set has no set prefix";
}

TEST(gaKeyboardDevice, BindingsAreReadBackAfterAChangeByTheNextDevice) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    gaKeyboardDevice before(0);
    enBroker::instance().setInt(enName("Controller/Car/Keyboard1/Accel"), 17);
    // The plain Brake key still holds 208 from the first device, so reading 31 shows that the
    // longer key takes precedence.
    enBroker::instance().setInt(enName("Controller/Car/Keyboard1/Brake/DirectInput"), 31);
    gaKeyboardDevice after(0);
    EXPECT_EQ(before.accelerator, 200) << "read once, at creation";
    EXPECT_EQ(after.accelerator, 17);
    EXPECT_EQ(after.brake, 31) << "the /DirectInput form decides when it exists";

    // Clearing takes away the keys made so far, so the final check can tell whether the new device
    // creates a plain Fire key beside the "/DirectInput" one.
    enBroker::instance().clear();
    enBroker::instance().setInt(enName("Controller/Car/Keyboard2/Fire/DirectInput"), 44);
    gaKeyboardDevice fresh(1);
    EXPECT_EQ(fresh.fire, 44);
    EXPECT_FALSE(enBroker::instance().exists(enName("Controller/Car/Keyboard2/Fire"))) << "the plain key is not made";
}

TEST(gaKeyboardDevice, SnapshotOfHeldKeys) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    gaKeyboardDevice device(0);
    struct Case {
        std::vector<int> keys;
        float throttle, brake, steering;
        const char* why;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, "nothing held"},
        {{200}, 1, 0, 0, "up"},
        {{200, 208}, 0, 1, 0, "up and down: the brake wins the throttle"},
        {{203}, 0, 0, -1, "left"},
        {{205}, 0, 0, 1, "right"},
        {{203, 205}, 0, 0, 0, "both turns cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rig.system.releaseAllKeys();
        for (int k : c.keys) rig.system.setKey(k, true);
        // The scripted keys reach the device by way of the rig's tick, so each change needs one
        // before the snapshot.
        rig.tick();
        const gaInputSnapshot s = snap(device);
        EXPECT_EQ(s.throttle, c.throttle);
        EXPECT_EQ(s.brake, c.brake);
        EXPECT_EQ(s.steering, c.steering);
    }
    rig.system.releaseAllKeys();
    // One key for each on/off action of the default set, without the driving keys. Pause and the
    // gears cannot be included, as their defaults, -1 and 0, name no key.
    for (int k : {20, 57, 19, 35, 14, 211, 210}) rig.system.setKey(k, true);
    rig.tick();
    const gaInputSnapshot s = snap(device);
    EXPECT_TRUE(s.tractionControl && s.reverse && s.reset && s.handbrake && s.fire && s.changeView && s.lookBack);
    EXPECT_FALSE(s.pause) << "bound to -1";
    EXPECT_FALSE(s.gearUp) << "bound to 0, a code no key has";
}

TEST(gaKeyboardDevice, CodesOutsideTheKeyTableAreNeverDown) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    enBroker& broker = enBroker::instance();
    // The codes sit just past the table of 256, just below it, and far off at both ends. They have
    // to be in the broker before the device is made, because it reads its bindings once.
    broker.setInt(enName("Controller/Car/Keyboard1/Accel"), 256);
    broker.setInt(enName("Controller/Car/Keyboard1/Brake"), -7);
    broker.setInt(enName("Controller/Car/Keyboard1/TurnLeft"), 1 << 30);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be written as a negated literal.
    broker.setInt(enName("Controller/Car/Keyboard1/TurnRight"), -2147483647 - 1);
    gaKeyboardDevice device(0);
    inpKeyState all;
    // The high bit marks a key as down, as in DirectInput. With all 256 keys down, a bad code that
    // was masked or wrapped into the table would read as pressed.
    all.fill(0x80);
    rig.system.setKeys(all);
    rig.tick();
    const gaInputSnapshot s = snap(device);
    EXPECT_EQ(s.throttle, 0.0f);
    EXPECT_EQ(s.brake, 0.0f);
    EXPECT_EQ(s.steering, 0.0f);
}

TEST(gaJoystickDevice, AnAxisBoundBothWaysSteersFromMinusOneToOne) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    rig.bindJoystick(0, "TurnRight", 1, 0);
    // Codes from 100 on mean the same axis inverted, so 100 is axis 0 again. Bound to both turns,
    // one stick axis covers the full range: at -0.5 the left half gives the whole -0.5.
    rig.bindJoystick(0, "TurnLeft", 1, 100);
    rig.bindJoystick(0, "Accel", 2, 2);
    rig.bindJoystick(0, "Brake", 0, 5);
    rig.bindJoystick(0, "GearUp", 0, 31);
    rig.bindJoystick(0, "Handbrake", 7, 35);  // a keyboard key
    rig.bindJoystick(0, "Reset", 3, 19);      // type 3: a key, with its code under "Button"
    gaJoystickDevice device(0);
    ASSERT_TRUE(device.defined());
    EXPECT_TRUE(device.turnLeft.inverted);
    EXPECT_EQ(device.turnLeft.code, 0);

    const int j = rig.joystick[0];
    struct Case {
        float x;
        float steering;
    };
    for (const Case& c : {Case{-1.0f, -1.0f}, Case{1.0f, 32767.0f / 32768.0f}, Case{0.0f, 0.0f}, Case{-0.5f, -0.5f}}) {
        rig.system.setAxis(j, 0, raw(c.x));
        rig.tick();
        EXPECT_EQ(snap(device).steering, c.steering) << c.x;
    }
    rig.system.setAxis(j, 2, raw(0.5f));
    rig.system.setButton(j, 5, true);
    rig.tick();
    gaInputSnapshot s = snap(device);
    EXPECT_EQ(s.brake, 1.0f);
    // 0.5 on the accelerator less 1.0 on the brake is -0.5, which is held at 0. Once the brake
    // button is released below, the same axis position gives 0.5.
    EXPECT_EQ(s.throttle, 0.0f) << "accelerator minus brake, at least 0";
    rig.system.setButton(j, 5, false);
    rig.system.setButton(j, 31, true);
    // The handbrake and reset bindings name keyboard keys, so a joystick's snapshot depends on the
    // keyboard state too.
    rig.system.setKey(35, true);
    rig.system.setKey(19, true);
    rig.tick();
    s = snap(device);
    EXPECT_EQ(s.throttle, 0.5f);
    EXPECT_TRUE(s.gearUp);
    EXPECT_TRUE(s.gearHold) << "gear hold shares the GearUp binding";
    EXPECT_TRUE(s.handbrake);
    EXPECT_TRUE(s.reset);
    EXPECT_FALSE(s.tractionControl) << "never from a joystick";
}

TEST(gaJoystickDevice, AnAxisHeldPastHalfInItsBoundDirection) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    // Codes 1 and 101 are the two directions of axis 1. The cases at 0.4 and 0.6 lie on either
    // side of the half-way threshold, and at -0.6 only the inverted binding is down.
    rig.bindJoystick(0, "GearUp", 1, 1);
    rig.bindJoystick(0, "GearDown", 1, 101);
    gaJoystickDevice device(0);
    struct Case {
        float y;
        bool up, down;
    };
    for (const Case& c : {Case{0.4f, false, false}, Case{0.6f, true, false}, Case{-0.6f, false, true}}) {
        rig.system.setAxis(rig.joystick[0], 1, raw(c.y));
        rig.tick();
        const gaInputSnapshot s = snap(device);
        EXPECT_EQ(bool(s.gearUp), c.up) << c.y;
        EXPECT_EQ(bool(s.gearDown), c.down) << c.y;
    }
}

TEST(gaJoystickDevice, WithoutItsDefinedKeyOrWithBadCodesAJoystickGivesNothing) {
    inputRig rig(2);
    ASSERT_TRUE(rig.open());
    // Bindings of joystick 1 only: joystick 0 has no "Defined" key of its own.
    rig.bindJoystick(1, "Accel", 0, 0);
    // Each bad code belongs to an action of its own, so a failing check below names the binding
    // that got through.
    rig.bindJoystick(1, "Brake", 0, 32);         // past the 32 buttons
    rig.bindJoystick(1, "TurnLeft", 1, 8);       // past the 8 axes
    rig.bindJoystick(1, "TurnRight", 1, 1234);   // inverted axis 1134
    rig.bindJoystick(1, "Fire", 7, 999);         // past the 256 keys
    rig.bindJoystick(1, "Reset", 0, -5);
    // A GUID that no attached device has.
    enBroker::instance().setBool(enName("Controller/Car/Joystick{0-0-0-0000-000000000000}/Defined"), true);
    // Everything on both joysticks is driven to its limit, and the keyboard as well. A zero in the
    // snapshots can then only mean that the binding was refused, not that the input was idle.
    for (int j : {rig.joystick[0], rig.joystick[1]}) {
        for (int a = 0; a < 8; ++a) rig.system.setAxis(j, a, 65535);
        for (int b = 0; b < 32; ++b) rig.system.setButton(j, b, true);
    }
    inpKeyState all;
    all.fill(0x80);
    rig.system.setKeys(all);
    rig.tick();

    gaJoystickDevice undefined(0);
    EXPECT_FALSE(undefined.defined());
    // Without its "Defined" key the device still answers snapshot(), with every field at zero, so
    // a caller does not have to check defined() first.
    const gaInputSnapshot none = snap(undefined);
    EXPECT_FALSE(inputSnapshotDiffers(none, gaInputSnapshot{})) << "an all-zero snapshot";
    EXPECT_FALSE(none.handbrake || none.tractionControl);

    gaJoystickDevice bad(1);
    const gaInputSnapshot s = snap(bad);
    // Accel on button 0 still works among the refused bindings: one bad code does not disable the
    // device.
    EXPECT_EQ(s.throttle, 1.0f) << "the one good binding";
    EXPECT_EQ(s.brake, 0.0f);
    EXPECT_EQ(s.steering, 0.0f);
    EXPECT_FALSE(s.fire);
    EXPECT_FALSE(s.reset);

    // The rig has two joysticks, so index 5 is past the end. The device can still be built, read
    // and sent force feedback without effect.
    gaJoystickDevice missing(5);  // no joystick 5 at all
    EXPECT_FALSE(missing.defined());
    EXPECT_EQ(snap(missing).throttle, 0.0f);
    missing.vibration(1.0f, 2.0f);  // nothing to pass it to
}

TEST(gaJoystickDevice, PassesForceFeedbackOnOnlyWhenItChanges) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    rig.tick();  // the effects are made at the first acquire
    // Making the effects writes to the log as well. It is emptied after that first tick, so that
    // the counts below cover the adapter's calls alone.
    rig.system.clearEffectLog();
    gaJoystickDevice device(0);
    // The adapter starts from vibration (0, 1) and friction 0, so these calls change nothing and
    // must not reach the device.
    device.vibration(0.0f, 1.0f);
    device.friction(0.0f);
    EXPECT_TRUE(rig.system.effectLog().empty()) << "the adapter's starting values";
    device.vibration(0.5f, 2.0f);
    // The second call repeats both values and is dropped. Each kind of effect is compared with its
    // own last values, which is why the counts below are one for the sine, one for the spring and
    // one for the constant force.
    device.vibration(0.5f, 2.0f);
    device.spring(0.25f);
    device.spring(0.25f);
    device.constantForce(-0.5f);
    using Call = inpScriptedSystem::EffectCall;
    EXPECT_EQ(rig.system.countEffectCalls(rig.joystick[0], Call::SET_PARAMETERS, INP_EFFECT_SINE), 1);
    EXPECT_EQ(rig.system.countEffectCalls(rig.joystick[0], Call::SET_PARAMETERS, INP_EFFECT_SPRING), 1);
    EXPECT_EQ(rig.system.countEffectCalls(rig.joystick[0], Call::SET_PARAMETERS, INP_EFFECT_CONSTANT_FORCE), 1);
}
