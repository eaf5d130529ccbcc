// The node-object plane tree: node queries, the chunk loader, per-tree plane tables, and the root's
// segment, clip and triangle queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <string>
#include <vector>

#include "engine/core/enBlockPools.h"
#include "engine/core/enByteCursor.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/collisionChunks.h"
#include "tests/support/collisionFixtures.h"

namespace {
using sfTest::TreeSpec;

// Turns tree plans into chunk bytes, loads them as chunk 100 and compares what the trees answer
// with small worked cases. A TreeSpec goes through sfTest::treeChunk to bytes and through load()
// to a tree; load() also hands back the printed text, which the loader tests compare and quiet()
// drops. Points on a node's plane or behind it go to the back child, the others to the front. Some
// queries take points and line pieces from shared pools, so the tests either release the pools
// themselves or check that a query has put them back to position 0.
std::unique_ptr<enBspFileTree> load(const std::vector<uint8_t>& bytes, std::string& printed) {
    testing::internal::CaptureStdout();
    enByteCursor in(bytes.data(), bytes.size(), "track.dx");
    in.beginChunk(100);
    auto tree = enBspFileTree::load(in);
    printed = testing::internal::GetCapturedStdout();
    return tree;
}

// For plans whose printed text does not matter. A failed load still comes back as null, without
// its reason.
std::unique_ptr<enBspFileTree> quiet(const TreeSpec& plan) {
    std::string printed;
    return load(sfTest::treeChunk(plan), printed);
}

// x < 0: solid below y = 0 (a convex leaf of one face plane, id 7); x >= 0: a convex leaf with an empty
// set, solid everywhere. The root's plane (id -1) is never a face.
TreeSpec convexSpec() {
    TreeSpec plan;
    plan.planes = {{0, 1, 0, 0, 7}};
    // Nodes are linked by index. The root is node 0 and its first convex leaf node 1, the one that
    // BadTreeChunksFailWithOneLine edits.
    const int32_t root = plan.planeNode({1, 0, 0, 0, -1});
    // A convex leaf names a run of the plane table by first plane and count: (0, 1) is plane 0
    // alone, (0, 0) an empty run.
    plan.nodes[size_t(root)].back = plan.convex(0, 1);
    plan.nodes[size_t(root)].front = plan.convex(0, 0);
    return plan;
}

// Solid between y = -1 and y = 0: faces 0 (top, facing up) and 1 (bottom, facing down).
TreeSpec slabSpec() {
    TreeSpec plan;
    const int32_t root = plan.planeNode({0, 1, 0, 0, 0});
    // This plane's value is -y - 1. At y = -0.5 it is -0.5, so the point goes back to the solid
    // leaf; at y = -2 it is 1, so it goes front to the empty one.
    const int32_t bottom = plan.planeNode({0, -1, 0, -1, 1});
    plan.nodes[size_t(root)].back = bottom;
    plan.nodes[size_t(root)].front = plan.leaf(TreeSpec::EMPTY);
    plan.nodes[size_t(bottom)].back = plan.leaf(TreeSpec::SOLID);
    plan.nodes[size_t(bottom)].front = plan.leaf(TreeSpec::EMPTY);
    return plan;
}

// Two solid blocks below y = 0 split at x = 0, with a gap of twice the offset between them: planes 0
// and 1 bound the block at x <= -offset, planes 2 and 3 the one at x >= offset.
TreeSpec gapSpec(float offset) {
    TreeSpec plan;
    // The values of planes 1 and 2 are x + offset and -x + offset, negative for x below -offset
    // and above offset. A leaf's planes must lie side by side in the table, so the ground plane is
    // stored twice, once for each block.
    plan.planes = {{0, 1, 0, 0, 0}, {1, 0, 0, offset, 1}, {-1, 0, 0, offset, 2}, {0, 1, 0, 0, 0}};
    const int32_t root = plan.planeNode({1, 0, 0, 0, -1});
    plan.nodes[size_t(root)].back = plan.convex(0, 2);
    plan.nodes[size_t(root)].front = plan.convex(2, 2);
    return plan;
}

struct Line {
    float a[3], b[3];
};
}  // namespace

