// Gaussian elimination with partial pivoting and a back substitution that stops at an inconsistent row.
#include "engine/core/enLinearSolver.h"

#include <cmath>
#include <cstdio>
#include <utility>

bool enLinearSolver::load(const std::vector<std::vector<float>>& rows, const std::vector<float>& rhs)
{
    if (rhs.size() != rows.size() || rows.size() > static_cast<std::size_t>(INT32_MAX)) {
        std::printf("enLinearSolver: %zu rows but %zu right-hand side entries\n", rows.size(), rhs.size());
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != rows.size()) {
            std::printf("enLinearSolver: row %zu has %zu entries, expected %zu\n", r, rows[r].size(), rows.size());
            return false;
        }
    }
    n_ = static_cast<std::int32_t>(rows.size());
    matrix_ = rows;
    rhs_ = rhs;
    return true;
}

void enLinearSolver::pivot(int column)
{
    if (!validRow(column))
        return;
    int best = column;
    float bestValue = std::fabs(matrix_[column][column]);
    for (int r = n_ - 1; r > column; --r) {
        const float v = std::fabs(matrix_[r][column]);
        if (v > bestValue) {
            best = r;
            bestValue = v;
        }
    }
    if (best != column)
        swapRows(column, best);
}

void enLinearSolver::swapRows(int row, int otherRow)
{
    if (!validRow(row) || !validRow(otherRow)) {
        std::printf("enLinearSolver: cannot swap rows %d and %d of %d\n", row, otherRow, n_);
        return;
    }
    std::swap(matrix_[row], matrix_[otherRow]);
    std::swap(rhs_[row], rhs_[otherRow]);
}

void enLinearSolver::addRowMultiple(int row, int targetRow, float factor)
{
    if (!validRow(row) || !validRow(targetRow)) {
        std::printf("enLinearSolver: cannot add row %d to row %d of %d\n", row, targetRow, n_);
        return;
    }
    // Columns before row are already zero in both rows.
    const std::vector<float>& src = matrix_[row];
    std::vector<float>& dst = matrix_[targetRow];
    for (int c = row; c < n_; ++c)
        dst[c] = dst[c] + factor * src[c];
    rhs_[targetRow] = rhs_[targetRow] + factor * rhs_[row];
}

bool enLinearSolver::solve(const std::vector<std::vector<float>>& rows, const std::vector<float>& rhs,
                           std::vector<float>& out)
{
    if (!load(rows, rhs))
        return false;

    for (int i = 0; i < n_; ++i) {
        pivot(i);
        const float p = matrix_[i][i];
        if (std::fabs(p) < kZeroLimit)
            continue;
        for (int j = i + 1; j < n_; ++j)
            if (std::fabs(matrix_[j][i]) > kZeroLimit)
                addRowMultiple(i, j, -matrix_[j][i] / p);
    }

    for (int i = n_ - 1; i >= 0; --i) {
        float sum = 0.0f;
        for (int k = i + 1; k < n_; ++k)
            sum += matrix_[i][k] * rhs_[k];
        const float s = rhs_[i] - sum;
        const float p = matrix_[i][i];
        if (std::fabs(p) >= kZeroLimit)
            rhs_[i] = s / p;
        else if (std::fabs(s) < kResidualLimit)
            rhs_[i] = 0.0f;
        else
            break; // no solution: the rows from here up keep their eliminated values
    }

    out = rhs_;
    return true;
}

void enLinearSolver::solveInPlace(float* matrix, float* rhs, std::int32_t n)
{
    auto at = [matrix, n](int r, int c) -> float& { return matrix[r * n + c]; };
    for (int i = 0; i < n; ++i) {
        int best = i;
        float bestValue = std::fabs(at(i, i));
        for (int r = n - 1; r > i; --r) {
            const float v = std::fabs(at(r, i));
            if (v > bestValue) {
                best = r;
                bestValue = v;
            }
        }
        if (best != i) {
            for (int c = 0; c < n; ++c)
                std::swap(at(i, c), at(best, c));
            std::swap(rhs[i], rhs[best]);
        }
        const float p = at(i, i);
        if (std::fabs(p) < kZeroLimit)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (!(std::fabs(at(j, i)) > kZeroLimit))
                continue;
            const float factor = -at(j, i) / p;
            for (int c = i; c < n; ++c)
                at(j, c) = at(j, c) + factor * at(i, c);
            rhs[j] = rhs[j] + factor * rhs[i];
        }
    }

    for (int i = n - 1; i >= 0; --i) {
        float sum = 0.0f;
        for (int k = i + 1; k < n; ++k)
            sum += at(i, k) * rhs[k];
        const float s = rhs[i] - sum;
        const float p = at(i, i);
        if (std::fabs(p) >= kZeroLimit)
            rhs[i] = s / p;
        else if (std::fabs(s) < kResidualLimit)
            rhs[i] = 0.0f;
        else
            break;
    }
}
