// Cutting hulls by planes, and the polygon loops the contact code clips and merges.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enHullSplit.h"
#include "engine/physics/enPolygonLoop.h"
#include "tests/support/collisionFixtures.h"

namespace {
// A unit cube about the origin: its faces lie at plus and minus 0.5, so a plane at y = 0.1 runs
// between its corners.
std::unique_ptr<enCollisionVolume> box() { return enCollisionVolume::build(sfTest::boxHull({0, 0, 0}, {0.5f, 0.5f, 0.5f})); }

// A loop over the given corners (x, y, z each), one side per pair of neighbours.
struct Loop {
    std::vector<std::array<float, 3>> corners;
    std::vector<enLineTest> sides;
    enPolygonLoop loop;
    // The sides vector gets its full size first because the loop keeps pointers to its elements.
    // Growing the vector later, or copying the struct, would leave the loop pointing at other
    // storage.
    explicit Loop(std::vector<std::array<float, 3>> c) : corners(std::move(c)), sides(corners.size()) {
        for (size_t i = 0; i < corners.size(); ++i) {
            // The modulo closes the ring: with four corners, side 3 runs from corner 3 back to
            // corner 0.
            sides[i].set(corners[i].data(), corners[(i + 1) % corners.size()].data());
            loop.pushBack(&sides[i]);
        }
    }
};

// An empty loop passes this check too, so the tests compare the number of sides as well.
bool closed(const enPolygonLoop& loop) {
    for (size_t i = 0; i < loop.sides.size(); ++i)
        if (!loop.corner(i)) return false;
    return true;
}
}  // namespace

TEST(splitHullByPlane, BoxCutParallelToTwoFaces) {
    auto source = box();
    // The plane y - 0.1 = 0 with id -1. Corners at y = -0.5 give -0.6 and lie behind it; those at
    // 0.5 give 0.4 and lie in front.
    const enCollisionPlane plane{0, 1, 0, -0.1f, -1};
    ASSERT_TRUE(source->splitsByPlane(plane));
    enCollisionVolume back, front;
    ASSERT_TRUE(splitHullByPlane(plane, *source, back, front));
    EXPECT_EQ(back.faces.size(), 6u) << "the cap and five faces";
    EXPECT_EQ(front.faces.size(), 6u);
    EXPECT_EQ(back.vertices.size(), 8u) << "four below and the four cut points";
    // Four bottom edges, four lower halves of the cut uprights and four new edges round the cap
    // make 12, so the piece is a box again.
    EXPECT_EQ(back.edges.size(), 12u);
    // Both caps are picked as the last face of their piece; the id check further down confirms
    // this for the back one.
    const enHullFace* backCap = back.faces.back();
    const enHullFace* frontCap = front.faces.back();
    ASSERT_EQ(backCap->vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const enHullVertex* v = backCap->vertices[i];
        EXPECT_FLOAT_EQ(v->position[1], 0.1f);
        // Ring order: neighbouring cut points lie on one side face of the box, so they share x or z.
        const enHullVertex* next = backCap->vertices[(i + 1) % 4];
        EXPECT_TRUE(v->position[0] == next->position[0] || v->position[2] == next->position[2]);
    }
    // The two caps lie in one plane but face opposite ways, so the coefficients change sign while
    // the id stays the same.
    EXPECT_EQ(frontCap->plane.a, -backCap->plane.a);
    EXPECT_EQ(frontCap->plane.b, -backCap->plane.b);
    EXPECT_EQ(frontCap->plane.d, -backCap->plane.d);
    EXPECT_EQ(frontCap->plane.id, backCap->plane.id);
    for (const enHullFace* f : back.faces) EXPECT_EQ(f == backCap, f->plane.id == -1) << "the cap alone carries id -1";
    for (const enHullEdge* e : back.edges) {
        ASSERT_TRUE(e->face1 && e->face2) << "every edge of a result borders two of its faces";
        // Faces are compared by address, so an edge left pointing at a face outside the back piece
        // fails here.
        bool f1 = false, f2 = false;
        for (const enHullFace* f : back.faces) {
            f1 |= f == e->face1;
            f2 |= f == e->face2;
        }
        EXPECT_TRUE(f1 && f2);
    }
    // The source's faces were edited by the cut; a refresh brings the saved lists back.
    EXPECT_EQ(source->faces[0]->edges.size(), 6u) << "both of its cut edges replaced by their halves";
    // Face 0 began with four edges. The cut left two whole and split two, and 2 + 4 gives the 6
    // seen above until the refresh.
    source->refresh();
    EXPECT_EQ(source->faces[0]->edges.size(), 4u);
    EXPECT_EQ(source->faces[0]->vertices.size(), 4u);
    EXPECT_EQ(source->edges[0]->backHalf, nullptr);
    // Comes last, once the pieces have been read: a release takes every pooled block back at once,
    // including those still in use.
    releaseCollisionPools();
}

