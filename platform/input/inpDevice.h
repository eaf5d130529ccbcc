// The input devices in the DirectInput model, in our own names: an input system that enumerates
// devices and opens them; keyboard (256 key bytes by key code), mouse (x, y, z, 8 buttons) and
// joysticks (8 axes 0..65535 centred at 0x8000, 4 hats, 32 buttons) read by state blocks once a
// tick; force-feedback effects (sine, friction, constant force, spring) in DirectInput's units.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/window/wsPlatform.h"

/// Call results. Negative values are failures; 1 is a success that did nothing (S_FALSE).
enum inpResult : int32_t {
    INP_OK = 0,
    INP_S_FALSE = 1,
    INP_ERR_GENERIC = -1,
    INP_ERR_UNSUPPORTED = -2,
    INP_ERR_DEVICENOTREG = -3,
    INP_ERR_DEVICEFULL = -4,
    INP_ERR_NOTEXCLUSIVEACQUIRED = -5,
    INP_ERR_INCOMPLETEEFFECT = -6,
    INP_ERR_UNPLUGGED = -7,
    INP_ERR_OTHERAPPHASPRIO = -8,
    INP_ERR_NOTACQUIRED = -9,
    INP_ERR_NOTINITIALIZED = -10,
    INP_ERR_INPUTLOST = -11,
    INP_ERR_INVALIDPARAM = -12,
};
constexpr bool inpFailed(int32_t result) { return result < 0; }

struct inpGuid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
    bool operator==(const inpGuid&) const = default;
};

// Device type word: the low byte is the kind, bit 16 marks a human-interface device.
enum : uint32_t {
    INP_DEVTYPE_MOUSE = 0x12,
    INP_DEVTYPE_KEYBOARD = 0x13,
    INP_DEVTYPE_JOYSTICK = 0x14,
    INP_DEVTYPE_GAMEPAD = 0x15,
    INP_DEVTYPE_DRIVING = 0x16,
    INP_DEVTYPE_FLIGHT = 0x17,
    INP_DEVTYPE_HID = 0x10000,
};

struct inpDeviceInstance {
    inpGuid instance;
    inpGuid product;
    uint32_t deviceType = 0;
    char instanceName[260] = {};
    char productName[260] = {};
};

enum inpDeviceClass : int { INP_CLASS_POINTER = 2, INP_CLASS_KEYBOARD = 3, INP_CLASS_GAMECTRL = 4 };
enum inpEnumAnswer : int { INP_ENUM_STOP = 0, INP_ENUM_CONTINUE = 1 };
enum inpDataFormat : int { INP_FORMAT_KEYBOARD, INP_FORMAT_MOUSE2, INP_FORMAT_JOYSTICK };

// Cooperative levels.
enum : uint32_t { INP_COOP_EXCLUSIVE = 1, INP_COOP_NONEXCLUSIVE = 2, INP_COOP_FOREGROUND = 4, INP_COOP_BACKGROUND = 8 };

using inpKeyState = std::array<uint8_t, 256>;  // non-zero (0x80) while the key is down

struct inpMouseState {
    int32_t x = 0, y = 0, z = 0;
    uint8_t buttons[8] = {};
};
static_assert(sizeof(inpMouseState) == 20);

struct inpJoyState {
    int32_t axes[8] = {};  // x, y, z, rx, ry, rz, slider 0, slider 1
    uint32_t pov[4] = {};  // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
    uint8_t buttons[32] = {};
};
static_assert(sizeof(inpJoyState) == 80);

enum : uint32_t { INP_CAPS_ATTACHED = 0x1, INP_CAPS_FORCEFEEDBACK = 0x100 };

struct inpDeviceCaps {
    uint32_t size = 44;
    uint32_t flags = 0;
    uint32_t deviceType = 0;
    uint32_t axes = 0;
    uint32_t buttons = 0;
    uint32_t povs = 0;
    uint32_t ffSamplePeriod = 0;
    uint32_t ffMinTimeResolution = 0;
    uint32_t firmwareRevision = 0;
    uint32_t hardwareRevision = 0;
    uint32_t ffDriverVersion = 0;
};
static_assert(sizeof(inpDeviceCaps) == 44);

