// gaVehicleParticleAI: the index table; its entries are cleared as their behaviours die.
#include "gaPhysicsManager/gaVehicleParticleAI.h"

#include <algorithm>

// Keeps one process-wide table of non-owned behaviours, created on first use and reached by car
// index. Registration fills it, lookup tolerates bad indices, and destruction blanks entries.
std::vector<gaVehicleParticleAI*>& gaVehicleParticleAI::table() {
    static std::vector<gaVehicleParticleAI*> entries;
    return entries;
}

// Nulls the entries instead of erasing them, so the other behaviours keep their indices.
gaVehicleParticleAI::~gaVehicleParticleAI() { std::replace(table().begin(), table().end(), this, (gaVehicleParticleAI*)nullptr); }

gaVehicleParticleAI* gaVehicleParticleAI::byIndex(int32_t i) {
    const std::vector<gaVehicleParticleAI*>& t = table();
    return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : nullptr;
}

void gaVehicleParticleAI::registerAt(int32_t i, gaVehicleParticleAI* behaviour) {
    if (i < 0) return;
    std::vector<gaVehicleParticleAI*>& t = table();
    // Index 3 in an empty table gives four entries, the first three null.
    if (size_t(i) >= t.size()) t.resize(size_t(i) + 1, nullptr);
    t[size_t(i)] = behaviour;
}

void gaVehicleParticleAI::clearRegistry() { table().clear(); }
