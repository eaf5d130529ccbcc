// The indexed plane tree: traversal hits and their normals, batches, point sides, penetrating hull
// vertices, and the checks of its chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enByteCursor.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/collisionChunks.h"
#include "tests/support/collisionFixtures.h"

namespace {
// Builds one box, -1 to 1 on the three axes, and asks it questions whose answers can be worked out
// by hand. The first two tests load the box through box() and compare hits, normals and sides with
// tables; batches are written into enSegmentQuery records that the test owns. The last test spoils
// the same nodes or bytes before loading and expects a null tree and a printed message. The nodes
// form an index list of six, with -1 for no child, and name six planes.
std::unique_ptr<enBspIndexTree> box() {
    std::vector<enBspIndexNode> nodes;
    std::vector<float> planes;
    sfTest::indexBox({-1, -1, -1}, {1, 1, 1}, nodes, planes);
    return sfTest::loadIndexTree(nodes, planes);
}

// Each list needs three floats, since set gets bare pointers; the vectors behind them last until
// the end of that statement.
enSegmentQuery segment(std::initializer_list<float> a, std::initializer_list<float> b) {
    enSegmentQuery q;
    q.set(std::vector<float>(a).data(), std::vector<float>(b).data());
    return q;
}
}  // namespace

TEST(enBspIndexTree, SegmentHitsAreRegionChangesWithOutwardNormals) {
    auto tree = box();
    ASSERT_TRUE(tree);
    struct Case {
        const char* shows;
        std::vector<float> a, b;
        // A limit of 0 means no limit: the second row gets both hits with 0, the third gets the
        // first hit alone with 1.
        int32_t limit;
        std::vector<std::vector<float>> points, normals;
    };
    // In the edge row x equals z along the segment, so the planes x = -1 and z = -1 are both met
    // at half its length, at (-1, 0, -1). The two crossings fall together and must not become two
    // hits.
    const Case cases[] = {
        {"from inside out: the first leaf sets the side, the exit is one hit", {0, 0, 0}, {3, 0, 0}, 0, {{1, 0, 0}}, {{1, 0, 0}}},
        {"through the box: entry and exit", {-3, 0, 0}, {3, 0, 0}, 0, {{-1, 0, 0}, {1, 0, 0}}, {{-1, 0, 0}, {1, 0, 0}}},
        {"limit 1 answers the first of them", {-3, 0, 0}, {3, 0, 0}, 1, {{-1, 0, 0}}, {{-1, 0, 0}}},
        {"through an edge of two faces: one hit, the normal of the face met last", {-2, 0, -2}, {0, 0, 0}, 0, {{-1, 0, -1}},
         {{0, 0, -1}}},
        {"outside the box: no hit", {-3, 2, 0}, {3, 2, 0}, 0, {}, {}},
        {"an end that is not finite: no hit", {NAN, 0, 0}, {3, 0, 0}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const auto& hits = tree->segmentQuery(c.a.data(), c.b.data(), c.limit);
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // points by the number of hits found.
        ASSERT_EQ(hits.size(), c.points.size()) << c.shows;
        for (size_t i = 0; i < hits.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(hits[i].point[k], c.points[i][size_t(k)], 1e-6f) << c.shows;
                EXPECT_NEAR(hits[i].normal[k], c.normals[i][size_t(k)], 1e-6f) << c.shows;
            }
    }
}

TEST(enBspIndexTree, BatchesPointSidesAndPenetratingVertices) {
    auto tree = box();
    std::vector<enSegmentQuery> far = {segment({10, 0.1f, 0}, {10, -0.1f, 0}), segment({10.2f, 0.1f, 0}, {10.2f, -0.1f, 0})};
    // The 5 is a marker: if it is still there after the call, the record was not written at all.
    far[0].faceId = 5;
    tree->firstHits(far);
    EXPECT_FALSE(far[0].hit) << "a batch whose sphere no plane on its path cuts is left alone";
    EXPECT_EQ(far[0].faceId, 5);

    // The first two segments fall from y = 3 to y = 0 and meet the top face y = 1 after two thirds
    // of their length. The third runs at z = 5, beside the box, and must stay a miss although its
    // batch has hits.
    std::vector<enSegmentQuery> wheels = {segment({-0.5f, 3, 0}, {-0.5f, 0, 0}), segment({0.5f, 3, 0}, {0.5f, 0, 0}),
                                          segment({0.5f, 3, 5}, {0.5f, 0, 5})};
    tree->firstHits(wheels);
    EXPECT_TRUE(wheels[0].hit);
    EXPECT_FLOAT_EQ(wheels[0].hitPoint[1], 1.0f);
    EXPECT_FLOAT_EQ(wheels[1].hitNormal[1], 1.0f);
    EXPECT_FALSE(wheels[2].hit);

    // The sides are 1 for inside, 2 for outside and 0 for a point that is not finite.
    const float in[3] = {0.5f, 0.5f, 0.5f}, out[3] = {2, 0, 0}, bad[3] = {0, INFINITY, 0};
    EXPECT_EQ(tree->pointSide(in), 1);
    EXPECT_EQ(tree->pointSide(out), 2);
    EXPECT_EQ(tree->pointSide(bad), 0);

    // A box hull whose bottom corners sink 0.1 into the top of the tree's box.
    auto hull = sfTest::boxCollision({0.5f, 0.5f, 0.5f});
    // The hull reaches 0.5 below its centre, so a body at y = 1.4 puts the bottom corners at 0.9
    // and the top ones at 1.9, outside the box.
    auto body = sfTest::placedBody({0, 1.4f, 0});
    hull->setOwner(body.get());
    const auto& pen = tree->penetratingVertices(*hull);
    ASSERT_EQ(pen.size(), 4u);
    for (const enBspPenetration& p : pen) {
        EXPECT_NEAR(p.position[1], 0.9f, 1e-6f);
        EXPECT_FLOAT_EQ(p.plane[1], 1.0f) << "the nearest face, turned outward";
        // The plane is y - 1 = 0, so a corner at 0.9 gives -0.1: negative inside, with the depth
        // as its size.
        EXPECT_FLOAT_EQ(p.plane[3], -1.0f);
    }
}

TEST(enBspIndexTree, BadIndexTreeChunksFailWithOneLine) {
    std::vector<enBspIndexNode> nodes;
    std::vector<float> planes;
    sfTest::indexBox({-1, -1, -1}, {1, 1, 1}, nodes, planes);
    // Works on a copy of the nodes, so that one row's damage does not reach the next.
    auto edited = [&](auto change) {
        std::vector<enBspIndexNode> n = nodes;
        change(n);
        return sfTest::indexTreeChunk(n, planes);
    };
    std::vector<uint8_t> cut = sfTest::indexTreeChunk(nodes, planes);
    // The planes end the chunk, so one missing byte shows up at the plane count, not at the nodes.
    cut.resize(cut.size() - 1);
    sfTest::ChunkBytes huge;
    // The count claims 268435456 nodes and no byte follows it.
    huge.i32(1 << 28);
    const struct {
        const char* shows;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"a child past the nodes", edited([](auto& n) { n[2].front = 6; }), "a child of node 2"},
        {"a child below -1", edited([](auto& n) { n[0].back = -2; }), "a child of node 0"},
        {"a plane past the planes", edited([](auto& n) { n[3].plane = 6; }), "node 3 names plane 6 of 6"},
        {"a node reached twice (a shared child)", edited([](auto& n) { n[0].back = 2; }), "reached twice"},
        {"a loop back to the root", edited([](auto& n) { n[5].front = 0; }), "reached twice"},
        {"a node of kind 4 without children", edited([](auto& n) { n[5] = {4, 5, -1, -1}; }), "kind 4 has no child"},
        {"a node count beyond the bytes left", huge.bytes, "node count"},
        {"a chunk cut short", cut, "plane count does not fit"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        enByteCursor in(c.bytes.data(), c.bytes.size(), "wall.dx");
        in.beginChunk(103);
        EXPECT_FALSE(enBspIndexTree::load(in)) << c.shows;
        // Ends the capture before the checks, so that their own failure text is not swallowed.
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("enBspIndexTree: wall.dx: chunk 103 at offset"), std::string::npos) << c.shows << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << c.shows << ": " << printed;
    }
}
