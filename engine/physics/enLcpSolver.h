// The linear complementarity problem of the contact solvers: f >= 0, a = A·f + b >= 0, f_i·a_i = 0, by pivoting.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enLinearSolver.h"

/// A square matrix as an array of float rows.
using enLcpMatrix = std::vector<std::vector<float>>;

/// Resizes to n rows of n elements (new elements 0).
void enResizeLcpMatrix(enLcpMatrix& m, size_t n);

class enLcpSolver {
public:
    /// Writes the solution (one entry per matrix row) into out. Indices that cannot be driven keep the values
    /// reached; the pivots spent on one index are capped, so a cycling problem still ends.
    void solve(const enLcpMatrix& matrix, const std::vector<float>& rightHandSide, std::vector<float>& out);

    /// Pivots allowed per driven index, times n.
    static constexpr int32_t kPivotsPerIndex = 4;

    /// How many indices the last solve gave up on because they ran out of pivots.
    int32_t cappedIndices() const { return m_capped; }
    const std::vector<float>& residual() const { return m_a; }
    const std::vector<int32_t>& clampedList() const { return m_clamped; }
    const std::vector<int32_t>& unclampedList() const { return m_unclamped; }

private:
    void driveToZero(int32_t d);
    bool direction(int32_t d);
    /// Δa = A·Δf, as the dense product summed row by row in index order.
    void multiplyDirection(int32_t d);
    void maxStep(int32_t d, float& s, int32_t& j) const;

    int32_t m_n = 0;
    int32_t m_capped = 0;
    std::vector<float> m_f;
    enLcpMatrix m_A;
    std::vector<float> m_b;
    std::vector<float> m_a;
    std::vector<float> m_df;
    std::vector<float> m_da;
    enLcpMatrix m_S;
    std::vector<float> m_v;
    std::vector<float> m_x;
    std::vector<int32_t> m_clamped;
    std::vector<int32_t> m_unclamped;
    std::vector<int32_t> m_nonZero;  // the indices where Δf may be non-zero, rising
    bool m_finite = true;            // every matrix entry is finite
    enLinearSolver m_dense;
};
