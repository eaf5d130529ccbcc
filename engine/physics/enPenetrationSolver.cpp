// enPenetrationSolver: a symmetric coupling matrix, a small diagonal term, and moves clamped to each contact's depth.
#include "engine/physics/enPenetrationSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/enContact.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// Keeps the coupling matrix away from singular when contacts share bodies and normals.
constexpr float kDiagonal = 0.1f;
}  // namespace

float enPenetrationSolver::coupling(const enContact& ci, const enContact& cj) {
    const float d = enDot(ci.normal, cj.normal);
    float s = 0.0f;
    if (ci.bodyA == cj.bodyA && ci.bodyA->movable) s = d;
    else if (ci.bodyA == cj.bodyB && ci.bodyA->movable) s = -d;
    if (cj.bodyA == ci.bodyB) return ci.bodyB->movable ? s - d : s;
    if (ci.bodyB == cj.bodyB && ci.bodyB->movable) return s + d;
    return s;
}

void enPenetrationSolver::solve(enContactList& list) {
    m_contacts.clear();
    for (enContact* c : list.contacts())
        if (c) m_contacts.push_back(c);
    const size_t n = m_contacts.size();
    if (n == 0) {
        m_displacements.clear();
        return;
    }
    enResizeLcpMatrix(m_matrix, n);
    m_rhs.resize(n);
    // Contacts that share no movable body have a coupling of exactly 0, so only the pairs that do are visited.
    m_byBody.build(m_contacts, [](const enRigidBody& b) { return b.movable; });
    for (std::vector<float>& row : m_matrix) std::fill(row.begin(), row.end(), 0.0f);
    for (size_t i = 0; i < n; ++i) {
        auto visit = [&](std::pair<const int32_t*, const int32_t*> group) {
            for (const int32_t* j = group.first; j != group.second; ++j)
                if (size_t(*j) >= i)
                    m_matrix[i][size_t(*j)] = m_matrix[size_t(*j)][i] = coupling(*m_contacts[i], *m_contacts[size_t(*j)]);
        };
        visit(m_byBody.groupOfA(i));
        visit(m_byBody.groupOfB(i));
    }
    for (size_t i = 0; i < n; ++i) {
        m_matrix[i][i] = m_matrix[i][i] + kDiagonal;
        m_rhs[i] = -m_contacts[i]->depth;
    }
    m_lcp.solve(m_matrix, m_rhs, m_displacements);
    for (size_t i = 0; i < n; ++i) {
        enContact& c = *m_contacts[i];
        const float x = m_displacements[i];
        // Never pushed apart by more than the depth, however large the solver's answer.
        float amount = std::fmin(std::fabs(x), std::fabs(c.depth));
        amount = x > 0.0f ? amount : -amount;
        c.clearChanges();
        if (c.bodyA->movable) c.addPositionChangeA(c.normal * amount);
        if (c.bodyB->movable) c.addPositionChangeB(c.normal * -amount);
        c.apply();
        c.clearChanges();
    }
}
