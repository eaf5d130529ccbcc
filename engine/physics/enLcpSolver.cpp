// enLcpSolver: drives each index's residual to zero in turn, keeping clamped and unclamped index lists in insertion order.
#include "engine/physics/enLcpSolver.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "engine/core/enLinearSolver.h"

namespace {
// Residuals and steps smaller than this count as reached; they keep the method from stalling.
constexpr float kStepLimit = 0.0001f;
// Changes smaller than this do not limit a step.
constexpr float kChangeLimit = 1e-6f;

bool allFinite(const std::vector<float>& v) {
    for (float e : v)
        if (!std::isfinite(e)) return false;
    return true;
}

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
    if (n == 0) {
        // An empty system: nothing clamped, capped or left over.
        m_f.clear();
        m_a.clear();
        m_clamped.clear();
        m_unclamped.clear();
        m_capped = 0;
        out.clear();
        return;
    }
    m_f.assign(n, 0.0f);
    m_A = matrix;
    m_b = rightHandSide;
    // Rows or a right-hand side of the wrong length are treated as zero where they fall short.
    m_b.resize(n, 0.0f);
    for (std::vector<float>& row : m_A) row.resize(n, 0.0f);
    scanMatrix();
    m_a = m_b;
    // A residual that starts as -0 could turn +0 on adding a zero change, so then every entry is updated.
    m_noNegativeZero = true;
    for (float e : m_a) m_noNegativeZero = m_noNegativeZero && !(e == 0.0f && std::signbit(e));
    m_df.assign(n, 0.0f);
    m_da.assign(n, 0.0f);
    m_support.clear();
    m_reached.clear();
    m_reachedAll = false;
    m_rowSeen.assign(n, 0);
    m_clamped.clear();
    m_unclamped.clear();
    m_inClamped.assign(n, 0);
    m_inUnclamped.assign(n, 0);
    m_capped = 0;
    for (int32_t d = 0; d < m_n; ++d) driveToZero(d);
    // A near-singular clamped set can overflow a step; such an entry is dropped rather than handed on.
    for (float& f : m_f)
        if (!std::isfinite(f)) f = 0.0f;
    out = m_f;
}

void enLcpSolver::scanMatrix() {
    const size_t n = size_t(m_n);
    // |x| of a float orders like its bits with the sign cleared, and only infinities and NaNs reach 0x7f800000.
    // Rows go in runs of 16, whose largest also tells whether the run has a non-zero entry to list.
    constexpr size_t kRun = 16;
    uint32_t largest = 0;
    m_rowStart.assign(n + 1, 0);
    m_columnStart.assign(n + 1, 0);
    m_rowColumns.clear();
    const bool list = m_zeroStructure;
    for (size_t r = 0; r < n; ++r) {
        m_rowStart[r] = int32_t(m_rowColumns.size());
        const float* row = m_A[r].data();
        for (size_t c0 = 0; c0 < n; c0 += kRun) {
            const size_t c1 = std::min(n, c0 + kRun);
            uint32_t run = 0;
            for (size_t c = c0; c < c1; ++c) {
                uint32_t u;
                std::memcpy(&u, &row[c], sizeof u);
                u &= 0x7fffffffu;
                run = u > run ? u : run;
            }
            largest = run > largest ? run : largest;
            if (!list || run == 0) continue;
            for (size_t c = c0; c < c1; ++c)
                if (row[c] != 0.0f) {
                    m_rowColumns.push_back(int32_t(c));
                    ++m_columnStart[c + 1];
                }
        }
    }
    m_finite = largest < 0x7f800000u;
    std::memcpy(&m_largest, &largest, sizeof m_largest);
    if (!m_finite || !m_zeroStructure) {
        m_sparseMatrix = false;
        return;
    }
    m_rowStart[n] = int32_t(m_rowColumns.size());
    // A mostly non-zero matrix gains nothing from its few zeros; the dense steps are quicker there.
    m_sparseMatrix = m_rowColumns.size() * 4 <= n * n;
    if (!m_sparseMatrix) return;
    for (size_t c = 0; c < n; ++c) m_columnStart[c + 1] += m_columnStart[c];
    m_columnRows.resize(m_rowColumns.size());
    m_local.assign(m_columnStart.begin(), m_columnStart.end() - 1);  // next free slot of each column
    for (size_t r = 0; r < n; ++r)
        for (int32_t k = m_rowStart[r]; k < m_rowStart[r + 1]; ++k)
            m_columnRows[size_t(m_local[size_t(m_rowColumns[size_t(k)])]++)] = int32_t(r);
    m_mark.assign(n, 0);
    // The part sizes whose elimination cannot overflow (see untouchedStayFinite): largest < 2^e.
    int e = 0;
    std::frexp(m_largest, &e);
    m_safeSize = 126 - e;
}

