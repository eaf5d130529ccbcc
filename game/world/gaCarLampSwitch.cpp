// gaCarLampSwitch: the switch record of a lamp node, set within the node's number of states.
#include "game/world/gaCarLampSwitch.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"

// Finds a switch node by name and sets its state. A successful find() must come first, or set()
// does nothing and state() answers 0.
en3dSwitch* gaCarLampSwitch::node(enEgg* egg) const {
    en3d* part = egg ? egg->part3d() : nullptr;
    return part ? part->findSwitch(m_name) : nullptr;
}

bool gaCarLampSwitch::find(enEgg* egg, enName name) {
    m_name = name;
    m_found = node(egg) != nullptr;
    return m_found;
}

void gaCarLampSwitch::set(enEgg* egg, bool lit) const {
    if (!m_found) return;
    en3dSwitch* s = node(egg);
    if (!s || !s->entry) return;
    const int32_t want = lit ? 2 : 1;
    // A node with a single state accepts 1 but not 2, so lighting it leaves its state unchanged.
    if (s->entry->choiceCount >= want) s->state = want;
}

int32_t gaCarLampSwitch::state(enEgg* egg) const {
    const en3dSwitch* s = m_found ? node(egg) : nullptr;
    return s ? s->state : 0;
}
