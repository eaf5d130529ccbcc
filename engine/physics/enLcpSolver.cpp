// enLcpSolver: drives each index's residual to zero in turn, keeping clamped and unclamped index lists in insertion order.
#include "engine/physics/enLcpSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Residuals and steps smaller than this count as reached; they keep the method from stalling.
constexpr float kStepLimit = 0.0001f;
// Changes smaller than this do not limit a step.
constexpr float kChangeLimit = 1e-6f;

bool contains(const std::vector<int32_t>& list, int32_t i) { return std::find(list.begin(), list.end(), i) != list.end(); }

void removeFrom(std::vector<int32_t>& list, int32_t i) {
    auto it = std::find(list.begin(), list.end(), i);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void enResizeLcpMatrix(enLcpMatrix& m, size_t n) {
    m.resize(n);
    for (std::vector<float>& row : m) row.resize(n, 0.0f);
}

void enLcpSolver::solve(const enLcpMatrix& matrix, const std::vector<float>& rightHandSide, std::vector<float>& out) {
    m_n = int32_t(matrix.size());
    const size_t n = size_t(m_n);
    m_f.assign(n, 0.0f);
    m_A = matrix;
    m_b = rightHandSide;
    // Rows or a right-hand side of the wrong length are treated as zero where they fall short.
    m_b.resize(n, 0.0f);
    for (std::vector<float>& row : m_A) row.resize(n, 0.0f);
    m_finite = true;
    for (const std::vector<float>& row : m_A)
        for (float e : row) m_finite = m_finite && std::isfinite(e);
    m_a = m_b;
    m_df.assign(n, 0.0f);
    m_da.assign(n, 0.0f);
    m_clamped.clear();
    m_unclamped.clear();
    m_capped = 0;
    for (int32_t d = 0; d < m_n; ++d) driveToZero(d);
    // A near-singular clamped set can overflow a step; such an entry is dropped rather than handed on.
    for (float& f : m_f)
        if (!std::isfinite(f)) f = 0.0f;
    out = m_f;
}

void enLcpSolver::driveToZero(int32_t d) {
    if (m_a[d] >= -kStepLimit) {
        m_unclamped.push_back(d);
        return;
    }
    // Degenerate problems can swap the same indices between the lists for ever; a few times n pivots
    // is far more than a solvable problem needs, and the values reached stand, as for a stalled step.
    const int32_t cap = kPivotsPerIndex * m_n;
    for (int32_t pivot = 0; pivot < cap; ++pivot) {
        if (!direction(d)) return;
        multiplyDirection(d);
        if (m_da[d] < 0.0f) m_da[d] = 0.0f;
        float s = 0.0f;
        int32_t j = -1;
        maxStep(d, s, j);
        if (j != d && std::fabs(s) < kStepLimit) {
            m_unclamped.push_back(d);
            return;
        }
        for (int32_t i = 0; i < m_n; ++i) {
            m_f[i] = m_f[i] + s * m_df[i];
            m_a[i] = m_a[i] + s * m_da[i];
        }
        if (contains(m_clamped, j)) {
            removeFrom(m_clamped, j);
            m_unclamped.push_back(j);
        } else if (contains(m_unclamped, j)) {
            removeFrom(m_unclamped, j);
            m_clamped.push_back(j);
        } else {
            m_clamped.push_back(d);
            return;
        }
    }
    ++m_capped;
}

void enLcpSolver::multiplyDirection(int32_t d) {
    // Δf is zero outside d and the clamped indices. With a finite matrix those terms add nothing (+0 stays +0),
    // so only the others are summed, still in index order. Rows go four at a time so that their sums overlap.
    m_nonZero.clear();
    if (m_finite) {
        m_nonZero.push_back(d);
        for (int32_t c : m_clamped)
            if (c != d) m_nonZero.push_back(c);
        std::sort(m_nonZero.begin(), m_nonZero.end());
    } else {
        for (int32_t c = 0; c < m_n; ++c) m_nonZero.push_back(c);
    }
    const int32_t* cols = m_nonZero.data();
    const int32_t count = int32_t(m_nonZero.size());
    const float* df = m_df.data();
    int32_t r = 0;
    for (; r + 4 <= m_n; r += 4) {
        const float* a0 = m_A[size_t(r)].data();
        const float* a1 = m_A[size_t(r) + 1].data();
        const float* a2 = m_A[size_t(r) + 2].data();
        const float* a3 = m_A[size_t(r) + 3].data();
        float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t c = cols[k];
            const float x = df[c];
            s0 = s0 + a0[c] * x;
            s1 = s1 + a1[c] * x;
            s2 = s2 + a2[c] * x;
            s3 = s3 + a3[c] * x;
        }
        m_da[size_t(r)] = s0;
        m_da[size_t(r) + 1] = s1;
        m_da[size_t(r) + 2] = s2;
        m_da[size_t(r) + 3] = s3;
    }
    for (; r < m_n; ++r) {
        const float* a = m_A[size_t(r)].data();
        float sum = 0.0f;
        for (int32_t k = 0; k < count; ++k) sum = sum + a[cols[k]] * df[cols[k]];
        m_da[size_t(r)] = sum;
    }
}

bool enLcpSolver::direction(int32_t d) {
    std::fill(m_df.begin(), m_df.end(), 0.0f);
    m_df[d] = 1.0f;
    const size_t m = m_clamped.size();
    for (int32_t c : m_clamped)
        if (c < 0 || c >= m_n) return false;
    enResizeLcpMatrix(m_S, m);
    m_v.resize(m);
    for (size_t r = 0; r < m; ++r) {
        const std::vector<float>& row = m_A[m_clamped[r]];
        for (size_t k = 0; k < m; ++k) m_S[r][k] = row[m_clamped[k]];
        m_v[r] = -m_A[m_clamped[r]][d];
    }
    if (!m_dense.solve(m_S, m_v, m_x)) return false;
    for (size_t k = 0; k < m; ++k) m_df[m_clamped[k]] = m_x[k];
    return true;
}

void enLcpSolver::maxStep(int32_t d, float& s, int32_t& j) const {
    float delta = m_da[d];
    if (delta < kChangeLimit) delta = kChangeLimit;
    j = d;
    const float q = m_a[d] / delta;
    s = -q;
    if (std::fabs(q) < kStepLimit) {
        j = -1;
        return;
    }
    for (int32_t i : m_clamped) {
        if (m_df[i] < -kChangeLimit) {
            const float s2 = -m_f[i] / m_df[i];
            if (s2 < s) {
                s = s2;
                j = i;
            }
        }
    }
    for (int32_t i : m_unclamped) {
        if (m_da[i] < -kChangeLimit) {
            const float s2 = -m_a[i] / m_da[i];
            if (s2 < s) {
                s = s2;
                j = i;
            }
        }
    }
}
