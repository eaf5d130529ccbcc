// The input system over SDL2: the keyboard from SDL's key state through the scancode table, the
// mouse from SDL's relative motion, buttons and wheel, every SDL joystick (wheels and pedals as
// well as pads) with its axes moved from -32768..32767 to 0..65535, and force feedback through
// SDL's haptic API. The window layer pumps SDL's events; this only reads SDL's state.
#pragma once
#include <vector>

#include "platform/input/inpDevice.h"

class wsSdlPlatform;

class inpSdlSystem : public inpSystem {
public:
    /// Starts SDL's joystick and haptic subsystems. With no window platform (tests), the system
    /// updates SDL's joysticks itself at each poll. Devices opened from it must go before it.
    explicit inpSdlSystem(wsSdlPlatform* platform);
    ~inpSdlSystem() override;
    inpSdlSystem(const inpSdlSystem&) = delete;
    inpSdlSystem& operator=(const inpSdlSystem&) = delete;

    const char* name() const override { return "sdl"; }
    bool started() const { return m_joysticksStarted; }
    int32_t enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) override;
    int32_t createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) override;

    /// Joysticks by SDL device index, with the instance GUIDs the enumeration gives them: SDL's
    /// GUID, with a second device of the same GUID told apart by its ordinal, so a device keeps
    /// its GUID (and its broker keys) from run to run.
    static std::vector<inpGuid> joystickInstanceGuids();
    /// SDL's 16 GUID bytes as a GUID (the first three fields little-endian).
    static inpGuid guidFromBytes(const uint8_t bytes[16]);

    wsSdlPlatform* platform() const { return m_platform; }
    bool updatesJoysticks() const { return m_updatesJoysticks; }

private:
    wsSdlPlatform* m_platform;
    bool m_joysticksStarted = false;
    bool m_hapticStarted = false;
    bool m_updatesJoysticks = false;
};
