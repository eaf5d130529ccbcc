// gaVehicleRaceState: the key is made once from the car entity's name.
#include "gaPhysicsManager/gaVehicleRaceState.h"

#include "engine/core/enString.h"

gaVehicleRaceState::gaVehicleRaceState(const enName* entityName) {
    enString key("Race/");
    const char* name = entityName ? entityName->text() : nullptr;
    key.append(name ? name : "");
    key.append("/RaceState");
    stateKey = enName::fromString(key);
}
