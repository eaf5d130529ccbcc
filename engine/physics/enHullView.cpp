// enHullView: the view that sees no hull, and the slot that holds the installed one.
#include "engine/physics/enHullView.h"

namespace {
enHullView* g_installed = nullptr;
}

const enRigidBody* enHullView::updateSecondHull(enEntityCollision* collision) {
    (void)collision;
    return nullptr;
}

int32_t enHullView::faceCount(const enEntityCollision* collision) const {
    (void)collision;
    return 0;
}

void enHullView::face(const enEntityCollision* collision, int32_t i, enVector3& centre, enVector3& normal,
                      float& weight) const {
    (void)collision;
    (void)i;
    // The outputs are written even though there is no hull, so a caller does not read values left
    // from before.
    centre = normal = enVector3{};
    weight = 0.0f;
}

float enHullView::sphereRadius(const enEntityCollision* collision) const {
    (void)collision;
    return 0.0f;
}

enHullView& enHullView::instance() {
    static enHullView nothing;
    // Chosen anew at each call, so a reference kept from before an install still names the earlier
    // view.
    return g_installed ? *g_installed : nothing;
}

// Stores only the pointer, so the view has to outlive its installation.
void enHullView::install(enHullView* view) { g_installed = view; }
