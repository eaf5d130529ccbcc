// gaVehicleSimple: no properties, and an update that waits for an active flag nothing sets.
#include "gaPhysicsManager/gaVehicleSimple.h"

void gaVehicleSimple::start(enEgg* egg) {
    (void)egg;
    speed = 0.0f;
    turn = enMatrix33{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
}

void gaVehicleSimple::update(enEgg* egg) {
    (void)egg;
    if (!active) return;
}
