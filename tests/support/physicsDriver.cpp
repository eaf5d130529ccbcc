// PhysicsDriver: the frame and sub-step order of the physics manager for free bodies.
#include "tests/support/physicsDriver.h"

#include <cstring>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBodySystem.h"

namespace sfTest {

namespace {
// Advances a set of owned bodies by hand, frame by frame. beginFrame resolves entity names to
// pointers, and the sub-steps work with those until the next frame, so an entity must not be
// destroyed between the two. Within a sub-step the bodies are moved first and the contacts found
// at their new places; `list` then carries these from generateContacts to solve.
enEgg* findEntity(enName name) { return name.isNull() ? nullptr : enEggManager::instance().findByName(name); }

// A pair is tested only when both entities exist and both masks are non-zero.
bool test(enEgg* a, enEgg* b, enContactList& list) {
    if (!a || !b || !a->collisionMask || !b->collisionMask) return false;
    return PhysicsDriver::query().pairTest(a, b, &list);
}
}  // namespace

PhysicsDriver::PhysicsDriver(enName landscape) : landscapeName(landscape) {
    landscapeBody = std::make_unique<enRigidBody>(landscape);
    landscapeBody->initialise();
    landscapeBody->restitution = 1.0f;
    landscapeBody->makeImmovable();
}

enSceneQuery& PhysicsDriver::query() { return *enCollisionQuery::instance().sceneQuery; }

enRigidBody& PhysicsDriver::addBody(std::unique_ptr<enRigidBody> body) {
    // The reference is taken before the move, which leaves `body` null.
    enRigidBody& b = *body;
    bodies.push_back(std::move(body));
    b.entity = findEntity(b.entityName);
    // A body whose entity is not found is still added. It stays only if beginFrame finds the
    // entity, for the first sub-step drops it otherwise.
    if (b.entity) b.transformKey = AISimulateeTransform::makePhysicsTransformKey(b.entity);
    if (b.entity) query().bindEntity(b.entity, &b, b.surfaceIndex);
    b.publishState();
    return b;
}

void PhysicsDriver::beginFrame() {
    query().clearEntityCaches();
    m_landscape = findEntity(landscapeName);
    for (auto& b : bodies) b->entity = findEntity(b->entityName);
}

void PhysicsDriver::dropVanished() {
    // Bodies whose entity the frame's look-up did not find leave; every one of them, also neighbours.
    size_t kept = 0;
    // Packs the kept bodies to the front in their order: of A, B, C with B's entity gone, C moves
    // into B's place, which frees B, and the resize cuts off the empty end. References from
    // addBody to a dropped body are dead from here on.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->entity) bodies[kept++] = std::move(bodies[i]);
    bodies.resize(kept);
    query().dropVanished();
}

void PhysicsDriver::bindAll() {
    for (auto& b : bodies)
        if (b->entity) query().bindEntity(b->entity, b.get(), b->surfaceIndex);
    if (m_landscape) query().bindEntity(m_landscape, landscapeBody.get(), landscapeBody->surfaceIndex);
}

int32_t PhysicsDriver::generateContacts(enContactList& into) {
    query().setStale();
    int32_t touching = 0;
    for (auto& b : bodies) touching += test(m_landscape, b->entity, into);
    // Each unordered pair is tested once: three bodies give (0,1), (0,2) and (1,2), six tests
    // together with the landscape's three.
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) touching += test(bodies[i]->entity, bodies[j]->entity, into);
    return touching;
}

void PhysicsDriver::solve() {
    // A free body against an immovable one must be resolved however deep it is.
    for (enContact* c : list.contacts()) c->droppable = c->bodyA->movable && c->bodyB->movable;
    list.removeDeepContacts(kDeepLimit);
    m_scratch.prepare(list, 0.0f);
    for (auto& b : bodies) b->contactForce = b->contactTorque = enVector3{};
    m_impulses.solve(list);
    m_penetration.solve(list);
    m_friction.run(list, m_scratch);
}

void PhysicsDriver::subStep() {
    dropVanished();
    bindAll();
    for (auto& body : bodies) {
        enRigidBody& b = *body;
        // The state is saved before integrate moves the body, so the saved fields hold the start
        // of this sub-step.
        b.savedPosition = b.position;
        b.savedOrientation = b.orientation;
        b.savedRotation = b.rotation;
        b.savedVelocity = b.velocity;
        b.savedAngularVelocity = b.angularVelocity;
    }
    for (auto& b : bodies)
        if (b->movable && !b->inactive && b->ownSystem()) b->ownSystem()->integrate(0.0f, kSubStep, 1);
    list.reset(kSubStep);
    generateContacts(list);
    solve();
}

void PhysicsDriver::endFrame() {
    for (auto& b : bodies) b->publishState();
    ++frames;
}

void PhysicsDriver::frame() {
    beginFrame();
    for (int32_t i = 0; i < kSubSteps; ++i) subStep();
    endFrame();
}

uint64_t PhysicsDriver::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    for (const auto& b : bodies) {
        float s[enRigidBody::kStateSize];
        b->getState(s);
        for (float f : s) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            // The bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order. Since bits are hashed and not values, 0.0 and -0.0 give
            // different hashes.
            for (int i = 0; i < 4; ++i) {
                h ^= (bits >> (8 * i)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
    }
    return h;
}

double PhysicsDriver::energy() const {
    double e = 0;
    for (const auto& body : bodies) {
        const enRigidBody& b = *body;
        if (!b.movable) continue;
        // Half of momentum times velocity covers both motions without needing the inertia tensor:
        // 2 kg at 3 m/s gives 0.5 * 6 * 3 = 9 J.
        e += 0.5 * (enDot(b.linearMomentum, b.velocity) + enDot(b.angularMomentum, b.angularVelocity));
        e += double(b.mass) * b.gravity * b.position.y;
    }
    return e;
}

enRigidBody* PhysicsDriver::find(enName entity) const {
    // The first body of that name wins. The driver keeps ownership, so the pointer holds only
    // until the body is dropped.
    for (const auto& b : bodies)
        if (b->entityName == entity) return b.get();
    return nullptr;
}

}  // namespace sfTest
