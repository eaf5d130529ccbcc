// gaModelBoundsSource: the loaded model's bounds record, and the zero answer for entities without one.
#include "game/camera/gaModelBounds.h"

#include <algorithm>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enResourceManager.h"

namespace {
const gaModelBoundsSource kLoadedModels;
// Never null, because install swaps null for the default; the lookups below rely on that.
const gaModelBoundsSource* g_source = &kLoadedModels;
}  // namespace

bool gaModelBoundsSource::bounds(en3d& part, gaModelBounds& out) const {
    enResourceManager* resources = enResourceManager::current();
    if (!resources || part.model().isEmpty()) return false;
    const auto* entry = resources->models().entry(part.model().id());
    const enModel* model = entry ? entry->object.get() : nullptr;
    if (!model) return false;
    gaModelBounds b;
    // A loaded model without a bounds record still counts as found and yields the default bounds.
    if (const enModel::Bounds* r = model->bounds.get()) {
        b.sphere.set(r->centre, r->radius);
        // The record's own squared radius is kept, so this has to follow the set call.
        b.sphere.radiusSquared = r->radiusSquared;
        // The corners are taken per axis, whichever way round the file gave them.
        b.minimum = {std::min(r->corner0[0], r->corner1[0]), std::min(r->corner0[1], r->corner1[1]),
                     std::min(r->corner0[2], r->corner1[2])};
        b.maximum = {std::max(r->corner0[0], r->corner1[0]), std::max(r->corner0[1], r->corner1[1]),
                     std::max(r->corner0[2], r->corner1[2])};
    }
    // The result is built in a local and copied here, so every failing return leaves the caller's
    // bounds untouched.
    out = b;
    return true;
}

const gaModelBoundsSource& gaModelBoundsSource::current() { return *g_source; }

// Only the pointer is kept, so a source must outlive its installation.
void gaModelBoundsSource::install(const gaModelBoundsSource* source) { g_source = source ? source : &kLoadedModels; }

bool gaModelBoundsSource::find(enEgg* egg, gaModelBounds& out) {
    if (!egg || !egg->part3d()) return false;
    return g_source->bounds(*egg->part3d(), out);
}

gaModelBounds gaModelBoundsSource::of(enEgg* egg) {
    gaModelBounds b;
    // An installed source might write to its output and still return false, so the bounds are
    // cleared again on failure.
    if (!find(egg, b)) b = gaModelBounds{};
    return b;
}
