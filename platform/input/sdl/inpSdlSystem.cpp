// inpSdlSystem: SDL's keyboard, mouse, joysticks and haptic devices in the DirectInput model.
#include "platform/input/sdl/inpSdlSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/input/inpKeyCodes.h"
#include "platform/input/sdl/inpSdlKeyTable.h"
#include "platform/window/sdl/wsSdlPlatform.h"

namespace {

// DirectInput's -10000..10000 and 0..10000 in SDL's 16-bit levels.
Sint16 signedLevel(int32_t v) { return Sint16(std::clamp<int64_t>(int64_t(v) * 32767 / 10000, -32768, 32767)); }
// 10000 becomes 65535 and 5000 becomes 32767; larger values saturate. The product is taken in 64
// bits because it would wrap in 32 for inputs above 65537.
Uint16 unsignedLevel(uint32_t v) { return Uint16(std::min<uint64_t>(uint64_t(v) * 65535 / 10000, 65535)); }
// SDL counts in whole milliseconds, so 1500 gives 1 and 999 gives 0. The infinite marker is tested
// before the division, which would otherwise turn it into an ordinary finite length.
Uint32 lengthMs(uint32_t microseconds) {
    return microseconds == INP_INFINITE ? SDL_HAPTIC_INFINITY : Uint32(microseconds / 1000);
}
// SDL's delay field has 16 bits. A delay of 70 seconds is 70000 ms and is held at 65535; a plain
// cast would wrap it to 4464.
Uint16 delayMs(uint32_t microseconds) { return Uint16(std::min<uint32_t>(microseconds / 1000, 65535)); }

// Just the sign of the direction survives: it becomes a unit vector along the first axis, with
// zero counted as positive. Strength is carried by the effect's own level or magnitude.
SDL_HapticDirection direction(const inpEffectParams& p) {
    SDL_HapticDirection d{};
    d.type = SDL_HAPTIC_CARTESIAN;
    d.dir[0] = p.direction >= 0 ? 1 : -1;
    return d;
}

/// The SDL form of an effect.
void toSdl(inpEffectKind kind, const inpEffectParams& p, SDL_HapticEffect& e) {
    // SDL_HapticEffect is a union read according to its type field. Zeroing all of it leaves the
    // fields not set below, such as the attack and fade envelope and the trigger button, switched
    // off.
    std::memset(&e, 0, sizeof(e));
    switch (kind) {
        case INP_EFFECT_SINE:
            e.periodic.type = SDL_HAPTIC_SINE;
            e.periodic.direction = direction(p);
            e.periodic.length = lengthMs(p.duration);
            e.periodic.delay = delayMs(p.startDelay);
            // At least 1 ms, so a period of 500 microseconds does not round down to a period of
            // zero.
            e.periodic.period = Uint16(std::clamp<uint32_t>(p.periodic.period / 1000, 1, 65535));
            // Capped while still unsigned: a huge value cast to int32_t first could turn negative
            // and reverse the wave.
            e.periodic.magnitude = signedLevel(int32_t(std::min<uint32_t>(p.periodic.magnitude, 10000)));
            e.periodic.offset = signedLevel(p.periodic.offset);
            // Hundredths of a degree, with 36000 a full turn: 45000 wraps to 9000, a quarter turn,
            // and always fits the 16-bit field.
            e.periodic.phase = Uint16(p.periodic.phase % 36000);
            break;
        case INP_EFFECT_FRICTION:
        case INP_EFFECT_SPRING:
            // Spring and friction share SDL's condition layout and differ here in the type alone.
            e.condition.type = kind == INP_EFFECT_SPRING ? SDL_HAPTIC_SPRING : SDL_HAPTIC_FRICTION;
            e.condition.direction = direction(p);
            e.condition.length = lengthMs(p.duration);
            e.condition.delay = delayMs(p.startDelay);
            // SDL keeps condition values per axis for up to three axes. The single set in the
            // parameters is repeated on each of them.
            for (int axis = 0; axis < 3; ++axis) {
                e.condition.right_sat[axis] = unsignedLevel(p.condition.positiveSaturation);
                e.condition.left_sat[axis] = unsignedLevel(p.condition.negativeSaturation);
                e.condition.right_coeff[axis] = signedLevel(p.condition.positiveCoefficient);
                e.condition.left_coeff[axis] = signedLevel(p.condition.negativeCoefficient);
                // A negative dead band is raised to 0 before the unsigned cast; otherwise -1 would
                // become a huge number and saturate at 65535, the widest band.
                e.condition.deadband[axis] = unsignedLevel(uint32_t(std::max(p.condition.deadBand, 0)));
                e.condition.center[axis] = signedLevel(p.condition.offset);
            }
            break;
        case INP_EFFECT_CONSTANT_FORCE:
            e.constant.type = SDL_HAPTIC_CONSTANT;
            e.constant.direction = direction(p);
            e.constant.length = lengthMs(p.duration);
            e.constant.delay = delayMs(p.startDelay);
            // The level keeps its sign, which works together with the sign of the direction: -5000
            // gives -16383, a pull against the direction vector.
            e.constant.level = signedLevel(p.constant.magnitude);
            break;
    }
}

// The capability bit that createEffect looks for in SDL_HapticQuery's answer. A kind outside the
// switch gives 0, which matches no device and so is refused as unsupported.
unsigned int sdlBit(inpEffectKind kind) {
    switch (kind) {
        case INP_EFFECT_SINE: return SDL_HAPTIC_SINE;
        case INP_EFFECT_FRICTION: return SDL_HAPTIC_FRICTION;
        case INP_EFFECT_CONSTANT_FORCE: return SDL_HAPTIC_CONSTANT;
        case INP_EFFECT_SPRING: return SDL_HAPTIC_SPRING;
    }
    return 0;
}

/// The haptic device of a joystick, shared by the joystick and its effects so neither outlives it.
/// Closed before its joystick is; effects left on a closed one answer "input lost".
struct Haptic {
    SDL_Haptic* haptic = nullptr;
    ~Haptic() { close(); }
    // Can be called repeatedly: the pointer is cleared after closing, so an explicit close
    // followed by the destructor closes the device once. SdlEffect reads the null as "device
    // gone".
    void close() {
        if (haptic) SDL_HapticClose(haptic);
        haptic = nullptr;
    }
};

// One effect uploaded to a haptic device, named by SDL's id. The shared holder outlives the
// joystick object if need be, but the device inside it may be closed at any time between calls, so
// each method checks it before using the id.
class SdlEffect : public inpEffect {
public:
    SdlEffect(std::shared_ptr<Haptic> haptic, int id, inpEffectKind kind, const inpEffectParams& params)
        : m_haptic(std::move(haptic)), m_id(id), m_kind(kind), m_params(params) {}
    ~SdlEffect() override {
        // Closing a haptic device already destroys its effects, so the id means something only
        // while the device is open.
        if (m_haptic->haptic) SDL_HapticDestroyEffect(m_haptic->haptic, m_id);
    }

