// gaModelBoundsSource: the installed source and the zero answer for entities without a model.
#include "game/camera/gaModelBounds.h"

#include "engine/core/enEgg.h"

namespace {
const gaModelBoundsSource kNone;
const gaModelBoundsSource* g_source = &kNone;
}  // namespace

const gaModelBoundsSource& gaModelBoundsSource::current() { return *g_source; }

void gaModelBoundsSource::install(const gaModelBoundsSource* source) { g_source = source ? source : &kNone; }

bool gaModelBoundsSource::find(enEgg* egg, gaModelBounds& out) {
    if (!egg || !egg->part3d()) return false;
    return g_source->bounds(*egg->part3d(), out);
}

gaModelBounds gaModelBoundsSource::of(enEgg* egg) {
    gaModelBounds b;
    if (!find(egg, b)) b = gaModelBounds{};
    return b;
}