TEST(enBspTree, NodeQueriesFollowThePlaneSides) {
    auto flat = quiet(sfTest::flatTreeSpec(0.0f));
    ASSERT_TRUE(flat);
    const float on[3] = {0, 0, 0}, above[3] = {0, 0.5f, 0}, below[3] = {0, -0.3f, 0};
    EXPECT_TRUE(flat->isInside(on)) << "a point on the plane goes to the back child";
    EXPECT_FALSE(flat->isInside(above));
    EXPECT_TRUE(flat->isInside(below));

    enCollisionPlane out;
    // The search replaces best when it finds a nearer face, so it starts at the largest float.
    float best = FLT_MAX;
    flat->nearestFacePlane(below, out, best);
    EXPECT_EQ(out.id, 0);
    EXPECT_FLOAT_EQ(best, 0.3f);

    auto convex = quiet(convexSpec());
    ASSERT_TRUE(convex);
    const float farFront[3] = {1, 50, 0}, onSetPlane[3] = {-1, 0, 0}, underSet[3] = {-1, -1, 0};
    EXPECT_TRUE(convex->isInside(farFront)) << "an empty set contains every point";
    EXPECT_FALSE(convex->isInside(onSetPlane)) << "a point on a plane of the set is outside";
    EXPECT_TRUE(convex->isInside(underSet));
    // Both results start afresh: the 0.3 left from the flat tree is nearer than the 2.0 expected
    // here and would hide it.
    best = FLT_MAX;
    out = enCollisionPlane();
    // This point is 0.5 from the root's plane x = 0 and 2 from the face y = 0.
    const float nearRoot[3] = {-0.5f, -2, 0};
    convex->nearestFacePlane(nearRoot, out, best);
    EXPECT_EQ(out.id, 7) << "the root's plane of id -1 is passed over though it is nearer";
    EXPECT_FLOAT_EQ(best, 2.0f);

    struct Case {
        const char* shows;
        const enBspFileTree* tree;
        Line line;
        bool crosses;
    };
    const Case cases[] = {
        {"a piece lying in the plane goes to the front (empty)", flat.get(), {{-1, 0, 0}, {1, 0, 0}}, false},
        {"a piece just under the plane is solid", flat.get(), {{-1, -0.5f, 0}, {1, -0.5f, 0}}, true},
        {"an empty set passes the whole piece", convex.get(), {{1, 5, 0}, {2, 5, 0}}, true},
        {"a piece above the set's plane is outside it", convex.get(), {{-2, 1, 0}, {-1, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        // The pieces are bare pointers that nothing here deletes. The release at the end of the
        // test gives them back to the pools, and must come after the last look at them.
        std::vector<enLineTest*> pieces;
        enLineTest line;
        line.set(c.line.a, c.line.b);
        c.tree->clipSegment(line, pieces);
        EXPECT_EQ(!pieces.empty(), c.crosses) << c.shows;
    }
    releaseCollisionPools();
}

TEST(enBspTree, ChunkLoaderReadsFlagsAndReportsItsMessages) {
    // Only a root whose flags announce nothing: the default plane and no children.
    sfTest::ChunkBytes bare;
    // The layout starts with six counts and then the flags word of the root. All are zero here, so
    // nothing follows the root.
    for (int i = 0; i < 6; ++i) bare.i32(0);
    bare.u32(0);
    std::string printed;
    auto tree = load(bare.bytes, printed);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->plane()->id, -1);
    EXPECT_EQ(tree->back(), nullptr);
    EXPECT_EQ(tree->front(), nullptr);
    // The whole text is compared, down to the space before the last line break.
    EXPECT_EQ(printed, "BSP memory : 0, total nodes : 0\nBiggest convex leaf size is 0 \n");
    const float p[3] = {0, 0, 0};
    EXPECT_FALSE(tree->isInsideFrom(nullptr, p)) << "a root without both children answers nothing";

    // Bits 26 and 28: a solid back child and no front child; tags from bits 0-11 and 12-23.
    sfTest::ChunkBytes solidBack;
    // The second count declares one solid leaf. With 0 there the loader would refuse the leaf that
    // the flags announce.
    for (int32_t v : {0, 1, 0, 0, 0, 0}) solidBack.i32(v);
    solidBack.u32(1u << 26 | 1u << 28 | 0xFFFu);
    solidBack.u32(0);
    tree = load(solidBack.bytes, printed);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->back());
    // A leaf kind of -1 is a solid leaf.
    EXPECT_EQ(tree->back()->leafKind(), -1);
    EXPECT_EQ(tree->front(), nullptr);

    tree = load(sfTest::treeChunk(convexSpec()), printed);
    ASSERT_TRUE(tree);
    // The two leaves have sets of one plane and of none, so the biggest is 1. The node total is 2
    // because the root is not counted, just as the bare root above gave 0.
    EXPECT_EQ(tree->biggestLeaf(), 1);
    EXPECT_NE(printed.find("total nodes : 2\n"), std::string::npos);
}

TEST(enBspTree, BadTreeChunksFailWithOneLine) {
    TreeSpec fewer = sfTest::flatTreeSpec(0);
    // The entry is added to the real number of solid leaves: 1 - 1 gives the 0 that the message
    // names.
    fewer.spare[1] = -1;  // the header declares no solid leaf
    TreeSpec outside = convexSpec();
    // The low bits hold the first plane and the high ones the count, so this set is one plane,
    // starting at plane 1. The table has plane 0 alone.
    outside.nodes[1].set = 1u << 24 | 1u;  // plane 1 of a table of one
    TreeSpec deep;
    deep.planeNode({0, 1, 0, 0, -1});
    // Hangs each node behind the one before it, which gives a chain of 600 nodes against a limit
    // of 512.
    for (int i = 1; i < 600; ++i) {
        deep.nodes[size_t(i - 1)].back = deep.planeNode({0, 1, 0, float(i), -1});
    }
    std::vector<uint8_t> cut = sfTest::treeChunk(sfTest::flatTreeSpec(0));
    cut.resize(cut.size() - 2);
    // Six counts and the root's flags, then its plane record cut after two of its fields.
    std::vector<uint8_t> cutInNode = sfTest::treeChunk(sfTest::flatTreeSpec(0));
    // That is 24 + 4 + 8 = 36 bytes, so the message must give the offset where the bytes run out.
    cutInNode.resize(6 * 4 + 4 + 8);
    sfTest::ChunkBytes huge;
    // The sixth count is the number of planes. A million are declared, with the four bytes of the
    // flags word left to read.
    for (int32_t v : {0, 0, 0, 0, 0, 1000000}) huge.i32(v);
    huge.u32(0);
    const struct {
        const char* shows;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"more nodes of a class than declared", sfTest::treeChunk(fewer), "more solid leaves than the 0 declared"},
        {"a plane set outside the plane table", sfTest::treeChunk(outside), "outside the 1 planes"},
        {"a tree nesting deeper than its queries can walk", sfTest::treeChunk(deep), "deeper than 512"},
        {"a stream cut short", cut, "ends inside"},
        {"a stream cut inside a node's plane", cutInNode, "at offset 36"},
        {"a plane count beyond the bytes left", huge.bytes, "plane count 1000000"},
    };
    for (const auto& c : cases) {
        std::string printed;
        EXPECT_FALSE(load(c.bytes, printed)) << c.shows;
        EXPECT_NE(printed.find("enBspFileTree: track.dx: chunk 100 at offset"), std::string::npos) << c.shows << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << c.shows << ": " << printed;
    }
}

