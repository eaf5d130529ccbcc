// gaPoliceManager: the named keys and the start that removes the entity.
#include "game/world/gaPoliceManager.h"

#include "engine/core/enEgg.h"

gaPoliceManager::gaPoliceManager()
    : enAI("gaPoliceManager"),
      playerEnergy("Race/Car0/PlayerEnergy"),
      policeDistance("Race/Car0/PlayerPoliceDistance"),
      spawnPoints("PoliceSpawnPoints"),
      playerFinished("Race/Car0/Finished") {}

enAI* gaPoliceManager::create() const { return new gaPoliceManager(); }

void gaPoliceManager::start(enEgg* egg) {
    if (egg) egg->kill();
}