    int32_t start(uint32_t iterations, uint32_t flags) override {
        (void)flags;
        if (!m_haptic->haptic) return INP_ERR_INPUTLOST;
        // The infinite marker is translated rather than passed through, so the two constants need
        // not be equal. A refusal by SDL is reported as lost input, the same answer as for a
        // closed device.
        return SDL_HapticRunEffect(m_haptic->haptic, m_id, iterations == INP_INFINITE ? SDL_HAPTIC_INFINITY : iterations) == 0
                   ? INP_OK
                   : INP_ERR_INPUTLOST;
    }
    int32_t stop() override {
        if (!m_haptic->haptic) return INP_ERR_INPUTLOST;
        return SDL_HapticStopEffect(m_haptic->haptic, m_id) == 0 ? INP_OK : INP_ERR_INPUTLOST;
    }
    // Merges the new type-specific values into the stored parameters, then sends the whole effect
    // again under the same id. Duration, delay and direction stay as they were at creation,
    // whatever the caller passes in those fields.
    int32_t setParameters(const inpEffectParams& params, uint32_t which) override {
        if (!m_haptic->haptic) return INP_ERR_INPUTLOST;
        // All three blocks are copied without looking at the kind; toSdl reads just the one that
        // belongs to m_kind.
        if (which & INP_EP_TYPESPECIFICPARAMS) {
            m_params.periodic = params.periodic;
            m_params.condition = params.condition;
            m_params.constant = params.constant;
        }
        SDL_HapticEffect e;
        toSdl(m_kind, m_params, e);
        return SDL_HapticUpdateEffect(m_haptic->haptic, m_id, &e) == 0 ? INP_OK : INP_ERR_INPUTLOST;
    }

private:
    std::shared_ptr<Haptic> m_haptic;
    int m_id;
    inpEffectKind m_kind;
    inpEffectParams m_params;  // SDL takes whole effects; kept so a partial update can be sent
};

/// What every SDL device shares: data format, cooperative level, acquisition.
class SdlDeviceBase : public inpDevice {
public:
    explicit SdlDeviceBase(inpSdlSystem& system) : m_system(system) {}
    // Any format is accepted here. The check comes in getDeviceState, where each device refuses a
    // format other than its own.
    int32_t setDataFormat(inpDataFormat format) override {
        m_format = format;
        m_hasFormat = true;
        return INP_OK;
    }
    int32_t setCooperativeLevel(wsWindowHandle window, uint32_t flags) override {
        m_window = window;
        m_cooperative = flags;
        return INP_OK;
    }
    int32_t setAxisModeAbsolute(bool absolute) override {
        m_absolute = absolute;
        return INP_OK;
    }
    // Drops the acquisition alone. The format and cooperative level stay, so a later acquire needs
    // no new setup.
    int32_t unacquire() override {
        if (!m_acquired) return INP_S_FALSE;
        m_acquired = false;
        return INP_OK;
    }
    int32_t keyName(int code, char* out, size_t outSize) override {
        (void)code;
        (void)out;
        (void)outSize;
        return INP_ERR_UNSUPPORTED;
    }
    // The answer for devices without force feedback; SdlJoystick overrides it. The output is
    // cleared so a failed call never leaves an earlier effect in the caller's pointer.
    int32_t createEffect(inpEffectKind kind, const inpEffectParams& params, std::unique_ptr<inpEffect>& out) override {
        (void)kind;
        (void)params;
        out.reset();
        return INP_ERR_UNSUPPORTED;
    }

protected:
    inpSdlSystem& m_system;
    // A placeholder until m_hasFormat is set; the devices test that flag before they trust the
    // format.
    inpDataFormat m_format = INP_FORMAT_KEYBOARD;
    bool m_hasFormat = false;
    bool m_acquired = false;
    // Read by SdlMouse alone; the other devices accept the setting without any effect on their
    // state.
    bool m_absolute = false;
    wsWindowHandle m_window = WS_NO_WINDOW;
    uint32_t m_cooperative = 0;
};

// Holds no key state of its own: each read takes a fresh snapshot of SDL's key array. What it adds
// is the rule of who may read, through acquisition and window focus.
class SdlKeyboard : public SdlDeviceBase {
public:
    using SdlDeviceBase::SdlDeviceBase;
    int32_t getCapabilities(inpDeviceCaps& out) override {
        out = inpDeviceCaps{};
        out.flags = INP_CAPS_ATTACHED;
        out.deviceType = INP_DEVTYPE_KEYBOARD;
        out.buttons = 128;
        return INP_OK;
    }
    int32_t acquire() override {
        if (!m_hasFormat) return INP_ERR_INVALIDPARAM;
        // Focus is tested before the acquired flag, so a keyboard that is still marked acquired
        // but whose window is in the background gets the refusal, not INP_S_FALSE.
        if (!inFront()) return INP_ERR_OTHERAPPHASPRIO;
        if (m_acquired) return INP_S_FALSE;
        m_acquired = true;
        return INP_OK;
    }
    // There is nothing to fetch ahead of a read, so an acquired keyboard answers INP_S_FALSE, as
    // the mouse does.
    int32_t poll() override { return m_acquired ? INP_S_FALSE : INP_ERR_NOTACQUIRED; }
    // Fills 256 bytes indexed by key code, 0x80 for a held key and 0 for the rest. The size must
    // match exactly, since the whole block is written.
    int32_t getDeviceState(uint32_t size, void* out) override {
        if (!m_hasFormat || m_format != INP_FORMAT_KEYBOARD || size != 256 || !out) return INP_ERR_INVALIDPARAM;
        if (!m_acquired) return INP_ERR_NOTACQUIRED;
        if (!inFront()) {  // the window went to the background: the keys are someone else's now
            // The caller has to acquire again: this read reports lost input, and further ones
            // report INP_ERR_NOTACQUIRED until an acquire succeeds with the window in front.
            m_acquired = false;
            return INP_ERR_INPUTLOST;
        }
        uint8_t* keys = static_cast<uint8_t*>(out);
        std::memset(keys, 0, 256);
        int count = 0;
        const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
        for (int sc = 0; sdlKeys && sc < count; ++sc) {
            if (!sdlKeys[sc]) continue;
            const int code = inpKeyFromSdlScancode(sc);
            // Code 0 means the scancode has no key, so byte 0 stays clear; the upper bound keeps
            // the write inside the caller's 256 bytes.
            if (code > 0 && code < 256) keys[code] = 0x80;
        }
        return INP_OK;
    }
    /// SDL's name of the key under the current layout (the letter the player sees on it), else ours.
    int32_t keyName(int code, char* out, size_t outSize) override {
        const int scancode = inpSdlScancodeFromKey(code);
        const char* name = scancode ? SDL_GetKeyName(SDL_GetKeyFromScancode(SDL_Scancode(scancode))) : nullptr;
        // SDL answers an empty string, not null, for a key it cannot name, so both cases fall back
        // to the built-in name.
        if (!name || !*name) name = inpKeyName(code);
        if (!name) return INP_ERR_INVALIDPARAM;
        inpCopyName(out, outSize, name);
        return INP_OK;
    }

private:
    // Focus matters only under INP_COOP_FOREGROUND. Without a platform or an SDL window the
    // keyboard counts as in front, so a system built with no window layer can still read keys.
    bool inFront() const {
        if (!(m_cooperative & INP_COOP_FOREGROUND)) return true;
        wsSdlPlatform* platform = m_system.platform();
        SDL_Window* window = platform ? platform->sdlWindow(m_window) : nullptr;
        if (!window) return true;  // no window of ours to be in front of
        return SDL_GetKeyboardFocus() == window;
    }
};

// Combines two sources: motion and buttons are asked from SDL at each read, while the wheel is
// summed by an event watch between reads. The wheel therefore moves only when SDL's events are
// pumped.
class SdlMouse : public SdlDeviceBase {
public:
    // SDL keeps this raw pointer, so the destructor must remove the watch with the same function
    // and pointer; otherwise the next event would reach a destroyed object.
    explicit SdlMouse(inpSdlSystem& system) : SdlDeviceBase(system) { SDL_AddEventWatch(&SdlMouse::watch, this); }
    ~SdlMouse() override { SDL_DelEventWatch(&SdlMouse::watch, this); }

