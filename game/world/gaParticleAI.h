// A fixed particle source placed in a scene: one type at one point or at every marker of a list, while a camera is near.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enVector3.h"
#include "game/world/gaParticleSource.h"

class enMarkerList;
struct enParticleRequest;

class gaParticleAI : public enAI, public gaParticleSource {
public:
    gaParticleAI() : enAI("gaParticleAI") {}

    enAI* create() const override { return new gaParticleAI(); }
    /// "Density", "Type", "PosList", "Pos", "Vel", "DVel", "RotVel", "Intensity", "Min", "Max", "Sleep",
    /// "DeathSphere", "TriggerDistance", in that order.
    enXmlNode* writeProperties() const override;
    /// The same properties; "Density" is clamped to 0..1.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Finds the marker list (a missing one kills the entity), attaches a request list when the entity has no
    /// attached object, and looks the type up.
    void start(enEgg* egg) override;
    /// Kills the entity when the density is 0 or less; otherwise emits every 1/density ticks.
    void update(enEgg* egg) override;

    /// The request of one emission at the point, as handed to the entity's request list.
    enParticleRequest makeRequest(const enVector3& point) const;
    /// True when an active view's camera lies strictly nearer to the point than the trigger distance.
    bool cameraNear(const enVector3& point) const;

    int32_t countdown = 0;
    float sizeFactor = 1.0f;

private:
    void emitAt(enEgg* egg, const enVector3& point) const;
};
