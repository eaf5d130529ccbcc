// The LCP solver with its zero structure used gives the very bits of the plain dense steps, on every kind of problem.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/enLcpSolver.h"
#include "tests/support/enBoxScene.h"
#include "tests/support/enLcpProblems.h"

namespace {
std::vector<uint32_t> bits(const std::vector<float>& v) {
    std::vector<uint32_t> out(v.size());
    if (!v.empty()) std::memcpy(out.data(), v.data(), v.size() * sizeof(float));
    return out;
}

// Solves with and without the zero structure and expects the same solution, residual and lists, bit for bit.
void expectSameBits(const enLcpMatrix& A, const std::vector<float>& b, const std::string& shows) {
    enLcpSolver fast, dense;
    dense.useZeroStructure(false);
    std::vector<float> f1, f2;
    fast.solve(A, b, f1);
    dense.solve(A, b, f2);
    EXPECT_EQ(bits(f1), bits(f2)) << shows;
    EXPECT_EQ(bits(fast.residual()), bits(dense.residual())) << shows;
    EXPECT_EQ(fast.clampedList(), dense.clampedList()) << shows;
    EXPECT_EQ(fast.unclampedList(), dense.unclampedList()) << shows;
    EXPECT_EQ(fast.cappedIndices(), dense.cappedIndices()) << shows;
}

// Blocks of 4 along the diagonal, as for boxes apart, with the given diagonal and off-diagonal values.
void blocks(size_t n, float diagonal, float off, float rhs, enLcpMatrix& A, std::vector<float>& b) {
    enResizeLcpMatrix(A, n);
    b.assign(n, rhs);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i / 4 * 4; j < i / 4 * 4 + 4 && j < n; ++j) A[i][j] = i == j ? diagonal : off;
}
}  // namespace

TEST(enLcpSolver, ZeroStructureGivesTheDenseBits) {
    struct Case {
        const char* shows;
        enLcpMatrix A;
        std::vector<float> b;
    };
    std::vector<Case> cases;
    auto add = [&](const char* shows, auto make) {
        Case c{shows, {}, {}};
        make(c.A, c.b);
        cases.push_back(std::move(c));
    };
    add("16 landing boxes, impulse problem", [](enLcpMatrix& A, std::vector<float>& b) {
        enBoxScene scene;
        scene.addLandingRow(16);
        scene.prepareContacts();
        scene.impulseProblem(A, b);
    });
    add("16 landing boxes, penetration problem", [](enLcpMatrix& A, std::vector<float>& b) {
        enBoxScene scene;
        scene.addLandingRow(16);
        scene.prepareContacts();
        scene.penetrationProblem(A, b);
    });
    add("boxes stacked and touching: blocks joined through shared bodies", [](enLcpMatrix& A, std::vector<float>& b) {
        enBoxScene scene;
        scene.addLandingRow(6);
        // Smaller boxes, so that their corners are inside the others and not on their faces.
        scene.addBox({0.0f, 1.29f, 0}, {0.3f, 0.3f, 0.3f}, 5.0f);
        scene.addBox({1.45f, 0.298f, 0}, {0.3f, 0.3f, 0.3f}, 5.0f);
        scene.prepareContacts();
        scene.penetrationProblem(A, b);
    });
    add("singular blocks (all ones): zero pivots inside every block", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 1.0f, 1.0f, -1.0f, A, b);
    });
    add("zero diagonal blocks: pivots from below and inconsistent rows", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 0.0f, 1.0f, -1.0f, A, b);
    });
    add("entries below the zero limit of the elimination", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 1.0f, 5e-8f, -1.0f, A, b);
    });
    add("ties in every column: equal sizes of both signs", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 1.0f, -1.0f, -1.0f, A, b);
        for (size_t i = 0; i < 32; i += 2) A[i][i] = -1.0f;
    });
    add("entries so large that the untouched part could overflow", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 3e37f, 1e37f, -1.0f, A, b);
    });
    add("one block with entries near the float limit", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 2.0f, 1.0f, -1.0f, A, b);
        const float big[3][3] = {{3e38f, 1, 3e38f}, {-3e38f, 1, 3e38f}, {0, 0, 1}};
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < 4; ++j) A[i][j] = i < 3 && j < 3 ? big[i][j] : i == j ? 1.0f : 0.0f;
    });
    add("elimination that overflows: multipliers turn infinite", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 1e-6f, 3e38f, -1.0f, A, b);
    });
    add("a non-finite entry: the dense steps throughout", [](enLcpMatrix& A, std::vector<float>& b) {
        blocks(32, 2.0f, 1.0f, -1.0f, A, b);
        A[5][6] = INFINITY;
    });
    add("the cycling problem inside a sparse matrix", [](enLcpMatrix& A, std::vector<float>& b) {
        enResizeLcpMatrix(A, 24);
        b.assign(24, 1.0f);
        const float cyc[3][3] = {{0, 0, -2}, {-3, 0, 3}, {-1, -1, -3}};
        const float rhs[3] = {1, -3, -2};
        for (size_t k = 0; k < 24; k += 3)
            for (size_t i = 0; i < 3; ++i) {
                for (size_t j = 0; j < 3; ++j) A[k + i][k + j] = cyc[i][j];
                b[k + i] = rhs[i];
            }
    });
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const size_t n = 8 + seed % 41;
        add("random groups", [&](enLcpMatrix& A, std::vector<float>& b) {
            makeSparseLcp(n, 1 + seed % 6, seed % 3 == 0 ? n / 8 : 0, seed, seed % 2 == 0, A, b);
        });
    }
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Larger groups, some with a heavy diagonal: parts of the clamped set past the small size, sparse and dense.
        const size_t n = 8 + seed * 7 % 120;
        add("random larger groups", [&](enLcpMatrix& A, std::vector<float>& b) {
            makeSparseLcp(n, 1 + seed % 20, seed % 4 == 0 ? n / 6 : 0, seed + 1000, seed % 2 == 0, A, b);
            if (seed % 7 == 0)
                for (size_t i = 0; i < n; ++i) A[i][i] = A[i][i] + float(n) * 0.25f;
        });
    }
    for (size_t k = 0; k < cases.size(); ++k)
        expectSameBits(cases[k].A, cases[k].b, std::string(cases[k].shows) + " (case " + std::to_string(k) + ")");
}

TEST(enImpulseSolver, ZeroForPairsSharingOnlyTheGroundGivesTheImpulsesOfTheFullResponseMatrix) {
    // The stage leaves out the response of pairs that share only bodies without inverse mass or inertia; the
    // impulses must be those of the matrix with every response computed.
    enBoxScene scene;
    scene.addLandingRow(8);
    // A box falling onto the first: contacts between two movable bodies, coupled to that box's ground contacts.
    enRigidBody& top = scene.addBox({0.0f, 1.29f, 0}, {0.3f, 0.3f, 0.3f}, 5.0f);
    enBoxScene::setVelocity(top, {0, -2.0f, 0});
    float s[enRigidBody::kStateSize];
    top.getState(s);
    top.setState(s);
    scene.prepareContacts();
    enLcpMatrix A;
    std::vector<float> b, f;
    scene.impulseProblem(A, b);
    ASSERT_GT(A.size(), 32u);
    enLcpSolver lcp;
    lcp.useZeroStructure(false);
    lcp.solve(A, b, f);
    scene.impulses.solve(scene.list);
    ASSERT_EQ(scene.impulses.retries(), 0);
    EXPECT_EQ(bits(scene.impulses.impulses()), bits(f));
}