    int32_t getCapabilities(inpDeviceCaps& out) override {
        out = inpDeviceCaps{};
        out.flags = INP_CAPS_ATTACHED;
        out.deviceType = INP_DEVTYPE_MOUSE;
        out.axes = 3;
        out.buttons = 5;
        return INP_OK;
    }
    int32_t acquire() override {
        if (!m_hasFormat) return INP_ERR_INVALIDPARAM;
        if (m_acquired) return INP_S_FALSE;
        m_acquired = true;
        // SDL returns the motion since the previous call, so calling it and dropping the result
        // restarts the count at zero.
        SDL_GetRelativeMouseState(nullptr, nullptr);  // motion from before the acquire is not ours
        return INP_OK;
    }
    int32_t poll() override { return m_acquired ? INP_S_FALSE : INP_ERR_NOTACQUIRED; }
    int32_t getDeviceState(uint32_t size, void* out) override {
        if (!m_hasFormat || m_format != INP_FORMAT_MOUSE2 || size != sizeof(inpMouseState) || !out)
            return INP_ERR_INVALIDPARAM;
        if (!m_acquired) return INP_ERR_NOTACQUIRED;
        int dx = 0, dy = 0;
        // This call also resets SDL's count, so it is made once per read, after the checks: a
        // refused read loses no motion.
        SDL_GetRelativeMouseState(&dx, &dy);
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        inpMouseState s;
        // Absolute positions are sums of the motion read so far, starting at 0, not screen
        // coordinates. Motions of 5 and then -2 read as 5 and 3 here, and as 5 and -2 in relative
        // mode.
        if (m_absolute) {
            m_x += dx;
            m_y += dy;
            s.x = m_x;
            s.y = m_y;
            s.z = m_wheel;
        } else {
            s.x = dx;
            s.y = dy;
            // With the total at 240 and 120 already reported, this read gives 120, one notch.
            s.z = m_wheel - m_lastWheel;
        }
        // Brought up to date in absolute mode too, so a switch to relative mode does not report
        // old wheel travel again.
        m_lastWheel = m_wheel;
        // Button 0 left, 1 right, 2 middle, then the side buttons.
        s.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        s.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        s.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        s.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
        s.buttons[4] = (buttons & SDL_BUTTON_X2MASK) ? 0x80 : 0;
        std::memcpy(out, &s, sizeof(s));
        return INP_OK;
    }

private:
    // The wheel exists only as events: a watch sees them without taking them from the queue.
    static int watch(void* self, SDL_Event* event) {
        if (event->type == SDL_MOUSEWHEEL) {
            int y = event->wheel.y;
            // A flipped wheel reports the opposite sign; undoing it keeps one meaning for the
            // direction. Two notches then add 240 or -240 to the total.
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            static_cast<SdlMouse*>(self)->m_wheel += y * 120;  // one notch, as wheel messages count it
        }
        // SDL ignores the return value of an event watch.
        return 0;
    }

