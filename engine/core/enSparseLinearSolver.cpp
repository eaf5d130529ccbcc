// enSparseLinearSolver: row masks say which entries may be non-zero, column masks which positions to scan for a pivot.
#include "engine/core/enSparseLinearSolver.h"

#include "engine/core/enLinearSolver.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {
constexpr std::uint64_t bit(std::int32_t i) { return std::uint64_t(1) << (i & 63); }

// Calls f(index) for every set bit of mask (words words) from index from on, rising.
template <class F>
void forEachFrom(const std::uint64_t* mask, std::int32_t words, std::int32_t from, F f)
{
    for (std::int32_t w = from >> 6; w < words; ++w) {
        std::uint64_t bits = mask[w];
        if (w == from >> 6)
            bits &= ~std::uint64_t(0) << (from & 63);
        while (bits) {
            f(w * 64 + __builtin_ctzll(bits));
            bits &= bits - 1;
        }
    }
}
} // namespace

void enSparseLinearSolver::reset(std::int32_t n)
{
    n_ = n < 0 ? 0 : n;
    words_ = (n_ + 63) / 64;
    const std::size_t cells = std::size_t(n_) * std::size_t(n_);
    if (values_.size() < cells)
        values_.resize(cells);
    rowMask_.assign(std::size_t(n_) * std::size_t(words_), 0);
    colMask_.assign(std::size_t(n_) * std::size_t(words_), 0);
    rhs_.assign(std::size_t(n_), 0.0f);
    rowAt_.resize(std::size_t(n_));
    for (std::int32_t p = 0; p < n_; ++p)
        rowAt_[p] = p;
}

void enSparseLinearSolver::set(std::int32_t row, std::int32_t column, float value)
{
    if (row < 0 || row >= n_ || column < 0 || column >= n_) {
        std::printf("enSparseLinearSolver: entry (%d, %d) outside %d x %d\n", row, column, n_, n_);
        return;
    }
    values_[std::size_t(row) * std::size_t(n_) + std::size_t(column)] = value;
    rowMask_[std::size_t(row) * std::size_t(words_) + std::size_t(column >> 6)] |= bit(column);
    // Before solving, each row stands at its own position.
    colMask_[std::size_t(column) * std::size_t(words_) + std::size_t(row >> 6)] |= bit(row);
}

void enSparseLinearSolver::setRightHandSide(std::int32_t row, float value)
{
    if (row < 0 || row >= n_) {
        std::printf("enSparseLinearSolver: right-hand side row %d outside %d\n", row, n_);
        return;
    }
    rhs_[row] = value;
}

float enSparseLinearSolver::entry(std::int32_t row, std::int32_t column) const
{
    if (!(rowMask_[std::size_t(row) * std::size_t(words_) + std::size_t(column >> 6)] & bit(column)))
        return 0.0f;
    return values_[std::size_t(row) * std::size_t(n_) + std::size_t(column)];
}

void enSparseLinearSolver::swapPositions(std::int32_t position, std::int32_t otherPosition)
{
    const std::int32_t a = rowAt_[position];
    const std::int32_t b = rowAt_[otherPosition];
    const std::uint64_t* maskA = &rowMask_[std::size_t(a) * std::size_t(words_)];
    const std::uint64_t* maskB = &rowMask_[std::size_t(b) * std::size_t(words_)];
    std::uint64_t* cols = colMask_.data();
    const std::size_t w = std::size_t(words_);
    forEachFrom(maskA, words_, 0, [&](std::int32_t c) { cols[std::size_t(c) * w + std::size_t(position >> 6)] &= ~bit(position); });
    forEachFrom(maskB, words_, 0, [&](std::int32_t c) { cols[std::size_t(c) * w + std::size_t(otherPosition >> 6)] &= ~bit(otherPosition); });
    forEachFrom(maskA, words_, 0, [&](std::int32_t c) { cols[std::size_t(c) * w + std::size_t(otherPosition >> 6)] |= bit(otherPosition); });
    forEachFrom(maskB, words_, 0, [&](std::int32_t c) { cols[std::size_t(c) * w + std::size_t(position >> 6)] |= bit(position); });
    std::swap(rowAt_[position], rowAt_[otherPosition]);
}

