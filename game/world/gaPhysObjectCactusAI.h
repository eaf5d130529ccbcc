// Loose objects that cars can knock over: cacti along the race line, and the helpers both prop behaviours share.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class enEgg;
class enRigidBody;
struct enMatrix44;
struct enVector3;

/// The body values of one kind of prop.
struct gaPhysObjectBody {
    float mass;
    float inertia[3];  // the diagonal of the body-space tensor
    float restitution;
    float friction;
};

/// A new entity of the name at the transform: priority, model, collision mask -1 and an AISimulateeTransform
/// in slot 0. With a physics manager and a body plan it also gets a body set up from the plan, awake.
enEgg* gaPlantPhysObject(const char* name, const enMatrix44& transform, int8_t drawPriority, const char* model,
                         const gaPhysObjectBody* body);
/// The shared countdown step of one class: lowers it while above 0 and, on the update it reaches 0, sends
/// the bodies of the listed entities to sleep.
void gaCountDownToSleep(int32_t& countdown, const std::vector<enEggHandle>& objects);

class gaPhysObjectCactusAI : public enAI {
public:
    static constexpr const char* kClassName = "gaPhysObjectCactusAI";
    static constexpr int32_t kEvery = 5;  // a cactus at every fifth marker

    gaPhysObjectCactusAI() : enAI(kClassName) {}
    enAI* create() const override { return new gaPhysObjectCactusAI(); }
    /// An element with the class name and nothing else.
    enXmlNode* writeProperties() const override;
    /// A cactus at every fifth marker of "RaceLine"; nothing without the list.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::vector<enEggHandle> objects;  // one slot per marker, empty between the cacti

    /// Shared by every cactus behaviour of the process: 2 at start and never restored, so only the first
    /// scene's cacti are sent to sleep here; later ones rest when the physics manager's rest test says so.
    static int32_t sleepCountdown;
};
