// enInputManager: the holder never owns the devices the input start-up installs.
#include "engine/core/enInputManager.h"

#include "engine/core/enString.h"

// Starts and resets the device pointers at do-nothing members of the manager, so input can be
// queried with no device installed.
void enController::deviceName(enString& out) { out.assign(""); }

enInputManager::enInputManager() : keyboard(&m_nullKeyboard), mouse(&m_nullMouse) {}

enInputManager& enInputManager::instance() {
    // Never deleted, so destructors of static objects can still reach it at exit.
    static enInputManager* manager = new enInputManager();
    return *manager;
}

bool enInputManager::addController(enController* controller) {
    if (!controller || controllers.size() >= kMaxControllers) return false;
    controllers.push_back(controller);
    return true;
}

enController* enInputManager::controller(int32_t i) const {
    if (i < 0 || size_t(i) >= controllers.size()) return const_cast<enController*>(&m_nullController);
    return controllers[size_t(i)];
}

// Forgets the devices without deleting them, and leaves hook as it was.
void enInputManager::resetToDefaults() {
    keyboard = &m_nullKeyboard;
    mouse = &m_nullMouse;
    controllers.clear();
}
