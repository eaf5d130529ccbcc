// Hull records, spheres, edge pairs, polygon tests, collision volumes, their chunk and their drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/enByteCursor.h"
#include "engine/core/enDebugDraw.h"
#include "engine/physics/enCollisionDebugDraw.h"
#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enEdgePair.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enPolygonTests.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/collisionChunks.h"
#include "tests/support/collisionFixtures.h"

namespace {
// Half extents: a box centred on the origin runs from -0.5 to 0.5 on each axis, and its corners
// lie 0.5 * sqrt(3) = 0.866 from the centre.
const enVector3 kHalf{0.5f, 0.5f, 0.5f};

std::unique_ptr<enCollisionVolume> unitBox() { return enCollisionVolume::build(sfTest::boxHull({0, 0, 0}, kHalf)); }

// The two vectors are gone once the set statement ends, so the query must hold the coordinates and
// not the pointers. The pointers carry no length, so give three floats for each end.
enSegmentQuery segment(std::initializer_list<float> a, std::initializer_list<float> b) {
    enSegmentQuery q;
    q.set(std::vector<float>(a).data(), std::vector<float>(b).data());
    return q;
}
}  // namespace

TEST(enCollisionSphere, PointRayAndSegmentTests) {
    enCollisionSphere s;
    s.part = std::make_shared<enShapePart>();
    s.part->add(std::make_shared<enPointSet>(1, 0));
    const float centre[3] = {0, 0, 0}, onSurface[3] = {1, 0, 0};
    EXPECT_FALSE(s.containsPoint(centre)) << "radius 0 holds nothing";
    s.radius = 1.0f;
    EXPECT_TRUE(s.containsPoint(centre));
    // The distance equals the radius here, which fixes the comparison as strict.
    EXPECT_FALSE(s.containsPoint(onSurface)) << "a point on the sphere is outside";
    // This segment leaves the sphere at x = 1 without entering it from outside, so a search for an
    // entry crossing alone would miss it.
    enSegmentQuery fromInside = segment({0, 0, 0}, {5, 0, 0});
    s.segmentTest(fromInside);
    EXPECT_TRUE(fromInside.hit) << "a segment starting inside hits";
    // The endless ray from x = 3 would meet the sphere two units along, but the segment is one
    // unit long, so its far end has to limit the answer.
    enSegmentQuery short_ = segment({3, 0, 0}, {2, 0, 0});
    s.segmentTest(short_);
    EXPECT_FALSE(short_.hit) << "ending before the sphere";
}

TEST(enEdgePair, CrossingAndClosestPoints) {
    const float o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, mx[3] = {-1, 0, 0}, z[3] = {0, 0, 1};
    const float p[3] = {-1, 1, 0}, q[3] = {0, -1, -1};
    const struct {
        const char* shows;
        const float *u, *v;
        bool crosses;
    } cases[] = {
        {"parallel edges never cross", x, x, false},
        {"anti-parallel edges are not refused by the parallel test", x, mx, false},
        {"crossing edges within both lengths", x, z, true},
    };
    // The start points and lengths stay the same and just the directions change. The x and z edges
    // lie 2 apart in y and still count as crossing: what matters is that the closest points fall
    // within both lengths, not that the edges touch.
    for (const auto& c : cases) EXPECT_EQ(enEdgePair(p, c.u, 2, q, c.v, 2).crosses(), c.crosses) << c.shows;
    // The closest points are (0, 1, 0), one unit along the first edge, and (0, -1, 0), one unit
    // along the second. They are 2 apart, and the step from first to second points down.
    const enEdgePair pair(p, x, 2, q, z, 2);
    EXPECT_FLOAT_EQ(pair.t, 1.0f);
    EXPECT_FLOAT_EQ(pair.s, 1.0f);
    EXPECT_FLOAT_EQ(pair.distance(), 2.0f);
    EXPECT_FLOAT_EQ(pair.direction[1], -1.0f);
    float n[3];
    pair.normal(n);
    EXPECT_FLOAT_EQ(n[1], -1.0f);
    // Opposite directions through one point share a line, so there is no single closest pair.
    // valid() reports this, and has to be asked before the results are used.
    EXPECT_FALSE(enEdgePair(o, x, 1, o, mx, 1).valid());
}

