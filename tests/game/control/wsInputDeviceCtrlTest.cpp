// The joystick device on the scripted input system: axes, buttons with pressed memory, the GUID
// text, error reports printed once per change, an unplugged device keeping its last state, and
// the force-feedback effects as the scripted log records them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "tests/support/inputRig.h"

namespace {

using Call = inpScriptedSystem::EffectCall;

// Drives joystick devices through a scripted input system and checks both directions: state read
// from the device, and force-feedback calls sent to it. A test changes the script, lets the rig
// tick so that the device reads it, and then asks the device or the effect log. The first tick
// matters most, because the effects are created at the first acquire; tests of the setters
// therefore tick once and clear the log before they count. The fixture opens a rig with one wheel,
// while tests that need another device build their own rig.
class wsInputDeviceCtrlTest : public ::testing::Test {
protected:
    // The device index is taken before opening, but the joystick object is there only once the rig
    // is open. A failed ASSERT here makes gtest skip the test body, so the tests may use joy
    // without a null check.
    void SetUp() override {
        dev = rig.joystick[0];
        ASSERT_TRUE(rig.open());
        joy = wsInputManager::instance().joystick(0);
        ASSERT_NE(joy, nullptr);
    }
    // Only writes the key; the effects start or stop at the next tick.
    void enableForceFeedback(bool on) { enBroker::instance().setBool(enName("Controller/ForceFeedback/Enabled"), on); }
    /// The SetParameters calls of one effect since the log was cleared.
    int sets(inpEffectKind kind) { return rig.system.countEffectCalls(dev, Call::SET_PARAMETERS, kind); }
    // Searches from the newest entry backwards. The result points into the log, so read it before
    // the log is cleared or grows, and it is null when no such call is logged.
    const Call* lastSet(inpEffectKind kind) {
        const auto& log = rig.system.effectLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->device == dev && it->op == Call::SET_PARAMETERS && it->kind == kind) return &*it;
        return nullptr;
    }

    inputRig rig{1};
    int dev = -1;
    wsInputDeviceCtrl* joy = nullptr;
};

}  // namespace

TEST_F(wsInputDeviceCtrlTest, AxesReadMinusOneToJustBelowOne) {
    struct Case {
        int32_t raw;
        float value;
    };
    // The value is raw / 32768 - 1: 16384 gives 0.5 - 1 = -0.5, and 65535 gives 32767 / 32768, so
    // +1 is never reached. Dividing by a power of two is exact here, which permits comparing with
    // EXPECT_EQ.
    const Case cases[] = {{0, -1.0f}, {32768, 0.0f}, {65535, 32767.0f / 32768.0f}, {16384, -0.5f}};
    for (int axis = 0; axis < 8; ++axis) {
        for (const Case& c : cases) {
            rig.system.setAxis(dev, axis, c.raw);
            rig.tick();
            EXPECT_EQ(joy->axis(axis), c.value) << "axis " << axis << " raw " << c.raw;
        }
    }
    EXPECT_EQ(joy->axisCount(), 8);
    // Axis 8 is the first one past the count. An axis that does not exist reads like a centred
    // one, not like one at its lower end (-1).
    for (int n : {-1, 8, 1000}) EXPECT_EQ(joy->axis(n), 0.0f) << n;
    enString name;
    joy->deviceName(name);
    EXPECT_STREQ(name.text(), "Scripted wheel 0");
}

TEST_F(wsInputDeviceCtrlTest, ButtonsWithPressedMemoryAndNothingBeyondTheCount) {
    rig.system.setButton(dev, 31, true);
    rig.tick();
    EXPECT_TRUE(joy->buttonHeld(31));
    EXPECT_TRUE(joy->buttonPressed(31));
    EXPECT_FALSE(joy->buttonPressed(31)) << "one press answers once";
    rig.tick();
    // Another tick with the button still down must not count as a second press.
    EXPECT_FALSE(joy->buttonPressed(31));
    rig.system.setButton(dev, 31, false);
    rig.tick();
    // This query falls between release and second press, so the test does not show what happens
    // when nobody asks while the button is up.
    EXPECT_FALSE(joy->buttonPressed(31)) << "the release re-arms";
    rig.system.setButton(dev, 31, true);
    rig.tick();
    EXPECT_TRUE(joy->buttonPressed(31));
    // 32 is the first index past the end, and -1 and 1 << 20 lie far outside; none of them may
    // wrap round to button 31, which is held at this point.
    for (int n : {32, 33, -1, 1 << 20}) {
        EXPECT_FALSE(joy->buttonHeld(n)) << n;
        EXPECT_FALSE(joy->buttonPressed(n)) << n;
    }
}

