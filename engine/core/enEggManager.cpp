// enEggManager: the singleton; the entity lists arrive with the entity world.
#include "engine/core/enEggManager.h"

enEggManager& enEggManager::instance() {
    static enEggManager* manager = new enEggManager();
    return *manager;
}
