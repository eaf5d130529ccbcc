// Second contact stage: normal displacements that remove the penetration depths, pushing movable bodies apart.
#pragma once
#include <vector>

#include "engine/physics/enLcpSolver.h"

class enContact;
class enContactList;

class enPenetrationSolver {
public:
    void solve(enContactList& list);

    /// How a unit displacement along contact j's normal moves contact i apart; only movable bodies count.
    static float coupling(const enContact& i, const enContact& j);

    const std::vector<float>& displacements() const { return m_displacements; }

private:
    std::vector<float> m_displacements;
    enLcpMatrix m_matrix;
    std::vector<float> m_rhs;
    enLcpSolver m_lcp;
    std::vector<enContact*> m_contacts;
};
