// inpScriptedSystem: devices whose state, failures and attachment the test decides.
#include "platform/input/scripted/inpScriptedSystem.h"

#include <cstdio>
#include <cstring>

#include "platform/input/inpKeyCodes.h"

// Simulates input devices in memory. Each device is a slot in m_devices, and the Device and Effect
// objects keep the system reference and the slot's number, so they work on the same state the test
// sets. Calls that can be made to fail ask injected() first and look at attachment, foreground or
// acquisition afterwards. A reader opens a device with createDevice, sets its data format,
// acquires it and then reads state blocks. Effect calls are recorded in m_effectLog whether they
// succeed or not. Both destructors write to the system, so it must outlive these objects.
class inpScriptedSystem::Effect : public inpEffect {
public:
    Effect(inpScriptedSystem& system, int device, inpEffectKind kind) : m_system(system), m_device(device), m_kind(kind) {}
    ~Effect() override { log(EffectCall::RELEASE, nullptr, 0, INP_OK); }

    int32_t start(uint32_t iterations, uint32_t flags) override {
        (void)flags;
        // The record's flags field holds the iteration count here; the start flags are dropped.
        return log(EffectCall::START, nullptr, iterations, checked(CALL_START_EFFECT));
    }
    int32_t stop() override { return log(EffectCall::STOP, nullptr, 0, checked(CALL_STOP_EFFECT)); }
    int32_t setParameters(const inpEffectParams& params, uint32_t which) override {
        return log(EffectCall::SET_PARAMETERS, &params, which, checked(CALL_SET_EFFECT));
    }

private:
    // An injected failure takes precedence over "input lost", and a queued result is used up even
    // while the device is unplugged. Called once per operation, so each operation takes one entry
    // from the queue.
    int32_t checked(Call call) {
        int32_t r = m_system.injected(m_device, call);
        if (r == INP_OK && !m_system.m_devices[m_device].attached) r = INP_ERR_INPUTLOST;
        return r;
    }
    int32_t log(EffectCall::Op op, const inpEffectParams* params, uint32_t flags, int32_t result) {
        EffectCall c;
        c.device = m_device;
        c.op = op;
        c.kind = m_kind;
        if (params) c.params = *params;
        c.flags = flags;
        c.result = result;
        m_system.m_effectLog.push_back(c);
        return result;
    }

    inpScriptedSystem& m_system;
    int m_device;
    inpEffectKind m_kind;
};

// The data format belongs to this object, while acquisition, cooperative flags and axis mode live
// in the slot and are shared by all objects opened on the same device.
class inpScriptedSystem::Device : public inpDevice {
public:
    Device(inpScriptedSystem& system, int device) : m_system(system), m_device(device) { ++slot().openCount; }
    ~Device() override {
        --slot().openCount;
        slot().acquired = false;
    }

