// gaSurfaceTypeIds: fourteen finds by type name, in field order.
#include "gaPhysicsManager/gaSurfaceTypeIds.h"

#include "engine/physics/enSurfaceTypeParser.h"

namespace {
// Fills one integer field per surface type by looking its type name up in the parser's table. The
// names and the member pointers form two parallel arrays, and one index walks both, in the
// constructor as in the public accessors. A new type therefore needs an entry at the same place in
// each array, besides a field and a larger kCount.
constexpr const char* kNames[gaSurfaceTypeIds::kCount] = {
    "$surfacetype(tarmac)",        "$surfacetype(harddirt)",       "$surfacetype(harddirt2)",
    "$surfacetype(gravel)",        "$surfacetype(grass)",          "$surfacetype(mud)",
    "$surfacetype(metal)",         "$surfacetype(rubber)",         "$surfacetype(rock)",
    "$surfacetype(hay)",           "$surfacetype(water)",          "$surfacetype(sands)",
    "$surfacetype(shortcut_dirt)", "$surfacetype(shortcut_grass)",
};
using Field = int32_t gaSurfaceTypeIds::*;
// Entry i must be the field for kNames[i]: entry 6 is metal in both. A swapped pair would compile
// and silently exchange two surfaces.
constexpr Field kFields[gaSurfaceTypeIds::kCount] = {
    &gaSurfaceTypeIds::tarmac,        &gaSurfaceTypeIds::harddirt,       &gaSurfaceTypeIds::harddirt2,
    &gaSurfaceTypeIds::gravel,        &gaSurfaceTypeIds::grass,          &gaSurfaceTypeIds::mud,
    &gaSurfaceTypeIds::metal,         &gaSurfaceTypeIds::rubber,         &gaSurfaceTypeIds::rock,
    &gaSurfaceTypeIds::hay,           &gaSurfaceTypeIds::water,          &gaSurfaceTypeIds::sands,
    &gaSurfaceTypeIds::shortcut_dirt, &gaSurfaceTypeIds::shortcut_grass,
};
}  // namespace

gaSurfaceTypeIds gaSurfaceTypeIds::fromCurrentTable() { return gaSurfaceTypeIds(getSurfaceTypeParser()); }

gaSurfaceTypeIds::gaSurfaceTypeIds(const enSurfaceTypeParser* parser) {
    // Without a parser the fields keep their initialisers of -1.
    if (!parser) return;
    for (int32_t i = 0; i < kCount; ++i) this->*kFields[i] = parser->findByTypeName(kNames[i]);
}

// Valid indices run from 0 to 13; -1 and 14 both answer -1 without touching the array.
int32_t gaSurfaceTypeIds::byField(int32_t i) const { return i >= 0 && i < kCount ? this->*kFields[i] : -1; }

const char* gaSurfaceTypeIds::typeName(int32_t i) { return i >= 0 && i < kCount ? kNames[i] : nullptr; }
