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

namespace {
bool isEmpty(enName name) {
    const char* text = name.text();
    return !text || !*text;
}
}  // namespace

enXmlNode* gaParticleAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Density", density);
    p.writeNameText("Type", type);
    p.writeNameText("PosList", posList);
    p.writeVec3("Pos", &pos.x);
    p.writeVec3("Vel", &vel.x);
    p.writeVec3("DVel", &dVel.x);
    p.writeFloat("RotVel", rotVel);
    p.writeFloat("Intensity", intensity);
    p.writeFloat("Min", minSize);
    p.writeFloat("Max", maxSize);
    p.writeFloat("Sleep", sleep);
    p.writeFloat("DeathSphere", deathSphere);
    p.writeFloat("TriggerDistance", triggerDistance);
    return e;
}

void gaParticleAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Density", density);
    p.readStringAsName("Type", type);
    p.readStringAsName("PosList", posList);
    p.readVec3("Pos", &pos.x);
    p.readVec3("Vel", &vel.x);
    p.readVec3("DVel", &dVel.x);
    p.readFloat("RotVel", rotVel);
    p.readFloat("Intensity", intensity);
    p.readFloat("Min", minSize);
    p.readFloat("Max", maxSize);
    p.readFloat("Sleep", sleep);
    p.readFloat("DeathSphere", deathSphere);
    p.readFloat("TriggerDistance", triggerDistance);
    density = std::clamp(density, 0.0f, 1.0f);
}

void gaParticleAI::start(enEgg* egg) {
    if (!egg) return;
    pointCount = 1;
    if (!isEmpty(posList)) {
        const enMarkerList* markerList = enMarkerListRegistry::instance().find(posList);
        if (!markerList) {
            egg->kill();
            return;
        }
        pointCount = int32_t(markerList->size());
    }
    enParticleRequestList::ensure(egg);  // leaves another attached object alone
    typeHandle = enParticleRecords::instance().find(type);
}

void gaParticleAI::update(enEgg* egg) {
    if (!egg) return;
    if (density <= 0.0f) {
        egg->kill();
        return;
    }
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
        if (!m) break;
        emitAt(egg, {m->x, m->y, m->z});
    }
}

bool gaParticleAI::cameraNear(const enVector3& point) const {
    enViewSet& views = enViewSet::instance();
    const int32_t active = std::clamp(views.activeViews, 0, 4);
    for (int32_t i = 0; i < active; ++i)
        if ((views.view(i).position() - point).length() < triggerDistance) return true;
    return false;
}

enParticleRequest gaParticleAI::makeRequest(const enVector3& point) const {
    enParticleRequest r;
    r.position[0] = point.x;
    r.position[1] = point.y;
    r.position[2] = point.z;
    r.velocity[0] = vel.x;
    r.velocity[1] = vel.y;
    r.velocity[2] = vel.z;
    r.carrierVelocity[0] = dVel.x;
    r.carrierVelocity[1] = dVel.y;
    r.carrierVelocity[2] = dVel.z;
    r.intensity = intensity;
    r.spin = rotVel;
    r.countMin = minSize * sizeFactor;
    r.countMax = maxSize * sizeFactor;
    r.sleepOffset = sleep;
    r.deathRadius = deathSphere;
    r.emitter = 0;
    r.recordIndex = typeHandle;
    return r;
}

void gaParticleAI::emitAt(enEgg* egg, const enVector3& point) const {
    if (!cameraNear(point)) return;
    if (enParticleRequestList* list = enParticleRequestList::ensure(egg)) list->requests.push_back(makeRequest(point));
}
