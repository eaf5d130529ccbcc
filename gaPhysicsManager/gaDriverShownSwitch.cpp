// gaDriverShownSwitch: found as the first behaviour of its entity.
#include "gaPhysicsManager/gaDriverShownSwitch.h"

#include "engine/core/enAI.h"
#include "engine/core/enEgg.h"

gaDriverShownSwitch* gaDriverShownSwitch::of(const enEgg* entity) {
    return entity ? dynamic_cast<gaDriverShownSwitch*>(entity->behaviour(0)) : nullptr;
}