TEST(enBspTree, EachTreeAnswersFromItsOwnPlaneTable) {
    // Two trees of one shape whose convex leaves index plane 0 of their own tables: y <= 0 and y <= 10.
    auto makeSpec = [](float height) {
        TreeSpec plan;
        plan.planes = {{0, 1, 0, -height, 0}};
        const int32_t root = plan.planeNode({1, 0, 0, 0, -1});
        plan.nodes[size_t(root)].back = plan.convex(0, 1);
        plan.nodes[size_t(root)].front = plan.convex(0, 1);
        return plan;
    };
    auto low = quiet(makeSpec(0.0f));
    auto high = quiet(makeSpec(10.0f));
    const float p[3] = {1, 5, 0};
    EXPECT_FALSE(low->isInside(p)) << "the first tree reads its own table, not the one loaded last";
    EXPECT_TRUE(high->isInside(p));
    // Destroying the second tree shows that the first does not lean on a table that went with it.
    high.reset();
    EXPECT_FALSE(low->isInside(p)) << "and still does once the other tree is gone";
    enCollisionPlane out;
    float best = FLT_MAX;
    const float under[3] = {1, -2, 0};
    low->nearestFacePlane(under, out, best);
    EXPECT_FLOAT_EQ(best, 2.0f);
}

