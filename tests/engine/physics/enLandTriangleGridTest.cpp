// The landscape grid's three queries on small hand-made grids, and the landscape chunk's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enByteCursor.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "tests/support/collisionChunks.h"
#include "tests/support/collisionFixtures.h"

namespace {
using sfTest::GridSpec;

// The vectors only turn the lists into pointers and die on return, so the triangle must hold its
// own copy of the corners. Each list needs three values: x, y, z.
enLandTriangle tri(std::initializer_list<float> c0, std::initializer_list<float> c1, std::initializer_list<float> c2) {
    const std::vector<float> a(c0), b(c1), c(c2);
    return enLandTriangleGrid::makeTriangle(a.data(), b.data(), c.data(), enName("tri"));
}

// Up-facing when walked (x, z) = (0, 0), (0, 1), (1, 0) scaled: see the grid's winding.
enLandTriangle up(float x, float z, float size, float y) { return tri({x, y, z}, {x, y, z + size}, {x + size, y, z}); }
// The same corners as in up with the last two swapped, which turns the normal to -y over the same
// patch of ground.
enLandTriangle down(float x, float z, float size, float y) { return tri({x, y, z}, {x + size, y, z}, {x, y, z + size}); }

// By default 4 by 4 cells of 10 starting at the origin, so the grid covers 0 to 40 along x and z.
// A triangle's index is its place in the vector passed in.
std::unique_ptr<enLandTriangleGrid> grid(std::vector<enLandTriangle> triangles, int32_t n = 4, float cell = 10.0f) {
    const float origin[3] = {0, 0, 0};
    return enLandTriangleGrid::build(cell, n, n, origin, std::move(triangles));
}

std::vector<int32_t> indices(std::span<const enLandHit> hits) {
    std::vector<int32_t> out;
    for (const enLandHit& h : hits) out.push_back(h.triangle);
    return out;
}

// The bytes are the chunk's contents alone; beginChunk supplies the number that error lines quote
// beside the file name. Capturing ends before the return even when the load gives null, so printed
// holds just what this read wrote.
std::unique_ptr<enLandTriangleGrid> loadGrid(const std::vector<uint8_t>& bytes, std::string& printed) {
    testing::internal::CaptureStdout();
    enByteCursor in(bytes.data(), bytes.size(), "track.dx");
    in.beginChunk(1400);
    auto g = enLandTriangleGrid::load(in);
    printed = testing::internal::GetCapturedStdout();
    return g;
}
}  // namespace

TEST(enLandTriangleGrid, VerticalHitsEdgeCases) {
    struct Case {
        const char* shows;
        std::vector<enLandTriangle> triangles;
        float x, z;
        std::vector<int32_t> expected;
    };
    // The point (2, 2) lies on the diagonal both triangles share, and the side tests include their
    // edges. The vertical triangle runs along z = 1, right through (1, 1) seen from above, so only
    // its normal without a y part keeps it out.
    const Case cases[] = {
        {"a point beyond the grid is looked up in the nearest edge cell", {tri({-5, 0, -5}, {-5, 0, 5}, {5, 0, -5})}, -3, -1, {0}},
        {"a point on the edge shared by two up-facing triangles hits both",
         {tri({0, 0, 0}, {0, 0, 4}, {4, 0, 4}), tri({0, 0, 0}, {4, 0, 4}, {4, 0, 0})}, 2, 2, {0, 1}},
        {"hits sort by their distance from y = 0: -2 before 5", {up(0, 0, 8, 5), up(0, 0, 8, -2)}, 1, 1, {1, 0}},
        {"equal distances keep cell-list order", {up(0, 0, 8, 3), up(0, 0, 8, -3)}, 1, 1, {0, 1}},
        {"a down-facing triangle under the point is hit", {down(0, 0, 8, 1)}, 1, 1, {0}},
        {"a vertical triangle is never hit", {tri({0, 0, 1}, {0, 5, 1}, {5, 0, 1})}, 1, 1, {}},
        {"a point outside every triangle of its cell hits nothing", {up(0, 0, 2, 0)}, 5, 5, {}},
    };
    for (const Case& c : cases) {
        auto g = grid(c.triangles);
        EXPECT_EQ(indices(g->verticalHits(c.x, c.z)), c.expected) << c.shows;
    }
    auto g = grid({up(0, 0, 8, 5), up(0, 0, 8, -2)});
    const auto hits = g->verticalHits(1, 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].point[1], -2.0f);
    // absT drops the sign: a height of -2 is 2 away from y = 0. This is the value hits are sorted
    // by, which puts -2 ahead of 5.
    EXPECT_FLOAT_EQ(hits[0].absT, 2.0f);
    EXPECT_FLOAT_EQ(hits[1].normal[1], 1.0f);
    EXPECT_TRUE(g->verticalHits(NAN, 1).empty()) << "a coordinate that is not a number finds nothing";
}

