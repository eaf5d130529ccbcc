// enCameraModelBoxSource: the loaded model's box corners, ordered per axis.
#include "engine/camera/enCameraModelBox.h"

#include <algorithm>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enResourceManager.h"

namespace {
// Answers box queries through one replaceable source: find forwards to whatever g_source points
// at, which is this object until install swaps it. The pointer is never null, so find needs no
// test, but an installed source must outlive its use.
const enCameraModelBoxSource kLoadedModels;
const enCameraModelBoxSource* g_source = &kLoadedModels;
}  // namespace

bool enCameraModelBoxSource::box(enEgg* egg, enCameraModelBox& out) const {
    enResourceManager* resources = enResourceManager::current();
    if (!egg || !egg->part3d() || !resources || egg->part3d()->model().isEmpty()) return false;
    const auto* entry = resources->models().entry(egg->part3d()->model().id());
    const enModel* model = entry ? entry->object.get() : nullptr;
    if (!model) return false;
    enCameraModelBox b;
    if (const enModel::Bounds* r = model->bounds.get()) {
        // The stored corners may come in either order on an axis: x values 2 and -1 give minimum
        // -1 and maximum 2. A model without bounds skips this and yields a zero box with true.
        for (int i = 0; i < 3; ++i) {
            (&b.minimum.x)[i] = std::min(r->corner0[i], r->corner1[i]);
            (&b.maximum.x)[i] = std::max(r->corner0[i], r->corner1[i]);
        }
    }
    out = b;
    return true;
}

void enCameraModelBoxSource::install(const enCameraModelBoxSource* source) {
    g_source = source ? source : &kLoadedModels;
}

bool enCameraModelBoxSource::find(enEgg* egg, enCameraModelBox& out) { return g_source->box(egg, out); }