    int32_t getCapabilities(inpDeviceCaps& out) override {
        int32_t r = m_system.injected(m_device, CALL_CAPABILITIES);
        if (r == INP_OK) out = slot().caps;
        return r;
    }
    int32_t setDataFormat(inpDataFormat format) override {
        int32_t r = m_system.injected(m_device, CALL_DATA_FORMAT);
        if (r == INP_OK) {
            m_format = format;
            m_hasFormat = true;
        }
        return r;
    }
    int32_t setCooperativeLevel(wsWindowHandle window, uint32_t flags) override {
        (void)window;
        int32_t r = m_system.injected(m_device, CALL_COOPERATIVE_LEVEL);
        if (r == INP_OK) slot().cooperative = flags;
        return r;
    }
    int32_t setAxisModeAbsolute(bool absolute) override {
        int32_t r = m_system.injected(m_device, CALL_AXIS_MODE);
        if (r == INP_OK) slot().absolute = absolute;
        return r;
    }
    // The order of the checks decides which error a caller sees: an unplugged device without a
    // format answers "unplugged", not "invalid parameter". The format must be set before the first
    // acquire, and a repeated acquire answers INP_S_FALSE, which inpFailed() counts as success.
    int32_t acquire() override {
        int32_t r = m_system.injected(m_device, CALL_ACQUIRE);
        if (r != INP_OK) return r;
        if (!slot().attached) return INP_ERR_UNPLUGGED;
        if (isKeyboard() && !m_system.m_foreground) return INP_ERR_OTHERAPPHASPRIO;
        if (!m_hasFormat) return INP_ERR_INVALIDPARAM;
        if (slot().acquired) return INP_S_FALSE;
        slot().acquired = true;
        return INP_OK;
    }
    int32_t unacquire() override {
        if (!slot().acquired) return INP_S_FALSE;
        slot().acquired = false;
        return INP_OK;
    }
    // Does no work, as the state is already in memory; an acquired device therefore answers
    // INP_S_FALSE. Unlike getDeviceState, it leaves the acquired flag alone.
    int32_t poll() override {
        int32_t r = m_system.injected(m_device, CALL_POLL);
        if (r != INP_OK) return r;
        if (!slot().attached) return INP_ERR_INPUTLOST;
        return slot().acquired ? INP_S_FALSE : INP_ERR_NOTACQUIRED;
    }
    int32_t getDeviceState(uint32_t size, void* out) override {
        int32_t r = m_system.injected(m_device, CALL_GET_STATE);
        // An injected failure returns before anything changes, so the device stays acquired and
        // the script does not advance.
        if (r != INP_OK) return r;
        if (!m_hasFormat || !out) return INP_ERR_INVALIDPARAM;
        // Tested before acquisition, so an unplugged device answers "input lost" rather than "not
        // acquired". After it is plugged in again the caller has to acquire it anew.
        if (!slot().attached) {
            slot().acquired = false;
            return INP_ERR_INPUTLOST;
        }
        if (isKeyboard() && !m_system.m_foreground && slot().acquired) {
            slot().acquired = false;
            return INP_ERR_INPUTLOST;
        }
        if (!slot().acquired) return INP_ERR_NOTACQUIRED;
        switch (m_format) {
            case INP_FORMAT_KEYBOARD:
                if (size != m_system.m_keys.size()) return INP_ERR_INVALIDPARAM;
                // The tick counts successful keyboard reads, not time: the first one plays tick 0,
                // and a read refused by a check above uses up no tick. The script's keys overwrite
                // m_keys as a whole.
                if (m_system.m_playing) m_system.m_script.keysAt(m_system.m_scriptTick++, m_system.m_keys);
                std::memcpy(out, m_system.m_keys.data(), size);
                return INP_OK;
            case INP_FORMAT_MOUSE2:
                if (size != sizeof(inpMouseState)) return INP_ERR_INVALIDPARAM;
                std::memcpy(out, &slot().mouse, size);
                return INP_OK;
            case INP_FORMAT_JOYSTICK:
                if (size != sizeof(inpJoyState)) return INP_ERR_INVALIDPARAM;
                std::memcpy(out, &slot().joy, size);
                return INP_OK;
        }
        return INP_ERR_INVALIDPARAM;
    }
    int32_t keyName(int code, char* out, size_t outSize) override {
        if (!isKeyboard()) return INP_ERR_UNSUPPORTED;
        const char* name = inpKeyName(code);
        if (!name) return INP_ERR_INVALIDPARAM;
        inpCopyName(out, outSize, name);
        return INP_OK;
    }
    int32_t createEffect(inpEffectKind kind, const inpEffectParams& params, std::unique_ptr<inpEffect>& out) override {
        // If the caller passes in an old scripted effect, it is destroyed here, so its RELEASE
        // stands in the log before the new CREATE.
        out.reset();
        int32_t r = m_system.injected(m_device, CALL_CREATE_EFFECT);
        // Reached only when nothing was injected, so a test's own error code is kept even on a
        // device without force feedback.
        if (r == INP_OK && !(slot().caps.flags & INP_CAPS_FORCEFEEDBACK)) r = INP_ERR_UNSUPPORTED;
        EffectCall c;
        c.device = m_device;
        c.op = EffectCall::CREATE;
        c.kind = kind;
        c.params = params;
        c.result = r;
        m_system.m_effectLog.push_back(c);
        if (r == INP_OK) out = std::make_unique<Effect>(m_system, m_device, kind);
        return r;
    }

private:
    // Looked up on each use because adding a device can reallocate m_devices, which would leave a
    // stored Slot reference dangling.
    Slot& slot() { return m_system.m_devices[m_device]; }
    bool isKeyboard() { return slot().deviceClass == INP_CLASS_KEYBOARD; }

    inpScriptedSystem& m_system;
    int m_device;
    inpDataFormat m_format = INP_FORMAT_KEYBOARD;
    bool m_hasFormat = false;
};

// The keyboard has to be the first slot: keyboardDevice() answers 0 and setForeground() changes
// m_devices[0] directly.
inpScriptedSystem::inpScriptedSystem() {
    Slot keyboard;
    keyboard.deviceClass = INP_CLASS_KEYBOARD;
    keyboard.instance.instance = sysKeyboardGuid();
    keyboard.instance.product = sysKeyboardGuid();
    keyboard.instance.deviceType = INP_DEVTYPE_KEYBOARD;
    inpCopyName(keyboard.instance.instanceName, sizeof(keyboard.instance.instanceName), "Keyboard");
    inpCopyName(keyboard.instance.productName, sizeof(keyboard.instance.productName), "Keyboard");
    keyboard.caps.flags = INP_CAPS_ATTACHED;
    keyboard.caps.deviceType = INP_DEVTYPE_KEYBOARD;
    keyboard.caps.buttons = 128;
    addSlot(keyboard);
}