TEST(splitHullByPlane, RefusedCutsLeaveTheHullAlone) {
    auto source = box();
    enCollisionVolume back, front;
    // x + y - 1 is exactly 0 at the two corners with x = y = 0.5 and -1 or -3 at the other six, so
    // the plane only touches an edge and nothing lies in front.
    const enCollisionPlane throughCorner{1, 1, 0, -1, -1};  // meets the corners at x = y = 0.5
    source->splitsByPlane(throughCorner);
    EXPECT_FALSE(splitHullByPlane(throughCorner, *source, back, front));
    EXPECT_TRUE(back.faces.empty() && front.faces.empty());
    // No refresh comes before this check: a refused cut has to leave the lists whole by itself,
    // whereas a successful one leaves six edges in this face.
    EXPECT_EQ(source->faces[0]->edges.size(), 4u);

    // A hull with its +z face missing: no ring of cut edges closes through shared faces.
    enHullDescription open = sfTest::boxHull({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Edges of the removed face get -1, meaning no face on that side. Face 5 is the last one, so
    // dropping the final entry of each per-face list below keeps the indices 0 to 4 valid.
    for (auto& faces : open.edgeFaces)
        for (int32_t& f : faces)
            if (f == 5) f = -1;
    open.faceVertices.pop_back();
    open.faceArrays.pop_back();
    open.faceEdges.pop_back();
    open.faceValues.pop_back();
    auto hull = enCollisionVolume::build(open);
    ASSERT_TRUE(hull);
    const enCollisionPlane plane{0, 1, 0, -0.1f, -1};
    ASSERT_TRUE(hull->splitsByPlane(plane));
    EXPECT_FALSE(splitHullByPlane(plane, *hull, back, front)) << "refused instead of searching for ever";
    for (const enHullFace* f : hull->faces) EXPECT_EQ(f->edges.size(), 4u);
    releaseCollisionPools();
}

TEST(enPolygonLoop, SplitsByAPlane) {
    const enCollisionPlane x05{1, 0, 0, -0.5f, 3};
    struct Case {
        const char* shows;
        std::vector<std::array<float, 3>> corners;
        bool splits;
        size_t backSides, frontSides;
    };
    // Each half of the square has one whole side, two cut pieces and the closing side, which makes
    // 4. Each half of the triangle has one whole side, one piece of the crossed side and the
    // closing side, which makes 3.
    const Case cases[] = {
        {"a square crossed through two opposite sides", {{{0, 0, 0}}, {{1, 0, 0}}, {{1, 0, 1}}, {{0, 0, 1}}}, true, 4, 4},
        {"a triangle with a corner on the plane, the opposite side crossing", {{{0.5f, 0, 0}}, {{0, 0, 1}}, {{1, 0, 1}}}, true, 3, 3},
        {"a side lying in the plane", {{{0.5f, 0, 0}}, {{0.5f, 0, 1}}, {{1, 0, 1}}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        Loop l(c.corners);
        // The loop is classified against the plane before it is split by that same plane, here and
        // in the merge test.
        l.loop.classify(x05);
        enPolygonLoop back, front;
        EXPECT_EQ(l.loop.splitByPlane(x05, back, front), c.splits) << c.shows;
        if (!c.splits) continue;
        EXPECT_EQ(back.sides.size(), c.backSides) << c.shows;
        EXPECT_EQ(front.sides.size(), c.frontSides) << c.shows;
        EXPECT_TRUE(closed(back) && closed(front)) << c.shows;
        int along = 0;
        // This compares the plane's address and not its coefficients, so a closing side has to
        // remember the very plane object passed to the split.
        for (const enLineTest* s : back.sides) along += sourcePlaneOf(*s) == &x05;
        EXPECT_EQ(along, 1) << "one closing side along the plane: " << c.shows;
    }
    releaseCollisionPools();
}

TEST(enPolygonLoop, HalvesMergeBackAndMeasure) {
    Loop square({{{0, 0, 0}}, {{1, 0, 0}}, {{1, 0, 1}}, {{0, 0, 1}}});
    EXPECT_FLOAT_EQ(square.loop.area(), 1.0f);
    float c[3];
    square.loop.centre(c);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
    EXPECT_FLOAT_EQ(c[2], 0.5f);

    // An uneven cut at x = 0.25, giving areas of 0.25 and 0.75, so two equal halves cannot hide a
    // mix-up.
    const enCollisionPlane cut{1, 0, 0, -0.25f, -1};
    square.loop.classify(cut);
    enPolygonLoop back, front;
    ASSERT_TRUE(square.loop.splitByPlane(cut, back, front));
    EXPECT_NEAR(back.area() + front.area(), 1.0f, 1e-6f);
    // The two parts have 4 + 4 sides. Dropping both closing sides leaves 6, and joining the two
    // pairs of cut pieces brings the count back to 4.
    ASSERT_TRUE(back.merge(front));
    EXPECT_TRUE(front.sides.empty());
    EXPECT_EQ(back.sides.size(), 4u) << "the closing sides are gone and the cut pieces joined";
    EXPECT_TRUE(closed(back));
    EXPECT_NEAR(back.area(), 1.0f, 1e-6f);
    enPolygonLoop other;
    EXPECT_FALSE(back.merge(back)) << "a loop never merges with itself";
    EXPECT_FALSE(back.merge(other));
    releaseCollisionPools();
}

TEST(enPolygonLoop, RotationsStopAfterOneTurn) {
    // Every side bounded by face planes at both ends: the rotation has no side to stop at.
    Loop triangle({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}});
    enCollisionPlane faces[3] = {{0, 1, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 0, 1, 0, 2}};
    // Neighbouring sides share a plane where they meet: side 0 ends with plane 1 and side 1 begins
    // with it, and side 2 wraps round to plane 0.
    for (size_t i = 0; i < 3; ++i) {
        triangle.sides[i].polygons[0] = &faces[i];
        triangle.sides[i].polygons[1] = &faces[(i + 1) % 3];
    }
    const enLineTest* first = triangle.loop.sides.front();
    triangle.loop.rotateWhileLastBounded();
    EXPECT_EQ(triangle.loop.sides.front(), first) << "one full turn brings it back";
    std::vector<const enCollisionPlane*> pairs;
    triangle.loop.cornerFacePlanes(pairs);
    EXPECT_FALSE(pairs.empty()) << "the corner planes are still found";
    // The planes come as a flat list, two for each pair, so an odd count would mean a pair torn
    // apart.
    EXPECT_EQ(pairs.size() % 2, 0u);
    // This side is not in the loop, so neither search can meet it. Both have to give up by
    // themselves and keep all three sides.
    enLineTest stranger;
    triangle.loop.rotateUntilFirst(&stranger);
    triangle.loop.rotateUntilLast(&stranger);
    EXPECT_EQ(triangle.loop.sides.size(), 3u);
}

TEST(releaseCollisionPools, ReleasesAfterAnyTakeOrGiveBackAndOnlyThen) {
    // The pools are shared with the other tests, so this one first brings them to a known state.
    releaseCollisionPools();
    enRecordPool& lines = enLineTestPool();
    enRecordPool& edges = enHullEdgePool();
    releaseCollisionPools();
    EXPECT_EQ(lines.position(), 0u) << "a release with nothing moved leaves the pools all free";
    enLineTest* line = lines.takeAs<enLineTest>();
    line->length = 7.0f;
    enHullEdge* edge = takeHullEdge();
    // Taken and given straight back, so no edge is in use when the release comes, yet the edge
    // pool still has to end up wholly free.
    edges.giveBack(edge);
    EXPECT_EQ(lines.position(), 1u);
    releaseCollisionPools();
    EXPECT_EQ(lines.position(), 0u) << "a take anywhere makes the next release take every block back";
    // Chunks grown by earlier tests count too, so the free blocks are compared with the current
    // number of chunks and not with a fixed figure.
    EXPECT_EQ(lines.freeCount(), lines.chunkCount() * enRecordPool::kChunkBlocks);
    EXPECT_EQ(edges.freeCount(), edges.chunkCount() * enRecordPool::kChunkBlocks) << "the given-back block too";
    EXPECT_EQ(line->length, 0.0f) << "a taken line test is reset at the release";
    EXPECT_EQ(lines.takeAs<enLineTest>(), line) << "the next take starts from the first block again";
    // The take just above gives the first release something to do; the second finds nothing moved
    // and must leave the pool as it is.
    releaseCollisionPools();
    releaseCollisionPools();
    EXPECT_EQ(lines.position(), 0u);
}
