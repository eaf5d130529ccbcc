// wsInputManager: the singleton; devices arrive with car control.
#include "game/control/wsInputManager.h"

wsInputManager& wsInputManager::instance() {
    static wsInputManager* manager = new wsInputManager();
    return *manager;
}

bool wsInputManager::start(unsigned window) {
    (void)window;
    return true;
}