TEST(enLandTriangleGrid, VerticalHitsMatchTheSideTestsOnEdgesCornersAndOddTriangles) {
    // The inclusive side test of each edge written out plainly, as the query must answer it bit for bit.
    const auto under = [](const enLandTriangle& t, float x, float z) {
        const float* p = t.c0;
        const float* r = t.c2;
        // A down-facing triangle is walked the other way round, so that one inequality means
        // inside for both facings.
        if (t.normal[1] < 0.0f) std::swap(p, r);
        // Edge k runs from from[k] to to[k]. For the edge (0, 0) to (0, 8) and the point (1, 1), 0
        // * (0 - 1) >= 8 * (0 - 1) holds, so the point is inside. A point on the edge gives
        // equality and passes. The negated >= makes a comparison with NaN fail instead of pass.
        const float* from[3] = {p, t.c1, r};
        const float* to[3] = {t.c1, r, p};
        for (int k = 0; k < 3; ++k)
            if (!((to[k][0] - from[k][0]) * (from[k][2] - z) >= (to[k][2] - from[k][2]) * (from[k][0] - x))) return false;
        return true;
    };
    std::vector<enLandTriangle> triangles = {
        tri({0.1f, 1, 0.3f}, {0.7f, 2, 9.9f}, {9.3f, 3, 0.9f}),       // slanted up-facing
        tri({0.1f, -1, 0.3f}, {9.3f, -2, 0.9f}, {0.7f, -3, 9.9f}),    // the same corners facing down
        tri({2, 0.5f, 2}, {2.000001f, 0.5f, 8}, {2.000002f, 0.5f, 2}),  // a sliver one millionth wide
        tri({1, 4, 1}, {1, 4, 1}, {1, 4, 1}),                          // all corners in one point
        tri({0, 7, 0}, {NAN, 7, 5}, {5, 7, 0}),                        // a corner not a number
    };
    // Corners in a line with a plane the file gives: the side tests pass on the line beyond its ends.
    enLandTriangle line = tri({3, 6, 3}, {5, 6, 5}, {7, 6, 7});
    // Corners in a line span no plane, so y - 6 = 0 is set by hand. With a normal y of 0 the
    // expectation below would leave this triangle out as if it were vertical.
    line.normal[1] = 1.0f;
    line.d = -6.0f;
    triangles.push_back(line);
    // One cell of 20 puts all the triangles into a single list, so each query has to judge every
    // one of them.
    auto g = grid(triangles, 1, 20.0f);
    // (9, 9), (8, 8) and (-1, -1) lie on the line x = z beyond the ends of the flat triangle. (1,
    // 1) comes twice, so a query made after others must still answer as before.
    std::vector<std::pair<float, float>> points = {{9, 9}, {-1, -1}, {1, 1}, {5, 5}, {2, 5}, {2.000001f, 5}, {8, 8}, {1, 1}};
    for (const enLandTriangle& t : triangles)
        for (int i = 0; i < 3; ++i) {
            const float* a = t.corner(i);
            const float* b = t.corner((i + 1) % 3);
            const float mx = 0.5f * (a[0] + b[0]), mz = 0.5f * (a[2] + b[2]);
            // Nine points around each corner and edge midpoint fall on the edge or just to either
            // side of it. Near 9.9 a millionth is about one step between neighbouring floats.
            for (float dx : {-1e-6f, 0.0f, 1e-6f})
                for (float dz : {-1e-6f, 0.0f, 1e-6f}) points.push_back({a[0] + dx, a[2] + dz}), points.push_back({mx + dx, mz + dz});
        }
    for (const auto& [x, z] : points) {
        // The triangle with a NaN corner also yields NaN sample points, which are left out here.
        if (!std::isfinite(x) || !std::isfinite(z)) continue;
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < int32_t(triangles.size()); ++i)
            if (under(triangles[size_t(i)], x, z) && triangles[size_t(i)].normal[1] != 0.0f) expected.push_back(i);
        std::vector<int32_t> found = indices(g->verticalHits(x, z));
        // Hits arrive by distance and the expected list by index, so the order is dropped for the
        // comparison; other tests check it.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "at " << x << ", " << z;
    }
    // Corners and point all have x = z, so both sides of each inequality are equal: for the edge
    // from 3 to 5, 2 * (3 - 9) on either side. Index 5 is the triangle added last.
    EXPECT_EQ(indices(g->verticalHits(9, 9)), std::vector<int32_t>{5}) << "the line's plane is met beyond its ends";
}

