// The input system for tests: devices and their states are set by the test between ticks
// (key bytes, mouse, joystick axes and buttons), devices arrive and are unplugged, any call can
// be made to fail, and every force-feedback call is logged with its parameters and result.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/input/inpDevice.h"
#include "platform/input/scripted/inpKeyScript.h"

class inpScriptedSystem : public inpSystem {
public:
    /// The calls a test can make fail.
    enum Call : int {
        CALL_CREATE,
        CALL_CAPABILITIES,
        CALL_DATA_FORMAT,
        CALL_COOPERATIVE_LEVEL,
        CALL_AXIS_MODE,
        CALL_ACQUIRE,
        CALL_POLL,
        CALL_GET_STATE,
        CALL_CREATE_EFFECT,
        CALL_START_EFFECT,
        CALL_STOP_EFFECT,
        CALL_SET_EFFECT,
        CALL_COUNT
    };

    /// One force-feedback call as the device saw it.
    struct EffectCall {
        enum Op : int { CREATE, START, STOP, SET_PARAMETERS, RELEASE };
        int device = -1;
        Op op = CREATE;
        inpEffectKind kind = INP_EFFECT_SINE;
        inpEffectParams params;  // CREATE and SET_PARAMETERS only
        uint32_t flags = 0;      // the `which` mask of SET_PARAMETERS, the iterations of START
        int32_t result = INP_OK;
    };

    /// Starts with the system keyboard as device 0 and nothing else. Devices opened from it must be
    /// destroyed before it is.
    inpScriptedSystem();
    ~inpScriptedSystem() override;

    const char* name() const override { return "scripted"; }
    int32_t enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) override;
    int32_t createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) override;

    // Devices. Each add answers the device's number, used by every call below.
    int keyboardDevice() const { return 0; }
    int addMouse(int buttons = 8, const char* name = "Scripted mouse");
    /// A GUID of zero gets one made from the device number.
    int addJoystick(const char* productName, inpGuid instance = {}, int buttons = 32, int axes = 8,
                    bool forceFeedback = true, uint32_t deviceType = INP_DEVTYPE_JOYSTICK | INP_DEVTYPE_HID);
    int deviceCount() const { return int(m_devices.size()); }
    inpGuid guid(int device) const;
    /// Unplugging leaves the device enumerated no more; an open device's calls fail until it is
    /// plugged in again (its acquire with "unplugged", its reads with "input lost").
    void setAttached(int device, bool attached);
    /// A keyboard in the background: acquiring fails and an acquired keyboard loses its input.
    void setForeground(bool foreground);
    /// Enumerations of this class answer the result and offer nothing.
    void failEnumeration(inpDeviceClass deviceClass, int32_t result);
    /// The next `times` calls of that kind on the device answer `result`.
    void failNext(int device, Call call, int32_t result, int times = 1);
    /// Every call of that kind on the device answers `result` until cleared with INP_OK.
    void failAlways(int device, Call call, int32_t result);

    // States, read by the next poll.
    void setKey(int code, bool down);
    void setKeys(const inpKeyState& keys) { m_keys = keys; }
    void releaseAllKeys() { m_keys.fill(0); }
    /// From now on every keyboard read first takes the script's keys for its tick (the reads counted from
    /// 0), replacing what setKey gave.
    void playKeyScript(inpKeyScript script);
    int64_t keyScriptTick() const { return m_scriptTick; }
    inpMouseState& mouse(int device);
    /// Axis n as the raw value 0..65535.
    void setAxis(int device, int axis, int32_t raw);
    void setButton(int device, int button, bool down);
    inpJoyState& joystick(int device);

    // What the devices were told.
    const std::vector<EffectCall>& effectLog() const { return m_effectLog; }
    void clearEffectLog() { m_effectLog.clear(); }
    /// Calls of one operation (and kind, unless -1) on one device since the log was last cleared.
    int countEffectCalls(int device, EffectCall::Op op, int kind = -1) const;
    /// The cooperative flags the device was last given, and its axis mode.
    uint32_t cooperativeFlags(int device) const;
    bool acquired(int device) const;
    int openCount(int device) const;

private:
    class Device;
    class Effect;
    struct Slot {
        inpDeviceClass deviceClass = INP_CLASS_GAMECTRL;
        inpDeviceInstance instance;
        inpDeviceCaps caps;
        bool attached = true;
        bool acquired = false;
        bool absolute = false;
        uint32_t cooperative = 0;
        int openCount = 0;
        int32_t failAlways[CALL_COUNT] = {};
        std::deque<int32_t> failNext[CALL_COUNT];
        inpMouseState mouse;
        inpJoyState joy;
    };
    int32_t injected(int device, Call call);
    int addSlot(Slot slot);

    std::vector<Slot> m_devices;
    std::vector<EffectCall> m_effectLog;
    inpKeyState m_keys{};
    inpKeyScript m_script;
    bool m_playing = false;
    int64_t m_scriptTick = 0;
    bool m_foreground = true;
    int32_t m_enumFailure[8] = {};
};