void enSparseLinearSolver::addRowMultiple(std::int32_t row, std::int32_t targetRow, std::int32_t targetPosition,
                                          std::int32_t from, float factor)
{
    // Where the source entry is an exact zero the dense sum adds a zero product, which changes nothing.
    const std::size_t n = std::size_t(n_);
    const std::size_t w = std::size_t(words_);
    const float* src = &values_[std::size_t(row) * n];
    float* dst = &values_[std::size_t(targetRow) * n];
    std::uint64_t* dstMask = &rowMask_[std::size_t(targetRow) * w];
    std::uint64_t* cols = colMask_.data();
    forEachFrom(&rowMask_[std::size_t(row) * w], words_, from, [&](std::int32_t c) {
        if (!(dstMask[c >> 6] & bit(c))) {
            dstMask[c >> 6] |= bit(c);
            cols[std::size_t(c) * w + std::size_t(targetPosition >> 6)] |= bit(targetPosition);
            dst[c] = 0.0f;
        }
        dst[c] = dst[c] + factor * src[c];
    });
    rhs_[targetRow] = rhs_[targetRow] + factor * rhs_[row];
}

bool enSparseLinearSolver::solve(std::vector<float>& out)
{
    const std::size_t n = std::size_t(n_);
    const std::size_t w = std::size_t(words_);
    for (std::int32_t i = 0; i < n_; ++i) {
        // Positions outside the column mask hold zeros, which never beat the strict comparison.
        const std::uint64_t* column = &colMask_[std::size_t(i) * w];
        std::int32_t best = i;
        float bestValue = std::fabs(entry(rowAt_[i], i));
        for (std::int32_t word = words_ - 1; word >= (i >> 6); --word) {
            std::uint64_t bits = column[word];
            if (word == (i >> 6))
                bits &= (i & 63) == 63 ? 0 : ~std::uint64_t(0) << ((i & 63) + 1);
            while (bits) {
                const std::int32_t r = word * 64 + 63 - __builtin_clzll(bits);
                bits &= ~bit(r);
                const float v = std::fabs(values_[std::size_t(rowAt_[r]) * n + std::size_t(i)]);
                if (v > bestValue) {
                    best = r;
                    bestValue = v;
                }
            }
        }
        if (best != i)
            swapPositions(i, best);
        const std::int32_t pivotRow = rowAt_[i];
        const float p = entry(pivotRow, i);
        if (std::fabs(p) < enLinearSolver::kZeroLimit)
            continue;
        // Each target row takes only the pivot row, so the order of targets does not matter; the mask of
        // column i does not change on the way, as every target already has an entry there.
        bool finite = true;
        forEachFrom(column, words_, i + 1, [&](std::int32_t j) {
            const std::int32_t target = rowAt_[j];
            const float m = values_[std::size_t(target) * n + std::size_t(i)];
            if (!finite || !(std::fabs(m) > enLinearSolver::kZeroLimit))
                return;
            const float factor = -m / p;
            if (!std::isfinite(factor)) {
                finite = false;
                return;
            }
            addRowMultiple(pivotRow, target, j, i, factor);
        });
        if (!finite)
            return false;
    }

    // Zero entries are left out of the sums below, which is only exact while every right-hand side is finite.
    for (std::int32_t r = 0; r < n_; ++r)
        if (!std::isfinite(rhs_[r]))
            return false;
    for (std::int32_t i = n_ - 1; i >= 0; --i) {
        const std::int32_t r = rowAt_[i];
        const float* values = &values_[std::size_t(r) * n];
        float sum = 0.0f;
        if (i + 1 < n_)
            forEachFrom(&rowMask_[std::size_t(r) * w], words_, i + 1,
                        [&](std::int32_t k) { sum += values[k] * rhs_[rowAt_[k]]; });
        const float s = rhs_[r] - sum;
        const float p = entry(r, i);
        if (std::fabs(p) >= enLinearSolver::kZeroLimit)
            rhs_[r] = s / p;
        else if (std::fabs(s) < enLinearSolver::kResidualLimit)
            rhs_[r] = 0.0f;
        else
            break; // no solution: the rows from here up keep their eliminated values
        if (!std::isfinite(rhs_[r]))
            return false; // would turn a zero above into NaN

    }

    out.resize(n);
    for (std::int32_t p = 0; p < n_; ++p)
        out[p] = rhs_[rowAt_[p]];
    return true;
}
