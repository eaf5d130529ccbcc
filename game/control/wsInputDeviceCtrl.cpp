// wsInputDeviceCtrl: a game controller's state, its force-feedback effects and its error reports.
#include "game/control/wsInputDeviceCtrl.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"

namespace {

// Keeps one controller's input state fresh and its force feedback in step with the values last
// set. frame does the device work of a tick and does nothing until create has opened a device; the
// button and axis queries then answer from the state it stored. Effects are made in frame after a
// successful acquire, and made again after the device was lost. The setters compare with the
// remembered values, so only changes reach the device, and report uses a remembered result per
// call site to keep a lasting error from printing every tick.
const enName kForceFeedbackEnabled("Controller/ForceFeedback/Enabled");

// DirectInput's ranges: the device refuses values outside them, and a float beyond int range
// cannot be converted at all.
int32_t scaledTrunc(float value, float lo, float hi) {
    float v = value * 10000.0f;
    // NaN is the one value that differs from itself; it would pass both range tests below and
    // reach the integer conversion.
    if (!(v == v)) return 0;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return int32_t(v);
}

uint32_t periodOf(float frequency) {
    // No frequency (a strength of 0 scales it to 0) plays as one cycle a second.
    if (!(frequency > 0.0f)) return 1000000u;
    // The period is in microseconds: 25 cycles a second give 40000. Working in double keeps the
    // upper limit exact, which float could not hold, and the limits keep the conversion within 32
    // bits.
    const double period = 1000000.0 / double(frequency);
    if (period < 1.0) return 1u;
    if (period > 4294967294.0) return 4294967294u;
    return uint32_t(period);
}

inpEffectParams baseParams() {
    inpEffectParams p;
    p.size = 56;
    p.flags = INP_EFF_CARTESIAN | INP_EFF_OBJECTOFFSETS;
    return p;
}

// Coefficients set the strength of a condition effect, while saturation caps its force; at the
// maximum the cap takes nothing away. Each parameter block starts afresh, so this is needed at
// creation and at every later send.
void fullSaturation(inpCondition& c) {
    c.positiveSaturation = 10000;
    c.negativeSaturation = 10000;
}

}  // namespace

wsInputDeviceCtrl::wsInputDeviceCtrl() : m_enabledKey(kForceFeedbackEnabled) {
    // 0x8000 is the middle of the raw range, so axis() gives 0 rather than -1 before the first
    // read.
    for (int32_t& a : m_state.axes) a = 0x8000;
}

// Releasing first lets the same object be opened again on another device. The cooperative level
// and data format have to be in place before frame first acquires the device, and force feedback
// needs exclusive access.
bool wsInputDeviceCtrl::create(inpSystem& system, wsWindowHandle window, const inpDeviceInstance& instance) {
    release();
    m_deviceTypeLow = uint8_t(instance.deviceType & 0xFF);
    if (inpFailed(system.createDevice(instance.instance, m_device)) || !m_device) return false;
    if (inpFailed(m_device->getCapabilities(m_caps))) return false;
    m_buttonCount = int(m_caps.buttons);
    m_axisCount = 8;
    int32_t last = 0;
    int32_t r = m_device->setCooperativeLevel(window, INP_COOP_EXCLUSIVE | INP_COOP_BACKGROUND);
    report(r, last);
    if (inpFailed(r)) return false;
    last = 0;
    r = m_device->setDataFormat(INP_FORMAT_JOYSTICK);
    report(r, last);
    if (inpFailed(r)) return false;
    m_created = true;
    // Clears the press latches, so a button already down on the new device counts as a fresh
    // press.
    std::memset(m_pressed, 0, sizeof(m_pressed));
    m_deviceType = instance.deviceType;
    std::memcpy(m_instanceName, instance.instanceName, sizeof(m_instanceName));
    std::memcpy(m_productName, instance.productName, sizeof(m_productName));
    m_instanceName[sizeof(m_instanceName) - 1] = 0;
    m_productName[sizeof(m_productName) - 1] = 0;
    m_guid = instance.instance;
    m_hasGuid = true;
    return true;
}

