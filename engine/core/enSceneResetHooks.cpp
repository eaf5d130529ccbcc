// enSceneResetHooks: an empty slot answers the shared do-nothing holder.
#include "engine/core/enSceneResetHooks.h"

namespace {
enSceneStateHolder g_nothing;
}

enSceneResetHooks& enSceneResetHooks::instance() {
    // Never deleted, so it stays usable during static destruction.
    static enSceneResetHooks* hooks = new enSceneResetHooks();
    return *hooks;
}

void enSceneResetHooks::install(Slot slot, enSceneStateHolder* holder) {
    if (slot >= 0 && slot < SLOT_COUNT) m_holders[slot] = holder;
}

enSceneStateHolder& enSceneResetHooks::holder(Slot slot) const {
    // An out-of-range slot reads as empty, so the caller can call sceneReset() on the result
    // without a null check.
    enSceneStateHolder* h = slot >= 0 && slot < SLOT_COUNT ? m_holders[slot] : nullptr;
    return h ? *h : g_nothing;
}
