// The collision manager on the in-memory yard: binding, the pair test by geometry kind, registrations
// that follow entities and models as they die, the segment and point queries through the collision
// query holder, the volume drawing, and bodies stepped by the physics driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enBspTree.h"
#include "engine/physics/enCollisionDebugDisplay.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enCollisionShapeHolder.h"
#include "engine/physics/enHullVertex.h"
#include "engine/physics/enSegmentTester.h"
#include "tests/support/collisionYard.h"

using sfTest::CollisionYard;

namespace {
// Builds small scenes in a CollisionYard and checks what the collision code answers about them.
// Some tests call pairTest directly, with a contact list reset by hand and setStale called first;
// others let the yard's driver step the bodies and look at where they end up. Both ways work on
// the same entities and bodies, reached through the scene query of the enCollisionQuery singleton.
// Entities take their transforms in enEggManager's update, so a test that asks about freshly
// placed ones without a tick calls it first. The last test reduces a whole run to one hash.
constexpr float kStep = 1.0f / 60.0f;

// Follows the holder's pointer at each call. It must be set by then, since a null one would be
// dereferenced.
enSceneQuery& query() { return *enCollisionQuery::instance().sceneQuery; }

// Moves the body so that the lowest corner of its entity's first hull lies at the height.
void lowestCornerAt(enEgg* entity, enRigidBody& body, float height) {
    // Reads the hull's world corners, finds the lowest and shifts the body by the difference: with
    // the lowest corner at 1.2 and a height of -0.01 the body moves by -1.21. Turning is left
    // alone, so the same corner stays lowest.
    enEntityCollision* c = query().entityCollision(entity);
    ASSERT_TRUE(c);
    // Marked as changed first, so that updateWorld computes the corners from the body's present
    // position.
    c->setChanged();
    c->first()->updateWorld();
    float lowest = 1e9f;
    for (const enHullVertex* v : c->first()->vertices) lowest = std::fmin(lowest, v->position[1]);
    body.position.y += height - lowest;
    // The shift has made the corners just computed out of date, so they are marked again for the
    // next query.
    c->setChanged();
}

int countKind(const enContactList& list, int32_t kind) {
    int n = 0;
    // A list can hold null entries; they add 0.
    for (const enContact* c : list.contacts()) n += c && c->kind == kind;
    return n;
}

bool finiteState(const enRigidBody& b) {
    // The whole state is copied into one flat array, so a single value that is not finite, in
    // whatever field, fails the check.
    float s[enRigidBody::kStateSize];
    b.getState(s);
    for (float f : s)
        if (!std::isfinite(f)) return false;
    return true;
}

// Takes the two bodies in either order, because the pair test may swap them: the car or the drum
// comes first whichever way the call names them.
bool touched(const enContactList& list, const enRigidBody* a, const enRigidBody* b) {
    for (const enContact* c : list.contacts())
        if (c && ((c->bodyA == a && c->bodyB == b) || (c->bodyA == b && c->bodyB == a))) return true;
    return false;
}

// Runs frames sub-step by sub-step, calling seen with every sub-step's contact list.
template <typename F> void runFrames(CollisionYard& yard, int frames, F&& seen) {
    for (int f = 0; f < frames; ++f) {
        // The entities update before the bodies step, and the sub-steps have to lie between
        // beginFrame and endFrame.
        enEggManager::instance().update();
        yard.driver.beginFrame();
        for (int s = 0; s < sfTest::PhysicsDriver::kSubSteps; ++s) {
            yard.driver.subStep();
            // Called after each sub-step because a short touch may be in the list for one sub-step
            // and gone by the end of the frame.
            seen(yard.driver.list);
        }
        yard.driver.endFrame();
    }
}
}  // namespace

