// A developer behaviour that emits one particle type by hand (keys m, s, p and y, o, u, i) and shows how
// many particles are alive.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"
#include "game/world/gaParticleSource.h"

struct enParticleRequest;

class gaTestParticleAI : public enAI, public gaParticleSource {
public:
    gaTestParticleAI() : enAI("gaTestParticleAI") {}

    enAI* create() const override { return new gaTestParticleAI(); }
    /// "Density", "Type", "PosList", "Pos", "Vel", "DVel", "RotVel", "Intensity", "Min", "Max", "Sleep",
    /// "DeathSphere", "TriggerDistance", "TriggerMarker1", "TriggerMarker2", in that order.
    enXmlNode* writeProperties() const override;
    /// The same properties; "Density" is kept within 0..1.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Counts the emission points (a missing "PosList" kills the entity), attaches a request list, looks the
    /// type up, and makes the debug text entity.
    void start(enEgg* egg) override;
    /// Kills the entity at density 0 or less; otherwise publishes the live particle count, reads the keys and
    /// runs the emission step while continuous emission is on or a one-shot is pending.
    void update(enEgg* egg) override;

    /// The request of one emission at the point.
    enParticleRequest makeRequest(const enVector3& point) const;
    /// The debug entity while it exists.
    enEgg* debugEntity() const { return m_debug.get(); }

    // The trigger distance is kept for the property list only: the test emits wherever the camera is.
    int32_t triggerMarker1 = 0;  // kept for the property list, like the trigger distance
    int32_t triggerMarker2 = 0;

    enVector3 offset{0, 0, 0};
    int32_t countdown = 0;
    bool continuous = false;
    bool oneShot = false;
    // The HUD player's car entity and last-marker key, found at start for the trigger markers; nothing
    // reads them yet.
    enName carName;
    enName lastMarkerKey;

private:
    void emit(enEgg* egg);
    void showCount(int32_t count) const;

    enEggHandle m_debug;
};