TEST(wsInputDeviceCtrl, ButtonsAtOrBeyondTheDevicesCountAreNeverHeld) {
    inputRig rig;
    const int dev = rig.system.addJoystick("Pad", {}, 10);
    ASSERT_TRUE(rig.open());
    wsInputDeviceCtrl* joy = wsInputManager::instance().joystick(0);
    // Presses more buttons than the 10 the device reports, so a high index is refused because of
    // the count and not because the button is up.
    for (int b = 0; b < 32; ++b) rig.system.setButton(dev, b, true);
    rig.tick();
    EXPECT_EQ(joy->buttonCount(), 10);
    EXPECT_TRUE(joy->buttonHeld(9));
    EXPECT_FALSE(joy->buttonHeld(10));
    EXPECT_FALSE(joy->buttonPressed(10));
}

TEST(wsInputDeviceCtrl, GuidTextHasNoLeadingZerosInItsFirstThreeParts) {
    struct Case {
        inpGuid guid;
        const char* text;
    };
    // The first three parts are printed without padding, so 0x0001 becomes 1 and 0x0000 becomes a
    // single 0. The eight bytes keep two digits each and are split two and six.
    const Case cases[] = {
        {{0x0000ABCD, 0x0001, 0x0002, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}}, "{ABCD-1-2-0304-05060708090A}"},
        {{0xDEADBEEF, 0xFFFF, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0xFF}}, "{DEADBEEF-FFFF-0-0000-0000000000FF}"},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that index 0 is the joystick just added.
        inputRig rig;
        rig.system.addJoystick("Wheel", c.guid);
        ASSERT_TRUE(rig.open());
        EXPECT_EQ(rig.guidText(0), c.text);
    }
    wsInputDeviceCtrl none;
    // Starts with text in it, to show that a failed call empties the buffer and does not leave it
    // as it was.
    char text[64] = "x";
    EXPECT_FALSE(none.guidText(text, sizeof text)) << "a device without GUID";
    EXPECT_STREQ(text, "");
}

TEST(wsInputDeviceCtrl, OpensExclusivelyInTheBackground) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    // DirectInput grants force feedback only with exclusive access, and background access keeps
    // the device readable while the window lacks the focus. The comparison is exact, so an
    // additional flag fails too.
    EXPECT_EQ(rig.system.cooperativeFlags(rig.joystick[0]), uint32_t(INP_COOP_EXCLUSIVE | INP_COOP_BACKGROUND));
}

TEST_F(wsInputDeviceCtrlTest, UnpluggedItReportsOnceAndKeepsItsLastState) {
    rig.system.setAxis(dev, 0, 60000);
    rig.system.setButton(dev, 3, true);
    rig.tick();
    const float before = joy->axis(0);

    rig.system.setAttached(dev, false);
    // Moved while unplugged: if the state were still read, the axis would drop from about 0.83
    // (60000 / 32768 - 1) to -1.
    rig.system.setAxis(dev, 0, 0);
    testing::internal::CaptureStdout();
    rig.ticks(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wsInputDeviceCtrl: error - DIERR_UNPLUGGED\n")
        << "printed by the failing call site once, not every tick";
    EXPECT_EQ(joy->axis(0), before);
    EXPECT_TRUE(joy->buttonHeld(3));

    rig.system.setAttached(dev, true);
    testing::internal::CaptureStdout();
    rig.tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Raw 0 was set during the absence, so -1 proves a new read after the return.
    EXPECT_EQ(joy->axis(0), -1.0f) << "read again once it is back";
}

TEST_F(wsInputDeviceCtrlTest, AReadErrorRepeatingEveryTickIsPrintedOncePerChange) {
    // Gets the first acquire and the creation of the effects out of the way before the output is
    // captured.
    rig.tick();
    rig.system.failAlways(dev, inpScriptedSystem::CALL_GET_STATE, INP_ERR_INPUTLOST);
    testing::internal::CaptureStdout();
    rig.ticks(3);
    // One good read between the two failures changes the remembered result, so the same error is
    // news again and prints a second time.
    rig.system.failAlways(dev, inpScriptedSystem::CALL_GET_STATE, INP_OK);
    rig.tick();
    rig.system.failAlways(dev, inpScriptedSystem::CALL_GET_STATE, INP_ERR_INPUTLOST);
    rig.ticks(2);
    // A code without a name of its own gets the plain message. It differs from the error before
    // it, so it prints at once, without a good read in between.
    rig.system.failAlways(dev, inpScriptedSystem::CALL_GET_STATE, -12345);
    rig.tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "wsInputDeviceCtrl: error - DIERR_INPUTLOST\n"
              "wsInputDeviceCtrl: error - DIERR_INPUTLOST\n"
              "wsInputDeviceCtrl: error\n");
}

