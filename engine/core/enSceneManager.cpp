// enSceneManager: the singleton; scene loading arrives with the scene files.
#include "engine/core/enSceneManager.h"

enSceneManager& enSceneManager::instance() {
    static enSceneManager* manager = new enSceneManager();
    return *manager;
}