TEST(enLandTriangleGrid, TrianglesNearFindsEveryGroundTriangleUnderOrNearThePoint) {
    // A 20 m triangle: its centroid is far from every corner and edge, so only containment finds it.
    const std::vector<enLandTriangle> big = {up(0, 0, 20, 0), down(0, 0, 20, 1)};
    auto g = grid(big);
    // The centroid is 6.67 from the two short sides and about 4.71 from the hypotenuse, well
    // beyond the radius of 0.5.
    const float cx = 20.0f / 3.0f, cz = 20.0f / 3.0f;
    EXPECT_EQ(g->trianglesNear(cx, cz, 0.5f), (std::vector<int32_t>{0, 1})) << "facing up and facing down";

    struct Case {
        const char* shows;
        float x, z, r;
        std::vector<int32_t> expected;
    };
    // (21, 0) is exactly 1 from the corner (20, 0), so a distance equal to r still counts. The
    // hypotenuse is x + z = 20, and moving 0.3536 along both axes from (10, 10) gives 0.5, just
    // under 0.51.
    const Case cases[] = {
        {"r = 0 finds a triangle by containment alone", cx, cz, 0.0f, {0, 1}},
        {"r = 0 finds a corner passing exactly through the point", 20.0f, 0.0f, 0.0f, {0, 1}},
        {"a corner within r", 21.0f, 0.0f, 1.0f, {0, 1}},
        {"an edge within r (the hypotenuse, 0.5 m off)", 10.0f + 0.3536f, 10.0f + 0.3536f, 0.51f, {0, 1}},
        {"nothing within r", 30.0f, 30.0f, 1.0f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(g->trianglesNear(c.x, c.z, c.r), c.expected) << c.shows;

    // A triangle over many cells is listed once, and a ray through it hits it once.
    auto wide = grid({up(0, 0, 40, 2)}, 4, 10.0f);
    // The search reaches from -3 to 27 on both axes and so meets several cells that list the one
    // triangle.
    EXPECT_EQ(wide->trianglesNear(12, 12, 15).size(), 1u);
    // The direction has length 3 on purpose. From height 100 to the triangle at 2 the distance is
    // 98; measured in units of the raw direction it would be about 32.67.
    const float origin[3] = {5, 100, 5}, downward[3] = {0, -3, 0};
    const auto hits = wide->rayHits(0, 40, 0, 40, origin, downward);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].point[1], 2.0f);
    EXPECT_FLOAT_EQ(hits[0].t, 98.0f) << "the direction is made unit";
    const float zero[3] = {0, 0, 0};
    EXPECT_TRUE(wide->rayHits(0, 40, 0, 40, origin, zero).empty()) << "a zero direction meets nothing";
}