    int32_t m_x = 0, m_y = 0;
    int32_t m_wheel = 0;
    int32_t m_lastWheel = 0;
};

// Owns one open SDL joystick and, from the first effect on, its haptic device. After an unplug the
// old handle stays open but detached until acquire finds the same instance GUID again and swaps in
// a new handle, so the caller can keep this object throughout.
class SdlJoystick : public SdlDeviceBase {
public:
    SdlJoystick(inpSdlSystem& system, SDL_Joystick* joystick, const inpGuid& guid)
        : SdlDeviceBase(system), m_joystick(joystick), m_guid(guid) {}
    ~SdlJoystick() override {
        // Effects the caller still holds keep the Haptic object alive, so dropping this reference
        // alone might leave the device open past SDL_JoystickClose.
        if (m_haptic) m_haptic->close();  // the haptic part goes before its joystick
        m_haptic.reset();
        if (m_joystick) SDL_JoystickClose(m_joystick);
    }

    int32_t getCapabilities(inpDeviceCaps& out) override {
        out = inpDeviceCaps{};
        if (!m_joystick) return INP_ERR_UNPLUGGED;
        out.flags = (SDL_JoystickGetAttached(m_joystick) ? INP_CAPS_ATTACHED : 0u) |
                    (SDL_JoystickIsHaptic(m_joystick) > 0 ? INP_CAPS_FORCEFEEDBACK : 0u);
        out.deviceType = INP_DEVTYPE_JOYSTICK | INP_DEVTYPE_HID;
        // SDL answers a negative count on failure; it is raised to 0 before the unsigned cast.
        out.axes = uint32_t(std::max(SDL_JoystickNumAxes(m_joystick), 0));
        out.buttons = uint32_t(std::max(SDL_JoystickNumButtons(m_joystick), 0));
        out.povs = uint32_t(std::max(SDL_JoystickNumHats(m_joystick), 0));
        return INP_OK;
    }
    // Also the way back after an unplug. If the loss shows up here first, one call answers
    // INP_ERR_UNPLUGGED and clears the flag, and the next one tries to reattach. If poll saw the
    // loss, it has cleared the flag already and this call goes straight to reattaching.
    int32_t acquire() override {
        if (!m_hasFormat) return INP_ERR_INVALIDPARAM;
        if (!attached()) {
            // The device as acquired is gone, even when it is already back under a new SDL instance:
            // say so once, so the caller lets go of the effects it made on the old one.
            if (m_acquired) {
                m_acquired = false;
                return INP_ERR_UNPLUGGED;
            }
            if (!reattach()) return INP_ERR_UNPLUGGED;
        }
        if (m_acquired) return INP_S_FALSE;
        m_acquired = true;
        return INP_OK;
    }
    int32_t poll() override {
        // With a window platform the event pump refreshes the joysticks; without one nothing else
        // would, and reads would keep returning old values.
        if (m_system.updatesJoysticks()) SDL_JoystickUpdate();
        if (!attached()) {
            m_acquired = false;
            return INP_ERR_INPUTLOST;
        }
        return m_acquired ? INP_OK : INP_ERR_NOTACQUIRED;
    }
    int32_t getDeviceState(uint32_t size, void* out) override {
        if (!m_hasFormat || m_format != INP_FORMAT_JOYSTICK || size != sizeof(inpJoyState) || !out)
            return INP_ERR_INVALIDPARAM;
        // Leaves m_acquired set, unlike poll, so the next acquire still reports the unplug once
        // before it reattaches.
        if (!attached()) return INP_ERR_INPUTLOST;
        if (!m_acquired) return INP_ERR_NOTACQUIRED;
        inpJoyState s;
        const int axes = std::min(SDL_JoystickNumAxes(m_joystick), 8);
        // Moves SDL's signed range up by 32768: -32768 gives 0, 0 gives 32768 and 32767 gives
        // 65535. Axes the device lacks read 0x8000, the same as a centred one.
        for (int i = 0; i < 8; ++i) s.axes[i] = i < axes ? int32_t(SDL_JoystickGetAxis(m_joystick, i)) + 32768 : 0x8000;
        const int hats = std::min(SDL_JoystickNumHats(m_joystick), 4);
        // A missing hat reads as all ones, the value povOf gives for a centred hat.
        for (int i = 0; i < 4; ++i) s.pov[i] = i < hats ? povOf(SDL_JoystickGetHat(m_joystick, i)) : 0xFFFFFFFFu;
        const int buttons = std::min(SDL_JoystickNumButtons(m_joystick), 32);
        for (int i = 0; i < buttons; ++i) s.buttons[i] = SDL_JoystickGetButton(m_joystick, i) ? 0x80 : 0;
        std::memcpy(out, &s, sizeof(s));
        return INP_OK;
    }
    // Opens the haptic device on the first call and keeps it for later ones. The joystick must be
    // attached but need not be acquired. A kind the device lacks is refused, yet the device stays
    // open for other kinds.
    int32_t createEffect(inpEffectKind kind, const inpEffectParams& params, std::unique_ptr<inpEffect>& out) override {
        out.reset();
        if (!attached()) return INP_ERR_INPUTLOST;
        if (!m_haptic) {
            if (SDL_JoystickIsHaptic(m_joystick) <= 0) return INP_ERR_UNSUPPORTED;
            SDL_Haptic* h = SDL_HapticOpenFromJoystick(m_joystick);
            if (!h) return INP_ERR_UNSUPPORTED;
            m_haptic = std::make_shared<Haptic>();
            // From here the holder owns the handle and closes it on every path.
            m_haptic->haptic = h;
            // Gain belongs to the whole device in SDL, on a scale of 0 to 100, so it is set once
            // from the first effect: 7550 gives 75. Gains of later effects are not applied while
            // the device stays open, and a value above 10000 leaves the gain alone.
            if ((SDL_HapticQuery(h) & SDL_HAPTIC_GAIN) && params.gain <= 10000) SDL_HapticSetGain(h, int(params.gain / 100));
        }
        if (!(SDL_HapticQuery(m_haptic->haptic) & sdlBit(kind))) return INP_ERR_UNSUPPORTED;
        SDL_HapticEffect e;
        toSdl(kind, params, e);
        const int id = SDL_HapticNewEffect(m_haptic->haptic, &e);
        if (id < 0) return INP_ERR_DEVICEFULL;
        // The effect takes over the id and shares the holder, and keeps the parameters as the base
        // for later updates.
        out = std::make_unique<SdlEffect>(m_haptic, id, kind, params);
        return INP_OK;
    }

private:
    bool attached() const { return m_joystick && SDL_JoystickGetAttached(m_joystick); }

