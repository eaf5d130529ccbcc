// Boxes over a fixed ground plane, stepped through the sub-step order of the physics manager; shared by tests and benchmarks.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enFrictionStage.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enLcpSolver.h"
#include "engine/physics/enPenetrationSolver.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"

/// The contacts are made here, as the collision code would: a corner of a box below the plane y = 0, or inside
/// another box, is a vertex-face contact with the penetration as depth.
class enBoxScene {
public:
    static constexpr float kSubStep = 1.0f / 60.0f;

    struct Box {
        std::unique_ptr<enRigidBody> body;
        enVector3 half;
    };

    explicit enBoxScene(bool withGround = true) {
        if (!withGround) return;
        ground = std::make_unique<enRigidBody>();
        ground->initialise();
        ground->restitution = 0.2f;
        ground->friction = 0.5f;
        ground->makeImmovable();
    }

    /// A box with its centre of mass at the given point, at rest and upright.
    enRigidBody& addBox(const enVector3& centre, const enVector3& half, float mass, float restitution = 0.2f,
                        float friction = 0.5f, float gravity = 9.81f) {
        Box box{std::make_unique<enRigidBody>(), half};
        enRigidBody& b = *box.body;
        b.initialise();
        b.gravity = gravity;
        b.mass = mass;
        b.inverseMass = 1.0f / mass;
        b.savedMass = mass;
        b.savedInverseMass = 1.0f / mass;
        const float w = 2 * half.x, h = 2 * half.y, d = 2 * half.z;
        const float ix = mass / 12.0f * (h * h + d * d), iy = mass / 12.0f * (w * w + d * d),
                    iz = mass / 12.0f * (w * w + h * h);
        b.bodyInertia = {{ix, 0, 0, 0, iy, 0, 0, 0, iz}};
        b.bodyInverseInertia = {{1 / ix, 0, 0, 0, 1 / iy, 0, 0, 0, 1 / iz}};
        b.restitution = restitution;
        b.friction = friction;
        b.position = centre;
        float state[enRigidBody::kStateSize];
        b.getState(state);
        b.setState(state);
        b.createSystem(enRigidBodySystem::RUNGE_KUTTA_4);
        boxes.push_back(std::move(box));
        return *boxes.back().body;
    }

    static void setVelocity(enRigidBody& b, const enVector3& v) {
        b.velocity = v;
        b.linearMomentum = v * b.mass;
    }