TEST(enLandTriangleGrid, RayHitsSortByDistanceWithTiesInCellListOrder) {
    // From height 0 straight down: the triangles at 3 and -3 lie one distance away, in either order.
    const float origin[3] = {1, 0, 1}, down[3] = {0, -1, 0};
    // The heights 3 and 1 lie behind the start of the downward ray and still count, by distance
    // alone. Index 2 is nearest at 1, and the tied pair keeps the order 0, 1 whichever of the two
    // is above.
    for (const std::vector<float>& heights : {std::vector<float>{3, -3, 1}, std::vector<float>{-3, 3, 1}}) {
        std::vector<enLandTriangle> ts;
        for (float h : heights) ts.push_back(up(0, 0, 8, h));
        auto g = grid(ts);
        EXPECT_EQ(indices(g->rayHits(1, 1, 1, 1, origin, down)), (std::vector<int32_t>{2, 0, 1})) << heights[0];
        EXPECT_EQ(indices(g->verticalHits(1, 1)), (std::vector<int32_t>{2, 0, 1})) << heights[0];
    }
}

TEST(enLandTriangleGrid, RayHitsAndVerticalHitsAgreeWithAHeightfield) {
    const sfTest::Heightfield ground = sfTest::rollingGround(12, 10, 8.0f);
    auto g = sfTest::groundGrid(ground, 16.0f, {});
    // Steps of 9.7 and 7.9 do not match the 8 given to the ground, so the samples fall at changing
    // places within its cells.
    for (float x = 1.3f; x < 95.0f; x += 9.7f)
        for (float z = 2.9f; z < 79.0f; z += 7.9f) {
            // A point on a diagonal meets both triangles of its cell, at one height.
            const auto v = g->verticalHits(x, z);
            ASSERT_GE(v.size(), 1u) << x << " " << z;
            EXPECT_NEAR(v[0].point[1], ground.heightAt(x, z), 1e-4f);
            const float origin[3] = {x, 100, z}, d[3] = {0, -1, 0};
            // A range of a single point is enough for a vertical ray. It starts at 100 while
            // verticalHits measures from y = 0, yet both must meet the ground at the same height.
            const auto r = g->rayHits(x, x, z, z, origin, d);
            ASSERT_GE(r.size(), 1u) << x << " " << z;
            EXPECT_NEAR(r[0].point[1], ground.heightAt(x, z), 1e-4f);
        }
}

TEST(enLandTriangleGrid, LandscapeChunkReadsLayoutMaterialsAndFlags) {
    GridSpec plan;
    plan.cellSize = 10;
    plan.nx = 2;
    plan.ny = 1;
    // The second triangle starts at x = 10 but is listed in the first cell as well, and that cell
    // must report two: the lists come from the chunk and are not worked out from the corners.
    plan.cells = {{0, 1}, {1}};
    // The empty name causes the warning but keeps its place, so index 3 is still gravel.
    plan.materials = {"road$surfacetype(tarmac)", "", "grass", "gravel"};
    plan.triangles = {up(0, 0, 10, 1), up(10, 0, 10, 2)};
    plan.materialWords = {0x00018003u, 0x7FFFu};  // material 3 with the flag, then none
    std::string printed;
    auto g = loadGrid(sfTest::gridChunk(plan), printed);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->triangle(0).material, enName("gravel"));
    EXPECT_TRUE(g->triangle(0).flag);
    EXPECT_EQ(g->triangle(1).material, enName());
    EXPECT_FALSE(g->triangle(1).flag);
    EXPECT_EQ(g->cell(0, 0).size(), 2u);
    EXPECT_NE(printed.find("enLandDB: material name [road$surfacetype(tarmac)]\n"), std::string::npos);
    EXPECT_NE(printed.find("enLandDB: Warning: missing material name\n"), std::string::npos);
}

