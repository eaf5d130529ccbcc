// Linear complementarity problems shaped like the contact solvers', shared by the solver's tests and benchmarks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/enLcpSolver.h"

/// n contacts that all push on one another: A = M·Mᵀ + n·I (symmetric positive definite, as a response
/// matrix is) and b in [-4, 4), from a fixed seed so that every run poses the same problem.
inline void makeCoupledLcp(size_t n, uint32_t seed, enLcpMatrix& A, std::vector<float>& b) {
    uint32_t state = seed ? seed : 1u;
    auto next = [&state] {  // xorshift32, mapped to [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    };
    std::vector<std::vector<float>> M(n, std::vector<float>(n));
    for (auto& row : M)
        for (float& e : row) e = next();
    enResizeLcpMatrix(A, n);
    b.resize(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            float s = 0;
            for (size_t k = 0; k < n; ++k) s += M[i][k] * M[j][k];
            A[i][j] = s + (i == j ? float(n) : 0.0f);
        }
        b[i] = 4.0f * next();
    }
}

/// n indices in groups of up to `group`, each group's entries drawn from a few small values (so that ties,
/// zero pivots, singular and inconsistent groups are common, and some zeros are -0), the groups' indices
/// interleaved, plus `links` entries joining random pairs across groups. symmetric mirrors every entry.
/// Not every such problem is solvable; all of them are the same on every run.
inline void makeSparseLcp(size_t n, size_t group, size_t links, uint32_t seed, bool symmetric, enLcpMatrix& A,
                          std::vector<float>& b) {
    uint32_t state = seed ? seed : 1u;
    auto next = [&state](uint32_t range) {  // xorshift32, mapped to [0, range)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % range;
    };
    static const float kDiagonal[] = {1.0f, 2.0f, 0.5f, 1.1f, 0.0f, 4.0f};
    static const float kOff[] = {1.0f, -1.0f, 0.5f, 2.0f, -2.0f, -0.0f, 1.0f, 0.25f};
    static const float kRight[] = {-1.0f, -2.0f, -0.5f, -0.0f, 1.0f, -0.0117f, -1.0f};
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    for (size_t i = n; i > 1; --i) std::swap(order[i - 1], order[next(uint32_t(i))]);
    enResizeLcpMatrix(A, n);
    b.resize(n);
    auto put = [&](size_t i, size_t j, float v) {
        A[i][j] = v;
        if (symmetric) A[j][i] = v;
    };
    for (size_t start = 0; start < n;) {
        const size_t size = 1 + next(uint32_t(group ? group : 1));
        const size_t end = start + size < n ? start + size : n;
        for (size_t p = start; p < end; ++p)
            for (size_t q = symmetric ? p : start; q < end; ++q)
                put(order[p], order[q], p == q ? kDiagonal[next(6)] : kOff[next(8)]);
        start = end;
    }
    for (size_t k = 0; k < links; ++k) put(next(uint32_t(n)), next(uint32_t(n)), kOff[next(8)]);
    for (size_t i = 0; i < n; ++i) b[i] = kRight[next(7)];
}
