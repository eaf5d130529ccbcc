// The linear complementarity problem of the contact solvers: f >= 0, a = A·f + b >= 0, f_i·a_i = 0, by pivoting.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enSparseLinearSolver.h"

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

    /// On (the default), the clamped-set solves and the products skip the matrix's exact zeros; off, they run
    /// dense. Both give the same bits; off is there to check that and to time it.
    void useZeroStructure(bool on) { m_zeroStructure = on; }

    /// How many indices the last solve gave up on because they ran out of pivots.
    int32_t cappedIndices() const { return m_capped; }
    const std::vector<float>& residual() const { return m_a; }
    const std::vector<int32_t>& clampedList() const { return m_clamped; }
    const std::vector<int32_t>& unclampedList() const { return m_unclamped; }

private:
    void driveToZero(int32_t d);
    bool direction(int32_t d);
    /// Solves only the part of the clamped set that d's column reaches; false when the whole set must be solved.
    bool touchedDirection(int32_t d);
    /// The system of m_touched (marked 3, local places in m_local) for d's column.
    bool solveTouched(int32_t d);
    /// Solves the system of the indices' rows and columns for d's column into m_x, on a flat copy in m_flat.
    void solveDense(const std::vector<int32_t>& indices, int32_t d);
    /// Collects in m_group the clamped start and the clamped indices joined to it through non-zero entries,
    /// marking them and adding them to m_marked.
    void gatherComponent(int32_t start, uint8_t mark);
    /// Whether the unmarked clamped indices, size of them, eliminate without overflow.
    bool untouchedStayFinite(int32_t size);
    /// Finds whether every entry is finite, the largest, and (with the zero structure) the non-zero entries.
    void scanMatrix();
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
    std::vector<float> m_x;
    std::vector<int32_t> m_clamped;
    std::vector<int32_t> m_unclamped;
    std::vector<int32_t> m_nonZero;  // the indices where Δf may be non-zero, rising
    bool m_finite = true;            // every matrix entry is finite
    bool m_zeroStructure = true;
    bool m_sparseMatrix = false;     // the zero structure is used in this solve
    // The matrix's non-zero entries by row and by column, rising (start offsets and indices).
    std::vector<int32_t> m_rowStart;
    std::vector<int32_t> m_rowColumns;
    std::vector<int32_t> m_columnStart;
    std::vector<int32_t> m_columnRows;
    std::vector<int32_t> m_local;     // each touched index's place in the touched system
    std::vector<uint8_t> m_mark;      // 1: reached from d's column, 2: elsewhere in the clamped set, 3: placed
    std::vector<int32_t> m_marked;    // the indices marked, to clear
    int32_t m_safeSize = 0;           // parts up to this size eliminate without overflow
    static constexpr int32_t kSmallPart = 8;
    std::vector<float> m_flat;        // a dense system of clamped indices, row after row
    std::vector<int32_t> m_group;
    std::vector<int32_t> m_touched;
    float m_largest = 0.0f;           // the largest |entry| of the matrix
    std::vector<int32_t> m_support;   // where Δf may be non-zero: d and the solved clamped indices
    std::vector<int32_t> m_reached;   // where Δa may be non-zero, unless m_reachedAll
    bool m_reachedAll = false;
    std::vector<uint8_t> m_rowSeen;
    bool m_noNegativeZero = true;     // no residual entry started as -0
    std::vector<uint8_t> m_inClamped;
    std::vector<uint8_t> m_inUnclamped;
    enSparseLinearSolver m_sparse;
};
