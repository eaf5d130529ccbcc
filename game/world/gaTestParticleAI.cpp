// gaTestParticleAI: emissions on demand at a point or a marker list, moved by an offset from the keys, and
// the particle system's live count published and shown.
#include "game/world/gaTestParticleAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "game/race/gaRaceData.h"

namespace {
// Feeds a particle request list by hand and shows how many particles are alive. Each tick first
// checks the density, then publishes the count, then reads the keys, and only then decides whether
// to emit, so a key takes effect in the tick it is pressed. A separate debug entity carries the
// text and is reached through a handle. Emission goes to a single point or along a marker list,
// always shifted by the offset the keys build up.
constexpr float kOffsetStep = 0.2f;  // metres a tick while a key is held
}  // namespace

enXmlNode* gaTestParticleAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    writeSourceProperties(p);
    p.writeInt("TriggerMarker1", triggerMarker1);
    p.writeInt("TriggerMarker2", triggerMarker2);
    return e;
}

void gaTestParticleAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    readSourceProperties(p);
    p.readInt("TriggerMarker1", triggerMarker1);
    p.readInt("TriggerMarker2", triggerMarker2);
}

void gaTestParticleAI::start(enEgg* egg) {
    if (!egg) return;
    // On failure no debug entity is made; the handle stays unset and showCount then has nothing to
    // draw into.
    if (!startSource(egg)) return;

    const int32_t hud = gaRaceData::instance().getHudPlayerID(0);
    char text[48];
    std::snprintf(text, sizeof text, "Car%d", hud);
    carName = enName(text);
    std::snprintf(text, sizeof text, "Race/Car%d/LastMarker", hud);
    lastMarkerKey = enName(text);

    enEgg* debug = new enEgg();
    en2d* part = new en2d();
    part->flags2d |= EN2D_VISIBLE;
    part->setModel(enResourceRef::fromPath("Fonts/Arial/arial_16"));
    part->setRecordColour(1, 1, 1, 1);
    part->setPosition(160, 20, 0);
    debug->set2d(part);
    debug->setName(enName("debug"));
    m_debug = debug->handle();
    showCount(0);
}

void gaTestParticleAI::showCount(int32_t count) const {
    enEgg* debug = m_debug.get();
    en2d* part = debug && !debug->isDead() ? debug->part2d() : nullptr;
    if (!part) return;
    char text[48];
    std::snprintf(text, sizeof text, "Active particles: %d", int(count));
    // The old text is cleared first so that the new count replaces it.
    part->clearIndices();
    part->addText(text);
}

void gaTestParticleAI::update(enEgg* egg) {
    if (!egg) return;
    // Written as a negation so that a density that is not a number also ends the test, which
    // "density <= 0" would let through. The debug entity is a separate one and has to be killed
    // with it.
    if (!(density > 0.0f)) {
        egg->kill();
        if (enEgg* debug = m_debug.get()) debug->kill();
        return;
    }
    const enParticleSystem* system = enParticleSystem::instance();
    const int32_t live = system ? system->count() : 0;
    enBroker::instance().setInt(enName("ActiveParticles"), live);
    showCount(live);

    if (enKeyboard* keys = enInputManager::instance().keyboard) {
        // The one-shot key takes precedence: in the tick it is pressed, the other keys are not
        // looked at.
        if (keys->charPressed('s')) {
            oneShot = true;
        } else {
            if (keys->charPressed('m')) continuous = !continuous;
            if (keys->charPressed('p')) {
                const enName pause("PauseParticles");
                enBroker::instance().setBool(pause, !enBroker::instance().getBool(pause));
            }
            if (keys->charHeld('y')) offset.x -= kOffsetStep;
            if (keys->charHeld('o')) offset.x += kOffsetStep;
            if (keys->charHeld('u')) offset.z += kOffsetStep;
            if (keys->charHeld('i')) offset.z -= kOffsetStep;
        }
    }
    if (!continuous && !oneShot) return;
    oneShot = false;
    // Sets the pace of emission: after an emission at density 0.25 the countdown is 4, the next
    // three ticks lower it to 1 and the fourth emits again. Density 1 gives 1 and emits on every
    // tick. The countdown moves only on ticks that get past the test above.
    if (countdown > 1) {
        --countdown;
        return;
    }
    countdown = int32_t(1.0f / density);  // whole ticks: 4 for 0.25, 3 for 0.3
    emit(egg);
}

enParticleRequest gaTestParticleAI::makeRequest(const enVector3& point) const {
    return requestAt(point, 1.0f);
}

void gaTestParticleAI::emit(enEgg* egg) {
    enParticleRequestList* list = enParticleRequestList::ensure(egg);
    if (!list) return;
    // A single point uses the position property and needs no marker list.
    if (pointCount == 1) {
        list->requests.push_back(makeRequest(pos + offset));
        return;
    }
    // Found again each time: a later scene load can replace or remove the list this entity outlives.
    const enMarkerList* markers = enMarkerListRegistry::instance().find(posList);
    if (!markers) return;
    for (int32_t i = 0; i < pointCount; ++i) {
        // The list found now may be shorter than the point count, so the first missing marker ends
        // the loop.
        const enMarker* m = markers->at(size_t(i));
        if (!m) break;
        list->requests.push_back(makeRequest(enVector3{m->x, m->y, m->z} + offset));
    }
}