TEST(enHullRecords, FacesEdgesAndPolygons) {
    auto box = unitBox();
    enHullFace& top = *box->faces[3];  // +y
    // Both points lie in the face's plane y = 0.5, so the edge lines decide: the first is 0.00005
    // short of x = 0.5, the second 0.1 past it.
    const float nearEdge[3] = {0.49995f, 0.5f, 0}, outside[3] = {0.6f, 0.5f, 0};
    EXPECT_TRUE(top.containsPoint(nearEdge)) << "within 1e-4 of an edge line counts for neither side";
    EXPECT_FALSE(top.containsPoint(outside));

    enHullEdge& e = *box->edges[0];
    const float direction[3] = {e.direction[0], e.direction[1], e.direction[2]};
    const float length = e.length;
    e.save();
    // Another edge of the box is borrowed as a split result, so no real split has to run.
    // restore() must drop this link as well as bring back direction and length.
    e.backHalf = box->edges[1];
    e.direction[0] = 7;
    e.length = 9;
    e.restore();
    EXPECT_EQ(e.direction[0], direction[0]);
    EXPECT_EQ(e.length, length);
    EXPECT_EQ(e.backHalf, nullptr) << "restoring clears the split results";

    // The third and fourth points coincide, which gives a side of zero length and no direction. It
    // cannot tell inside from outside, so it must not reject a point.
    const std::vector<enVector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1}};
    EXPECT_TRUE(insidePolygon(square, {0.5f, 0, 0.5f}, 0)) << "a repeated point's side is ignored";
    EXPECT_FALSE(insidePolygon(square, {1.5f, 0, 0.5f}, 0));
    EXPECT_FALSE(insidePolygon(square, {0.5f, 0, 0.95f}, 0.1f)) << "within the margin of a side";
    EXPECT_EQ(polygonLookup({{{5, 0, 5}, {6, 0, 5}, {5, 0, 6}}, square}, {0.5f, 0, 0.5f}), 1);
}

TEST(enCollisionVolume, PointSegmentAndPlaneTests) {
    auto box = unitBox();
    const float justInFront[3] = {0.50005f, 0, 0};
    EXPECT_TRUE(box->containsPoint(justInFront)) << "0.00005 in front of one face still counts as inside";

    // The query carries both the input and the result: segmentTest() writes into it, so neither
    // the table nor the loop variable can be const.
    struct Case {
        const char* shows;
        enSegmentQuery q;
        bool hit;
        float point[3];
        int32_t face;
    };
    // Face 0 looks to -x, 1 to +x and 3 to +y. In the second row x first reaches the hull at -0.5
    // while y stays 0.1. In the last row x + y is 0.9 all along, so at x = 0.5 y is 0.4, a point
    // on face 1.
    Case cases[] = {
        {"wholly inside: a hit at the first point, no face", segment({-0.2f, 0, 0}, {0.2f, 0, 0}), true, {-0.2f, 0, 0}, -1},
        {"through the hull: the entry point and face", segment({-2, 0.1f, 0}, {2, 0.1f, 0}), true, {-0.5f, 0.1f, 0}, 0},
        {"wholly in front of one face: a miss", segment({-2, 1, 0}, {2, 1, 0}), false, {0, 0, 0}, -1},
        // In front of the +x face only at one end and of the +y face only at the other: never both.
        {"passing outside without a face having both ends in front: a hit", segment({0.9f, 0, 0}, {0, 0.9f, 0}), true,
         {0.5f, 0.4f, 0}, 1},
    };
    for (Case& c : cases) {
        box->segmentTest(c.q);
        EXPECT_EQ(bool(c.q.hit), c.hit) << c.shows;
        // A miss has no point or face to compare; the values in its row just fill the table.
        if (!c.hit) continue;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.q.hitPoint[k], c.point[k], 1e-5f) << c.shows;
        EXPECT_EQ(c.q.faceId, c.face) << c.shows;
    }

    // The corner gives 0.5 + 0.5 + 0.5 - 1.5 = 0 and the next nearest corners give -1. A split
    // needs corners strictly on both sides, so touching is not enough.
    const enCollisionPlane touching{1, 1, 1, -1.5f, -1};  // through the corner (0.5, 0.5, 0.5) only
    EXPECT_FALSE(box->splitsByPlane(touching));
    EXPECT_TRUE(box->splitsByPlane({1, 0, 0, -0.1f, -1}));

    // A volume whose changed flag stays clear is not transformed again.
    auto body = sfTest::placedBody({0, 3, 0});
    // Assigning the owner does not mark the volume. The first update still moves it because a
    // newly built volume counts as changed.
    box->owner = body.get();
    box->updateWorld();
    EXPECT_FLOAT_EQ(box->innerPoint()[1], 3.0f);
    // Moving the body does not reach the hull by itself: code that moves a body has to set the
    // flag too, or the old world points stay in use.
    body->position = {0, 9, 0};
    box->updateWorld();
    EXPECT_FLOAT_EQ(box->innerPoint()[1], 3.0f);
    box->changed = 1;
    box->updateWorld();
    EXPECT_FLOAT_EQ(box->innerPoint()[1], 9.0f);
    // The top face lies at 9 + 0.5 = 9.5 with its normal along +y, so the signed distance is y -
    // 9.5. The inner point at y = 9 gives -0.5, behind the face.
    EXPECT_FLOAT_EQ(box->faces[3]->plane.d, -9.5f) << "the face planes follow, turned away from the inner point";
}