TEST(enBspTree, FirstCrossingAllHitsAndPieceMerging) {
    auto flat = quiet(sfTest::flatTreeSpec(0.0f));
    float point[3], normal[3];
    // No plane here has the id -2, so the 0 checked below must have been written by the query.
    int32_t id = -2;
    const float inside[3] = {0, -1, 0}, outside[3] = {0, 1, 0}, deeper[3] = {0, -2, 0};
    ASSERT_TRUE(flat->firstCrossing(nullptr, true, inside, outside, point, normal, id))
        << "a segment starting in the solid answers the crossing nearest its start";
    EXPECT_FLOAT_EQ(point[1], 0.0f);
    EXPECT_FLOAT_EQ(normal[1], 1.0f);
    EXPECT_EQ(id, 0);
    // Both ends lie below the ground, at -2 and -1, so the solid piece is the whole segment and no
    // plane has cut it.
    EXPECT_FALSE(flat->firstCrossing(nullptr, true, deeper, inside, point, normal, id)) << "wholly inside: no cut end";
    EXPECT_EQ(enPointPool().position(), 0u) << "the reset takes the pools back";
    EXPECT_EQ(enLineTestPool().position(), 0u);

    auto slab = quiet(slabSpec());
    std::vector<enSegmentQuery> hits;
    const float top[3] = {0, 1, 0}, bottom[3] = {0, -2, 0};
    slab->allHits(nullptr, true, top, bottom, hits);
    ASSERT_EQ(hits.size(), 2u) << "entry and exit of the one solid interval";
    std::vector<float> heights = {hits[0].hitPoint[1], hits[1].hitPoint[1]};
    // The order of the two ends is not part of the check, so the heights are sorted before they
    // are compared.
    std::sort(heights.begin(), heights.end());
    EXPECT_FLOAT_EQ(heights[0], -1.0f);
    EXPECT_FLOAT_EQ(heights[1], 0.0f);
    for (const enSegmentQuery& h : hits) {
        EXPECT_TRUE(h.hit);
        // The face follows from the height: the top at exactly 0 is face 0, the bottom at -1 is
        // face 1.
        EXPECT_EQ(h.faceId, h.hitPoint[1] == 0.0f ? 0 : 1);
        // Each record keeps the ends of the whole query segment, from 1 to -2, and not those of
        // the solid piece.
        EXPECT_FLOAT_EQ(h.first[1], 1.0f);
        EXPECT_FLOAT_EQ(h.last[1], -2.0f);
    }

    const struct {
        float offset;
        size_t records;
    } gaps[] = {{0.00025f, 2u}, {0.00075f, 4u}};
    // The gap is twice the offset. Pieces 0.0005 apart are joined into one with 2 ends, while
    // pieces 0.0015 apart stay two with 4 ends, so the joining distance lies between the two.
    for (const auto& g : gaps) {
        auto tree = quiet(gapSpec(g.offset));
        const float a[3] = {-1, -0.5f, 0}, b[3] = {1, -0.5f, 0};
        // The vector still holds records from the query before. The exact counts below hold
        // because allHits replaces them and does not append.
        tree->allHits(nullptr, true, a, b, hits);
        EXPECT_EQ(hits.size(), g.records) << "pieces " << 2 * g.offset << " apart";
    }
    const float nan[3] = {NAN, 0, 0};
    EXPECT_FALSE(flat->segmentCrosses(nullptr, true, nan, inside)) << "a point that is not finite crosses nothing";
}

TEST(enBspTree, TriangleInSolidMeasuresTheSolidPart) {
    auto flat = quiet(sfTest::flatTreeSpec(0.0f));
    // Starts from -1, so that the zeros expected after a miss must have been written.
    float area = -1, depth = -1;
    const float a[3] = {0, 1, 0}, b[3] = {2, 1, 0}, c[3] = {0, 3, 0};
    EXPECT_FALSE(flat->triangleInSolid(a, b, c, area, depth));
    EXPECT_EQ(area, 0.0f);
    EXPECT_EQ(depth, 0.0f);
    // A vertical right triangle from y = -1 to 1: below the ground a trapezoid of area 1.5 whose corners
    // average to y = -0.5.
    const float d[3] = {0, -1, 0}, e[3] = {2, -1, 0}, f[3] = {0, 1, 0};
    // The slanted side crosses y = 0 at x = 1, so the part below has parallel sides of 2 and 1 and
    // a height of 1: area 1.5. Its corners lie at y = -1, -1, 0 and 0, and the depth is the size
    // of their mean.
    EXPECT_TRUE(flat->triangleInSolid(d, e, f, area, depth));
    EXPECT_NEAR(area, 1.5f, 1e-5f);
    EXPECT_NEAR(depth, 0.5f, 1e-5f);
    EXPECT_EQ(enPointPool().position(), 0u);
}
