// Free bodies and a landscape stepped in the physics manager's order, with every contact made by the
// installed collision scene query: per frame the entity caches, per sub-step dropping vanished bodies,
// binding, marking stale and the pair test of every pair, then the three contact stages, and after
// the sub-steps each body's transform published for the entity that follows it. Shared by tests and
// benchmarks; the scene it runs is the caller's (entities and models come from elsewhere).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enFrictionStage.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enPenetrationSolver.h"
#include "engine/physics/enRigidBody.h"

class enSceneQuery;

namespace sfTest {

class PhysicsDriver {
public:
    static constexpr float kSubStep = 1.0f / 60.0f;
    static constexpr int32_t kSubSteps = 2;
    /// 1/6 s: droppable contacts deeper in time than this are not worth resolving.
    static constexpr float kDeepLimit = 10.0f * kSubStep;

    /// The landscape body: immovable, restitution 1, named after the landscape entity.
    explicit PhysicsDriver(enName landscape);

    /// Appends the body (its entity is the body's entity name), binds it at once and publishes its
    /// transform; the driver owns it until its entity vanishes.
    enRigidBody& addBody(std::unique_ptr<enRigidBody> body);
    /// One physics frame: beginFrame, kSubSteps sub-steps, endFrame.
    void frame();
    /// The entity caches cleared in the scene query and the bodies' entities looked up by name.
    void beginFrame();
    /// Every body publishes its transform.
    void endFrame();
    /// One sub-step (the caches of the frame stay).
    void subStep();
    /// Binds every body whose entity exists, and the landscape.
    void bindAll();
    /// The pair tests of a sub-step into the list: the landscape against every body, then every pair of
    /// bodies in order. Answers how many pair tests found contacts.
    int32_t generateContacts(enContactList& into);

    /// The query every call goes through: the collision query holder's current one.
    static enSceneQuery& query();

    /// FNV-1a over the raw bits of every body's 13 state floats, in body order.
    uint64_t stateHash() const;
    /// Kinetic plus potential energy of the movable bodies (potential from y = 0).
    double energy() const;
    enRigidBody* find(enName entity) const;

    enName landscapeName;
    std::unique_ptr<enRigidBody> landscapeBody;
    std::vector<std::unique_ptr<enRigidBody>> bodies;  // in the order added
    enContactList list;                                // the last sub-step's contacts
    int32_t frames = 0;

private:
    void dropVanished();
    void solve();

    enEgg* m_landscape = nullptr;  // the frame's cached entity
    enContactScratch m_scratch;
    enImpulseSolver m_impulses;
    enPenetrationSolver m_penetration;
    enFrictionStage m_friction;
};

}  // namespace sfTest