    /// A device unplugged and plugged in again comes back under a new SDL instance.
    bool reattach() {
        // Positions in this list are SDL device indices, so i can be handed straight to SDL's
        // calls below.
        const std::vector<inpGuid> guids = inpSdlSystem::joystickInstanceGuids();
        for (int i = 0; i < int(guids.size()); ++i) {
            if (!(guids[i] == m_guid)) continue;
            if (SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) continue;  // open elsewhere
            // Opened before anything old is let go: if this fails, the previous handles are still
            // in place and a later acquire can try again.
            SDL_Joystick* j = SDL_JoystickOpen(i);
            if (!j) return false;
            // Effects made on the old device still hold its haptic part: it is closed now, before its
            // joystick, and a new one is opened when effects are made again.
            if (m_haptic) m_haptic->close();
            m_haptic.reset();
            if (m_joystick) SDL_JoystickClose(m_joystick);
            m_joystick = j;
            return true;
        }
        return false;
    }

    // Hundredths of a degree clockwise from up, so right is 9000 and left 27000. The centre, and
    // any mix of bits that is no real direction, gives all ones.
    static uint32_t povOf(Uint8 hat) {
        switch (hat) {
            case SDL_HAT_UP: return 0;
            case SDL_HAT_RIGHTUP: return 4500;
            case SDL_HAT_RIGHT: return 9000;
            case SDL_HAT_RIGHTDOWN: return 13500;
            case SDL_HAT_DOWN: return 18000;
            case SDL_HAT_LEFTDOWN: return 22500;
            case SDL_HAT_LEFT: return 27000;
            case SDL_HAT_LEFTUP: return 31500;
            default: return 0xFFFFFFFFu;
        }
    }

