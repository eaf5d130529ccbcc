// gaVehicleSimple: no properties, and an update that waits for an active flag nothing sets.
#include "gaPhysicsManager/gaVehicleSimple.h"

#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"

void gaVehicleSimple::start(enEgg* egg) {
    (void)egg;
    speed = 0.0f;
    turn = enMatrix33{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    const gaPhysicsManager* manager = gaPhysicsManager::find();
    const gaVehicle* first = manager ? manager->vehicleAt(0) : nullptr;
    chassisBody = first ? &first->body() : nullptr;
}

void gaVehicleSimple::update(enEgg* egg) {
    (void)egg;
    if (!active) return;
}
