// wsMouse: the pointer device in absolute axis mode, so x and y are running positions.
#include "game/control/wsMouse.h"

// Opens a pointer device with absolute axes and keeps two snapshots, the current state and the one
// before; motion and button presses come from comparing them. update must run once per tick to
// move the snapshots on, and nothing is read until create has succeeded.
bool wsMouse::create(inpSystem& system, wsWindowHandle window, const inpDeviceInstance& instance) {
    release();
    m_window = window;
    if (inpFailed(system.createDevice(instance.instance, m_device)) || !m_device) return false;
    inpDeviceCaps caps;
    if (inpFailed(m_device->getCapabilities(caps))) return false;
    m_buttonCount = int(caps.buttons);
    if (inpFailed(m_device->setDataFormat(INP_FORMAT_MOUSE2))) return false;
    reacquire();
    m_device->setAxisModeAbsolute(true);
    m_device->acquire();
    m_created = true;
    return true;
}

void wsMouse::update() {
    if (!m_device) return;
    m_previous = m_state;
    if (inpFailed(m_device->getDeviceState(sizeof(m_state), &m_state))) m_device->acquire();
}

void wsMouse::release() {
    if (m_device) {
        m_device->unacquire();
        m_device.reset();
    }
    m_created = false;
}

bool wsMouse::buttonHeld(int32_t n) {
    // Both limits are needed: a device may report more buttons than the eight the state stores, so
    // button 9 of 12 is refused here.
    if (n < 0 || n >= m_buttonCount || n >= 8) return false;
    return held(m_state, n);
}

bool wsMouse::buttonPressed(int32_t n) {
    if (n < 0 || n >= m_buttonCount || n >= 8) return false;
    // Comparing snapshots uses nothing up, so every caller in the same tick gets the same answer,
    // unlike the keyboard's pressed queries.
    return held(m_state, n) && !held(m_previous, n);
}

void wsMouse::reacquire() {
    if (!m_device) return;
    // The device is let go while its cooperative level and axis mode are changed, then taken
    // again.
    m_device->unacquire();
    m_device->setCooperativeLevel(m_window, INP_COOP_EXCLUSIVE | INP_COOP_BACKGROUND);
    m_device->setAxisModeAbsolute(true);
    m_device->acquire();
}