    SDL_Joystick* m_joystick;
    inpGuid m_guid;
    std::shared_ptr<Haptic> m_haptic;
};

// Works from the device index, so the enumeration need not open the joystick. Types not listed
// stay plain joysticks.
uint32_t deviceTypeOf(int index) {
    uint32_t type = INP_DEVTYPE_JOYSTICK;
    switch (SDL_JoystickGetDeviceType(index)) {
        case SDL_JOYSTICK_TYPE_WHEEL: type = INP_DEVTYPE_DRIVING; break;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
        case SDL_JOYSTICK_TYPE_THROTTLE: type = INP_DEVTYPE_FLIGHT; break;
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER: type = INP_DEVTYPE_GAMEPAD; break;
        default: break;
    }
    return type | INP_DEVTYPE_HID;
}

/// The keyboard or the mouse: its own product, with one name for both.
inpDeviceInstance systemDevice(const inpGuid& guid, uint32_t type, const char* name) {
    inpDeviceInstance d;
    d.instance = d.product = guid;
    d.deviceType = type;
    inpCopyName(d.instanceName, sizeof(d.instanceName), name);
    inpCopyName(d.productName, sizeof(d.productName), name);
    return d;
}

}  // namespace

// A failed start is not fatal: keyboard and mouse still work, and the enumeration simply reports
// no game controllers.
inpSdlSystem::inpSdlSystem(wsSdlPlatform* platform) : m_platform(platform), m_updatesJoysticks(platform == nullptr) {
    m_joysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!m_joysticksStarted) std::printf("inpSdlSystem: no joysticks - %s\n", SDL_GetError());
    m_hapticStarted = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;  // without it no device has force feedback
}

