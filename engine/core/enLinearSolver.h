// Dense linear equation solver with partial pivoting, used by the physics constraint code.
#pragma once

#include <cstdint>
#include <vector>

class enLinearSolver {
public:
    /// Pivots and entries smaller than this count as zero.
    static constexpr float kZeroLimit = 1e-7f;
    /// A zero row whose right-hand side is below this is taken as consistent (free unknown set to 0).
    static constexpr float kResidualLimit = 0.0001f;

    /// Solves rows * x = rhs into out (resized to n); the solution also stays in rightHandSide().
    /// A singular column is skipped and an inconsistent system stops back substitution early, leaving the
    /// entries of that row and those above as elimination left them. false only when the sizes do not match.
    bool solve(const std::vector<std::vector<float>>& rows, const std::vector<float>& rhs, std::vector<float>& out);

    /// The steps of solve on a flat row-major n x n array and its right-hand side, in place, for small systems
    /// that should not be copied: the solution ends in rhs, with the same bits solve gives.
    static void solveInPlace(float* matrix, float* rhs, std::int32_t n);

    /// Takes copies of the system (the first step of solve); false when it is not square or rhs does not fit.
    bool load(const std::vector<std::vector<float>>& rows, const std::vector<float>& rhs);
    /// Swaps the row with the strictly largest |value| in the column, scanning upward from the last row, into place.
    void pivot(int column);
    void swapRows(int row, int otherRow);
    /// Adds factor times row to targetRow over the columns from row on, and factor times its right-hand side.
    void addRowMultiple(int row, int targetRow, float factor);

    const std::vector<std::vector<float>>& matrix() const { return matrix_; }
    const std::vector<float>& rightHandSide() const { return rhs_; }

private:
    bool validRow(int row) const { return row >= 0 && row < n_; }

    std::int32_t n_ = 0;
    std::vector<std::vector<float>> matrix_;
    std::vector<float> rhs_;
};