TEST(enCollisionVolume, TurnedOwnerAndEntryFace) {
    auto collision = sfTest::boxCollision(kHalf);
    const float q[4] = {std::cos(0.25f), 0, std::sin(0.25f), 0};  // half a radian about y
    auto body = sfTest::placedBody({2, 0, 0}, q);
    body->centreOfMassOffset = {0, 0.1f, 0};
    collision->setOwner(body.get());
    enCollisionVolume& v = *collision->first();
    v.updateWorld();
    EXPECT_NEAR(v.innerPoint()[1], -0.1f, 1e-6f) << "the centre offset is taken off the owner's position";
    // The hull's centre is at (2, -0.1, 0). This point is 0.1 from it on each axis, so it is
    // inside whatever the turn about y.
    const float inside[3] = {2.1f, 0, 0.1f};
    EXPECT_TRUE(collision->containsPoint(inside));
    // Moving along +x into the hull, a point entered through the face whose normal faces -x (turned).
    const float p[3] = {1.7f, -0.1f, 0}, u[3] = {1, 0, 0};
    // p is inside, 0.3 before the centre. Followed backwards, the line leaves through the turned
    // -x face, whose normal has an x of about -0.88. Ids stay with their faces through a turn, so
    // 0 still names it.
    const enHullFace* face = v.faceAlongLine(p, u);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->plane.id, 0);
    const float along[3] = {0, 0, 1};
    // At x = 1.7 a line along z passes the unturned box 1.2 away, so there is no entry face and
    // the caller gets null.
    EXPECT_EQ(enCollisionVolume::build(sfTest::boxHull({0, 0, 0}, kHalf))->faceAlongLine(p, along), nullptr);
}

TEST(enEntityCollision, ChunkRoundTripAndCopies) {
    const enHullDescription first = sfTest::boxHull({0, 0, 0}, kHalf);
    const enHullDescription second = sfTest::boxHull({0, 0, 0}, {0.6f, 0.6f, 0.6f});
    const float centre[3] = {0, 0, 0};
    // Mind the order: hull A is passed first but loads as the second volume. The radius 1.1 covers
    // the larger box, whose corners lie 0.6 * sqrt(3) = 1.04 from the centre.
    const std::vector<uint8_t> bytes = sfTest::entityCollisionChunk(centre, 1.1f, second, first);
    enByteCursor in(bytes.data(), bytes.size(), "crate.dx");
    // load() expects the chunk to be open already. It must then read exactly to the end, since
    // left-over bytes would shift the reading of what follows.
    in.beginChunk(101);
    auto loaded = enEntityCollision::load(in);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(loaded->first()->faces.size(), 6u);
    EXPECT_FLOAT_EQ(loaded->second()->vertices[7]->position[0], 0.6f) << "hull A is the second volume";
    EXPECT_FLOAT_EQ(loaded->sphere()->radius, 1.1f);

    // A copy is the entity's own: its points move with its owner, the template's do not.
    auto copy = loaded->copy();
    auto body = sfTest::placedBody({5, 0, 0});
    copy->setOwner(body.get());
    copy->setOwnerId(3);
    // No update is called after this: containsPoint() has to bring the marked hull to its owner's
    // place before it answers.
    copy->setChanged();
    const float p[3] = {5.2f, 0, 0}, q[3] = {0.2f, 0, 0};
    EXPECT_TRUE(copy->containsPoint(p));
    EXPECT_TRUE(loaded->containsPoint(q));
    EXPECT_FALSE(loaded->containsPoint(p));
    EXPECT_EQ(copy->first()->ownerId, 3);
    EXPECT_EQ(copy->first()->faces[2]->edges.size(), 4u);
    // Copied edges should link to the copy's own faces, so plane ids are compared here and not
    // addresses.
    EXPECT_EQ(copy->first()->edges[0]->face1->plane.id, loaded->first()->edges[0]->face1->plane.id);

    // A file may give vertex i any point: the copy keeps each vertex's point.
    enHullDescription shuffled = first;
    // Vertices name points by index. Vertex 0 now names point 7, at +0.5; a copy pairing vertex i
    // with point i would put it at -0.5.
    std::swap(shuffled.vertices[0], shuffled.vertices[7]);
    auto made = enEntityCollision::make(shuffled, second, centre, 1.1f);
    ASSERT_TRUE(made);
    auto made2 = made->copy();
    EXPECT_FLOAT_EQ(made2->first()->vertices[0]->position[0], 0.5f);
}

