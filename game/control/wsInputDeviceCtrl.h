// One game controller (wheel, joystick or pad): eight axes and 32 buttons read once a tick, and
// four force-feedback effects (sine vibration, friction, constant force, spring) sent only when
// their values change. Its instance GUID, as text, names its settings in the broker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/enName.h"
#include "engine/core/enInputManager.h"
#include "platform/input/inpDevice.h"

class wsInputDeviceCtrl : public enController {
public:
    wsInputDeviceCtrl();
    ~wsInputDeviceCtrl() override { release(); }

    /// Opens the device for the window, exclusively and in the background; true when it is ready.
    bool create(inpSystem& system, wsWindowHandle window, const inpDeviceInstance& instance);
    /// The tick's update: acquire, make the effects once, follow the force-feedback switch, read.
    void frame();
    /// Lets the device and its effects go (the effects are made again at the next acquire).
    void release();
    bool created() const { return m_created; }

    // Each sends SetParameters only when its value (both values, for the vibration) changed.
    void setVibration(float strength, float frequency);
    void setFriction(float value);
    void setConstantForce(float value);
    void setSpring(float value);
    void startEffects();
    void stopEffects();

    /// "{%X-%X-%X-%02X%02X-%02X%02X%02X%02X%02X%02X}" of the instance GUID; false (and "") without one.
    bool guidText(char* out, size_t outSize) const;
    void printCapabilities();
    /// Prints a call site's result once, when it differs from the site's last result.
    static void report(int32_t result, int32_t& lastResult);

    /// True once per press; buttons outside the button count (or the state's 32) are never held.
    bool buttonPressed(int32_t n) override;
    bool buttonHeld(int32_t n) override;
    /// (raw - 32768) / 32768 for the axes x, y, z, rx, ry, rz and the two sliders; 0 outside.
    float axis(int32_t n) override;
    int32_t buttonCount() override { return m_buttonCount; }
    /// The product name.
    void deviceName(enString& out) override;
    int32_t axisCount() override { return m_axisCount; }

    const inpJoyState& state() const { return m_state; }
    const char* productName() const { return m_productName; }
    const char* instanceName() const { return m_instanceName; }
    bool hasEffect(inpEffectKind kind) const { return m_effects[kind] != nullptr; }

private:
    enum Site { SITE_ACQUIRE, SITE_POLL, SITE_STATE, SITE_VIBRATION, SITE_FRICTION, SITE_CONSTANT, SITE_SPRING };
    void createEffects();
    int32_t sendEffect(inpEffectKind kind, const inpEffectParams& params);
    /// The friction and spring setters: both coefficients of a condition effect at `value`.
    void setCondition(inpEffectKind kind, float value, float& current, Site site);
    bool validButton(int n) const { return n >= 0 && n < m_buttonCount && n < 32; }

    int32_t m_lastResults[7] = {};
    bool m_created = false;
    uint8_t m_pressed[32] = {};
    bool m_effectsPending = true;
    bool m_lost = false;  // unplugged or lost since the last acquire: the effects are made again
    bool m_forceFeedbackOn = false;
    uint8_t m_deviceTypeLow = 0;
    float m_vibrationStrength = 0.0f;
    float m_vibrationFrequency = 1.0f;
    float m_friction = 0.0f;
    float m_constantForce = 0.0f;
    float m_spring = 0.0f;
    int m_axisCount = 0;
    int m_buttonCount = 0;
    enName m_enabledKey;
    uint32_t m_deviceType = 0;
    char m_instanceName[260] = {};
    char m_productName[260] = {};
    bool m_hasGuid = false;
    inpGuid m_guid;
    inpDeviceCaps m_caps;
    inpJoyState m_state;
    std::unique_ptr<inpEffect> m_effects[4];  // by inpEffectKind: sine, friction, constant force, spring
    std::unique_ptr<inpDevice> m_device;
};