TEST(wsInputDeviceCtrl, EveryErrorHasItsMessageAndSFalseCountsAsSuccess) {
    struct Case {
        int32_t result;
        const char* message;
    };
    const Case cases[] = {
        {INP_ERR_UNSUPPORTED, "wsInputDeviceCtrl: error - DIERR_UNSUPPORTED\n"},
        {INP_ERR_DEVICENOTREG, "wsInputDeviceCtrl: error - DIERR_DEVICENOTREG\n"},
        {INP_ERR_DEVICEFULL, "wsInputDeviceCtrl: error - DIERR_DEVICEFULL\n"},
        {INP_ERR_NOTEXCLUSIVEACQUIRED, "wsInputDeviceCtrl: error - DIERR_NOTEXCLUSIVEACQUIRED\n"},
        {INP_ERR_INCOMPLETEEFFECT, "wsInputDeviceCtrl: error - DIERR_INCOMPLETEEFFECT\n"},
        {INP_ERR_UNPLUGGED, "wsInputDeviceCtrl: error - DIERR_UNPLUGGED\n"},
        {INP_ERR_OTHERAPPHASPRIO, "wsInputDeviceCtrl: error - DIERR_OTHERAPPHASPRIO\n"},
        {INP_ERR_NOTACQUIRED, "wsInputDeviceCtrl: error - DIERR_NOTACQUIRED\n"},
        {INP_ERR_NOTINITIALIZED, "wsInputDeviceCtrl: error - DIERR_NOTINITIALISED\n"},
        {INP_ERR_INPUTLOST, "wsInputDeviceCtrl: error - DIERR_INPUTLOST\n"},
        {INP_ERR_INVALIDPARAM, "wsInputDeviceCtrl: error - DIERR_INVALIDPARAM\n"},
        {INP_ERR_GENERIC, "wsInputDeviceCtrl: error\n"},
        {2, "wsInputDeviceCtrl: error\n"},  // a success other than S_FALSE
        {INP_S_FALSE, ""},
        {INP_OK, ""},
    };
    for (const Case& c : cases) {
        // The caller holds the last result, and report() compares with it and updates it. It
        // starts afresh for each case, so that no case can silence the next, and the second call
        // with the same code must stay silent.
        int32_t last = 0;
        testing::internal::CaptureStdout();
        wsInputDeviceCtrl::report(c.result, last);
        wsInputDeviceCtrl::report(c.result, last);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.result;
    }
}

TEST_F(wsInputDeviceCtrlTest, EffectsAreCreatedAtTheFirstAcquireWithTheirStartingParameters) {
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::CREATE), 0);
    rig.tick();
    ASSERT_EQ(rig.system.countEffectCalls(dev, Call::CREATE), 4);
    // The entries are read by index from 0, so the four creations must be the first effect calls
    // in the log and come in exactly this order.
    const auto& log = rig.system.effectLog();
    const inpEffectKind order[4] = {INP_EFFECT_SINE, INP_EFFECT_FRICTION, INP_EFFECT_CONSTANT_FORCE, INP_EFFECT_SPRING};
    for (int i = 0; i < 4; ++i) {
        const inpEffectParams& p = log[size_t(i)].params;
        EXPECT_EQ(log[size_t(i)].kind, order[i]);
        EXPECT_EQ(p.size, 56u);
        EXPECT_EQ(p.flags, 18u);
        EXPECT_EQ(p.duration, INP_INFINITE);
        EXPECT_EQ(p.gain, 10000u);
        EXPECT_EQ(p.triggerButton, INP_NO_TRIGGER);
        EXPECT_EQ(p.axisCount, 1u);
        EXPECT_EQ(p.direction, 1);
    }
    // Periods are in microseconds, so the vibration starts at one cycle a second.
    EXPECT_EQ(log[0].params.periodic.period, 1000000u);
    EXPECT_EQ(log[1].params.condition.positiveSaturation, 10000u);
    EXPECT_EQ(log[3].params.condition.negativeSaturation, 10000u);
    rig.ticks(3);
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::CREATE), 4) << "made once";
}

