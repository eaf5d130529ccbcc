// enModelUtilities: the descriptor list operations and the small maths routines.
#include "engine/model/enModelUtilities.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "engine/core/enMatrix44.h"
#include "engine/core/enQuat.h"
#include "engine/core/enXmlNode.h"

// Searches, clears and copies descriptor lists that may hold null entries, and does small vector,
// quaternion and list work, all in free functions that share no state. The search and the clear
// step over a null entry, while the clone puts a default descriptor in its place, so positions in
// the copy match the source.
bool enEggDescriptorListContainsName(const enEggDescriptorList& list, const char* text) {
    if (!text) return false;
    for (const auto& d : list) {
        const char* name = d ? d->name.text() : nullptr;
        if (name && strcasecmp(name, text) == 0) return true;
    }
    return false;
}

void enEggDescriptorListClear(enEggDescriptorList& list) {
    for (auto& d : list) {
        if (!d) continue;
        for (int slot = 3; slot >= 0; --slot) d->behaviours[slot] = enEggBehaviourEntry();
        d.reset();
    }
    list.clear();
    // clear() alone keeps the vector's capacity; this asks for that memory to be given back as
    // well.
    list.shrink_to_fit();
}

std::unique_ptr<enEggDescriptorList> enEggDescriptorListClone(const enEggDescriptorList& list) {
    auto out = std::make_unique<enEggDescriptorList>();
    for (const auto& d : list) {
        auto copy = std::make_unique<enEggDescriptor>();
        if (d) {
            copy->assign(*d);
            copy->name = enName(d->name.text());
        }
        out->push_back(std::move(copy));
    }
    return out;
}

void vec4TransformByMatrix(const float* v, const enMatrix44& m, float* out) {
    // The sums go to a local array first, so out may be the same array as v; writing directly
    // would spoil components still to be read.
    float r[4];
    for (int k = 0; k < 4; ++k) r[k] = v[0] * m.m[0][k] + v[1] * m.m[1][k] + v[2] * m.m[2][k] + v[3] * m.m[3][k];
    std::copy(r, r + 4, out);
}

void quatNormalize(const enQuat& q, enQuat& out) {
    constexpr float kEpsilon = 1.1920929e-7f;
    const float lengthSquared = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // Tested before any division, so a near-zero quaternion gives zeros and not infinities. For w,
    // x, y, z = 0, 3, 0, 4 the squared length is 25 and the result 0, 0.6, 0, 0.8.
    if (lengthSquared <= kEpsilon) {
        out = {0.0f, 0.0f, 0.0f, 0.0f};
    } else if (std::fabs(lengthSquared - 1.0f) <= kEpsilon) {
        out = q;
    } else {
        const float length = std::sqrt(lengthSquared);
        out = {q.w / length, q.x / length, q.y / length, q.z / length};
    }
}

bool appendUnique(std::vector<enEgg*>& list, enEgg* entity) {
    if (std::find(list.begin(), list.end(), entity) != list.end()) return false;
    list.push_back(entity);
    return true;
}
