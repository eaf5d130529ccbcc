// Small routines other subsystems use: EGG descriptor list operations, a vector-by-matrix product,
// quaternion normalisation and an append-unique list operation.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enEggDescriptor.h"

class enEgg;
struct enMatrix44;
struct enQuat;

/// Whether some descriptor's name text equals the text without regard to letter case.
bool enEggDescriptorListContainsName(const enEggDescriptorList& list, const char* text);
/// Destroys every descriptor (its behaviour entries last to first, then itself) and empties the list.
void enEggDescriptorListClear(enEggDescriptorList& list);
/// A new list with a copy of every descriptor in order, each name interned again from its text.
std::unique_ptr<enEggDescriptorList> enEggDescriptorListClone(const enEggDescriptorList& list);

/// out = v.x row 0 + v.y row 1 + v.z row 2 + v.w row 3, all four components; v and out hold x, y, z, w.
void vec4TransformByMatrix(const float* v, const enMatrix44& m, float* out);
/// All zeros for a squared length of at most 1.1920929e-7, q itself within that of 1, else q over
/// its length.
void quatNormalize(const enQuat& q, enQuat& out);
/// Appends the entity unless the list holds it already; true when it was appended.
bool appendUnique(std::vector<enEgg*>& list, enEgg* entity);
