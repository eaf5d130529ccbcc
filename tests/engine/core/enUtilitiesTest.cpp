// Tests of the linear solver, grow buffer, tuning record and debug print.
#include "engine/core/enDebugPrint.h"
#include "engine/core/enGrowBuffer.h"
#include "engine/core/enLinearSolver.h"
#include "engine/core/enTuningParams.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<float>>;

// Takes the length from size(), since the buffer's bytes need not end in a zero.
std::string contents(const enGrowBuffer& b) { return std::string(b.data(), static_cast<std::size_t>(b.size())); }

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 1 and its values start at parameter 2.
enFormattedText format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
enFormattedText format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The result is kept in a local so that va_end runs before the function returns.
    enFormattedText text = formatIndented(fmt, args);
    va_end(args);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Linear solver

TEST(enLinearSolver, SolvesGeneralSystemWithPivoting)
{
    enLinearSolver solver;
    std::vector<float> out;
    // The exact solution is 2, 3, -1; the first row gives 2 * 2 + 3 + 1 = 8. The divisions on the
    // way round, hence the tolerance below.
    ASSERT_TRUE(solver.solve({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}, out));
    ASSERT_EQ(3u, out.size());
    EXPECT_NEAR(2.0f, out[0], 1e-5f);
    EXPECT_NEAR(3.0f, out[1], 1e-5f);
    EXPECT_NEAR(-1.0f, out[2], 1e-5f);
    // The solve works on the loaded right-hand side, which ends up holding the solution that is
    // copied out.
    EXPECT_EQ(out, solver.rightHandSide());
}

TEST(enLinearSolver, ZeroOnDiagonalSwapsRowsBeforeEliminating)
{
    // Without the swap the zero pivot would be skipped and the system reported as having no solution.
    enLinearSolver solver;
    std::vector<float> out;
    // After the swap the rows read 1, 1 = 3 and 0, 2 = 4, so the second unknown is 4 / 2 = 2 and
    // the first 3 - 2 = 1.
    ASSERT_TRUE(solver.solve({{0, 2}, {1, 1}}, {4, 3}, out));
    EXPECT_EQ((std::vector<float>{1, 2}), out);
    EXPECT_EQ((Rows{{1, 1}, {0, 2}}), solver.matrix());
}

