// The pointer device: x, y and wheel as running positions and eight buttons, read once a tick;
// the engine's mouse interface answers the motion since the tick before.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enInputManager.h"
#include "platform/input/inpDevice.h"

class wsMouse : public enMouse {
public:
    wsMouse() = default;
    ~wsMouse() override { release(); }

    /// Opens the device with absolute axes; false when its capabilities or format are refused.
    bool create(inpSystem& system, wsWindowHandle window, const inpDeviceInstance& instance);
    /// The state becomes the previous one, then the device is read (on failure it is acquired
    /// again and the state stays, so the motion reads 0).
    void update();
    void release();
    bool created() const { return m_created; }
    const inpMouseState& state() const { return m_state; }

    /// Buttons at or beyond the button count, or beyond the eight the state has, are never held.
    bool buttonHeld(int32_t n) override;
    bool buttonPressed(int32_t n) override;
    /// The motion since the update before (the axes are running positions).
    float x() override { return float(m_state.x - m_previous.x); }
    float y() override { return float(m_state.y - m_previous.y); }
    int32_t buttonCount() override { return m_buttonCount; }
    /// The interface's re-acquire: exclusive in the background, absolute axes.
    void update(intptr_t) override { reacquire(); }
    void reacquire();
    /// Wheel motion since the update before (not part of the engine's interface).
    float wheelMovement() const { return float(m_state.z - m_previous.z); }

private:
    static bool held(const inpMouseState& s, int n) { return s.buttons[n] != 0; }

    wsWindowHandle m_window = WS_NO_WINDOW;
    std::unique_ptr<inpDevice> m_device;
    inpMouseState m_state;
    inpMouseState m_previous;
    bool m_created = false;
    int m_buttonCount = 0;
};
