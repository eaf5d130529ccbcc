// enSparseLinearSolver and enLinearSolver::solveInPlace against enLinearSolver::solve: the same bits on every system
// they answer, and a refusal where the sparse solve must.
#include "engine/core/enLinearSolver.h"
#include "engine/core/enSparseLinearSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<float>>;

// Works on the raw 32-bit patterns, because float comparison would take 0.0f and -0.0f for equal
// and a NaN for different from itself. The tests promise identical bits, so a lost sign on a zero
// has to show.
std::vector<std::uint32_t> bits(const std::vector<float>& v)
{
    std::vector<std::uint32_t> out(v.size());
    // An empty vector may hand out a null pointer, which memcpy must not be given even for a
    // length of 0.
    if (!v.empty())
        std::memcpy(out.data(), v.data(), v.size() * sizeof(float));
    return out;
}

// Loads every entry that is not zero; returns whether the sparse solve answered, with its answer in out.
bool solveSparse(const Rows& a, const std::vector<float>& b, std::vector<float>& out)
{
    enSparseLinearSolver s;
    // The size is set first, since the entries and right-hand sides that follow are addressed by
    // row and column within it.
    s.reset(std::int32_t(a.size()));
    for (std::size_t r = 0; r < a.size(); ++r) {
        for (std::size_t c = 0; c < a.size(); ++c)
            if (a[r][c] != 0.0f)
                s.set(std::int32_t(r), std::int32_t(c), a[r][c]);
        // Unlike matrix entries, the right-hand side is passed on for each row, so a -0.0f there
        // reaches the solver with its sign. A -0.0f in the matrix equals 0.0f and is left out.
        s.setRightHandSide(std::int32_t(r), b[r]);
    }
    return s.solve(out);
}

// Interleaved groups of up to `group` unknowns, entries from a few small values so that ties, zero pivots,
// singular and inconsistent systems are common.
void randomSystem(std::uint32_t seed, Rows& a, std::vector<float>& b)
{
    // A xorshift generator: the same seed gives the same system, so a seed printed by a failing
    // test rebuilds it. A state of 0 would stay 0 for good, so the seed must not be 0.
    std::uint32_t state = seed;
    // Draws from 0 to range - 1; range must not be 0, as it is the divisor.
    auto next = [&state](std::uint32_t range) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % range;
    };
    static const float kValues[] = {1.0f, -1.0f, 2.0f, 0.5f, -2.0f, 0.0f, -0.0f, 3.0f, 1e-8f};
    const std::size_t n = 1 + next(70);
    const std::uint32_t group = 1 + next(6);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // Shuffles from the end, swapping place i - 1 with one of the places 0 to i - 1. The groups
    // below are runs in this order, so their rows and columns end up scattered through the matrix.
    for (std::size_t i = n; i > 1; --i)
        std::swap(order[i - 1], order[next(std::uint32_t(i))]);
    a.assign(n, std::vector<float>(n, 0.0f));
    b.assign(n, 0.0f);
    for (std::size_t start = 0; start < n;) {
        // A group takes 1 to `group` unknowns and is cut at n. With n = 5, start = 4 and a drawn
        // size of 3, end is 5 and the last group has one unknown.
        const std::size_t end = std::min(n, start + 1 + next(group));
        for (std::size_t p = start; p < end; ++p)
            for (std::size_t q = start; q < end; ++q)
                a[order[p]][order[q]] = kValues[next(9)];
        start = end;
    }
    // In about one system of three a single entry is overwritten anywhere. It may couple two
    // groups that were separate, or change or clear an entry within one.
    if (next(3) == 0)
        a[next(std::uint32_t(n))][next(std::uint32_t(n))] = kValues[next(9)];
    for (std::size_t i = 0; i < n; ++i)
        b[i] = next(4) == 0 ? -0.0f : kValues[next(9)];
}

// enLinearSolver::solveInPlace on a flat copy.
std::vector<float> solveFlat(const Rows& a, const std::vector<float>& b)
{
    const std::size_t n = a.size();
    // The in-place solve works on the caller's arrays, so both are copies: flat holds the matrix
    // row by row, and x goes in as the right-hand side and comes out as the solution.
    std::vector<float> flat(n * n), x = b;
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c)
            flat[r * n + c] = a[r][c];
    enLinearSolver::solveInPlace(flat.data(), x.data(), std::int32_t(n));
    return x;
}

} // namespace

