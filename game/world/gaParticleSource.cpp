// gaParticleSource: the shared emission settings, start and request.
#include "game/world/gaParticleSource.h"

#include <algorithm>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"

// Carries one particle source's settings from the scene's property list into the requests it
// emits. Reading fills the fields, the start step turns the two names into a point count and a
// type handle, and a request then copies the fields as they stand. The start therefore has to
// follow the reading and precede the first request: until it runs the handle is -1.
void gaParticleSource::writeSourceProperties(enPropertyList& p) const {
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
}

void gaParticleSource::readSourceProperties(enPropertyList& p) {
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
    // A density of 3 becomes 1 and one of -0.5 becomes 0, so an interval of 1/density ticks is
    // never shorter than one tick.
    density = std::clamp(density, 0.0f, 1.0f);
}

bool gaParticleSource::startSource(enEgg* egg) {
    // Set before the lookup, so that a restart without a list name drops the count of an earlier
    // list.
    pointCount = 1;
    const char* listName = posList.text();
    if (listName && *listName) {
        const enMarkerList* list = enMarkerListRegistry::instance().find(posList);
        // This exit leaves the request list and the type handle untouched. A list that exists but
        // is empty passes, with a count of 0.
        if (!list) {
            egg->kill();
            return false;
        }
        pointCount = int32_t(list->size());
    }
    enParticleRequestList::ensure(egg);  // leaves another attached object alone
    typeHandle = enParticleRecords::instance().find(type);
    return true;
}

enParticleRequest gaParticleSource::requestAt(const enVector3& point, float sizeFactor) const {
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
    // Only the two counts take the factor: 2 and 4 with a factor of 0.5 give 1 and 2.
    r.countMin = minSize * sizeFactor;
    r.countMax = maxSize * sizeFactor;
    r.sleepOffset = sleep;
    r.deathRadius = deathSphere;
    r.emitter = 0;
    r.recordIndex = typeHandle;
    return r;
}
