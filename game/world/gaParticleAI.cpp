// gaParticleAI: emission points fixed at start, one request per point and emission.
#include "game/world/gaParticleAI.h"

#include <algorithm>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"

// Queues particle requests on its entity at a rate set by the density, from one position or from
// the markers of a list. update() counts down between emissions and hands each point to emitAt(),
// which drops points with no camera close by. The properties and the source setup are passed on to
// shared source methods.
enXmlNode* gaParticleAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    writeSourceProperties(p);
    return e;
}

void gaParticleAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    readSourceProperties(p);
}

void gaParticleAI::start(enEgg* egg) {
    if (!egg) return;
    startSource(egg);
}

void gaParticleAI::update(enEgg* egg) {
    if (!egg) return;
    // Tested before the division below; a density of 0 or less ends the entity.
    if (density <= 0.0f) {
        egg->kill();
        return;
    }
    // A density of 0.25 restarts the countdown at 4, so every fourth update emits. Above 1 the
    // quotient is cut to 0 and every update emits.
    if (--countdown > 0) return;
    countdown = int32_t(1.0f / density);
    if (pointCount == 1) {
        emitAt(egg, pos);
        return;
    }
    // Found again each time: a later scene load can replace or remove the list this entity outlives.
    const enMarkerList* markerList = enMarkerListRegistry::instance().find(posList);
    if (!markerList) return;
    for (int32_t i = 0; i < pointCount; ++i) {
        const enMarker* m = markerList->at(size_t(i));
        // A list now shorter than pointCount ends the emission early.
        if (!m) break;
        emitAt(egg, {m->x, m->y, m->z});
    }
}

// One active view nearer than triggerDistance is enough; a point at exactly that distance is not
// near.
bool gaParticleAI::cameraNear(const enVector3& point) const {
    enViewSet& views = enViewSet::instance();
    const int32_t active = std::clamp(views.activeViews, 0, 4);
    for (int32_t i = 0; i < active; ++i)
        if ((views.view(i).position() - point).length() < triggerDistance) return true;
    return false;
}

enParticleRequest gaParticleAI::makeRequest(const enVector3& point) const {
    return requestAt(point, sizeFactor);
}

void gaParticleAI::emitAt(enEgg* egg, const enVector3& point) const {
    // Tested first, so a distant point does not make the entity set up a request list.
    if (!cameraNear(point)) return;
    if (enParticleRequestList* list = enParticleRequestList::ensure(egg)) list->requests.push_back(makeRequest(point));
}
