// gaAiSoundManager: player type 1 is heard from inside its car, 5 not at all, any other from outside.
#include "game/sound/gaAiSoundManager.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/sound/enMusicRequest.h"
#include "game/race/gaRaceData.h"
#include "game/sound/gaAiVehicleNonPlayerSound.h"
#include "game/sound/gaAiVehiclePlayerSound.h"

namespace {
// Sets up the sound of a race once and then only looks after the music volume. start walks the
// cars and gives each an entity whose behaviour depends on the player type in the race data; those
// behaviours then work on their own. update copies the volume setting into the shared music
// request on every tick, so a changed setting reaches a track that is already playing.
const enName kMusicVolume("Sound/Music/Volume");
constexpr int kLocalPlayer = 1;
constexpr int kSilentCar = 5;
}  // namespace

void gaAiSoundManager::start(enEgg* egg) {
    (void)egg;
    gaRaceData& race = gaRaceData::instance();
    int cars = race.getNumCars();
    // The count is cut before the loop so that no car index goes past the race table.
    if (cars > gaRaceData::kMaxCars) {
        std::printf("gaAiSoundManager: Race/NumCars %d is more than the %d cars a race holds; sounding %d\n", cars,
                gaRaceData::kMaxCars, gaRaceData::kMaxCars);
        cars = gaRaceData::kMaxCars;
    }
    for (int car = 0; car < cars; ++car) {
        char name[32];
        std::snprintf(name, sizeof name, "VehicleSound%d", car);
        enEgg* sound = new enEgg();
        sound->setName(enName(name));
        sound->tickPriority = 0;
        // A silent car still gets its named entity, only without a behaviour.
        const int type = race.getCarPlayerType(car);
        if (type == kLocalPlayer) sound->setBehaviour(0, new gaAiVehiclePlayerSound(car));
        else if (type != kSilentCar) sound->setBehaviour(0, new gaAiVehicleNonPlayerSound(car));
    }
}

void gaAiSoundManager::update(enEgg* egg) {
    (void)egg;
    enMusicRequest::instance().volume = enBroker::instance().getFloat(kMusicVolume);
}
