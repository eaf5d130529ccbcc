// enInputManager: the facade's holder and the do-nothing controller's name.
#include "game/control/enInputManager.h"

#include "engine/core/enString.h"

// Hands out one shared input facade, built on first use and never deleted. Its controller list is
// bounds-checked, so a lookup with a bad number still yields a usable object.
void enController::name(enString& out) { out.assign(""); }

enInputManager& enInputManager::instance() {
    static enInputManager* manager = new enInputManager();
    return *manager;
}

bool enInputManager::addController(enController* controller) {
    // A ninth controller is refused and the list stays unchanged.
    if (!controller || int(m_controllers.size()) >= kMaxControllers) return false;
    m_controllers.push_back(controller);
    return true;
}

enController& enInputManager::getController(int n) {
    if (n < 0 || n >= int(m_controllers.size())) return m_nullController;
    return *m_controllers[n];
}
