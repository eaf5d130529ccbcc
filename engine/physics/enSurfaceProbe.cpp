// enSurfaceProbe: the do-nothing probe and the slot that holds the installed one.
#include "engine/physics/enSurfaceProbe.h"

namespace {
enSurfaceProbe* g_installed = nullptr;
}

void enSurfaceProbe::probe(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    (void)entity;
    (void)point;
    out.clear();
}

enSurfaceProbe& enSurfaceProbe::instance() {
    static enSurfaceProbe nothing;
    return g_installed ? *g_installed : nothing;
}

void enSurfaceProbe::install(enSurfaceProbe* probe) { g_installed = probe; }
