// enLinearSolver's elimination, step for step, on a system whose zero entries are known, touching only the others.
#pragma once

#include <cstdint>
#include <vector>

class enSparseLinearSolver {
public:
    /// Starts an n x n system whose entries and right-hand side are all zero.
    void reset(std::int32_t n);
    /// Entries never set stay exactly zero; setting the same entry again replaces it.
    void set(std::int32_t row, std::int32_t column, float value);
    void setRightHandSide(std::int32_t row, float value);

    /// Solves into out (resized to n) with the same pivots, float operations and early stop as enLinearSolver::solve
    /// on the dense system, leaving out only products with an exact zero. Those are only safe next to finite numbers:
    /// false, out untouched, when a non-finite multiplier, right-hand side or solution entry arises; the dense solver
    /// must answer then.
    bool solve(std::vector<float>& out);

private:
    float entry(std::int32_t row, std::int32_t column) const;
    void swapPositions(std::int32_t position, std::int32_t otherPosition);
    void addRowMultiple(std::int32_t row, std::int32_t targetRow, std::int32_t targetPosition, std::int32_t from,
                        float factor);

    std::int32_t n_ = 0;
    std::int32_t words_ = 0;            // 64-bit words per row or column mask
    std::vector<float> values_;         // n x n by row, valid only where the row's mask has a bit
    std::vector<std::uint64_t> rowMask_; // per row: the columns that may be non-zero
    std::vector<std::uint64_t> colMask_; // per column: the positions whose row may be non-zero there
    std::vector<float> rhs_;            // per row, moving with it
    std::vector<std::int32_t> rowAt_;   // the row at each position
};