TEST(enCollisionManager, DroppedCrateSettlesAndStaysOnGrass) {
    CollisionYard yard;
    enRigidBody& crate = yard.addCrate("Crate0", {20.0f, 3.0f, 20.0f});
    // Taken before the first tick, while the crate still has the full energy of its drop.
    const double start = yard.driver.energy();
    double highest = start;
    bool finite = true;
    for (int t = 0; t < 240; ++t) {
        yard.tick();
        highest = std::fmax(highest, yard.driver.energy());
        finite = finite && finiteState(crate);
    }
    EXPECT_TRUE(finite);
    // The bound allows a thousandth of the starting energy plus a fixed 0.001, so it keeps some
    // room even when the start is near zero.
    EXPECT_LE(highest, start + 1e-3 * std::fabs(start) + 1e-3) << "the contacts added energy";
    // The crate reaches 0.5 from its centre, so on ground at height 0 the centre rests at 0.5.
    EXPECT_NEAR(crate.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.upAxis.y, 1.0f, 1e-3f);
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(yard.driver.list.contacts().empty()) << "a resting crate touches the ground";
    for (const enContact* c : yard.driver.list.contacts()) {
        EXPECT_EQ(c->userValueB, CollisionYard::kGrassIndex) << "the surface under the point";
        EXPECT_EQ(c->userValueA, crate.surfaceIndex) << "the crate's own surface index";
        EXPECT_TRUE(std::isfinite(c->depth) && std::isfinite(c->point.y));
    }
    // The place after 240 ticks is compared with the one 120 ticks later. A slow drift would pass
    // a check of velocity alone.
    const enVector3 rested = crate.position;
    for (int t = 0; t < 120; ++t) yard.tick();
    EXPECT_LT((crate.position - rested).length(), 2e-3f) << "the crate crept";
    EXPECT_LT(crate.velocity.length(), 0.05f);
}

