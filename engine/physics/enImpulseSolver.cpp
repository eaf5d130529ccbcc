// enImpulseSolver: each impulse is applied at once, so later contacts of a pass see the velocities already changed.
#include "engine/physics/enImpulseSolver.h"

#include "engine/physics/enContact.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactsByBody.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// A gain above 1 % of kinetic energy starts the retry pass.
constexpr float kEnergyGainLimit = 1.01f;
// The retry pass goes on while the energy stays above this share of its value before (0.101, not 1.01).
constexpr float kRetryLimit = 0.101f;

float kineticEnergy(const enRigidBody& b) {
    return 0.5f * (enDot(b.angularMomentum, b.angularVelocity) + enDot(b.linearMomentum, b.velocity));
}

bool takesNoImpulse(const enRigidBody& b) {
    if (b.inverseMass != 0.0f || !enIsFinite(b.position)) return false;
    for (float e : b.worldInverseInertia.m)
        if (e != 0.0f) return false;
    return true;
}
}  // namespace


float enImpulseSolver::response(const enContact& ci, const enContact& cj) {
    const bool shares = ci.bodyA == cj.bodyA || ci.bodyA == cj.bodyB || ci.bodyB == cj.bodyA || ci.bodyB == cj.bodyB;
    if (!shares) return 0.0f;
    auto part = [&](const enRigidBody* x) -> enVector3 {
        if (x != cj.bodyA && x != cj.bodyB) return enVector3{};
        const enVector3 rj = cj.point - x->position;
        const enVector3 ri = ci.point - x->position;
        const enVector3 w = cj.normal * x->inverseMass + enCross(enMul(x->worldInverseInertia, enCross(rj, cj.normal)), ri);
        return x == cj.bodyA ? w : -w;
    };
    return enDot(ci.normal, part(ci.bodyA) - part(ci.bodyB));
}

void enImpulseSolver::applyImpulse(enContact& c, float j) {
    c.clearChanges();
    enRigidBody& a = *c.bodyA;
    enRigidBody& b = *c.bodyB;
    const enVector3 J = c.normal * j;
    const enVector3 vA = (a.linearMomentum + J) * a.inverseMass;
    const enVector3 wA = enMul(a.worldInverseInertia, a.angularMomentum + enCross(c.point - a.position, J));
    const enVector3 vB = (b.linearMomentum - J) * b.inverseMass;
    const enVector3 wB = enMul(b.worldInverseInertia, b.angularMomentum - enCross(c.point - b.position, J));
    c.addVelocityChangesA(vA, wA);
    c.addVelocityChangesB(vB, wB);
    c.apply();
    c.clearChanges();
}

float enImpulseSolver::energy() const {
    float e = 0.0f;
    for (const enContact* c : m_active) e = e + kineticEnergy(*c->bodyA) + kineticEnergy(*c->bodyB);
    return e;
}

void enImpulseSolver::buildAndSolve() {
    const size_t n = m_active.size();
    enResizeLcpMatrix(m_matrix, n);
    m_rhs.resize(n);
    // A body without inverse mass or inertia adds a zero to the response, so two contacts that share only such
    // bodies (the ground, say) respond with a zero; the solver treats any zero alike. This needs finite numbers.
    m_plain.resize(n);
    for (size_t i = 0; i < n; ++i) m_plain[i] = enIsFinite(m_active[i]->point) && enIsFinite(m_active[i]->normal);
    m_byBody.build(m_active, [](const enRigidBody& b) { return !takesNoImpulse(b); });
    for (size_t i = 0; i < n; ++i) {
        const enContact& ci = *m_active[i];
        std::vector<float>& row = m_matrix[i];
        std::fill(row.begin(), row.end(), 0.0f);
        if (!m_plain[i]) {
            for (size_t j = 0; j < n; ++j) row[j] = response(ci, *m_active[j]);
        } else {
            for (auto [j, end] = m_byBody.groupOfA(i); j != end; ++j) row[size_t(*j)] = response(ci, *m_active[size_t(*j)]);
            for (auto [j, end] = m_byBody.groupOfB(i); j != end; ++j) row[size_t(*j)] = response(ci, *m_active[size_t(*j)]);
        }
        m_rhs[i] = m_active[i]->normalVelocityValue * (m_active[i]->restitution + 1.0f);
    }
    for (size_t j = 0; j < n; ++j)
        if (!m_plain[j])
            for (size_t i = 0; i < n; ++i) m_matrix[i][j] = response(*m_active[i], *m_active[j]);
    m_lcp.solve(m_matrix, m_rhs, m_impulses);
}

void enImpulseSolver::applyAll() {
    for (size_t i = 0; i < m_active.size(); ++i) applyImpulse(*m_active[i], m_impulses[i]);
}

void enImpulseSolver::solve(enContactList& list) {
    m_retries = 0;
    m_active.clear();
    for (enContact* c : list.contacts())
        if (c && c->normalVelocityValue < 0.0f) m_active.push_back(c);
    // Nothing approaches: both energies are 0 and there is nothing to solve or apply.
    if (m_active.empty()) {
        m_energyBefore = m_energyAfter = 0.0f;
        m_impulses.clear();
        return;
    }
    m_energyBefore = energy();
    buildAndSolve();
    applyAll();
    m_energyAfter = energy();
    // A ratio that is not a number (both energies 0) compares false and starts nothing.
    if (!(m_energyAfter / m_energyBefore > kEnergyGainLimit)) return;

    for (;;) {
        for (float& j : m_impulses) j = -j;
        applyAll();
        if (m_active.empty()) {
            m_impulses.clear();
            return;
        }
        m_active.pop_back();
        ++m_retries;
        m_energyBefore = energy();
        buildAndSolve();
        applyAll();
        m_energyAfter = energy();
        if (!(m_energyAfter / m_energyBefore > kRetryLimit)) return;
    }
}
