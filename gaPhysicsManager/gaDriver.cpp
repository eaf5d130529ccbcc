// gaDriver: found as the first behaviour of its entity.
#include "gaPhysicsManager/gaDriver.h"

#include "engine/core/enEgg.h"

gaDriver* gaDriver::of(const enEgg* entity) { return entity ? dynamic_cast<gaDriver*>(entity->behaviour(0)) : nullptr; }