TEST(enEntityCollision, BadCollisionChunksFailWithOneLine) {
    const enHullDescription box = sfTest::boxHull({0, 0, 0}, kHalf);
    const float centre[3] = {0, 0, 0};
    // Each call copies the good box, spoils one thing and writes it as the first volume beside an
    // intact second, so a failure has one cause.
    auto broken = [&](auto change) {
        enHullDescription d = box;
        change(d);
        return sfTest::entityCollisionChunk(centre, 1, box, d);
    };
    std::vector<uint8_t> cut = sfTest::entityCollisionChunk(centre, 1, box, box);
    cut.resize(cut.size() - 4);
    // A box has 8 points, 8 vertices, 12 edges and 6 faces, so the indices 8, 12 and 6 are the
    // first ones past the end of their lists.
    const struct {
        const char* shows;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"a vertex naming a point past the points", broken([](auto& d) { d.vertices[3] = 8; }), "vertex 3 names point 8"},
        {"an edge naming a vertex past the vertices", broken([](auto& d) { d.edges[5][1] = 9; }), "edge 5 names vertex 9"},
        {"a face naming an edge past the edges", broken([](auto& d) { d.faceEdges[1][0] = 12; }), "face 1 names edge 12"},
        {"an edge naming a face past the faces", broken([](auto& d) { d.edgeFaces[0][0] = 6; }), "edge 0 names face 6"},
        {"a face of two vertices", broken([](auto& d) { d.faceVertices[2].resize(2); }), "fewer than three"},
        {"a triangle naming a point past the points", broken([](auto& d) {
             // The copied description still shares its points with the good box. They are cloned
             // before the change, or the bad triangle would turn up in the later cases as well.
             d.points = std::make_shared<enPointSet>(*d.points);
             d.points->triangles = {0, 1, 8};
         }),
         "names point 8"},
        {"a hull without an inner point", broken([](auto& d) { d.inner = std::make_shared<enPointSet>(0, 0); }), "no inner point"},
        {"the chunk cut short", cut, "ends inside"},
    };
    for (const auto& c : cases) {
        // Capturing starts before the chunk is opened, so a line printed there counts too when the
        // newlines are held to one.
        testing::internal::CaptureStdout();
        enByteCursor in(c.bytes.data(), c.bytes.size(), "crate.dx");
        in.beginChunk(101);
        EXPECT_FALSE(enEntityCollision::load(in)) << c.shows;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("enEntityCollision: crate.dx: chunk 101 at offset"), std::string::npos) << c.shows << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << c.shows << ": " << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.shows << ": " << printed;
    }
}

TEST(enCollisionVolume, DrawingQueuesCornersEdgesFacesAndAxes) {
    auto crate = unitBox();
    auto body = sfTest::placedBody({0, 1, 0});
    crate->owner = body.get();
    // The queue is a single shared instance, so primitives left by other code would spoil the
    // counts; it is emptied again at the end.
    enDebugDraw::instance().clear();
    const float offset[3] = {0, 0, 10};
    drawCollisionVolume(*crate, offset);
    int points = 0, lines = 0, triangles = 0, blue = 0;
    for (const enDebugPrimitive& p : enDebugDraw::instance().primitives()) {
        points += p.kind == EN_DEBUG_POINT;
        lines += p.kind == EN_DEBUG_LINE;
        triangles += p.kind == EN_DEBUG_TRIANGLE;
        blue += p.kind == EN_DEBUG_LINE && p.colour[2] == 1 && p.colour[0] == 0 && p.colour[1] == 0;
        if (p.kind == EN_DEBUG_POINT) {
            EXPECT_EQ(p.colour[0], 1.0f);
            // With a half size of 0.5 and an offset of 10 the corners lie at z = 9.5 and 10.5,
            // right at the limit of the tolerance.
            EXPECT_NEAR(p.points[0][2], 10.0f, 0.5f) << "moved by the offset";
        }
        if (p.kind == EN_DEBUG_TRIANGLE) {
            EXPECT_EQ(p.colour[3], 0.5f);
        }
    }
    EXPECT_EQ(points, 8);
    EXPECT_EQ(lines, 12 + 3) << "the edges and three axis lines";
    // A lower bound, not 12 exactly, because an axis line may be drawn in the same blue as the
    // edges.
    EXPECT_GE(blue, 12);
    EXPECT_EQ(triangles, 12) << "a fan of two triangles per quad face";
    enDebugDraw::instance().clear();
}

