// gaPhysObjectCactusAI: cacti at every fifth race-line marker, and the planting and sleeping both prop kinds use.
#include "game/world/gaPhysObjectCactusAI.h"

#include <string>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix33.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"

int32_t gaPhysObjectCactusAI::sleepCountdown = 2;

namespace {
constexpr int8_t kCactusPriority = 2;
constexpr const char* kCactusModel = "Misc/cactus/cactus";
// A cactus of 100 kg, stiffer about its long axis than across it.
constexpr gaPhysObjectBody kCactusBody = {100.0f, {80.0f, 220.0f, 220.0f}, 1.0f, 1.0f};

void setUpBody(enRigidBody& b, const enMatrix44& transform, const gaPhysObjectBody& plan) {
    b.mass = b.savedMass = plan.mass;
    b.inverseMass = b.savedInverseMass = 1.0f / plan.mass;
    b.position = transform.row(3);
    b.bodyInertia = enMatrix33{{plan.inertia[0], 0, 0, 0, plan.inertia[1], 0, 0, 0, plan.inertia[2]}};
    // A singular tensor (the spawner's default of zeros) gives a zero inverse: a prop that never turns.
    enMatrix33::inverse(b.bodyInertia, b.bodyInverseInertia);
    b.linearMomentum = {0, 0, 0};
    b.velocity = {0, 0, 0};
    b.updateDerived();
    b.setAngularMomentum({0, 0, 0});
    b.restitution = plan.restitution;
    b.friction = plan.friction;
    b.inactive = false;
}
}  // namespace

enEgg* gaPlantPhysObject(const char* name, const enMatrix44& transform, int8_t drawPriority, const char* model,
                         const gaPhysObjectBody* body) {
    enEgg* egg = new enEgg();
    egg->setName(enName(name));
    egg->part3d()->transform = transform;
    egg->setDrawPriority(drawPriority);
    egg->part3d()->setModel(enResourceRef::fromPath(model));
    egg->collisionMask = ~uint32_t(0);
    // The placed pose is published first, so that a prop without a body (or one left from an earlier scene
    // under the same name) stands where it was put rather than at the origin or the old pose.
    enBroker::instance().setMatrix(AISimulateeTransform::makePhysicsTransformKey(egg), &transform.m[0][0]);
    egg->setBehaviour(0, new AISimulateeTransform());
    if (!body) return egg;
    if (gaPhysicsManager* physics = gaPhysicsManager::find())
        if (enRigidBody* b = physics->createBodyForEntity(egg)) setUpBody(*b, transform, *body);
    return egg;
}

void gaCountDownToSleep(int32_t& countdown, const std::vector<enEggHandle>& objects) {
    if (countdown <= 0) return;
    if (--countdown > 0) return;
    gaPhysicsManager* physics = gaPhysicsManager::find();
    if (!physics) return;
    for (const enEggHandle& h : objects)
        if (enEgg* e = h.get())
            if (enRigidBody* b = physics->findBodyForEntity(e)) b->inactive = true;
}

enXmlNode* gaPhysObjectCactusAI::writeProperties() const { return new enXmlNode(className); }

void gaPhysObjectCactusAI::start(enEgg* egg) {
    (void)egg;
    objects.clear();
    const enMarkerList* line = enMarkerListRegistry::instance().find(enName("RaceLine"));
    if (!line) return;
    objects.resize(line->size());
    for (size_t i = 0; i < line->size(); i += kEvery) {
        const enMarker& m = line->markers[i];
        enMatrix44 t = enMatrix44::identity();  // upright: the second row stays (0, 1, 0, 0)
        t.m[3][0] = m.x, t.m[3][1] = m.y, t.m[3][2] = m.z;
        const std::string name = "RaceLine:" + std::to_string(i);
        objects[i] = gaPlantPhysObject(name.c_str(), t, kCactusPriority, kCactusModel, &kCactusBody)->handle();
    }
}

void gaPhysObjectCactusAI::update(enEgg* egg) {
    (void)egg;
    gaCountDownToSleep(sleepCountdown, objects);
}