TEST(enLandTriangleGrid, LandscapeChunkWarningsKeepOrDropReferences) {
    GridSpec plan;
    plan.cellSize = 10;
    plan.nx = plan.ny = 1;
    // Triangle i starts at x = i / 2 and lies at height i, so neighbours overlap and a hit's
    // height tells its index.
    for (int i = 0; i < 10; ++i) plan.triangles.push_back(up(float(i) * 0.5f, 0, 1, float(i)));
    plan.materials = {"m"};

    plan.cells = {{3, 5, 5}};
    std::string printed;
    auto g = loadGrid(sfTest::gridChunk(plan), printed);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cell(0, 0).size(), 3u) << "out-of-order references stay";
    // At x = 2.7 triangle 5 (from 2.5) is under the ray and triangle 3 (1.5 to 2.5) is not.
    // Triangle 4 is there too, but the cell does not list it, so it must not turn up.
    const float above[3] = {2.7f, 50, 0.2f}, downward[3] = {0, -1, 0};
    EXPECT_EQ(indices(g->rayHits(2.7f, 2.7f, 0.2f, 0.2f, above, downward)), std::vector<int32_t>{5}) << "a repeated reference is met once";
    // The whole output is compared: one warning for the cell, and it comes before the material
    // names.
    EXPECT_EQ(printed, "enLandDB: Warning: tile references are not ordered incrementally\nenLandDB: material name [m]\n");

    // A reference past the triangles is reported and dropped, so no query of its cell reads past them.
    plan.cells = {{2, 10, -1}};
    g = loadGrid(sfTest::gridChunk(plan), printed);
    ASSERT_TRUE(g);
    EXPECT_NE(printed.find("enLandDB: Warning: triangle reference corrupted [ref = 10, max = 9]\n"), std::string::npos);
    EXPECT_NE(printed.find("[ref = -1, max = 9]"), std::string::npos);
    EXPECT_EQ(std::vector<int32_t>(g->cell(0, 0).begin(), g->cell(0, 0).end()), std::vector<int32_t>{2});
    EXPECT_EQ(indices(g->verticalHits(1.1f, 0.2f)), std::vector<int32_t>{2});
    // A radius of 10 about (5, 5) reaches all ten triangles, so finding only 2 shows that the
    // query goes by the cell's list.
    EXPECT_EQ(g->trianglesNear(5, 5, 10), std::vector<int32_t>{2});
    const float origin[3] = {1.1f, 50, 0.2f}, d[3] = {0, -1, 0};
    EXPECT_EQ(g->rayHits(0, 10, 0, 10, origin, d).size(), 1u);

    // A material index beyond the names gives no material, with one line for all such triangles.
    plan.cells = {{0}};
    // There is one name, so the index 7 is out of range for all ten triangles.
    plan.materialWords.assign(10, 7u);
    g = loadGrid(sfTest::gridChunk(plan), printed);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->triangle(4).material, enName());
    // One line for the name m and one warning covering all ten triangles.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
}

TEST(enLandTriangleGrid, BadLandscapeChunksFailWithOneLine) {
    GridSpec good;
    good.cellSize = 10;
    good.nx = good.ny = 2;
    good.cells = {{0}, {}, {}, {}};
    good.triangles = {up(0, 0, 5, 0)};
    good.materialWords = {0x7FFFu};
    const std::vector<uint8_t> base = sfTest::gridChunk(good);
    struct Case {
        const char* shows;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // Overwrites one little-endian 32-bit word in a fresh copy of the good chunk, so each case
    // differs in a single value. The cell size is at byte 0, the two cell counts at 4 and 8, and
    // the length of a cell's list at 36.
    auto with = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b = base;
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
        return b;
    };
    const Case cases[] = {
        {"a cell size of 0", with(0, 0), "cell size"},
        {"a cell size that is not a number", with(0, 0x7FC00000u), "cell size"},
        {"more cells than the bytes left could list", with(4, 100000), "cells does not fit"},
        {"a negative cell count along z", with(8, uint32_t(-2)), "cells does not fit"},
        {"a cell listing more triangles than the bytes left", with(36, 1000000), "past the end"},
        {"the chunk cut inside the triangles", std::vector<uint8_t>(base.begin(), base.end() - 3), "triangle count does not fit"},
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_FALSE(loadGrid(c.bytes, printed)) << c.shows;
        EXPECT_NE(printed.find("enLandDB: track.dx: chunk 1400 at offset"), std::string::npos) << c.shows << ": " << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << c.shows << ": " << printed;
        // Exactly one line means that reading stops at the first fault, with no second message and
        // no material names printed.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.shows << ": " << printed;
    }
}