void wsInputDeviceCtrl::frame() {
    if (!m_device) return;
    int32_t r = m_device->acquire();
    report(r, m_lastResults[SITE_ACQUIRE]);
    if (inpFailed(r)) {
        // Only these two results cause the effects to be rebuilt. After other failures the tick is
        // skipped and the effects are kept; either way the queries go on answering from the last
        // state read.
        if (r == INP_ERR_UNPLUGGED || r == INP_ERR_INPUTLOST) m_lost = true;
        return;
    }
    if (m_lost) {
        // Back after it was lost or unplugged: the effects were made on the device as it was (a
        // re-found device has new force-feedback handles), so they are made, started and sent again.
        for (auto& e : m_effects) e.reset();
        m_effectsPending = true;
        // Makes the comparison with the switch below come out unequal when force feedback is
        // enabled, which is what starts the new effects.
        m_forceFeedbackOn = false;
        m_lost = false;
    }
    if (m_effectsPending) {
        createEffects();
        // Cleared even if some effects could not be made, so creation is not tried every tick; a
        // missing effect gets its next chance after a loss or a release.
        m_effectsPending = false;
    }
    const bool enabled = enBroker::instance().getBool(m_enabledKey);
    if (enabled != m_forceFeedbackOn) {
        m_forceFeedbackOn = enabled;
        if (enabled) startEffects();
        else stopEffects();
    }
    r = m_device->poll();
    report(r, m_lastResults[SITE_POLL]);
    if (inpFailed(r)) {
        if (r == INP_ERR_INPUTLOST) m_lost = true;
        return;
    }
    r = m_device->getDeviceState(sizeof(m_state), &m_state);  // a failed read leaves the last state
    report(r, m_lastResults[SITE_STATE]);
    if (r == INP_ERR_INPUTLOST) m_lost = true;
}

// Also works without an open device, as create calls it first and the destructor last. With both
// counts at 0 the button queries return false and axis returns 0.
void wsInputDeviceCtrl::release() {
    for (auto& e : m_effects) e.reset();  // effects go before their device
    m_effectsPending = true;
    m_lost = false;
    if (m_device) {
        m_device->unacquire();
        m_device.reset();
    }
    m_axisCount = 0;
    m_buttonCount = 0;
    m_created = false;
}

void wsInputDeviceCtrl::createEffects() {
    static const inpEffectKind kOrder[4] = {INP_EFFECT_SINE, INP_EFFECT_FRICTION, INP_EFFECT_CONSTANT_FORCE,
                                            INP_EFFECT_SPRING};
    for (inpEffectKind kind : kOrder) {
        inpEffectParams p = baseParams();
        // The effects play until they are stopped, and the setters change their strength while
        // they run.
        p.duration = INP_INFINITE;
        p.samplePeriod = 0;
        p.gain = 10000;
        p.triggerButton = INP_NO_TRIGGER;
        p.triggerRepeatInterval = 0;
        p.axisCount = 1;
        p.axis = INP_JOFS_X;
        p.direction = 1;
        p.hasEnvelope = false;
        p.startDelay = 0;
        if (kind == INP_EFFECT_SINE) p.periodic.period = 1000000;
        if (kind == INP_EFFECT_FRICTION || kind == INP_EFFECT_SPRING) fullSaturation(p.condition);
        int32_t last = 0;
        const int32_t r = m_device->createEffect(kind, p, m_effects[kind]);
        report(r, last);
        // A null entry marks an effect the device cannot provide; the setters, startEffects and
        // stopEffects all skip it.
        if (inpFailed(r)) m_effects[kind].reset();
    }
}

int32_t wsInputDeviceCtrl::sendEffect(inpEffectKind kind, const inpEffectParams& params) {
    // Only the type-specific part is sent, so the duration, gain and axis given at creation stay
    // in force although params does not carry them. The effect must exist; the callers check that.
    return m_effects[kind]->setParameters(params, INP_EP_TYPESPECIFICPARAMS);
}