inpScriptedSystem::~inpScriptedSystem() = default;

// The number is the slot's index. Slots are not removed, even by unplugging, so a number stays
// valid for the system's lifetime.
int inpScriptedSystem::addSlot(Slot slot) {
    m_devices.push_back(std::move(slot));
    return int(m_devices.size()) - 1;
}

int inpScriptedSystem::addMouse(int buttons, const char* name) {
    Slot mouse;
    mouse.deviceClass = INP_CLASS_POINTER;
    mouse.instance.instance = sysMouseGuid();
    // The number the mouse is about to get becomes the last byte. A mouse added right after
    // construction is device 1, which leaves exactly sysMouseGuid(); one added as device 2 gets a
    // different GUID.
    mouse.instance.instance.data4[7] = uint8_t(m_devices.size());  // two mice differ
    mouse.instance.product = sysMouseGuid();
    mouse.instance.deviceType = INP_DEVTYPE_MOUSE;
    inpCopyName(mouse.instance.instanceName, sizeof(mouse.instance.instanceName), name);
    inpCopyName(mouse.instance.productName, sizeof(mouse.instance.productName), name);
    mouse.caps.flags = INP_CAPS_ATTACHED;
    mouse.caps.deviceType = INP_DEVTYPE_MOUSE;
    mouse.caps.axes = 3;
    mouse.caps.buttons = uint32_t(buttons < 0 ? 0 : buttons);
    return addSlot(std::move(mouse));
}

int inpScriptedSystem::addJoystick(const char* productName, inpGuid instance, int buttons, int axes, bool forceFeedback,
                                   uint32_t deviceType) {
    Slot joy;
    joy.deviceClass = INP_CLASS_GAMECTRL;
    // The device number makes the generated GUIDs differ: device 1 gets data1 0x5C000001, device 2
    // gets 0x5C000002. A GUID given by the caller is not checked for duplicates, and createDevice
    // opens the first match.
    if (instance == inpGuid{}) {
        instance.data1 = 0x5C000000u + uint32_t(m_devices.size());
        instance.data2 = 0x10;
        instance.data3 = 0x20;
        for (int i = 0; i < 8; ++i) instance.data4[i] = uint8_t(i + 1);
    }
    joy.instance.instance = instance;
    joy.instance.product = instance;
    // Flipping the low 16 bits keeps product and instance apart: 0x5C000001 becomes 0x5C00FFFE.
    joy.instance.product.data1 ^= 0xFFFF;
    joy.instance.deviceType = deviceType;
    inpCopyName(joy.instance.instanceName, sizeof(joy.instance.instanceName), productName);
    inpCopyName(joy.instance.productName, sizeof(joy.instance.productName), productName);
    joy.caps.flags = INP_CAPS_ATTACHED | (forceFeedback ? INP_CAPS_FORCEFEEDBACK : 0u);
    joy.caps.deviceType = deviceType;
    // The counts only fill the capabilities; the state block keeps its 8 axes and 32 buttons, and
    // setAxis and setButton do not consult them.
    joy.caps.axes = uint32_t(axes < 0 ? 0 : axes);
    joy.caps.buttons = uint32_t(buttons < 0 ? 0 : buttons);
    joy.caps.povs = 1;
    // A new joystick must start at rest. Zeroed axes would read as pushed fully to one end, and a
    // zeroed hat as held up.
    for (int32_t& a : joy.joy.axes) a = 0x8000;
    for (uint32_t& p : joy.joy.pov) p = 0xFFFFFFFFu;
    return addSlot(std::move(joy));
}

inpGuid inpScriptedSystem::guid(int device) const {
    if (device < 0 || device >= deviceCount()) return {};
    return m_devices[device].instance.instance;
}

void inpScriptedSystem::setAttached(int device, bool attached) {
    if (device < 0 || device >= deviceCount()) return;
    m_devices[device].attached = attached;
    // Plugging in again does not restore this flag, so the reader must acquire once more.
    if (!attached) m_devices[device].acquired = false;
}

void inpScriptedSystem::setForeground(bool foreground) {
    m_foreground = foreground;
    // Only the keyboard depends on the foreground; mice and joysticks stay acquired.
    if (!foreground) m_devices[0].acquired = false;
}

void inpScriptedSystem::failEnumeration(inpDeviceClass deviceClass, int32_t result) {
    // The class value is the index into the eight entries; INP_OK clears an earlier failure.
    if (int(deviceClass) >= 0 && int(deviceClass) < 8) m_enumFailure[deviceClass] = result;
}