// Force feedback, in DirectInput's units: magnitudes and coefficients -10000..10000, saturations
// and dead band 0..10000, times in microseconds, phase in hundredths of a degree.
enum inpEffectKind : int { INP_EFFECT_SINE, INP_EFFECT_FRICTION, INP_EFFECT_CONSTANT_FORCE, INP_EFFECT_SPRING };
enum : uint32_t {
    INP_EFF_OBJECTOFFSETS = 0x02,
    INP_EFF_CARTESIAN = 0x10,
    INP_INFINITE = 0xFFFFFFFF,
    INP_NO_TRIGGER = 0xFFFFFFFF,
    INP_EP_TYPESPECIFICPARAMS = 0x100,
    INP_JOFS_X = 0,
};

struct inpPeriodic {
    uint32_t magnitude = 0;
    int32_t offset = 0;
    uint32_t phase = 0;
    uint32_t period = 0;
};
struct inpCondition {
    int32_t offset = 0;
    int32_t positiveCoefficient = 0;
    int32_t negativeCoefficient = 0;
    uint32_t positiveSaturation = 0;
    uint32_t negativeSaturation = 0;
    int32_t deadBand = 0;
};
struct inpConstantForce {
    int32_t magnitude = 0;
};

struct inpEffectParams {
    uint32_t size = 56;
    uint32_t flags = 0;
    uint32_t duration = 0;
    uint32_t samplePeriod = 0;
    uint32_t gain = 0;
    uint32_t triggerButton = 0;
    uint32_t triggerRepeatInterval = 0;
    uint32_t axisCount = 0;
    uint32_t axis = 0;
    int32_t direction = 0;
    bool hasEnvelope = false;
    uint32_t startDelay = 0;
    // The type-specific part; the one that counts follows the effect's kind.
    inpPeriodic periodic;
    inpCondition condition;
    inpConstantForce constant;
};

class inpEffect {
public:
    virtual ~inpEffect() = default;  // releases the effect
    virtual int32_t start(uint32_t iterations, uint32_t flags) = 0;
    virtual int32_t stop() = 0;
    /// `which` selects the parts of `params` that count (INP_EP_*).
    virtual int32_t setParameters(const inpEffectParams& params, uint32_t which) = 0;
};

/// One opened device. Destroying it releases it; its effects must go first.
class inpDevice {
public:
    virtual ~inpDevice() = default;
    virtual int32_t getCapabilities(inpDeviceCaps& out) = 0;
    virtual int32_t setDataFormat(inpDataFormat format) = 0;
    virtual int32_t setCooperativeLevel(wsWindowHandle window, uint32_t flags) = 0;
    /// Absolute axes report running positions; relative ones the motion since the last read.
    virtual int32_t setAxisModeAbsolute(bool absolute) = 0;
    virtual int32_t acquire() = 0;
    virtual int32_t unacquire() = 0;
    virtual int32_t poll() = 0;
    /// Copies the state block of the data format; `size` must be that block's size.
    virtual int32_t getDeviceState(uint32_t size, void* out) = 0;
    /// The driver's name of a key by key code (keyboards only).
    virtual int32_t keyName(int code, char* out, size_t outSize) = 0;
    virtual int32_t createEffect(inpEffectKind kind, const inpEffectParams& params, std::unique_ptr<inpEffect>& out) = 0;
};

class inpSystem {
public:
    using EnumCallback = std::function<inpEnumAnswer(const inpDeviceInstance&)>;

    virtual ~inpSystem() = default;
    virtual const char* name() const = 0;
    /// Offers every device of the class to the callback until it answers INP_ENUM_STOP.
    virtual int32_t enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) = 0;
    virtual int32_t createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) = 0;

    /// The instance GUID of the system keyboard (every back-end has it under this GUID).
    static const inpGuid& sysKeyboardGuid();
    /// The instance GUID under which back-ends offer the system mouse.
    static const inpGuid& sysMouseGuid();
};

/// Copies a text into a fixed name field, always terminated.
void inpCopyName(char* out, size_t outSize, const char* text);
