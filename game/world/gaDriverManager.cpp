// gaDriverManager: the view flags of the "Driver%d" entities.
#include "game/world/gaDriverManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/world/gaDriver.h"

namespace {
// Keeps one view flag per car and passes each change on to the living figure, which is looked up
// by its entity name every time. The stored copy outlasts the figure, while a missing figure is
// simply passed over.
gaDriver* driverOf(int32_t car) {
    char name[24];
    std::snprintf(name, sizeof name, "Driver%d", int(car));
    enEgg* egg = enEggManager::instance().findByName(enName(name));
    return egg ? dynamic_cast<gaDriver*>(egg->behaviour(0)) : nullptr;
}
}  // namespace

gaDriverManager* gaDriverManager::find() {
    static const enName kName("DriverManager");
    enEgg* egg = enEggManager::instance().findByName(kName);
    return egg ? dynamic_cast<gaDriverManager*>(egg->behaviour(0)) : nullptr;
}

void gaDriverManager::setFlag(int32_t car, bool flag) {
    // The bounds guard the array alone; the figure is looked up for an index outside it too.
    if (car >= 0 && car < kCars) flags[car] = flag;
    if (gaDriver* d = driverOf(car)) d->setViewFlag(flag);
}

void gaDriverManager::clearDriverViewFlags() {
    static const enName kNumCars("Race/NumCars");
    // A count of 20 becomes 16 and a negative one 0; flags from the count upwards keep their
    // value.
    const int32_t n = std::clamp(enBroker::instance().getInt(kNumCars), 0, kCars);
    for (int32_t i = 0; i < n; ++i) setFlag(i, false);
}

void gaDriverManager::setDriverViewFlag(int32_t car) { setFlag(car, true); }
