// What a scene's particle source and the developer's hand-driven one share: the emission settings read from
// and written to the scene, the emission points found at start and the request of one emission.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class enEgg;
class enPropertyList;
struct enParticleRequest;

class gaParticleSource {
public:
    /// "Density", "Type", "PosList", "Pos", "Vel", "DVel", "RotVel", "Intensity", "Min", "Max", "Sleep",
    /// "DeathSphere", "TriggerDistance", in that order.
    void writeSourceProperties(enPropertyList& p) const;
    /// The same properties; "Density" is clamped to 0..1 (a NaN stays NaN and fails an "above 0" test).
    void readSourceProperties(enPropertyList& p);
    /// Counts the emission points (1 without a "PosList"; a missing list kills the entity and answers
    /// false), attaches a request list when the entity has no attached object, and looks the type up.
    bool startSource(enEgg* egg);
    /// The request of one emission at the point, its counts scaled by the factor.
    enParticleRequest requestAt(const enVector3& point, float sizeFactor) const;

    float density = 0.0f;
    enName type = enName("Null");
    enName posList = enName("");
    enVector3 pos{0, 0, 0};
    enVector3 vel{0, 0, 0};
    enVector3 dVel{0, 0, 0};
    float rotVel = 0.0f;
    float intensity = 0.0f;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    float sleep = 0.0f;
    float deathSphere = 0.0f;
    float triggerDistance = 0.0f;

    int32_t typeHandle = -1;
    int32_t pointCount = 1;
};
