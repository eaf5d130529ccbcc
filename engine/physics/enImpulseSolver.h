// First contact stage: collision impulses of the approaching contacts, solved together, with a retry on energy gain.
#pragma once
#include <vector>

#include "engine/physics/enLcpSolver.h"

class enContact;
class enContactList;

class enImpulseSolver {
public:
    void solve(enContactList& list);

    /// The change of contact i's normal velocity caused by a unit impulse along contact j's normal.
    static float response(const enContact& i, const enContact& j);
    /// Applies an impulse of size j along the contact normal to both bodies at once.
    static void applyImpulse(enContact& c, float j);

    float energyBefore() const { return m_energyBefore; }
    float energyAfter() const { return m_energyAfter; }
    const std::vector<float>& impulses() const { return m_impulses; }
    const std::vector<enContact*>& activeContacts() const { return m_active; }
    /// Contacts removed by the retry pass in the last solve.
    int retries() const { return m_retries; }

private:
    void buildAndSolve();
    void applyAll();
    float energy() const;

    std::vector<float> m_impulses;
    enLcpMatrix m_matrix;
    std::vector<float> m_rhs;
    enLcpSolver m_lcp;
    float m_energyBefore = 0.0f;
    float m_energyAfter = 0.0f;
    std::vector<enContact*> m_active;
    int m_retries = 0;
};
