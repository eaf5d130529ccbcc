// dumpEntities, dumpMarkerLists and copyMarkerList over the entity manager and the marker registry.
#include "tools/wsEditorDumps.h"

#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/model/enAnimChannelSet.h"

namespace {
// Walks the list through next() on the current entity, so nothing in the loop may unlink or delete
// an entity. One without a 3D part still gets its entry, with a blank model, position 0 0 0 from
// the identity matrix and animation "No".
void dumpList(const enEggList& list) {
    for (enEgg* egg = list.front(); egg; egg = list.next(egg)) {
        const en3d* part = egg->part3d();
        const char* name = egg->name().text() ? egg->name().text() : "";
        const char* model = part && part->model().getName() ? part->model().getName() : "";
        const enMatrix44 t = part ? part->transform : enMatrix44::identity();
        // The cast gives null for an animation object of another type, which then prints as "No -
        // 0.00", just like having none.
        const auto* anim = part ? dynamic_cast<const enAnimChannelSet*>(part->animationObject()) : nullptr;
        // The int casts cut towards zero, so a position of -3.9 prints as -3. The time is that of
        // channel 0 alone.
        std::printf("[%p] Name [%s] Model [%s] Group [%d] Pos [%d %d %d] Animation [%s - %.2f]", static_cast<void*>(egg), name,
                    model, egg->group, int(t.m[3][0]), int(t.m[3][1]), int(t.m[3][2]), anim ? "Yes" : "No",
                    anim ? double(anim->channels[0].time) : 0.0);
    }
}
}  // namespace

void dumpEntities() {
    enEggManager& manager = enEggManager::instance();
    dumpList(manager.killList());
    dumpList(manager.newList());
    for (int32_t p = 0; p < 7; ++p) dumpList(manager.tickList(p));
}

void dumpMarkerLists() {
    for (const auto& slot : enMarkerListRegistry::instance().slots()) {
        // A slot can be without a list, so it is passed over before its markers are read.
        if (!slot.list) continue;
        for (const enMarker& m : slot.list->markers)
            std::printf("enMarker(Pos [%.2f %.2f %.2f])\n", double(m.x), double(m.y), double(m.z));
    }
}

// The result is never a null pointer: a null list gives an empty vector, so callers need only test
// for emptiness. The caller owns the copy, and changing it leaves the list as it was.
std::unique_ptr<std::vector<enMarker>> copyMarkerList(const enMarkerList* list) {
    auto copy = std::make_unique<std::vector<enMarker>>();
    if (list) *copy = list->markers;
    return copy;
}