TEST(enCollisionVolume, CornersFirstThenRefreshMatchesWholeUpdate) {
    const float turn[4] = {std::cos(0.3f), 0, std::sin(0.3f), 0};
    const struct {
        const char* shows;
        enVector3 position;
        const float* orientation;
        enVector3 offset;
    } cases[] = {
        {"no turn, no offset", {0, 0, 0}, nullptr, {0, 0, 0}},
        {"far out, turned, with a centre offset", {183.25f, -4.5f, 77.125f}, turn, {0.03f, -0.4f, 0.2f}},
    };
    for (const auto& c : cases) {
        auto whole = sfTest::boxCollision(kHalf);
        auto split = sfTest::boxCollision(kHalf);
        auto body = sfTest::placedBody(c.position, c.orientation);
        body->centreOfMassOffset = c.offset;
        whole->setOwner(body.get());
        split->setOwner(body.get());
        for (int v = 0; v < 2; ++v) {
            enCollisionVolume& a = v ? *whole->second() : *whole->first();
            enCollisionVolume& b = v ? *split->second() : *split->first();
            // Both flags are set by hand: updateWorld() skips an unchanged volume, and the
            // comparison would then be between stale hulls.
            a.changed = b.changed = 1;
            a.updateWorld();
            b.updateWorldPoints();
            EXPECT_EQ(b.changed, 1) << c.shows << ": the corners alone leave the hull to be refreshed";
            // Compared byte for byte, so both ways must round alike. The far-out case makes this
            // strict: near 183 neighbouring floats are about 0.000015 apart, and sums taken in
            // another order could differ.
            for (size_t i = 0; i < a.vertices.size(); ++i)
                EXPECT_EQ(0, std::memcmp(a.vertices[i]->position, b.vertices[i]->position, 3 * sizeof(float))) << c.shows;
            // This step builds the inner point, planes and edge directions that go with the
            // corners moved above, and clears the flag once they agree.
            b.updateWorldAfterPoints();
            EXPECT_EQ(b.changed, 0) << c.shows;
            EXPECT_EQ(0, std::memcmp(a.innerPoint(), b.innerPoint(), 3 * sizeof(float))) << c.shows;
            for (size_t i = 0; i < a.faces.size(); ++i)
                EXPECT_EQ(0, std::memcmp(&a.faces[i]->plane, &b.faces[i]->plane, sizeof(enCollisionPlane))) << c.shows;
            for (size_t i = 0; i < a.edges.size(); ++i)
                EXPECT_EQ(0, std::memcmp(a.edges[i]->direction, b.edges[i]->direction, 3 * sizeof(float))) << c.shows;
        }
    }
}

TEST(enCollisionVolume, EdgesEndAtVerticesAsASearchAnswers) {
    // Declared outside the loop so that it outlives each hull whose edge is pointed at it.
    enHullVertex stranger;
    const struct {
        const char* shows;
        int change;
        bool expected;
    } cases[] = {
        {"a built hull: its own records in order", 0, true},
        {"the list turned: searched, still every end", 1, true},
        {"a corner left out of the list", 2, false},
        {"an edge ending at a vertex of no list", 3, false},
        {"an edge with no end", 4, false},
    };
    for (const auto& c : cases) {
        auto box = unitBox();
        switch (c.change) {
            // Each record now sits one place away from where it was built, so comparing by
            // position fails and the answer has to come from a search.
            case 1: std::rotate(box->vertices.begin(), box->vertices.begin() + 1, box->vertices.end()); break;
            // Just the list gets shorter: edges still point at the removed corner, so some ends
            // are no longer in it.
            case 2: box->vertices.pop_back(); break;
            case 3: box->edges[5]->b = &stranger; break;
            case 4: box->edges[0]->a = nullptr; break;
            default: break;
        }
        EXPECT_EQ(box->edgesEndAtVertices(), c.expected) << c.shows;
    }
}
