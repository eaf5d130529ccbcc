// Gaussian elimination with partial pivoting and a back substitution that stops at an inconsistent row.
#include "engine/core/enLinearSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
// The steps below reach row r's entries through row(r), so that both storages share them.

// The row with the strictly largest |value| in column, scanning upward from the last row.
template <class Row>
int largestInColumn(Row row, int column, int n)
{
    int best = column;
    float bestValue = std::fabs(row(column)[column]);
    for (int r = n - 1; r > column; --r) {
        const float v = std::fabs(row(r)[column]);
        if (v > bestValue) {
            best = r;
            bestValue = v;
        }
    }
    return best;
}

// Columns before from are already zero in both rows.
void addMultiple(const float* src, float* dst, int from, int n, float factor)
{
    for (int c = from; c < n; ++c)
        dst[c] = dst[c] + factor * src[c];
}

// Elimination with partial pivoting, then back substitution into rhs; swap(a, b) exchanges two rows and their
// right-hand sides.
template <class Row, class Swap>
void eliminateAndSubstitute(Row row, Swap swap, float* rhs, int n)
{
    for (int i = 0; i < n; ++i) {
        const int best = largestInColumn(row, i, n);
        if (best != i)
            swap(i, best);
        const float p = row(i)[i];
        if (std::fabs(p) < enLinearSolver::kZeroLimit)
            continue;
        for (int j = i + 1; j < n; ++j) {
            const float m = row(j)[i];
            if (!(std::fabs(m) > enLinearSolver::kZeroLimit))
                continue;
            const float factor = -m / p;
            addMultiple(row(i), row(j), i, n, factor);
            rhs[j] = rhs[j] + factor * rhs[i];
        }
    }

    for (int i = n - 1; i >= 0; --i) {
        const float* values = row(i);
        float sum = 0.0f;
        for (int k = i + 1; k < n; ++k)
            sum += values[k] * rhs[k];
        const float s = rhs[i] - sum;
        const float p = values[i];
        if (std::fabs(p) >= enLinearSolver::kZeroLimit)
            rhs[i] = s / p;
        else if (std::fabs(s) < enLinearSolver::kResidualLimit)
            rhs[i] = 0.0f;
        else
            break; // no solution: the rows from here up keep their eliminated values
    }
}
} // namespace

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
    const int best = largestInColumn([this](int r) { return matrix_[r].data(); }, column, n_);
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
    addMultiple(matrix_[row].data(), matrix_[targetRow].data(), row, n_, factor);
    rhs_[targetRow] = rhs_[targetRow] + factor * rhs_[row];
}

bool enLinearSolver::solve(const std::vector<std::vector<float>>& rows, const std::vector<float>& rhs,
                           std::vector<float>& out)
{
    if (!load(rows, rhs))
        return false;
    eliminateAndSubstitute([this](int r) { return matrix_[r].data(); }, [this](int a, int b) { swapRows(a, b); },
                           rhs_.data(), n_);
    out = rhs_;
    return true;
}

void enLinearSolver::solveInPlace(float* matrix, float* rhs, std::int32_t n)
{
    auto row = [matrix, n](int r) { return matrix + r * n; };
    auto swap = [&](int a, int b) {
        std::swap_ranges(row(a), row(a) + n, row(b));
        std::swap(rhs[a], rhs[b]);
    };
    eliminateAndSubstitute(row, swap, rhs, n);
}
