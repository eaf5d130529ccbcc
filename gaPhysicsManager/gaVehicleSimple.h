// A behaviour that would move an entity along with the physics manager's first car. Its start finds that car's
// chassis body; its update acts only while its active flag is set, and nothing sets it, so a scene that uses it
// gets an entity that stays where it is.
#pragma once
#include "engine/core/enAI.h"
#include "engine/core/enMatrix33.h"

class enRigidBody;

class gaVehicleSimple : public enAI {
public:
    gaVehicleSimple() : enAI("gaVehicleSimple") {}

    enAI* create() const override { return new gaVehicleSimple(); }
    /// Speed 0, no turn, and the chassis body of the physics manager's first car (null without one).
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    const enRigidBody* chassisBody = nullptr;
    float speed = 0.0f;
    enMatrix33 turn{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    bool active = false;
};