void enLcpSolver::driveToZero(int32_t d) {
    if (m_a[d] >= -kStepLimit) {
        m_unclamped.push_back(d);
        m_inUnclamped[size_t(d)] = 1;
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
            m_inUnclamped[size_t(d)] = 1;
            return;
        }
        // Δf is exactly zero off its support and Δa off the reached rows; a finite step adds nothing there, as
        // the sums (which start at +0 and so are never -0) keep their value on adding a zero.
        if (std::isfinite(s) && !m_reachedAll && m_noNegativeZero) {
            for (int32_t i : m_support) m_f[size_t(i)] = m_f[size_t(i)] + s * m_df[size_t(i)];
            for (int32_t i : m_reached) m_a[size_t(i)] = m_a[size_t(i)] + s * m_da[size_t(i)];
        } else {
            for (int32_t i = 0; i < m_n; ++i) {
                m_f[i] = m_f[i] + s * m_df[i];
                m_a[i] = m_a[i] + s * m_da[i];
            }
        }
        const bool listed = j >= 0 && j < m_n;
        if (listed && m_inClamped[size_t(j)]) {
            removeFrom(m_clamped, j);
            m_unclamped.push_back(j);
            m_inClamped[size_t(j)] = 0;
            m_inUnclamped[size_t(j)] = 1;
        } else if (listed && m_inUnclamped[size_t(j)]) {
            removeFrom(m_unclamped, j);
            m_clamped.push_back(j);
            m_inUnclamped[size_t(j)] = 0;
            m_inClamped[size_t(j)] = 1;
        } else {
            m_clamped.push_back(d);
            m_inClamped[size_t(d)] = 1;
            return;
        }
    }
    ++m_capped;
}

void enLcpSolver::multiplyDirection(int32_t d) {
    // Δf is zero outside d and the clamped indices. With a finite matrix those terms add nothing (a sum that
    // starts at +0 is never -0, so adding a zero product leaves it alone), so only the others are summed, still in
    // index order. Rows go four at a time so that their sums overlap.
    m_nonZero.clear();
    if (m_sparseMatrix) {
        // The same sums over the rows that Δf's support reaches, each over the row's non-zero entries in index
        // order; that leaves out zero products too, which is exact only while Δf is finite.
        bool finite = true;
        for (int32_t c : m_support) finite = finite && std::isfinite(m_df[size_t(c)]);
        if (finite) {
            if (m_reachedAll) std::fill(m_da.begin(), m_da.end(), 0.0f);
            else
                for (int32_t r : m_reached) m_da[size_t(r)] = 0.0f;
            m_reached.clear();
            m_reachedAll = false;
            for (int32_t c : m_support) {
                if (m_df[size_t(c)] == 0.0f) continue;
                for (int32_t k = m_columnStart[size_t(c)]; k < m_columnStart[size_t(c) + 1]; ++k) {
                    const int32_t r = m_columnRows[size_t(k)];
                    if (m_rowSeen[size_t(r)]) continue;
                    m_rowSeen[size_t(r)] = 1;
                    m_reached.push_back(r);
                }
            }
            const float* df = m_df.data();
            for (int32_t r : m_reached) {
                m_rowSeen[size_t(r)] = 0;
                const float* a = m_A[size_t(r)].data();
                float sum = 0.0f;
                for (int32_t k = m_rowStart[size_t(r)]; k < m_rowStart[size_t(r) + 1]; ++k) {
                    const int32_t c = m_rowColumns[size_t(k)];
                    if (df[c] != 0.0f) sum = sum + a[c] * df[c];
                }
                m_da[size_t(r)] = sum;
            }
            return;
        }
    }
    m_reachedAll = true;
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
    for (int32_t c : m_support) m_df[size_t(c)] = 0.0f;
    m_support.assign(1, d);
    m_df[d] = 1.0f;
    const size_t m = m_clamped.size();
    // The lists only ever take indices in range, each once.
    if (m_sparseMatrix && touchedDirection(d)) return true;
    for (int32_t c : m_clamped)
        if (c < 0 || c >= m_n) return false;
    solveDense(m_clamped, d);
    for (size_t k = 0; k < m; ++k) m_df[m_clamped[k]] = m_x[k];
    m_support.insert(m_support.end(), m_clamped.begin(), m_clamped.end());
    return true;
}

void enLcpSolver::solveDense(const std::vector<int32_t>& indices, int32_t d) {
    const size_t t = indices.size();
    m_flat.resize(t * t);
    m_x.resize(t);
    for (size_t r = 0; r < t; ++r) {
        const std::vector<float>& row = m_A[size_t(indices[r])];
        for (size_t k = 0; k < t; ++k) m_flat[r * t + k] = row[size_t(indices[k])];
        m_x[r] = -row[size_t(d)];
    }
    enLinearSolver::solveInPlace(m_flat.data(), m_x.data(), int32_t(t));
}

