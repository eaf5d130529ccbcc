// The input device manager: opens the keyboard, the mouse and up to eight game controllers on an
// input system, installs them in the engine's input facade, and once a tick polls them and runs
// the input adapters of every input client.
#pragma once
#include <memory>
#include <vector>

#include "platform/input/inpDevice.h"

class wsInputClient;
class wsInputDeviceCtrl;
class wsKeyboard;
class wsMouse;

class wsInputManager {
public:
    static constexpr int kMaxJoysticks = 8;

    /// Made on first use; the keyboard object exists from then on (no device yet).
    static wsInputManager& instance();

    /// Opens the devices for the window on `system` (not owned; tests pass a scripted one), or on
    /// the platform's own input system when it is null. False when an enumeration fails.
    bool init(wsWindowHandle window, inpSystem* system = nullptr);
    /// The display window's start-up: init on the platform's input system.
    bool start(wsWindowHandle window) { return init(window); }
    /// First in every tick: keyboard, mouse, every created joystick, then the input clients.
    void update();
    /// Gives every client without an adapter its adapter, then updates each, oldest client first.
    void updateClients();
    /// Lets every device and the input system go; the facade answers with its do-nothing devices.
    void release();
    void shutdown() { release(); }
    /// Prints the joysticks' capability reports.
    void dump();

    wsKeyboard& keyboard() { return *m_keyboard; }
    /// Null when no pointer device could be opened.
    wsMouse* mouse() const { return m_mouse.get(); }
    int joystickCount() const { return int(m_joysticks.size()); }
    /// Joystick n in enumeration order, or null.
    wsInputDeviceCtrl* joystick(int n) const;
    inpSystem* system() const { return m_system; }

private:
    wsInputManager();
    ~wsInputManager() = delete;  // lives until the program ends

    std::vector<std::unique_ptr<wsInputDeviceCtrl>> m_joysticks;
    inpSystem* m_system = nullptr;
    std::unique_ptr<inpSystem> m_ownSystem;
    std::unique_ptr<wsKeyboard> m_keyboard;
    std::unique_ptr<wsMouse> m_mouse;
};

/// Creates the adapter for the client's kind and hands it to the client: the player car controller
/// for a car's controls (0), the keyboard flags (1), the menu navigation (2), else one that does nothing.
void createInputAdapter(wsInputClient& client);