TEST(wsInputDeviceCtrl, ADeviceWithoutForceFeedbackGetsNoEffectsAndItsSettersDoNothing) {
    inputRig rig;
    const int dev = rig.system.addJoystick("Plain pad", {}, 12, 8, false);
    ASSERT_TRUE(rig.open());
    testing::internal::CaptureStdout();
    rig.tick();
    const std::string unsupported = "wsInputDeviceCtrl: error - DIERR_UNSUPPORTED\n";
    // All four creations fail with the same code and still print four lines, because they do not
    // share a remembered result as repeated reads do.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), unsupported + unsupported + unsupported + unsupported)
        << "each creation is reported against a result of 0";
    wsInputDeviceCtrl* joy = wsInputManager::instance().joystick(0);
    for (inpEffectKind k : {INP_EFFECT_SINE, INP_EFFECT_FRICTION, INP_EFFECT_CONSTANT_FORCE, INP_EFFECT_SPRING})
        EXPECT_FALSE(joy->hasEffect(k));
    joy->setVibration(1.0f, 3.0f);
    joy->setFriction(0.5f);
    // The setters are called without any effect behind them, so they must check for one before
    // sending.
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::SET_PARAMETERS), 0);
}

TEST_F(wsInputDeviceCtrlTest, SettersSendOnlyChangedValuesInDirectInputsUnits) {
    rig.tick();
    // Drops the entries of the creation, so that the counts below cover the setters alone.
    rig.system.clearEffectLog();
    joy->setVibration(0.5f, 4.0f);
    joy->setVibration(0.5f, 4.0f);
    ASSERT_EQ(sets(INP_EFFECT_SINE), 1) << "the same value twice sends once";
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->flags, uint32_t(INP_EP_TYPESPECIFICPARAMS));
    // Strengths are scaled to 10000, so 0.5 gives 5000. The period is 1000000 microseconds divided
    // by the frequency: 4 Hz gives 250000.
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 5000u);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 250000u);
    // Strength and frequency travel in one call, so either of them changing must be enough to send
    // it.
    joy->setVibration(0.5f, 5.0f);
    EXPECT_EQ(sets(INP_EFFECT_SINE), 2) << "a change of the frequency alone";

    joy->setFriction(0.25f);
    joy->setFriction(0.25f);
    ASSERT_EQ(sets(INP_EFFECT_FRICTION), 1);
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, 2500);
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.negativeCoefficient, 2500);
    // The type-specific block is sent as a whole, so the saturation from the creation has to be
    // carried along with the new coefficient.
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveSaturation, 10000u);

    joy->setSpring(0.75f);
    ASSERT_EQ(sets(INP_EFFECT_SPRING), 1);
    EXPECT_EQ(lastSet(INP_EFFECT_SPRING)->params.condition.positiveCoefficient, 7500);

    joy->setConstantForce(-0.3f);
    joy->setConstantForce(-0.3f);
    ASSERT_EQ(sets(INP_EFFECT_CONSTANT_FORCE), 1);
    // The sign is kept, as it gives the direction. The expected value uses the same float product
    // and cut towards zero, so rounding cannot make the two differ.
    EXPECT_EQ(lastSet(INP_EFFECT_CONSTANT_FORCE)->params.constant.magnitude, int32_t(-0.3f * 10000.0f));
}

TEST_F(wsInputDeviceCtrlTest, AFrequencyOfZeroNeverDividesAndOutOfRangeValuesStayInRange) {
    rig.tick();
    rig.system.clearEffectLog();
    joy->setVibration(0.0f, 0.0f);  // a strength of 0 scales the frequency to 0 as well
    // The first call goes out although strength and frequency are both 0.
    ASSERT_EQ(sets(INP_EFFECT_SINE), 1);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 0u);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 1000000u) << "one cycle a second";
    joy->setVibration(1.0f, -2.0f);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 1000000u);
    // 1000000 / 1e-9 would be 1e15 microseconds, too much for 32 bits; the period has to be
    // limited before the conversion or it could end up as 0. The strength of 50 is held at 10000.
    joy->setVibration(50.0f, 1e-9f);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 10000u);
    EXPECT_GT(lastSet(INP_EFFECT_SINE)->params.periodic.period, 0u);
    // NaN fails every ordered comparison, so a check for "at or below zero" alone would let it
    // through; it has to end at one cycle a second as well.
    joy->setVibration(1.0f, NAN);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 1000000u);
    // Limited before it becomes an integer, because converting a float that does not fit is
    // undefined in C++.
    joy->setConstantForce(1e12f);
    EXPECT_EQ(lastSet(INP_EFFECT_CONSTANT_FORCE)->params.constant.magnitude, 10000);
    joy->setFriction(-1e12f);
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, -10000);
}

