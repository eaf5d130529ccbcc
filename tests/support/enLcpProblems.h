// Linear complementarity problems shaped like the contact solvers', shared by the solver's tests and benchmarks.
#pragma once
#include <cstddef>
#include <cstdint>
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