void wsInputDeviceCtrl::setVibration(float strength, float frequency) {
    if (!m_effects[INP_EFFECT_SINE]) return;
    if (strength == m_vibrationStrength && frequency == m_vibrationFrequency) return;
    // Stored before sending, so a failed send is not repeated until a value changes or the effects
    // are restarted. Strength 0.5 at 20 cycles a second goes out as magnitude 5000 and period
    // 50000.
    m_vibrationStrength = strength;
    m_vibrationFrequency = frequency;
    inpEffectParams p = baseParams();
    p.periodic.magnitude = uint32_t(scaledTrunc(strength, 0.0f, 10000.0f));
    p.periodic.period = periodOf(frequency);
    report(sendEffect(INP_EFFECT_SINE, p), m_lastResults[SITE_VIBRATION]);
}

void wsInputDeviceCtrl::setCondition(inpEffectKind kind, float value, float& current, Site site) {
    if (!m_effects[kind] || value == current) return;
    current = value;
    inpEffectParams p = baseParams();
    // Equal coefficients make the effect act alike in both directions of movement.
    p.condition.positiveCoefficient = p.condition.negativeCoefficient = scaledTrunc(value, -10000.0f, 10000.0f);
    fullSaturation(p.condition);
    report(sendEffect(kind, p), m_lastResults[site]);
}

void wsInputDeviceCtrl::setFriction(float value) { setCondition(INP_EFFECT_FRICTION, value, m_friction, SITE_FRICTION); }

void wsInputDeviceCtrl::setSpring(float value) { setCondition(INP_EFFECT_SPRING, value, m_spring, SITE_SPRING); }

void wsInputDeviceCtrl::setConstantForce(float value) {
    if (!m_effects[INP_EFFECT_CONSTANT_FORCE] || value == m_constantForce) return;
    m_constantForce = value;
    inpEffectParams p = baseParams();
    // The sign gives the direction of the force: -0.25 becomes -2500.
    p.constant.magnitude = scaledTrunc(value, -10000.0f, 10000.0f);
    report(sendEffect(INP_EFFECT_CONSTANT_FORCE, p), m_lastResults[SITE_CONSTANT]);
}

void wsInputDeviceCtrl::startEffects() {
    // A value no caller sends, so that each setter's change test lets the last values through again.
    const float kResend = 1234.0f;
    if (m_effects[INP_EFFECT_SINE]) {
        int32_t last = 0;
        report(m_effects[INP_EFFECT_SINE]->start(1, 0), last);
        // The values are copied before the members are overwritten, as the setter has to get the
        // real ones. The three blocks below work the same way: a friction of 0.3 is replaced by
        // 1234, then setFriction(0.3) sees a change and sends 3000.
        const float s = m_vibrationStrength, f = m_vibrationFrequency;
        m_vibrationStrength = m_vibrationFrequency = kResend;
        setVibration(s, f);
    }
    if (m_effects[INP_EFFECT_FRICTION]) {
        int32_t last = 0;
        report(m_effects[INP_EFFECT_FRICTION]->start(1, 0), last);
        const float v = m_friction;
        m_friction = kResend;
        setFriction(v);
    }
    if (m_effects[INP_EFFECT_CONSTANT_FORCE]) {
        int32_t last = 0;
        report(m_effects[INP_EFFECT_CONSTANT_FORCE]->start(1, 0), last);
        const float v = m_constantForce;
        m_constantForce = kResend;
        setConstantForce(v);
    }
    if (m_effects[INP_EFFECT_SPRING]) {
        int32_t last = 0;
        report(m_effects[INP_EFFECT_SPRING]->start(1, 0), last);
        const float v = m_spring;
        m_spring = kResend;
        setSpring(v);
    }
}

// The effects and their remembered values are kept, so startEffects can resume with the latest
// ones.
void wsInputDeviceCtrl::stopEffects() {
    for (auto& e : m_effects) {
        if (!e) continue;
        int32_t last = 0;
        report(e->stop(), last);
    }
}

