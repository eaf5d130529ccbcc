// gaVehicleEffects: the index table; its entries are cleared as their objects die.
#include "gaPhysicsManager/gaVehicleEffects.h"

#include <algorithm>

// Holds non-owning pointers by index in one function-local list, built at its first use, which
// registration, lookup and destruction share.
std::vector<gaVehicleEffects*>& gaVehicleEffects::table() {
    static std::vector<gaVehicleEffects*> entries;
    return entries;
}

// Slots are nulled, not erased, so the other entries keep their indices; an object entered at
// several indices leaves them all.
gaVehicleEffects::~gaVehicleEffects() { std::replace(table().begin(), table().end(), this, (gaVehicleEffects*)nullptr); }

gaVehicleEffects* gaVehicleEffects::byIndex(int32_t i) {
    const std::vector<gaVehicleEffects*>& t = table();
    return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : nullptr;
}

void gaVehicleEffects::registerAt(int32_t i, gaVehicleEffects* effects) {
    if (i < 0) return;
    std::vector<gaVehicleEffects*>& t = table();
    if (size_t(i) >= t.size()) t.resize(size_t(i) + 1, nullptr);
    t[size_t(i)] = effects;
}

void gaVehicleEffects::clearRegistry() { table().clear(); }