inpSdlSystem::~inpSdlSystem() {
    // SDL counts starts per subsystem, so only those that succeeded here are given back; an extra
    // quit could shut down one that other code still uses.
    if (m_hapticStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (m_joysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Assembled by shifts, so the result does not depend on the machine's byte order: bytes 0x12, 0x34
// at positions 4 and 5 give data2 = 0x3412.
inpGuid inpSdlSystem::guidFromBytes(const uint8_t b[16]) {
    inpGuid g;
    g.data1 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    g.data2 = uint16_t(b[4] | b[5] << 8);
    g.data3 = uint16_t(b[6] | b[7] << 8);
    for (int i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
    return g;
}

std::vector<inpGuid> inpSdlSystem::joystickInstanceGuids() {
    std::vector<inpGuid> guids;
    std::vector<SDL_JoystickGUID> seen;
    // Static, with no object to ask, so SDL itself is asked whether joysticks are running.
    const int count = SDL_WasInit(SDL_INIT_JOYSTICK) ? SDL_NumJoysticks() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_JoystickGUID sdl = SDL_JoystickGetDeviceGUID(i);
        int ordinal = 0;
        // Counts earlier devices with the same GUID. The list holds SDL's unchanged bytes, so a
        // third identical device still matches both earlier ones and gets ordinal 2.
        for (const SDL_JoystickGUID& s : seen)
            if (std::memcmp(s.data, sdl.data, 16) == 0) ++ordinal;
        seen.push_back(sdl);
        uint8_t bytes[16];
        std::memcpy(bytes, sdl.data, 16);
        bytes[11] = uint8_t(bytes[11] ^ ordinal);  // a byte SDL leaves zero; the first device keeps SDL's GUID
        guids.push_back(guidFromBytes(bytes));
    }
    return guids;
}

// Calls back once for the keyboard or the mouse, or once per joystick in SDL's index order.
// Finding no device is success with no callback, and so is a stop asked for by the callback; an
// unknown class is the one error.
int32_t inpSdlSystem::enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) {
    if (deviceClass == INP_CLASS_KEYBOARD) {
        callback(systemDevice(sysKeyboardGuid(), INP_DEVTYPE_KEYBOARD, "Keyboard"));
        return INP_OK;
    }
    if (deviceClass == INP_CLASS_POINTER) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return INP_OK;  // no pointer without SDL's video
        callback(systemDevice(sysMouseGuid(), INP_DEVTYPE_MOUSE, "Mouse"));
        return INP_OK;
    }
    if (deviceClass != INP_CLASS_GAMECTRL) return INP_ERR_INVALIDPARAM;
    if (!m_joysticksStarted) return INP_OK;
    const std::vector<inpGuid> guids = joystickInstanceGuids();
    for (int i = 0; i < int(guids.size()); ++i) {
        inpDeviceInstance d;
        d.instance = guids[i];
        SDL_JoystickGUID sdl = SDL_JoystickGetDeviceGUID(i);
        // The product GUID leaves out the ordinal, so two identical devices share it and differ in
        // the instance GUID.
        d.product = guidFromBytes(sdl.data);
        d.deviceType = deviceTypeOf(i);
        const char* name = SDL_JoystickNameForIndex(i);
        inpCopyName(d.instanceName, sizeof(d.instanceName), name ? name : "Joystick");
        inpCopyName(d.productName, sizeof(d.productName), name ? name : "Joystick");
        if (callback(d) == INP_ENUM_STOP) break;
    }
    return INP_OK;
}

// Opens a device by the instance GUID that enumDevices reports. The output is emptied first, so it
// is null after any failure.
int32_t inpSdlSystem::createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) {
    out.reset();
    if (instance == sysKeyboardGuid()) {
        out = std::make_unique<SdlKeyboard>(*this);
        return INP_OK;
    }
    if (instance == sysMouseGuid()) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return INP_ERR_DEVICENOTREG;
        out = std::make_unique<SdlMouse>(*this);
        return INP_OK;
    }
    // The list is built anew, since indices shift as devices come and go while the GUID is what
    // the caller kept.
    const std::vector<inpGuid> guids = joystickInstanceGuids();
    for (int i = 0; i < int(guids.size()); ++i) {
        if (!(guids[i] == instance)) continue;
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j) {
            std::printf("inpSdlSystem: cannot open joystick %d - %s\n", i, SDL_GetError());
            return INP_ERR_DEVICENOTREG;
        }
        // The device object takes ownership of the handle, and keeps the GUID to find the joystick
        // again after an unplug.
        out = std::make_unique<SdlJoystick>(*this, j, instance);
        return INP_OK;
    }
    return INP_ERR_DEVICENOTREG;
}