    /// `count` unit cubes of 10 kg in a row along x, upright with their bottom faces 2 mm below the plane,
    /// falling at 0.5 m/s and sliding at 1 m/s: each makes 4 colliding contacts on the next sub-step.
    void addLandingRow(int count) {
        for (int i = 0; i < count; ++i) {
            enRigidBody& b = addBox({2.0f * float(i), 0.498f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
            setVelocity(b, {1.0f, -0.5f, 0});
            float s[enRigidBody::kStateSize];
            b.getState(s);
            b.setState(s);
        }
        m_start.clear();
        for (const Box& box : boxes) {
            m_start.emplace_back();
            box.body->getState(m_start.back().data());
        }
    }

    /// Puts the boxes of addLandingRow back where they started, with no contact force left over.
    void restart() {
        for (size_t i = 0; i < boxes.size() && i < m_start.size(); ++i) {
            enRigidBody& b = *boxes[i].body;
            b.setState(m_start[i].data());
            b.contactForce = b.contactTorque = enVector3{};
        }
    }

    /// The first part of a sub-step: save, integrate, make contacts, the deep-contact filter, classification
    /// and order, and the contact accumulators zeroed.
    void prepareContacts() {
        for (Box& box : boxes) {
            enRigidBody& b = *box.body;
            b.savedPosition = b.position;
            b.savedOrientation = b.orientation;
            b.savedRotation = b.rotation;
            b.savedVelocity = b.velocity;
            b.savedAngularVelocity = b.angularVelocity;
        }
        for (Box& box : boxes) box.body->ownSystem()->integrate(0.0f, kSubStep, 1);
        list.reset(kSubStep);
        makeContacts();
        for (enContact* c : list.contacts()) c->droppable = c->bodyA->movable && c->bodyB->movable;
        list.removeDeepContacts(10.0f * kSubStep);
        scratch.prepare(list, 0.0f);
        for (Box& box : boxes) box.body->contactForce = box.body->contactTorque = enVector3{};
    }

    /// One sub-step: prepareContacts, then the three stages.
    void subStep() {
        prepareContacts();
        impulses.solve(list);
        penetration.solve(list);
        friction.run(list, scratch);
    }

    /// The impulse stage's problem for the prepared contacts: the response matrix and right-hand side of
    /// the approaching ones.
    void impulseProblem(enLcpMatrix& A, std::vector<float>& b) const {
        std::vector<const enContact*> active;
        for (const enContact* c : list.contacts())
            if (c && c->normalVelocityValue < 0.0f) active.push_back(c);
        enResizeLcpMatrix(A, active.size());
        b.resize(active.size());
        for (size_t i = 0; i < active.size(); ++i) {
            for (size_t j = 0; j < active.size(); ++j) A[i][j] = enImpulseSolver::response(*active[i], *active[j]);
            b[i] = active[i]->normalVelocityValue * (active[i]->restitution + 1.0f);
        }
    }

    /// The penetration stage's problem for the prepared contacts: the couplings with 0.1 added on the
    /// diagonal, and the negated depths.
    void penetrationProblem(enLcpMatrix& A, std::vector<float>& b) const {
        const std::vector<enContact*>& c = list.contacts();
        enResizeLcpMatrix(A, c.size());
        b.resize(c.size());
        for (size_t i = 0; i < c.size(); ++i) {
            for (size_t j = i; j < c.size(); ++j) A[i][j] = A[j][i] = enPenetrationSolver::coupling(*c[i], *c[j]);
            A[i][i] = A[i][i] + 0.1f;
            b[i] = -c[i]->depth;
        }
    }

    /// Kinetic plus potential energy of the boxes (potential from y = 0 with each box's own gravity).
    double energy() const {
        double e = 0;
        for (const Box& box : boxes) {
            const enRigidBody& b = *box.body;
            e += 0.5 * (enDot(b.linearMomentum, b.velocity) + enDot(b.angularMomentum, b.angularVelocity));
            e += double(b.mass) * b.gravity * b.position.y;
        }
        return e;
    }

    /// FNV-1a over the raw bits of every box's 13 state floats, in box order.
    uint64_t stateHash() const {
        uint64_t h = 1469598103934665603ull;
        for (const Box& box : boxes) {
            float s[enRigidBody::kStateSize];
            box.body->getState(s);
            for (float f : s) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                for (int i = 0; i < 4; ++i) {
                    h ^= (bits >> (8 * i)) & 0xffu;
                    h *= 1099511628211ull;
                }
            }
        }
        return h;
    }

    std::array<enVector3, 8> corners(const Box& box) const {
        std::array<enVector3, 8> out;
        const enRigidBody& b = *box.body;
        for (int i = 0; i < 8; ++i) {
            const enVector3 local{(i & 1) ? box.half.x : -box.half.x, (i & 2) ? box.half.y : -box.half.y,
                                  (i & 4) ? box.half.z : -box.half.z};
            out[size_t(i)] = b.position + enMul(b.rotation, local);
        }
        return out;
    }

    void makeContacts() {
        for (Box& box : boxes) {
            enRigidBody& b = *box.body;
            if (ground) {
                const enVector3 up{0, 1, 0};
                for (const enVector3& p : corners(box)) {
                    if (p.y >= 0.0f) continue;
                    addContact(b, *ground, p, up, -p.y);
                }
            }
            for (Box& other : boxes) {
                if (&other == &box) continue;
                // No corner can be inside a box whose bounding sphere is out of reach (with a margin for rounding).
                const float reach = 1.01f * (enLength(box.half) + enLength(other.half)) + 0.001f;
                if (enLength(other.body->position - b.position) > reach) continue;
                cornerInBox(box, other);
            }
        }
    }

    // Corners of `box` inside `other`: the normal is other's nearest face normal, pointing out of it towards box.
    void cornerInBox(Box& box, Box& other) {
        const enRigidBody& o = *other.body;
        for (const enVector3& p : corners(box)) {
            const enVector3 d = p - o.position;
            const enVector3 local{enDot(d, o.sideAxis), enDot(d, o.upAxis), enDot(d, o.forwardAxis)};
            const float px = other.half.x - std::fabs(local.x), py = other.half.y - std::fabs(local.y),
                        pz = other.half.z - std::fabs(local.z);
            if (px <= 0 || py <= 0 || pz <= 0) continue;
            enVector3 n;
            float depth;
            if (px <= py && px <= pz) {
                n = o.sideAxis * (local.x >= 0 ? 1.0f : -1.0f);
                depth = px;
            } else if (py <= pz) {
                n = o.upAxis * (local.y >= 0 ? 1.0f : -1.0f);
                depth = py;
            } else {
                n = o.forwardAxis * (local.z >= 0 ? 1.0f : -1.0f);
                depth = pz;
            }
            addContact(*box.body, *other.body, p, n, depth);
        }
    }

    void addContact(enRigidBody& a, enRigidBody& b, const enVector3& p, const enVector3& n, float depth) {
        const enVector3 zero{};
        const enVector3 va = a.velocity + enCross(a.angularVelocity, p - a.position);
        const enVector3 vb = b.velocity + enCross(b.angularVelocity, p - b.position);
        const float approach = -enDot(n, va - vb);
        // Penetration over approach speed; a contact that is not approaching counts as very deep in time.
        const float timeValue = depth / std::fmax(approach, 0.001f);
        list.add(&a, &b, p, n, timeValue, depth, std::fmin(a.restitution, b.restitution),
                 std::fmax(a.friction, b.friction), enContact::VERTEX_FACE, zero, zero, -1, -1);
    }

    std::unique_ptr<enRigidBody> ground;
    std::vector<Box> boxes;
    enContactList list;
    enContactScratch scratch;
    enImpulseSolver impulses;
    enPenetrationSolver penetration;
    enFrictionStage friction;

private:
    std::vector<std::array<float, enRigidBody::kStateSize>> m_start;
};