TEST(enLinearSolver, PivotPrefersHigherRowOnTieAndKeepsDiagonalOnEqual)
{
    struct Case {
        const char* shows;
        Rows a;
        std::vector<float> b;
        Rows expectedA;
        std::vector<float> expectedB;
    };
    const Case cases[] = {
        {"rows 1 and 2 tie at |2|: the scan from the bottom keeps row 2",
         {{1, 0, 0}, {2, 1, 0}, {-2, 0, 1}}, {1, 2, 3},
         {{-2, 0, 1}, {2, 1, 0}, {1, 0, 0}}, {3, 2, 1}},
        {"a row equal to the diagonal in size does not replace it",
         {{2, 0}, {-2, 1}}, {1, 2},
         {{2, 0}, {-2, 1}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enLinearSolver solver;
        ASSERT_TRUE(solver.load(c.a, c.b));
        // Runs the row choice alone, without eliminating, so the expected matrices show a pure
        // exchange of rows. The right-hand side must move with them: 1, 2, 3 becomes 3, 2, 1.
        solver.pivot(0);
        EXPECT_EQ(c.expectedA, solver.matrix());
        EXPECT_EQ(c.expectedB, solver.rightHandSide());
    }
}

TEST(enLinearSolver, AddRowMultipleStartsAtTheRowsColumn)
{
    enLinearSolver solver;
    ASSERT_TRUE(solver.load({{1, 2}, {3, 4}}, {5, 6}));
    // Adds 10 times row 1 to row 0, starting at column 1, the index of the added row: 2 + 10 * 4 =
    // 42, and on the right 5 + 10 * 6 = 65.
    solver.addRowMultiple(1, 0, 10.0f);
    EXPECT_EQ((Rows{{1, 42}, {3, 4}}), solver.matrix()); // column 0 of row 0 is left alone
    EXPECT_EQ((std::vector<float>{65, 6}), solver.rightHandSide());
}

TEST(enLinearSolver, ZeroRowsAndTinyEntries)
{
    struct Case {
        const char* shows;
        Rows a;
        std::vector<float> b;
        std::vector<float> expected;
    };
    // In the case with rows below the stop, the last row gives 4 / 2 = 2. The middle row has no
    // pivot and 5 - 2 = 3 left over, so the solve stops there; the 5 stays, since the leftover is
    // only tested and not stored. With the pivot of 5e-8, 2 - 1 = 1 is left over and the 2 stays
    // in the same way.
    const Case cases[] = {
        {"a zero row with a zero right-hand side solves to 0", {{1, 1}, {1, 1}}, {2, 2}, {2, 0}},
        {"an inconsistent zero row stops: it keeps its eliminated 3 - 2, the row above is untouched",
         {{1, 1}, {1, 1}}, {2, 3}, {2, 1}},
        {"a residual below 0.0001 counts as consistent", {{1, 1}, {0, 0}}, {2, 0.00009f}, {2, 0}},
        {"a residual of 0.0001 stops", {{1, 1}, {0, 0}}, {2, 0.0001f}, {2, 0.0001f}},
        {"rows below are solved before the stop, the stopping row and above are not",
         {{1, 2, 3}, {0, 0, 1}, {0, 0, 2}}, {1, 5, 4}, {1, 5, 2}},
        {"a pivot under 1e-7 counts as zero", {{5e-8f, 1}, {0, 1}}, {2, 1}, {2, 1}},
        {"an entry of 1e-7 below the pivot is not eliminated", {{1, 0}, {1e-7f, 1}}, {1, 1}, {1, 1}},
        {"an entry of 2e-7 below the pivot is eliminated", {{1, 0}, {2e-7f, 1}}, {1, 1}, {1, 1.0f - 2e-7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enLinearSolver solver;
        std::vector<float> out;
        ASSERT_TRUE(solver.solve(c.a, c.b, out));
        // Compares exactly, so the edge of each limit is pinned: an entry of 1e-7 leaves 1, while
        // 2e-7 must give 1 - 2e-7.
        EXPECT_EQ(c.expected, out);
    }
}

TEST(enLinearSolver, MismatchedSizesAreRefused)
{
    struct Case {
        const char* shows;
        Rows a;
        std::vector<float> b;
    };
    // Each case breaks one size rule: one right-hand side value per row, rows of equal length, and
    // as many columns as rows.
    const Case cases[] = {
        {"right-hand side too short", {{1, 0}, {0, 1}}, {1}},
        {"a ragged row", {{1, 0}, {0}}, {1, 2}},
        {"rows not square", {{1, 0, 0}, {0, 1, 0}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enLinearSolver solver;
        // The 7 must survive, which shows that a refused solve does not touch the output.
        std::vector<float> out = {7};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(solver.solve(c.a, c.b, out));
        const std::string printed = testing::internal::GetCapturedStdout();
        // Searching backwards from place 0 can match only at the start, so this checks that the
        // message begins with the solver's name.
        EXPECT_EQ(0u, printed.rfind("enLinearSolver: ", 0)) << printed;
        EXPECT_EQ((std::vector<float>{7}), out);
    }
}

TEST(enLinearSolver, EmptySystemSolvesToNothing)
{
    enLinearSolver solver;
    // The old values show that an empty system clears the output and does not merely leave it
    // alone.
    std::vector<float> out = {1, 2};
    EXPECT_TRUE(solver.solve({}, {}, out));
    EXPECT_TRUE(out.empty());
}

TEST(enLinearSolver, StepsRefuseRowsOutsideTheSystem)
{
    enLinearSolver solver;
    ASSERT_TRUE(solver.load({{1, 2}, {3, 4}}, {5, 6}));
    testing::internal::CaptureStdout();
    // Only rows 0 and 1 exist, so each of the three calls names a row outside them: 2, -1 and 5.
    // They must print and leave both matrix and right-hand side unchanged.
    solver.swapRows(0, 2);
    solver.addRowMultiple(-1, 0, 1.0f);
    solver.pivot(5);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("enLinearSolver: "));
    EXPECT_EQ((Rows{{1, 2}, {3, 4}}), solver.matrix());
    EXPECT_EQ((std::vector<float>{5, 6}), solver.rightHandSide());
}

// ---------------------------------------------------------------------------------------------
// Grow buffer

TEST(enGrowBuffer, DoublesCapacityUntilWriteFits)
{
    const std::string twenty = "abcdefghijklmnopqrst";
    enGrowBuffer buffer(8);
    buffer.writeText(twenty.c_str());
    EXPECT_EQ(32, buffer.capacity()); // 8 -> 16 -> 32
    EXPECT_EQ(twenty, contents(buffer));
    // The second text starts right behind the first: writeText does not count the ending zero as
    // content.
    buffer.writeText(twenty.c_str());
    EXPECT_EQ(64, buffer.capacity()); // 40 bytes: 32 -> 64
    EXPECT_EQ(twenty + twenty, contents(buffer));
}

TEST(enGrowBuffer, WriteThatExactlyFillsDoesNotGrow)
{
    enGrowBuffer buffer(8);
    // The write ends at 8, exactly the capacity; growth starts only when more is needed than there
    // is.
    buffer.write(0, "12345678", 8);
    EXPECT_EQ(8, buffer.capacity());
    EXPECT_EQ("12345678", contents(buffer));
}

TEST(enGrowBuffer, EmptyTextChangesNothing)
{
    enGrowBuffer buffer(4);
    buffer.writeText("abcd");
    // Comparing the pointer as well as the capacity would also reveal a block that was replaced by
    // one of the same size.
    const char* before = buffer.data();
    buffer.writeText("");
    buffer.writeText(nullptr);
    EXPECT_EQ(before, buffer.data());
    EXPECT_EQ(4, buffer.capacity());
    EXPECT_EQ("abcd", contents(buffer));
}

TEST(enGrowBuffer, OffsetReservesRoomButBytesGoToWritePosition)
{
    enGrowBuffer buffer(8);
    // Room is made for 100 + 2 = 102 bytes, so 8 doubles to 16, 32, 64 and 128, but the bytes land
    // at position 0 and the size is 2.
    buffer.write(100, "ab", 2);
    EXPECT_EQ(128, buffer.capacity());
    EXPECT_EQ("ab", contents(buffer));
}

TEST(enGrowBuffer, OffsetBelowWritePositionStillMakesRoomForTheBytes)
{
    // Reserving from an offset behind the write position must not let the copy run past the block.
    enGrowBuffer buffer(16);
    buffer.write(0, "0123456789", 10);
    // Counted from the offset, 10 bytes would fit in 16; counted from the write position they end
    // at 20, so the capacity must double to 32.
    buffer.write(0, "abcdefghij", 10);
    EXPECT_EQ(32, buffer.capacity());
    EXPECT_EQ("0123456789abcdefghij", contents(buffer));
}

TEST(enGrowBuffer, NegativeOffsetOrLengthIsDropped)
{
    enGrowBuffer buffer(8);
    // Either value being negative drops the whole write, with no growth and no move of the write
    // position.
    buffer.write(-1, "ab", 2);
    buffer.write(0, "ab", -2);
    EXPECT_EQ(0, buffer.size());
    EXPECT_EQ(8, buffer.capacity());
}

TEST(enGrowBuffer, ZeroCapacityStillGrows)
{
    // Doubling 0 would never get anywhere. Starting from 1, the three bytes need 1, 2, 4.
    enGrowBuffer buffer(0);
    buffer.writeText("abc");
    EXPECT_EQ(4, buffer.capacity()); // doubling starts from one byte
    EXPECT_EQ("abc", contents(buffer));
}

// ---------------------------------------------------------------------------------------------
// Tuning record

TEST(enTuningParams, InstanceIsOneRecordWithDefaults)
{
    // The order is that of the indices. Exact comparison works because the values are plain float
    // literals and pass through no arithmetic.
    const float defaults[enTuningParams::count] = {2.1f, 0.2f, 0.14f, 0.9f, 0.1f, 0.014f, 0.014f, 0.021f, 0.95f};
    enTuningParams& record = enTuningParams::instance();
    EXPECT_EQ(&record, &enTuningParams::instance());
    for (int i = 0; i < enTuningParams::count; ++i)
        EXPECT_EQ(defaults[i], record.get(i)) << "index " << i;

    // Written through one reference and read through a fresh call, which shows that both reach the
    // same record.
    record.set(8, 1.7f);
    EXPECT_EQ(1.7f, enTuningParams::instance().get(8));
    // The record outlives this test, and the next one expects 0.95 at index 8, so the default has
    // to be put back.
    record.set(8, defaults[8]);
}

TEST(enTuningParams, IndexOutsideRecordReadsZeroAndWritesNothing)
{
    enTuningParams& record = enTuningParams::instance();
    testing::internal::CaptureStdout();
    // The record has nine values, so 8 is the last index, and 9 and -1 lie just outside on either
    // side.
    EXPECT_EQ(0.0f, record.get(9));
    EXPECT_EQ(0.0f, record.get(-1));
    record.set(9, 5.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, printed.rfind("enTuningParams: ", 0)) << printed;
    // The refused write to 9 must not have spilled into its neighbour.
    EXPECT_EQ(0.95f, record.get(8));
}

// ---------------------------------------------------------------------------------------------
// Debug print

TEST(enDebugPrint, FixedConfigurationWritesNothing)
{
    testing::internal::CaptureStdout();
    debugPrint("model %s has %d parts\n", "car", 12);
    // A message longer than the 1,024-byte shared buffer must stay silent too.
    debugPrint("%s", std::string(5000, 'x').c_str());
    // Pushes out text still held in the stdio buffer, so that it would show up in the capture.
    std::fflush(stdout);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(enDebugPrint, FormatIndentedUsesSharedBufferUntilMessageOutgrowsIt)
{
    struct Case {
        const char* shows;
        std::size_t length;
        bool onHeap;
    };
    // The shared buffer holds 1,024 bytes including the ending zero: 1,023 + 1 just fits, 1,024 +
    // 1 does not.
    const Case cases[] = {
        {"short message", 5, false},
        {"1,023 characters and the zero fill the shared buffer", 1023, false},
        {"1,024 characters need a heap block", 1024, true},
        {"a long message gets a block doubled until it fits", 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        const std::string message(c.length, 'm');
        const enFormattedText text = format("%s", message.c_str());
        EXPECT_EQ(c.onHeap, text.onHeap());
        EXPECT_EQ(message, text.text());
    }
    // The formatted text is a temporary that lives until the comparison has finished; keeping the
    // pointer from text() beyond that would leave it without its owner.
    EXPECT_STREQ("wheel 3 at 0.50", format("wheel %d at %.2f", 3, 0.5).text());
}

#include "engine/core/enRandom.h"

TEST(enRandom, FirstDrawFromTheSeedIsPinned) {
    enRandom r;
    float u = r.nextUnit();
    // Pins the generator's exact sequence: a change to its arithmetic or starting state fails here
    // even if the draws still look random.
    EXPECT_EQ(r.state, 595905495);
    // The state is 0x2384CBD7 in hexadecimal, and the draw is its low 24 bits divided by 2 to the
    // power 24, about 0.5187. A float holds 24 bits exactly, so the comparison can be exact.
    EXPECT_EQ(u, float(0x84CBD7) / 16777216.0f);
    struct Case {
        int32_t lo, hi;
    } cases[] = {{5, 5}, {0, 1}, {-3, 3}, {10, 1000}};
    // The upper bound is left out, so 0 to 1 can only give 0. With equal bounds that range would
    // be empty, and the draw must give the bound itself.
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            int32_t v = r.nextInt(c.lo, c.hi);
            if (c.hi == c.lo) EXPECT_EQ(v, c.lo);
            else {
                EXPECT_GE(v, c.lo);
                EXPECT_LT(v, c.hi);
            }
        }
    }
    for (int i = 0; i < 200; ++i) {
        // The bounds are passed high first. The first one may be drawn and the second may not, so
        // here it is the lower end, 1, that is left out.
        float f = r.nextFloat(2.0f, 1.0f);
        EXPECT_GT(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}