TEST(enSparseLinearSolver, GivesTheDenseSolversBits)
{
    struct Case {
        const char* shows;
        Rows a;
        std::vector<float> b;
    };
    // The expected values come from the dense solver, not from this table. In the inconsistent 3 x
    // 3 case, for example, the last row reduces to 0 = 2 (3 - 1).
    const Case cases[] = {
        {"empty system", {}, {}},
        {"two separate 2 x 2 blocks, interleaved", {{2, 0, 1, 0}, {0, 3, 0, 1}, {1, 0, 2, 0}, {0, 1, 0, 3}}, {1, 2, 3, 4}},
        {"coupled, pivoting needed", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}},
        {"zero on the diagonal swaps rows", {{0, 2}, {1, 1}}, {4, 3}},
        {"rows tie at |2|: the scan from the bottom keeps the lower one", {{1, 0, 0}, {2, 1, 0}, {-2, 0, 1}}, {1, 2, 3}},
        {"singular but consistent: free unknown is 0", {{1, 1, 0}, {1, 1, 0}, {0, 0, 2}}, {2, 2, 4}},
        {"inconsistent row stops back substitution for every row above it", {{2, 0, 0}, {0, 1, 1}, {0, 1, 1}},
         {4, 1, 3}},
        {"inconsistent last block leaves an earlier block eliminated", {{2, 1, 0, 0}, {1, 2, 0, 0}, {0, 0, 1, 1},
                                                                         {0, 0, 1, 1}},
         {3, 3, 1, 2}},
        {"an all-zero column keeps another block's row in its place", {{0, 0, 0}, {0, 2, 1}, {0, 1, 2}}, {0, 3, 3}},
        {"entries below the zero limit are not eliminated", {{1, 5e-8f, 0}, {5e-8f, 1, 0}, {0, 0, 1e-8f}}, {1, 1, 0}},
        {"negative zeros in matrix and right-hand side", {{-0.0f, 1, 0}, {1, -0.0f, 0}, {0, 0, 2}}, {-0.0f, -0.0f, -0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enLinearSolver dense;
        std::vector<float> x1, x2;
        // A true result means the system was taken, not that it has a solution: the singular and
        // inconsistent cases must return true as well.
        ASSERT_TRUE(dense.solve(c.a, c.b, x1));
        ASSERT_TRUE(solveSparse(c.a, c.b, x2));
        EXPECT_EQ(bits(x1), bits(x2));
        EXPECT_EQ(bits(x1), bits(solveFlat(c.a, c.b))) << "in place";
    }
    // Seeds start at 1 because the generator cannot leave 0. The assertions inside end the test at
    // the first seed that differs.
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        Rows a;
        std::vector<float> b, x1, x2;
        randomSystem(seed, a, b);
        enLinearSolver dense;
        ASSERT_TRUE(dense.solve(a, b, x1));
        ASSERT_TRUE(solveSparse(a, b, x2)) << "seed " << seed;
        ASSERT_EQ(bits(x1), bits(x2)) << "seed " << seed;
        ASSERT_EQ(bits(x1), bits(solveFlat(a, b))) << "in place, seed " << seed;
    }
}

TEST(enSparseLinearSolver, RefusesWhereLeftOutZerosWouldHaveMadeNaN)
{
    struct Case {
        const char* shows;
        Rows a;
        std::vector<float> b;
    };
    // Worked through: INFINITY / INFINITY is NaN; 3e38 + 3e38 is beyond the largest float, about
    // 3.4e38, and becomes infinite; 3e38 / 1e-6 overflows too. A dense solve would then multiply a
    // stored zero by infinity and get NaN, a product the sparse solve never forms.
    const Case cases[] = {
        {"infinite entries make a NaN multiplier", {{INFINITY, 0}, {INFINITY, 1}}, {1, 1}},
        {"an infinite right-hand side after elimination", {{1, 0}, {-1, 1}}, {3e38f, 3e38f}},
        {"a solution entry that overflows", {{1e-6f, 0}, {0, 1}}, {3e38f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // The 7 is a marker: a refused solve must leave the caller's vector as it was, neither
        // cleared nor resized.
        std::vector<float> out{7.0f};
        EXPECT_FALSE(solveSparse(c.a, c.b, out));
        EXPECT_EQ((std::vector<float>{7.0f}), out);
    }
}