void inpScriptedSystem::failNext(int device, Call call, int32_t result, int times) {
    if (device < 0 || device >= deviceCount() || call < 0 || call >= CALL_COUNT) return;
    // Results queue behind those already waiting: two of A followed by one of B answer A, A, B. A
    // count of zero or less adds nothing.
    for (int i = 0; i < times; ++i) m_devices[device].failNext[call].push_back(result);
}

void inpScriptedSystem::failAlways(int device, Call call, int32_t result) {
    if (device < 0 || device >= deviceCount() || call < 0 || call >= CALL_COUNT) return;
    m_devices[device].failAlways[call] = result;
}

// Queued results go first, one per call, and then the standing one, which is INP_OK unless
// failAlways set it. A queued INP_OK thus lets a single call through a standing failure. The
// device number is not checked here, so callers must pass a valid one.
int32_t inpScriptedSystem::injected(int device, Call call) {
    Slot& s = m_devices[device];
    if (!s.failNext[call].empty()) {
        int32_t r = s.failNext[call].front();
        s.failNext[call].pop_front();
        return r;
    }
    return s.failAlways[call];
}

int32_t inpScriptedSystem::enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) {
    if (int(deviceClass) >= 0 && int(deviceClass) < 8 && m_enumFailure[deviceClass] != INP_OK)
        return m_enumFailure[deviceClass];
    // A copy of the list: a callback may open devices, and unplugged ones are not offered.
    std::vector<inpDeviceInstance> offered;
    for (const Slot& s : m_devices)
        if (s.deviceClass == deviceClass && s.attached) offered.push_back(s.instance);
    for (const inpDeviceInstance& instance : offered)
        if (callback(instance) == INP_ENUM_STOP) break;
    return INP_OK;
}

int32_t inpScriptedSystem::createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) {
    out.reset();
    for (int i = 0; i < deviceCount(); ++i) {
        if (!(m_devices[i].instance.instance == instance)) continue;
        int32_t r = injected(i, CALL_CREATE);
        if (r != INP_OK) return r;
        // An unplugged device is reported like an unknown GUID, but only after the injected result
        // has been taken from the queue.
        if (!m_devices[i].attached) return INP_ERR_DEVICENOTREG;
        out = std::make_unique<Device>(*this, i);
        return INP_OK;
    }
    return INP_ERR_DEVICENOTREG;
}

void inpScriptedSystem::playKeyScript(inpKeyScript script) {
    m_script = std::move(script);
    m_playing = true;
    // Starts the new script from its first tick, even if another was already playing.
    m_scriptTick = 0;
}

void inpScriptedSystem::setKey(int code, bool down) {
    if (code >= 0 && code < 256) m_keys[code] = down ? 0x80 : 0;
}

// The reference points into m_devices, so fetch it again after adding a device. A bad number
// yields a shared spare block that no device reads, and values written there persist between
// calls.
inpMouseState& inpScriptedSystem::mouse(int device) {
    static inpMouseState spare;
    if (device < 0 || device >= deviceCount()) return spare;
    return m_devices[device].mouse;
}

inpJoyState& inpScriptedSystem::joystick(int device) {
    static inpJoyState spare;
    if (device < 0 || device >= deviceCount()) return spare;
    return m_devices[device].joy;
}

void inpScriptedSystem::setAxis(int device, int axis, int32_t raw) {
    // The raw value is stored without clamping, so keeping it within 0..65535 is up to the caller.
    if (axis >= 0 && axis < 8) joystick(device).axes[axis] = raw;
}

void inpScriptedSystem::setButton(int device, int button, bool down) {
    if (button >= 0 && button < 32) joystick(device).buttons[button] = down ? 0x80 : 0;
}

// Failed calls count as well, since the log takes them too; check the record's result to tell them
// apart.
int inpScriptedSystem::countEffectCalls(int device, EffectCall::Op op, int kind) const {
    int n = 0;
    for (const EffectCall& c : m_effectLog)
        if (c.device == device && c.op == op && (kind < 0 || c.kind == kind)) ++n;
    return n;
}

uint32_t inpScriptedSystem::cooperativeFlags(int device) const {
    return (device >= 0 && device < deviceCount()) ? m_devices[device].cooperative : 0;
}

bool inpScriptedSystem::acquired(int device) const {
    return device >= 0 && device < deviceCount() && m_devices[device].acquired;
}

// Counts the Device objects currently alive on the slot, so a test can check that everything
// opened was released; a bad number gives 0.
int inpScriptedSystem::openCount(int device) const {
    return (device >= 0 && device < deviceCount()) ? m_devices[device].openCount : 0;
}