void wsInputDeviceCtrl::report(int32_t result, int32_t& lastResult) {
    // DirectInput answers S_FALSE when a call had nothing to do, such as acquiring a device
    // already acquired, so it counts as success here.
    if (result == INP_S_FALSE) result = INP_OK;
    if (result == lastResult) return;
    // Success is stored too, so an error that comes back after a recovery is printed again: lost,
    // lost, fine, lost prints twice.
    lastResult = result;
    if (result == INP_OK) return;
    const char* name = nullptr;
    switch (result) {
        case INP_ERR_UNSUPPORTED: name = "DIERR_UNSUPPORTED"; break;
        case INP_ERR_DEVICENOTREG: name = "DIERR_DEVICENOTREG"; break;
        case INP_ERR_DEVICEFULL: name = "DIERR_DEVICEFULL"; break;
        case INP_ERR_NOTEXCLUSIVEACQUIRED: name = "DIERR_NOTEXCLUSIVEACQUIRED"; break;
        case INP_ERR_INCOMPLETEEFFECT: name = "DIERR_INCOMPLETEEFFECT"; break;
        case INP_ERR_UNPLUGGED: name = "DIERR_UNPLUGGED"; break;
        case INP_ERR_OTHERAPPHASPRIO: name = "DIERR_OTHERAPPHASPRIO"; break;
        case INP_ERR_NOTACQUIRED: name = "DIERR_NOTACQUIRED"; break;
        case INP_ERR_NOTINITIALIZED: name = "DIERR_NOTINITIALISED"; break;
        case INP_ERR_INPUTLOST: name = "DIERR_INPUTLOST"; break;
        case INP_ERR_INVALIDPARAM: name = "DIERR_INVALIDPARAM"; break;
        default: break;
    }
    if (name) std::printf("wsInputDeviceCtrl: error - %s\n", name);
    else std::printf("wsInputDeviceCtrl: error\n");
}

bool wsInputDeviceCtrl::guidText(char* out, size_t outSize) const {
    if (!out || outSize == 0) return false;
    out[0] = 0;
    if (!m_hasGuid) return false;
    const inpGuid& g = m_guid;
    // The first three groups are not zero-padded, so 0x00A3 prints as A3, while the last eight
    // bytes take two digits each. The text names the controller's settings, so another format
    // would no longer match names already in use. The longest text needs 39 characters with its
    // terminator; a smaller buffer gets it cut short.
    std::snprintf(out, outSize, "{%X-%X-%X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.data1), unsigned(g.data2),
                  unsigned(g.data3), g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                  g.data4[7]);
    return true;
}

void wsInputDeviceCtrl::printCapabilities() {
    std::printf("\n\n");
    std::printf("    Instance name: %s \n", m_instanceName);
    std::printf("    Product name: %s \n", m_productName);
    if (m_deviceType != 0) std::printf("    Human Interface device.\n");
    std::printf("    Type : ");
    if (m_deviceType != 0) std::printf("Joystick.\n");
    std::printf("    Number of axes %ld \n", long(m_caps.axes));
    std::printf("    Number of POVs %ld \n", long(m_caps.povs));
    std::printf("    Number of buttons %ld \n", long(m_buttonCount));
    // Runs over the eight axis slots of the joystick format, not the device's own axis count
    // printed above, so a device with three axes still gets eight lines.
    for (int i = 0; i < m_axisCount; ++i) std::printf("Axis %ld %.3f \n", long(i), double(axis(i)));
}

bool wsInputDeviceCtrl::buttonHeld(int32_t n) { return validButton(n) && m_state.buttons[n] != 0; }

// The latch is set by the call itself, not by the tick: the first call during a press returns
// true, and later ones, from other callers too, return false until a call has seen the button up.
bool wsInputDeviceCtrl::buttonPressed(int32_t n) {
    if (!validButton(n)) return false;
    if (m_state.buttons[n] == 0) {
        m_pressed[n] = 0;
        return false;
    }
    if (m_pressed[n]) return false;
    m_pressed[n] = 1;
    return true;
}

float wsInputDeviceCtrl::axis(int32_t n) {
    if (n < 0 || n >= m_axisCount || n >= 8) return 0.0f;
    // Raw 0 gives -1, 32768 gives 0 and 65535 gives just under 1.
    return float(m_state.axes[n] - 32768) / 32768.0f;
}

void wsInputDeviceCtrl::deviceName(enString& out) { out.assign(m_productName); }