TEST_F(wsInputDeviceCtrlTest, TheEnabledKeyStopsAndRestartsTheEffectsWithTheValuesLastSent) {
    rig.tick();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::START), 0) << "off until the key says on";
    // Set while the effects are stopped. The values must be remembered, as they are expected again
    // at the start below.
    joy->setVibration(0.4f, 2.0f);
    joy->setFriction(0.1f);
    joy->setConstantForce(0.2f);
    joy->setSpring(0.3f);

    enableForceFeedback(true);
    // Cleared after the setters, so each SetParameters call counted below comes from the start and
    // not from the calls above.
    rig.system.clearEffectLog();
    rig.tick();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::START), 4);
    for (inpEffectKind k : {INP_EFFECT_SINE, INP_EFFECT_FRICTION, INP_EFFECT_CONSTANT_FORCE, INP_EFFECT_SPRING})
        EXPECT_EQ(sets(k), 1) << "each effect gets its last values again, kind " << k;
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 4000u);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.period, 500000u);
    EXPECT_EQ(lastSet(INP_EFFECT_SPRING)->params.condition.positiveCoefficient, 3000);
    rig.tick();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::START), 4) << "only a change of the key acts";

    enableForceFeedback(false);
    rig.tick();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::STOP), 4);
    enableForceFeedback(true);
    rig.system.clearEffectLog();
    rig.tick();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::START), 4);
    // Friction 0.1 was set once, before the first start, and survives the stop: 0.1 * 10000 =
    // 1000.
    EXPECT_EQ(lastSet(INP_EFFECT_FRICTION)->params.condition.positiveCoefficient, 1000);
}

TEST_F(wsInputDeviceCtrlTest, ReleaseForgetsTheEffectsSoTheyAreMadeAgain) {
    rig.tick();
    joy->release();
    // The object outlives release(); only its device and effects are given up, so it can still be
    // asked and answers with zero counts.
    EXPECT_FALSE(joy->created());
    EXPECT_EQ(joy->buttonCount(), 0);
    EXPECT_EQ(joy->axisCount(), 0);
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::RELEASE), 4);
    EXPECT_EQ(rig.system.openCount(dev), 0);
}

TEST_F(wsInputDeviceCtrlTest, PluggedInAgainItsEffectsAreMadeAgainAndGetTheirLastValues) {
    // A re-found device has new force-feedback handles: the effects made on the old one are let
    // go and made again at the first acquire after it is back, started and sent their last values.
    enableForceFeedback(true);
    rig.tick();
    joy->setVibration(0.4f, 2.0f);
    joy->setSpring(0.3f);
    rig.system.setAttached(dev, false);
    testing::internal::CaptureStdout();
    rig.ticks(2);
    // Cleared after the unplugged ticks, so the four releases counted below happen when the device
    // returns, not when it is lost.
    rig.system.clearEffectLog();
    rig.system.setAttached(dev, true);
    rig.tick();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::RELEASE), 4) << "the old effects go";
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::CREATE), 4) << "and are made again";
    // The enabled key has not changed here, so the start has to follow from the effects being new.
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::START), 4);
    ASSERT_NE(lastSet(INP_EFFECT_SINE), nullptr);
    EXPECT_EQ(lastSet(INP_EFFECT_SINE)->params.periodic.magnitude, 4000u);
    EXPECT_EQ(lastSet(INP_EFFECT_SPRING)->params.condition.positiveCoefficient, 3000);
    const auto& log = rig.system.effectLog();
    // firstCreate begins at the log's size to mean "none yet" and keeps the first hit, while
    // lastRelease moves on to the latest. With either kind absent the comparison below could pass
    // without meaning, so it relies on the two counts of 4 above.
    size_t lastRelease = 0, firstCreate = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].op == Call::RELEASE) lastRelease = i;
        if (log[i].op == Call::CREATE && firstCreate == log.size()) firstCreate = i;
    }
    EXPECT_LT(lastRelease, firstCreate) << "every old effect is gone before a new one is made";
    rig.system.clearEffectLog();
    rig.ticks(3);
    EXPECT_EQ(rig.system.countEffectCalls(dev, Call::CREATE), 0) << "made once per return";
    joy->setFriction(0.6f);
    EXPECT_EQ(sets(INP_EFFECT_FRICTION), 1) << "the new effects take changes";
}
