// The behaviour that moves an entity to the transform the physics publishes for it in the broker.
#pragma once
#include "engine/core/enAI.h"

class AISimulateeTransform : public enAI {
public:
    AISimulateeTransform() : enAI("AISimulateeTransform", -1, 0) {}

    enAI* create() const override { return new AISimulateeTransform(); }
    /// Interns the entity's transform and delay keys; a missing transform is published as the identity.
    void start(enEgg* egg) override;
    /// Copies the published transform into the 3D part; while the delay count is above 0 it is lowered by
    /// one and the part is drawn without interpolation.
    void update(enEgg* egg) override;

    /// "Physics/" + entity name + "/Transform", the key the physics publishes bodies under.
    static enName makePhysicsTransformKey(const enEgg* egg);

    enName transformKey;
    enName delayKey;
};