TEST(enCollisionManager, CarCornerJustBelowTheGroundGivesOneVertexContactEitherWayRound) {
    CollisionYard yard;
    float q[4];
    // A turn of 0.3 radians about a level axis between x and z lowers one bottom corner below the
    // other three, so one vertex alone reaches the ground.
    sfTest::axisAngle(0.3f, {0.70710677f, 0, 0.70710677f}, q);
    enRigidBody& car = yard.addCarBody("Car1", {60.0f, 2.0f, 60.0f}, q, {0, -0.5f, 0});
    enEgg* entity = yard.entity("Car1");
    // Puts that corner 0.01 below the ground, the depth expected of the contact.
    lowestCornerAt(entity, car, -0.01f);

    struct Row {
        const char* what;
        bool landscapeFirst;
    } rows[] = {{"(landscape, car)", true}, {"(car, landscape)", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Neither -2 nor the -1 that now starts from is a real plane id, so a vertex that was
        // never found cannot pass as a kept plane.
        int32_t plane = -2;
        // Nothing moves between the two steps. The second one sees what the hull's vertices
        // remember from the first.
        for (int step = 0; step < 2; ++step) {
            enContactList list;
            list.reset(kStep);
            query().setStale();
            ASSERT_TRUE(row.landscapeFirst ? query().pairTest(yard.landscape, entity, &list)
                                           : query().pairTest(entity, yard.landscape, &list));
            ASSERT_EQ(list.contacts().size(), 1u);
            const enContact& c = *list.contacts()[0];
            EXPECT_EQ(c.kind, enContact::VERTEX_FACE);
            EXPECT_NEAR(c.depth, 0.01f, 1e-4f);
            EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
            EXPECT_EQ(c.bodyA, &car) << "the car's hull is the first body";
            EXPECT_EQ(c.bodyB, yard.driver.landscapeBody.get());
            EXPECT_EQ(c.userValueA, CollisionYard::kMetalIndex);
            EXPECT_EQ(c.userValueB, CollisionYard::kGrassIndex);
            // The vertex with side -1 is the one in the solid. If there is none, now stays -1 and
            // the check below fails.
            int32_t now = -1;
            for (const enHullVertex* v : query().entityCollision(entity)->first()->vertices)
                if (v->side == -1) now = v->contactPlane.id;
            EXPECT_GE(now, 0);
            if (step == 1) {
                EXPECT_EQ(now, plane) << "the plane is kept at the next step";
            }
            plane = now;
        }
    }
}

TEST(enCollisionManager, CarAcrossTheRidgeGivesEdgeContactsOnly) {
    CollisionYard yard;
    // The hull's underside lies 0.05 below the crest. The ground falls away to both sides, so the
    // bottom corners hang free and the crest alone reaches into the hull.
    const float bottom = CollisionYard::kRidgeHeight - 0.05f;
    yard.addCarBody("Car1", {CollisionYard::kRidgeX, bottom + yard.carHalf.y, 100.0f}, nullptr, {0, -1.0f, 0});
    enContactList list;
    list.reset(kStep);
    query().setStale();
    ASSERT_TRUE(query().pairTest(yard.entity("Car1"), yard.landscape, &list));
    // A vertex contact here would mean that a corner in the open was taken for one in the ground.
    EXPECT_EQ(countKind(list, enContact::VERTEX_FACE), 0) << "every corner is above the slopes";
    EXPECT_GE(countKind(list, enContact::EDGE_EDGE), 1);
    for (const enContact* c : list.contacts()) {
        EXPECT_NEAR(c->point.x, CollisionYard::kRidgeX, 1e-3f) << "on the crease";
        EXPECT_GT(c->normal.y, 0.9f);
    }
}

TEST(enCollisionManager, BodiesThatMeetCollideAndPart) {
    struct Row {
        const char* what;
        bool carFirst, carSecond;
        float secondSpeed;
    } rows[] = {
        {"two crates", false, false, -2.0f},
        {"a crate into a car body", false, true, 0.0f},
        {"two car bodies", true, true, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CollisionYard yard;
        const float halfA = row.carFirst ? yard.carHalf.x : 0.5f, halfB = row.carSecond ? yard.carHalf.x : 0.5f;
        // Adding both half lengths to the distance leaves a free gap of 2 between the facing
        // sides, whatever the two shapes are. Two crates closing at 4 + 2 = 6 cover it in a third
        // of a second.
        const float xB = 50.0f + halfA + halfB + 2.0f;
        enRigidBody& a = row.carFirst ? yard.addCarBody("Car0", {50.0f, yard.carHalf.y + 0.01f, 80.0f}, nullptr, {4.0f, 0, 0})
                                      : yard.addCrate("Crate0", {50.0f, 0.5f, 80.0f}, {4.0f, 0, 0});
        enRigidBody& b = row.carSecond
                             ? yard.addCarBody("Car1", {xB, yard.carHalf.y + 0.01f, 80.0f}, nullptr, {row.secondSpeed, 0, 0})
                             : yard.addCrate("Crate1", {xB, 0.5f, 80.0f}, {row.secondSpeed, 0, 0});
        bool met = false;
        // The flag is or-ed over the sub-steps, because the bodies may have parted again by the
        // last frame.
        runFrames(yard, 150, [&](const enContactList& list) { met = met || touched(list, &a, &b); });
        EXPECT_TRUE(met);
        // Centres nearer than the two half lengths together would mean overlap; 0.02 of it is
        // allowed.
        EXPECT_GE(b.position.x - a.position.x, halfA + halfB - 0.02f) << "they still overlap";
        EXPECT_LT(a.velocity.length() + b.velocity.length(), 0.1f);
        EXPECT_TRUE(finiteState(a) && finiteState(b));
    }
}

TEST(enCollisionManager, CrateAgainstTheDrumGetsRimContactsWithTheDrumFirst) {
    CollisionYard yard;
    enRigidBody& drum = yard.addDrum("Drum", 40.0f, 30.0f);
    // The crate slides against the drum lying along x, its side 0.05 into it: both end discs' rims reach in.
    const float side = 30.0f + CollisionYard::kDrumRadius - 0.05f;
    enRigidBody& crate = yard.addCrate("Crate0", {40.0f, 0.5f, side + 0.5f}, {0, 0, -1.0f});
    // No tick runs before the pair tests, so the entities have to take their places here.
    enEggManager::instance().update();
    for (bool drumFirst : {true, false}) {
        enContactList list;
        list.reset(kStep);
        query().setStale();
        enEgg* d = yard.entity("Drum");
        enEgg* c = yard.entity("Crate0");
        ASSERT_TRUE(drumFirst ? query().pairTest(d, c, &list) : query().pairTest(c, d, &list));
        // The loop below does not say which rim a contact is on, so the count of two matters.
        ASSERT_EQ(list.contacts().size(), 2u) << "one on each rim";
        for (const enContact* k : list.contacts()) {
            EXPECT_EQ(k->bodyA, &drum) << "the cylinder's owner is the first body";
            EXPECT_EQ(k->bodyB, &crate);
            // The absolute value accepts either end of the drum, as the order of the contacts is
            // not fixed here.
            EXPECT_NEAR(std::fabs(k->point.x - 40.0f), CollisionYard::kDrumLength / 2, 1e-4f) << "on an end disc";
            EXPECT_NEAR(k->point.z, 30.0f + CollisionYard::kDrumRadius, 1e-4f) << "on its rim";
        }
    }
    // The crate starts 0.05 inside and still moves towards the drum at 1. After 60 ticks it may be
    // no more than 0.01 inside.
    for (int t = 0; t < 60; ++t) yard.tick();
    EXPECT_GE(crate.position.z - 0.5f, 30.0f + CollisionYard::kDrumRadius - 0.01f) << "pushed off the drum";
    EXPECT_TRUE(finiteState(crate));
}

TEST(enCollisionManager, WallStopsASlidingCrate) {
    CollisionYard yard;
    enRigidBody& wall = yard.addWall("Wall");
    // The near side starts at x = 12 and moves towards the wall at 6, which is 0.1 in a sixtieth
    // of a second.
    enRigidBody& crate = yard.addCrate("Crate3", {12.5f, 0.5f, 50.0f}, {-6.0f, 0, 0});
    bool met = false;
    runFrames(yard, 120, [&](const enContactList& list) { met = met || touched(list, &crate, &wall); });
    EXPECT_TRUE(met);
    // The crate's near side is compared with the wall's high face. A crate that had come out on
    // the far side would fail this too.
    EXPECT_GE(crate.position.x - 0.5f, yard.wallHigh.x - 0.02f) << "through the wall";
    EXPECT_LT(crate.velocity.length(), 0.05f);
    EXPECT_TRUE(finiteState(crate));
}

TEST(enCollisionManager, FirstHitsOfWheelRaysFindTheGroundHeights) {
    CollisionYard yard;
    yard.addWall("Wall");
    struct Row {
        const char* what;
        const char* entity;
        float x, z, top;
        bool hit;
        int broken;  // the ray whose first point is not a number, or -1
    } rows[] = {
        {"four wheels on the hills", "Ground", 300.0f, 150.0f, 6.0f, true, -1},
        {"four wheels across the ridge", "Ground", CollisionYard::kRidgeX, 200.0f, 4.0f, true, -1},
        {"a batch high in empty space", "Ground", 40.0f, 40.0f, 30.0f, false, -1},
        {"one ray not a number, the others still hit", "Ground", 300.0f, 150.0f, 6.0f, true, 2},
        {"every ray not a number", "Ground", 300.0f, 150.0f, NAN, false, -1},
        {"down onto the wall's top", "Wall", 10.5f, 50.0f, 4.0f, true, -1},
        {"the wall's batch, one ray not a number", "Wall", 10.5f, 50.0f, 4.0f, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool wall = std::strcmp(row.entity, "Wall") == 0;
        // The spread is narrow for the wall: around x = 10.5 it gives 10.2 and 10.8, both still
        // over the wall's top.
        const float dx = wall ? 0.3f : 0.8f, dz = wall ? 5.0f : 1.4f;
        std::vector<enSegmentQuery> rays(4);
        for (int w = 0; w < 4; ++w) {
            // The two low bits of w choose the signs, so rays 0 to 3 go to (-, -), (+, -), (-, +)
            // and (+, +) in x and z, like the wheels of a car.
            const float x = row.x + ((w & 1) ? dx : -dx), z = row.z + ((w & 2) ? dz : -dz);
            // A broken ray has its first x spoilt alone. The row with a top of NAN spoils the
            // heights of both ends in all four rays instead.
            const float a[3] = {w == row.broken ? NAN : x, row.top, z}, b[3] = {x, row.top - 8.0f, z};
            rays[size_t(w)].set(a, b);
            rays[size_t(w)].hit = 1;  // stale fields a miss must clear
        }
        query().firstHits(rays, yard.entity(row.entity));
        for (int w = 0; w < 4; ++w) {
            const enSegmentQuery& r = rays[size_t(w)];
            // A broken ray must miss without taking the other rays of its batch with it.
            const bool hit = row.hit && w != row.broken;
            ASSERT_EQ(r.hit, hit ? 1 : 0) << "ray " << w;
            if (!hit) {
                EXPECT_EQ(r.faceId, -1);
                continue;
            }
            // The expected height comes from the yard's own height function, at the ray's x and z,
            // and not from the tree under test.
            const float height = wall ? yard.wallHigh.y : yard.ground.heightAt(r.first[0], r.first[2]);
            EXPECT_NEAR(r.hitPoint[1], height, 1e-4f);
            EXPECT_GE(r.faceId, 0);
            // The normal has to point up, out of the ground, and not merely lie along the right
            // line.
            EXPECT_GT(r.hitNormal[1], 0.5f);
        }
    }
}

TEST(enCollisionManager, AllHitsGiveEntryAndExit) {
    CollisionYard yard;
    yard.addWall("Wall");
    enEgg* wall = yard.entity("Wall");
    struct Row {
        const char* what;
        enEgg* entity;
        enVector3 a, b;
        std::vector<float> xs;  // hit x (or y for the vertical) in order
        // The vertical row compares heights, the others x. Its segment goes from y = 5 to -5 and
        // ends in the solid, so the solid piece runs from 0 to the segment's own end, and -5 is
        // reported as a hit although no face lies there.
        bool vertical;
    } rows[] = {
        {"through the wall", wall, {5, 1, 50}, {15, 1, 50}, {yard.wallLow.x, yard.wallHigh.x}, false},
        {"beside the wall", wall, {5, 1, 70}, {15, 1, 70}, {}, false},
        {"down into the ground", yard.landscape, {30, 5, 30}, {30, -5, 30}, {0.0f, -5.0f}, true},
        {"not a number", wall, {NAN, 1, 50}, {15, 1, 50}, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts with three records, so that the expected sizes of 2 and 0 show that old ones are
        // dropped.
        std::vector<enSegmentQuery> out(3);
        query().allHits(row.a, row.b, row.entity, out);
        ASSERT_EQ(out.size(), row.xs.size());
        std::vector<float> found;
        for (const enSegmentQuery& r : out) {
            EXPECT_EQ(r.hit, 1);
            EXPECT_EQ(r.first[0], row.a.x);
            EXPECT_EQ(r.last[2], row.b.z);
            found.push_back(r.hitPoint[row.vertical ? 1 : 0]);
        }
        // A solid piece of the node-object tree reports its two ends in the order the cut left them.
        if (row.vertical) std::sort(found.begin(), found.end(), [](float a, float b) { return a > b; });
        for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], row.xs[i], 1e-4f);
    }
}

TEST(enCollisionManager, PointAndSegmentQueriesAnswerByGeometry) {
    CollisionYard yard;
    yard.addWall("Wall");
    yard.addCrate("Crate0", {30, 0.5f, 30});
    yard.addDrum("Drum", 40, 30);
    enEgg* nobody = new enEgg();  // no model
    enEggManager::instance().update();
    // The bodies and the entity were added with no sub-step since, so the query is told to look
    // afresh.
    query().setStale();
    struct Row {
        const char* what;
        const char* entity;
        enVector3 point;
        bool inside;
    } rows[] = {
        {"under the ground", "Ground", {30, -0.5f, 30}, true},
        {"above the ground", "Ground", {30, 0.5f, 30}, false},
        {"in the wall", "Wall", {10.5f, 1, 50}, true},
        {"beside the wall", "Wall", {12, 1, 50}, false},
        {"in the crate", "Crate0", {30.2f, 0.6f, 29.9f}, true},
        {"by the crate", "Crate0", {31, 0.6f, 30}, false},
        {"in the drum", "Drum", {40.1f, 0.4f, 30.1f}, true},
        {"past the drum's end", "Drum", {40.6f, 0.4f, 30}, false},
        {"not a number", "Ground", {30, NAN, 30}, false},
    };
    for (const Row& row : rows) EXPECT_EQ(query().isInside(row.point, yard.entity(row.entity)), row.inside) << row.what;
    // An entity without a model has no inside, so the answer is false even for a point below the
    // ground.
    EXPECT_FALSE(query().isInside({0, -1, 0}, nobody));

    // A record on an entity without geometry is left as it was; a miss of a tree clears it.
    enSegmentQuery r;
    // The segment stops at y = 4, well above the ground at 0, so the landscape has to answer with
    // a miss.
    const float a[3] = {30, 5, 30}, b[3] = {30, 4, 30};
    r.set(a, b);
    r.hit = 1;
    r.faceId = 7;
    query().firstHit(r, nobody);
    EXPECT_EQ(r.faceId, 7);
    query().firstHit(r, yard.landscape);
    EXPECT_EQ(r.hit, 0);
    EXPECT_EQ(r.faceId, -1);

    // The crate's hull cut through its middle; the getters answer the entity's own copies.
    std::vector<enVector3> corners;
    // The plane is y - 0.5 = 0. The crate stands on the ground with its centre at 0.5, so the cut
    // is a square with four corners.
    EXPECT_TRUE(query().crossSection(yard.entity("Crate0"), {0, 1, 0}, -0.5f, corners));
    EXPECT_EQ(corners.size(), 4u);
    // The landscape has a tree and no hull, so there is nothing to cut.
    EXPECT_FALSE(query().crossSection(yard.landscape, {0, 1, 0}, 0, corners));
    EXPECT_TRUE(query().entityCollision(yard.entity("Crate0")));
    EXPECT_TRUE(query().cylinderVolume(yard.entity("Drum")));
    EXPECT_FALSE(query().cylinderVolume(yard.entity("Crate0")));
    EXPECT_TRUE(query().nodeTree(yard.landscape));
    // The wall has an index tree and answers with entry and exit. The landscape has the other kind
    // of tree, so the same call gives an empty list.
    EXPECT_EQ(query().indexedHits({5, 1, 50}, {15, 1, 50}, yard.entity("Wall"), 0).size(), 2u);
    EXPECT_TRUE(query().indexedHits({5, 1, 50}, {15, 1, 50}, yard.landscape, 0).empty());
}

TEST(enCollisionManager, PairsOfGeometryKindsMeetOnlyWhereTheyCan) {
    CollisionYard yard;
    yard.addWall("Wall");
    yard.addDrum("Drum", 40, 30);
    yard.addDrum("Drum2", 40.5f, 30);
    // At a height of 0.49 the crate's underside is 0.01 below the ground, so its pair with the
    // ground touches from the start.
    yard.addCrate("Crate0", {30, 0.49f, 30});
    // Shows a crate but was never bound: it has no collision of its own.
    yard.hatch("Loose", CollisionYard::kCrateModel, {33, 0.49f, 30});
    enEggManager::instance().update();
    struct Row {
        const char* a;
        const char* b;
        bool touch;
    } rows[] = {
        {"Crate0", "Ground", true},  {"Ground", "Crate0", true}, {"Drum", "Drum2", false},
        {"Drum", "Ground", false},   {"Wall", "Ground", false},  {"Loose", "Ground", false},
        {"Crate0", "Wall", false},   {"Drum", "Wall", false},
    };
    for (const Row& row : rows) {
        enContactList list;
        list.reset(kStep);
        query().setStale();
        EXPECT_EQ(query().pairTest(yard.entity(row.a), yard.entity(row.b), &list), row.touch) << row.a << " " << row.b;
        // The answer and the list have to agree: true comes with contacts, and false leaves the
        // list empty.
        EXPECT_EQ(list.contacts().empty(), !row.touch) << row.a << " " << row.b;
    }
    // A missing entity is answered with false before the missing list could matter.
    EXPECT_FALSE(query().pairTest(yard.entity("Crate0"), nullptr, nullptr));

    // A second bind keeps the first copy, owner and surface index.
    enEgg* crate = yard.entity("Crate0");
    // Kept before the second bind, so that both the copy's address and its owner can be compared
    // afterwards.
    enEntityCollision* first = query().entityCollision(crate);
    enRigidBody* owner = first->owner;
    enRigidBody other;
    // This bind offers another body and the value 9; neither may reach the copy already there.
    query().bindEntity(crate, &other, 9);
    EXPECT_EQ(query().entityCollision(crate), first);
    EXPECT_EQ(first->owner, owner);
    EXPECT_NE(first->ownerId, 9);
}

TEST(enCollisionManager, RegistrationsFollowEntitiesAndModelsThatDie) {
    CollisionYard yard;
    yard.buildStandardScene();
    for (int t = 0; t < 10; ++t) yard.tick();
    // Counts by name, as a name can be used again after its entity dies. The handle of a dead
    // entity gives null and is passed over.
    auto registered = [&](const char* name) {
        int n = 0;
        for (const auto& r : yard.manager.collisions()) n += r.entity.get() && r.entity.get()->name() == enName(name);
        return n;
    };
    const size_t all = yard.manager.collisions().size();
    ASSERT_EQ(all, 5u) << "four crates and the car body";
    ASSERT_EQ(yard.manager.cylinders().size(), 1u);

    // Two neighbours in the lists are killed in one frame: both leave, the others stay in order.
    yard.entity("Crate1")->kill();
    // Two neighbours leaving at once would show a walk that skips the next entry after removing
    // one.
    yard.entity("Crate2")->kill();
    yard.tick();
    EXPECT_EQ(yard.manager.collisions().size(), all - 2);
    EXPECT_FALSE(yard.driver.find(enName("Crate1")) || yard.driver.find(enName("Crate2")));
    // The two left at the front are compared by place, which shows that the removal closes the gap
    // without reordering.
    EXPECT_EQ(yard.manager.collisions()[0].entity.get(), yard.entity("Crate0"));
    EXPECT_EQ(yard.manager.collisions()[1].entity.get(), yard.entity("Crate3"));
    // One more sub-step runs on the shortened lists, so a leftover pointer to a removed body would
    // be used here.
    yard.driver.subStep();

    // A new entity under an old name is bound afresh, with its own body.
    enRigidBody& again = yard.addCrate("Crate2", {30.0f, 0.5f, 25.0f});
    EXPECT_EQ(registered("Crate2"), 1);
    EXPECT_EQ(query().entityCollision(yard.entity("Crate2"))->owner, &again);
    for (int t = 0; t < 5; ++t) yard.tick();

    // Another extension in place of a holder: its entry goes at once; the next bind makes a new copy.
    enEgg* crate0 = yard.entity("Crate0");
    crate0->setExtension(new enEggObject());
    // Checked before the next tick: the entry goes with the holder itself and does not wait for a
    // frame.
    EXPECT_EQ(registered("Crate0"), 0);
    EXPECT_FALSE(query().pairTest(yard.landscape, crate0, &yard.driver.list));
    // The tick binds the entity again, which the count of 1 below shows.
    yard.tick();
    EXPECT_EQ(registered("Crate0"), 1);
    EXPECT_TRUE(query().entityCollision(crate0));

    // The landscape's model leaves the cache: the world slot empties with it, nothing touches the ground.
    ASSERT_EQ(yard.manager.worldTree(), query().nodeTree(yard.landscape));
    yard.models.release(CollisionYard::kGroundModel);
    EXPECT_EQ(yard.manager.worldTree(), nullptr);
    yard.tick();
    for (const enContact* c : yard.driver.list.contacts()) EXPECT_NE(c->bodyB, yard.driver.landscapeBody.get());

    // The scene reset's clear forgets every registration.
    query().clear();
    EXPECT_TRUE(yard.manager.collisions().empty());
    EXPECT_TRUE(yard.manager.cylinders().empty());
    // A frame must still run after the lists have been emptied.
    yard.tick();
}

TEST(enCollisionManager, DrawingQueuesEachRegisteredVolume) {
    CollisionYard yard;
    yard.addCrate("Crate0", {30, 0.5f, 30});
    yard.addDrum("Drum", 40, 30);
    enCollisionDebugDisplay display(&yard.manager);
    enDebugDraw& draw = enDebugDraw::instance();
    struct Count {
        int red = 0, blue = 0, white = 0, axes = 0;
    };
    // Sorts the queued primitives by kind and colour. Lines of another colour that are not 10 long
    // are counted nowhere.
    auto count = [&] {
        Count n;
        for (const enDebugPrimitive& p : draw.primitives()) {
            const float* c = p.colour;
            if (p.kind == EN_DEBUG_POINT && c[0] == 1 && c[1] == 0 && c[2] == 0) ++n.red;
            else if (p.kind == EN_DEBUG_TRIANGLE && c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 0.5f) ++n.white;
            else if (p.kind != EN_DEBUG_LINE) continue;
            // The axis lines run 5 m to each side of the inner point; edges and end normals are short.
            const float* a = p.points[0];
            const float* b = p.points[1];
            const float length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
            // The length is tested before the colour, so a blue axis line would not be counted
            // among the edges.
            if (std::fabs(length - 10.0f) < 1e-3f) ++n.axes;
            else if (c[0] == 0 && c[1] == 0 && c[2] == 1 && c[3] == 1) ++n.blue;
        }
        return n;
    };
    struct Row {
        const char* what;
        // A pointer to the member function lets the three drawing calls share one check.
        void (enCollisionDebugDisplay::*draw)(const enVector3&);
        int red, blue, white, axes;
    } rows[] = {
        {"first volumes", &enCollisionDebugDisplay::drawFirstVolumes, 8, 12, 12, 3},
        {"second volumes", &enCollisionDebugDisplay::drawSecondVolumes, 8, 12, 12, 3},
        {"cylinders", &enCollisionDebugDisplay::drawCylinderVolumes, 2, 2, 0, 0},
    };
    for (const Row& row : rows) {
        // The queue is shared by the whole process, so what the row before left there would be
        // counted again.
        draw.clear();
        (display.*row.draw)({0, 10, 0});
        const Count n = count();
        EXPECT_EQ(n.red, row.red) << row.what;
        EXPECT_EQ(n.blue, row.blue) << row.what;
        EXPECT_EQ(n.white, row.white) << row.what;
        EXPECT_EQ(n.axes, row.axes) << row.what;
    }
    draw.clear();
    display.drawFirstVolumes({0, 10, 0});
    float top = -1e9f;
    for (const enDebugPrimitive& p : draw.primitives())
        if (p.kind == EN_DEBUG_POINT) top = std::fmax(top, p.points[0][1]);
    // The crate's top is at 0.5 + 0.5 = 1, and the offset adds 10.
    EXPECT_NEAR(top, 11.0f, 1e-4f) << "moved by the offset";
    draw.clear();
}

TEST(enCollisionManager, SegmentTesterKeepsTheNearestTreeHitOverEntities) {
    CollisionYard yard;
    yard.addWall("Wall");
    yard.addCrate("Crate0", {60, 0.5f, 60});
    enEggManager::instance().update();
    enSegmentTester tester;
    enCollisionQuery& holder = enCollisionQuery::instance();
    // The manager's segment query goes through whatever tester the holder names. This one is
    // local, so the default has to be put back before it goes out of scope.
    holder.segmentTester = &tester;
    struct Row {
        const char* what;
        enVector3 a, b;
        bool found;
        enVector3 hit;
        // A surface of -1 means that the row does not check it.
        int32_t surface;
    } rows[] = {
        {"down onto the apron", {30, 5, 30}, {30, -5, 30}, true, {30, 0, 30}, CollisionYard::kGrassIndex},
        {"the wall before the ground", {5, 1.5f, 50}, {15, -0.5f, 50}, true, {10, 0.5f, 50}, -1},
        {"the crate's sphere only", {60, 5, 60}, {60, 2, 60}, false, {0, 0, 0}, -1},
        {"through the crate's sphere", {60, 5, 60}, {60, 0.2f, 60}, true, {0, 0, 0}, -1},
        {"nothing", {30, 5, 30}, {30, 4, 30}, false, {0, 0, 0}, -1},
        {"a first point not a number", {NAN, 5, 30}, {30, -5, 30}, false, {0, 0, 0}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        enEntitySegmentTester* t = enEggManager::instance().querySegment(row.a, row.b, 1);
        ASSERT_EQ(t, &tester);
        EXPECT_EQ(t->hasHit(), row.found);
        // After a miss there is no hit point to compare.
        if (!row.found) continue;
        EXPECT_NEAR(t->hitPoint()->x, row.hit.x, 1e-4f);
        EXPECT_NEAR(t->hitPoint()->y, row.hit.y, 1e-4f);
        if (row.surface >= 0) {
            EXPECT_EQ(t->reserved10(), row.surface);
        }
    }
    holder.segmentTester = holder.defaultSegmentTester;
}

TEST(enCollisionManager, StandardSceneRestsFollowsAndRepeatsBitForBit) {
    // Builds a new yard for each run, so the second run starts from the same scene and not from
    // what the first one left.
    auto run = [](bool checks) {
        CollisionYard yard;
        yard.buildStandardScene();
        bool dropped = false;
        for (int t = 0; t < 300; ++t) {
            // The kill comes just before a tick and the search for the body just after it, so the
            // body must go within that one frame.
            if (t == 100) yard.entity("Crate2")->kill();
            yard.tick();
            if (t == 100) dropped = !yard.driver.find(enName("Crate2"));
        }
        // Just the first run does these checks and the extra update. Equal hashes therefore also
        // show that they leave the hashed state alone.
        if (checks) {
            EXPECT_TRUE(dropped) << "the killed crate left within the frame";
            enEggManager::instance().update();  // the entities take the last published transforms
            for (const auto& body : yard.driver.bodies) {
                const enRigidBody& b = *body;
                SCOPED_TRACE(b.entityName.text());
                EXPECT_TRUE(finiteState(b));
                // Bodies that cannot move skip the tests of rest and height, but their transforms
                // are compared all the same.
                if (b.movable) {
                    EXPECT_LT(b.velocity.length(), 0.05f) << "still moving";
                    EXPECT_GT(b.position.y, yard.ground.heightAt(b.position.x, b.position.z)) << "below the ground";
                }
                const enMatrix44& m = yard.entity(b.entityName.text())->part3d()->transform;
                // Row 3 of the matrix holds the position and row 1 the up axis. They are compared
                // exactly, as the transform must be a plain copy of the body's values.
                EXPECT_EQ(m.m[3][0], b.position.x);
                EXPECT_EQ(m.m[3][1], b.position.y);
                EXPECT_EQ(m.m[1][1], b.upAxis.y);
            }
        }
        return yard.driver.stateHash();
    };
    const uint64_t first = run(true);
    EXPECT_EQ(run(false), first);
    // Fixes the exact bits after 300 ticks, so even a change in the order of additions can alter
    // the hash. Replace it only after a change that is meant to alter the motion; a failure prints
    // the new value in hexadecimal.
    constexpr uint64_t kPinnedHash = 0x25d468fe2139d75cull;
    EXPECT_EQ(first, kPinnedHash) << std::hex << first;
}