void enLcpSolver::gatherComponent(int32_t start, uint8_t mark) {
    m_group.clear();
    m_group.push_back(start);
    m_mark[size_t(start)] = mark;
    for (size_t q = 0; q < m_group.size(); ++q) {
        const size_t a = size_t(m_group[q]);
        auto visit = [&](int32_t c) {
            if (m_inClamped[size_t(c)] && !m_mark[size_t(c)]) {
                m_mark[size_t(c)] = mark;
                m_group.push_back(c);
            }
        };
        for (int32_t k = m_rowStart[a]; k < m_rowStart[a + 1]; ++k) visit(m_rowColumns[size_t(k)]);
        for (int32_t k = m_columnStart[a]; k < m_columnStart[a + 1]; ++k) visit(m_columnRows[size_t(k)]);
    }
    m_marked.insert(m_marked.end(), m_group.begin(), m_group.end());
}

bool enLcpSolver::untouchedStayFinite(int32_t size) {
    // Partial pivoting keeps every multiplier within 1, so a part of k rows can at most double its entries k
    // times; below that bound its zero right-hand side gives exact zeros, and nothing needs solving there.
    if (size <= m_safeSize) return true;
    for (int32_t start : m_clamped) {
        if (m_mark[size_t(start)]) continue;
        gatherComponent(start, 2);
        if (int32_t(m_group.size()) > m_safeSize) return false;
    }
    return true;
}

bool enLcpSolver::touchedDirection(int32_t d) {
    // The clamped rows coupled to d, and every clamped index joined to them through non-zero entries. The rest
    // of the clamped matrix shares no entry with them, so elimination never mixes the two and its rows, whose
    // right-hand side is zero, solve to zeros; the dense solve's early stop can only come from the coupled part.
    m_marked.clear();
    for (int32_t k = m_columnStart[size_t(d)]; k < m_columnStart[size_t(d) + 1]; ++k) {
        const int32_t a = m_columnRows[size_t(k)];
        if (!m_inClamped[size_t(a)] || m_mark[size_t(a)]) continue;
        gatherComponent(a, 1);
    }
    const size_t touched = m_marked.size();
    bool solved = untouchedStayFinite(int32_t(m_clamped.size() - touched));
    // In clamped-list order, so that ties and pivots fall as in the whole matrix; an index listed twice
    // (which the lists never hold) leaves it to the dense solve.
    m_touched.clear();
    for (int32_t c : m_clamped) {
        uint8_t& mark = m_mark[size_t(c)];
        if (mark == 3) solved = false;
        if (mark != 1) continue;
        mark = 3;
        m_local[size_t(c)] = int32_t(m_touched.size());
        m_touched.push_back(c);
    }
    if (solved) solved = solveTouched(d);
    for (int32_t c : m_marked) m_mark[size_t(c)] = 0;
    return solved && m_touched.size() == touched;
}

bool enLcpSolver::solveTouched(int32_t d) {
    // The dense steps' zeros stand in for the rest's only while every multiplier and the solution are finite;
    // a multiplier that is not (always NaN, as partial pivoting keeps finite ones within 1) makes its target
    // row's right-hand side, and so the solution, NaN. The sparse solve checks for itself.
    const int32_t t = int32_t(m_touched.size());
    int32_t entries = 0;
    if (t > kSmallPart)
        for (int32_t a : m_touched)
            for (int32_t k = m_rowStart[size_t(a)]; k < m_rowStart[size_t(a) + 1]; ++k)
                entries += m_mark[size_t(m_rowColumns[size_t(k)])] == 3;
    bool solved = false;
    // Small or mostly non-zero parts go through the dense steps, which are quicker there.
    if (t <= kSmallPart || entries * 4 > t * t) {
        solveDense(m_touched, d);
        solved = allFinite(m_x);
    } else {
        m_sparse.reset(t);
        for (int32_t r = 0; r < t; ++r) {
            const size_t a = size_t(m_touched[size_t(r)]);
            const std::vector<float>& row = m_A[a];
            for (int32_t k = m_rowStart[a]; k < m_rowStart[a + 1]; ++k) {
                const int32_t c = m_rowColumns[size_t(k)];
                if (m_mark[size_t(c)] == 3) m_sparse.set(r, m_local[size_t(c)], row[size_t(c)]);
            }
            m_sparse.setRightHandSide(r, -row[size_t(d)]);
        }
        solved = m_sparse.solve(m_x);
    }
    if (!solved) return false;
    for (int32_t p = 0; p < t; ++p) m_df[size_t(m_touched[size_t(p)])] = m_x[size_t(p)];
    m_support.insert(m_support.end(), m_touched.begin(), m_touched.end());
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
