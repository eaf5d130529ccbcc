// wsInputManager: device enumeration, the per-tick poll and the pairing of clients with adapters.
#include "game/control/wsInputManager.h"

#include <cstdio>

#include "engine/core/enInputManager.h"
#include "game/control/gaCarControls.h"
#include "game/control/gaKeyboardFlagsInput.h"
#include "game/control/gaMenuNavigationInput.h"
#include "game/control/gaPlayerCarController.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsKeyboard.h"
#include "game/control/wsMouse.h"
#include "platform/input/inpStartup.h"
#include "platform/input/wsInputClient.h"

namespace {
// Opens the input devices on one input system, installs them in the engine's facade, and on every
// update reads them before the clients' adapters run, so adapters work on this tick's state. The
// manager owns the devices while the facade holds plain pointers to them, so init and release have
// to keep the two in step. init starts with release and falls back to it when an enumeration
// fails, leaving no half-opened set behind. Adapters are made late: updateClients creates one when
// it first meets a client without any.
class NullAdapter : public wsInputAdapter {
public:
    void update() override {}
};
}  // namespace

void createInputAdapter(wsInputClient& client) {
    wsInputAdapter* adapter = nullptr;
    // The kind says which adapter; the class must agree, or the client gets the do-nothing one.
    switch (client.kind()) {
        case WS_CLIENT_CAR_CONTROLS:
            if (auto* controls = dynamic_cast<gaCarControls*>(&client)) adapter = new gaPlayerCarController(*controls);
            break;
        case WS_CLIENT_KEYBOARD_FLAGS:
            if (auto* flags = dynamic_cast<gaKeyboardFlagsClient*>(&client)) adapter = new gaKeyboardFlagsInput(*flags);
            break;
        case WS_CLIENT_MENU:
            if (auto* menu = dynamic_cast<enMenuInput*>(&client)) adapter = new gaMenuNavigationInput(*menu);
            break;
        default: break;
    }
    // Covers both an unknown kind and a failed cast. updateClients calls through client.adapter()
    // right after this function, so the client must not leave here without an adapter.
    if (!adapter) adapter = new NullAdapter();
    client.setAdapter(adapter);
}

wsInputManager& wsInputManager::instance() {
    // Only the pointer is static, so no destructor runs at program exit, in keeping with the
    // deleted destructor.
    static wsInputManager* manager = new wsInputManager();
    return *manager;
}

wsInputManager::wsInputManager() : m_keyboard(std::make_unique<wsKeyboard>()) {}

bool wsInputManager::init(wsWindowHandle window, inpSystem* system) {
    release();
    if (!system) {
        // m_ownSystem keeps a system made here alive until release; one passed in is only borrowed
        // and must outlive the devices opened on it.
        m_ownSystem = inpCreateSystem();
        system = m_ownSystem.get();
    }
    if (!system) return false;
    m_system = system;
    enInputManager& facade = enInputManager::instance();

    int32_t r = system->enumDevices(INP_CLASS_GAMECTRL, [&](const inpDeviceInstance& instance) {
        auto joystick = std::make_unique<wsInputDeviceCtrl>();
        if (joystick->create(*system, window, instance)) {
            facade.addController(joystick.get());  // the facade takes 7; the eighth is still polled
            // Moving the unique_ptr leaves the object where it is, so the pointer just given to
            // the facade stays valid when the vector grows.
            m_joysticks.push_back(std::move(joystick));
        } else {
            joystick->release();
        }
        // Only opened joysticks count. With seven open the listing goes on, with eight it stops,
        // and a device that failed to open uses up no place.
        return int(m_joysticks.size()) < kMaxJoysticks ? INP_ENUM_CONTINUE : INP_ENUM_STOP;
    });
    if (inpFailed(r)) {
        std::printf("wsInputManager: game controllers cannot be listed\n");
        release();
        return false;
    }

    r = system->enumDevices(INP_CLASS_POINTER, [&](const inpDeviceInstance& instance) {
        auto mouse = std::make_unique<wsMouse>();
        if (mouse->create(*system, window, instance)) {
            facade.setMouse(mouse.get());
            m_mouse = std::move(mouse);
        } else {
            mouse->release();
        }
        return INP_ENUM_STOP;  // only the first pointer device is tried
    });
    if (inpFailed(r)) {
        std::printf("wsInputManager: pointer devices cannot be listed\n");
        release();
        return false;
    }

    // A keyboard that cannot be opened does not fail init; the facade is then simply not given
    // this one.
    if (m_keyboard->create(*system, window)) facade.setKeyboard(m_keyboard.get());
    return true;
}

void wsInputManager::update() {
    m_keyboard->poll();
    if (m_mouse) m_mouse->update();
    for (auto& joystick : m_joysticks)
        if (joystick->created()) joystick->frame();
    updateClients();
}

void wsInputManager::updateClients() {
    wsInputClient::forEachOldestFirst([](wsInputClient& client) {
        if (!client.adapter()) createInputAdapter(client);
        client.adapter()->update();
    });
}

void wsInputManager::release() {
    enInputManager& facade = enInputManager::instance();
    m_keyboard->release();
    // The keyboard object itself outlives release, and a keyboard that someone else installed in
    // the facade is left in place.
    if (facade.keyboard == m_keyboard.get()) facade.setKeyboard(nullptr);
    // The facade forgets our devices before they go, so no query reaches a destroyed one; the
    // mouse's device goes with the system that made it.
    std::erase_if(facade.controllers, [this](enController* c) {
        for (auto& joystick : m_joysticks)
            if (c == joystick.get()) return true;
        return false;
    });
    if (m_mouse && facade.mouse == m_mouse.get()) facade.setMouse(nullptr);
    for (auto& joystick : m_joysticks) joystick->release();
    m_joysticks.clear();
    m_mouse.reset();
    m_system = nullptr;
    // Last, because the devices let go above may have been created by this system.
    m_ownSystem.reset();
}

void wsInputManager::dump() {
    std::printf("\nwsInputManager: \n");
    for (auto& joystick : m_joysticks)
        if (joystick->created()) joystick->printCapabilities();
}

wsInputDeviceCtrl* wsInputManager::joystick(int n) const {
    if (n < 0 || n >= int(m_joysticks.size())) return nullptr;
    return m_joysticks[size_t(n)].get();
}
