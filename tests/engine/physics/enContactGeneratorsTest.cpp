// Contacts of hulls against plane trees, against each other and against cylinders, and the hull's
// cross-section with a plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBlockPools.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enContactGeometry.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enCylinderContactGenerator.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "engine/physics/enTreeContactGenerator.h"
#include "engine/physics/enVolumeContactGenerator.h"
#include "tests/support/collisionFixtures.h"

namespace {
// One step of a sixtieth of a second. At an approach speed of 1 it allows 1/60 = 0.0167 of travel,
// the limit that edge contact depths are checked against below.
constexpr float kStep = 1.0f / 60.0f;
const enVector3 kHalf{0.5f, 0.5f, 0.5f};

// Every point of the landscape lies on grass.
struct GrassEverywhere : enSurfaceQuery {
    void query(enEgg*, const enVector3&, std::vector<enSurfaceHit>& out) override {
        enSurfaceHit hit;
        // The surface type is embedded in a longer material name, so the table's entry has to be
        // found inside it; an exact comparison would not match.
        hit.material = enName("meadow$surfacetype(grass)");
        out.push_back(hit);
    }
};

// The broker's surface table with grass at index 4, a landscape entity, and the probe asking the stub.
struct SurfaceScene : testing::Test {
    GrassEverywhere grass;
    enEgg* landscape = nullptr;
    void SetUp() override {
        enEggManager::instance().clear();
        auto* table = new enSurfaceTypeParser();
        // Index 4 is what the contacts report as the surface, so the number here and the one
        // expected in the checks have to change together.
        table->names[4] = "$surfacetype(grass)";
        table->friction[4] = 0.8f;
        table->restitution[4] = 0.05f;
        enBroker::instance().setObject(enName("Surface/enSurfaceTypeParser"), table);
        // Answers cached earlier could come from another query object, so the cache is emptied
        // before the stub is put in.
        enSurfaceProbe::instance().clearCache();
        enSurfaceProbe::instance().setQuery(&grass);
        landscape = new enEgg();
        landscape->setName(enName("landscape"));
    }
    void TearDown() override {
        // The probe holds a pointer to a member of this fixture, so it is taken away before the
        // fixture is destroyed.
        enSurfaceProbe::instance().setQuery(nullptr);
        enSurfaceProbe::instance().clearCache();
        enBroker::instance().setObject(enName("Surface/enSurfaceTypeParser"), nullptr);
        enEggManager::instance().clear();
        releaseCollisionPools();
    }
};

// A quaternion (w, x, y, z) turning by the angle about the unit axis.
std::array<float, 4> turn(float angle, float x, float y, float z) {
    // A quaternion holds half the angle: a turn of 0.6 uses the sine and cosine of 0.3. The axis
    // must have length 1, or the result is not a unit quaternion.
    const float s = std::sin(angle / 2);
    return {std::cos(angle / 2), x * s, y * s, z * s};
}

// Puts the body's collision so that its lowest first-hull corner lies at the height.
void lowestCornerAt(enRigidBody& body, enEntityCollision& c, float height) {
    c.setOwner(&body);
    c.setChanged();
    // The corners are brought to the body's present pose first, as the shift is measured from
    // them. With the lowest corner at -0.81 and a wanted height of -0.01, the body goes up by
    // 0.80.
    c.first()->updateWorld();
    float lowest = 1e9f;
    for (const enHullVertex* v : c.first()->vertices) lowest = std::fmin(lowest, v->position[1]);
    body.position.y += height - lowest;
    // The update above was made for the old position, so the volumes have to be marked again after
    // the body is shifted.
    c.setChanged();
}

// The mean of the hull's world corners, inside a convex hull.
std::array<float, 3> centreOfPoints(const enCollisionVolume& hull) {
    // Each corner adds its share, so the result is an average with equal weights; such an average
    // stays within a convex hull.
    std::array<float, 3> c{0, 0, 0};
    for (const enHullVertex* v : hull.vertices)
        for (int k = 0; k < 3; ++k) c[size_t(k)] += v->position[k] / float(hull.vertices.size());
    return c;
}

int count(const enContactList& list, int32_t kind) {
    int n = 0;
    // Null entries in the list are skipped, so the count covers contacts that are really there.
    for (const enContact* c : list.contacts()) n += c && c->kind == kind;
    return n;
}
}  // namespace

TEST_F(SurfaceScene, HullCornerBelowFlatGroundMakesOneVertexContact) {
    auto tree = sfTest::loadTree(sfTest::flatTreeSpec(0.0f));
    auto world = sfTest::worldBody();
    tree->owner = world.get();
    tree->entityName = enName("landscape");
    auto crate = sfTest::boxCollision(kHalf);
    // The axis is a horizontal diagonal, so the turn leaves a single lowest corner: it lies 0.81
    // below the centre and the next two 0.41, which is why one contact is expected.
    const auto q = turn(0.6f, 0.70710677f, 0, 0.70710677f);
    auto body = sfTest::placedBody({0, 0, 0}, q.data(), {0, -0.5f, 0});
    crate->setOwnerId(9);
    // The body falls at 0.5 and the corner ends 0.01 under the ground, so the time value is 0.01 /
    // 0.5 = 0.02.
    lowestCornerAt(*body, *crate, -0.01f);

    enTreeContactGenerator generator;
    enContactList list;
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*crate, *tree, list));
    ASSERT_EQ(list.contacts().size(), 1u);
    const enContact& c = *list.contacts()[0];
    EXPECT_EQ(c.kind, 0);
    EXPECT_NEAR(c.depth, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(c.normal.y, 1.0f);
    EXPECT_NEAR(c.point.y, -0.01f, 1e-5f);
    EXPECT_EQ(c.userValueA, 9);
    EXPECT_EQ(c.userValueB, 4) << "the surface index under the point";
    EXPECT_FLOAT_EQ(c.friction, 0.8f) << "the larger friction";
    EXPECT_FLOAT_EQ(c.restitution, 0.05f) << "the smaller restitution";
    EXPECT_NEAR(c.timeValue, 0.01f / 0.5f, 1e-4f);
    // The generator leaves its finding on the hull's vertices: side -1 marks the corner behind the
    // surface, and the plane it met stays with it for the next step.
    const enHullVertex* corner = nullptr;
    for (const enHullVertex* v : crate->first()->vertices)
        if (v->side == -1) corner = v;
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->contactPlane.id, 0) << "the plane is remembered";

    // The next step keeps the remembered plane; a corner that leaves gets the default plane and side +1.
    crate->setChanged();
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*crate, *tree, list));
    EXPECT_EQ(list.contacts().size(), 1u);
    EXPECT_EQ(corner->contactPlane.id, 0);
    // Up 0.2 from -0.01 puts the corner at 0.19, clear of the ground. The remembered plane has to
    // be dropped now, or it would outlive the contact it belongs to.
    body->position.y += 0.2f;
    crate->setChanged();
    list.reset(kStep);
    EXPECT_FALSE(generator.generate(*crate, *tree, list));
    EXPECT_EQ(corner->side, 1);
    EXPECT_EQ(corner->contactPlane.id, -1);

    // With the landscape's entity gone, the contact carries surface -1.
    body->position.y -= 0.2f;
    crate->setChanged();
    // The tree still names the landscape, but the name no longer leads to an entity. The contact
    // itself has to survive this; just its surface is unknown.
    landscape->kill();
    enEggManager::instance().clear();
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*crate, *tree, list));
    EXPECT_EQ(list.contacts()[0]->userValueB, -1);
}

// A tilted crate hovering over flat ground at heights from just clear of the side tolerance to far above:
// no contact and every corner outside; lowered a centimetre under the ground from there, the same
// generator at once finds the one corner, and the crate's own faces follow it (no stale planes).
TEST_F(SurfaceScene, HullHoveringOverGroundMakesNoContactUntilLowered) {
    auto tree = sfTest::loadTree(sfTest::flatTreeSpec(0.0f));
    auto world = sfTest::worldBody();
    tree->owner = world.get();
    tree->entityName = enName("landscape");
    const auto q = turn(0.6f, 0.70710677f, 0, 0.70710677f);
    enTreeContactGenerator generator;
    enContactList list;
    for (const float height : {0.001f, 0.005f, 0.02f, 0.45f, 3.0f}) {
        SCOPED_TRACE(height);
        // A new crate for each height, so no vertex brings a remembered plane or side from the
        // height before. The generator is kept, so state left in it would show.
        auto crate = sfTest::boxCollision(kHalf);
        auto body = sfTest::placedBody({0, 0, 0}, q.data(), {0, -0.5f, 0});
        lowestCornerAt(*body, *crate, height);
        list.reset(kStep);
        EXPECT_FALSE(generator.generate(*crate, *tree, list));
        EXPECT_TRUE(list.contacts().empty());
        for (const enHullVertex* v : crate->first()->vertices) {
            EXPECT_EQ(v->side, 1);
            EXPECT_EQ(v->contactPlane.id, -1);
        }
        // Finding no contact may not leave the faces behind: the corners have moved to the new
        // pose, and a point amid them has to be inside the planes as well. Both volumes are
        // checked.
        for (enCollisionVolume* hull : {crate->first(), crate->second()})
            EXPECT_TRUE(hull->containsPoint(centreOfPoints(*hull).data())) << "a later query finds the hull's faces where it is";
        // The lowest corner was at the given height, so this drop puts it at -0.01 in each round,
        // whatever the start.
        body->position.y -= height + 0.01f;
        crate->setChanged();
        list.reset(kStep);
        ASSERT_TRUE(generator.generate(*crate, *tree, list));
        ASSERT_EQ(list.contacts().size(), 1u);
        EXPECT_NEAR(list.contacts()[0]->depth, 0.01f, 1e-5f);
        EXPECT_TRUE(crate->first()->containsPoint(centreOfPoints(*crate->first()).data())) << "the faces moved with the crate";
    }
}

TEST_F(SurfaceScene, HullEdgeAcrossARidgeMakesEdgeContacts) {
    auto tree = sfTest::loadTree(sfTest::ridgeTreeSpec(0.0f, 0.5f));
    auto world = sfTest::worldBody();
    tree->owner = world.get();
    tree->entityName = enName("landscape");
    enTreeContactGenerator generator;
    enContactList list;

    // A long box whose bottom edges (along x) dip 0.05 under the ridge line; every corner stays above.
    auto beam = sfTest::boxCollision({1.0f, 0.2f, 0.2f});
    // The bottom lies at 0.15 - 0.2 = -0.05, and the ends at x = 1 and -1 are far from the ridge
    // at x = 0, where the ground has fallen away below them. So the middle of the edges is in the
    // ground and the corners are not.
    auto body = sfTest::placedBody({0, 0.15f, 0}, nullptr, {0, -1, 0});
    beam->setOwner(body.get());
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*beam, *tree, list));
    EXPECT_EQ(count(list, 0), 0);
    ASSERT_EQ(count(list, 1), 2) << "one for each bottom edge";
    for (const enContact* c : list.contacts()) {
        EXPECT_NEAR(c->point.x, 0.0f, 1e-5f);
        // The point lies on the beam's edge at -0.05, not on the ridge line at 0.
        EXPECT_NEAR(c->point.y, -0.05f, 1e-5f);
        EXPECT_NEAR(c->normal.y, 1.0f, 1e-5f) << "towards the ridge line";
        // The edge is 0.05 deep, but at speed 1 it can have come just 1/60 = 0.0167 in one step,
        // and the smaller value is used.
        EXPECT_NEAR(c->depth, 1.0f * kStep, 1e-5f) << "no deeper than the approach in one step";
        // The absolute value is taken because the crease may be given in either direction.
        EXPECT_NEAR(std::fabs(c->edgeB.z), 1.0f, 1e-5f) << "the crease runs along z";
    }

    // A short box sunk with its ends in the solid: vertex contacts, and no edge contact for those edges.
    auto block = sfTest::boxCollision({0.2f, 0.2f, 0.2f});
    // The bottom is now at -0.2 and the edges are short, so their four end corners are in the
    // ground. The vertex contacts already hold these edges, and edge contacts would double them.
    auto sunk = sfTest::placedBody({0, 0.0f, 0}, nullptr, {0, -1, 0});
    block->setOwner(sunk.get());
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*block, *tree, list));
    EXPECT_EQ(count(list, 1), 0);
    EXPECT_EQ(count(list, 0), 4);
}

TEST_F(SurfaceScene, AHullWhosePointsAreNotFiniteMakesNoContact) {
    auto tree = sfTest::loadTree(sfTest::flatTreeSpec(0.0f));
    auto world = sfTest::worldBody();
    tree->owner = world.get();
    auto crate = sfTest::boxCollision(kHalf);
    auto body = sfTest::placedBody({0, 0.4f, 0});
    body->entityName = enName("Crate0");
    crate->setOwner(body.get());
    // One bad coordinate is enough to spoil each world corner. Comparisons with NaN are false, so
    // a plain distance test could not be relied on to reject such a hull.
    body->position.x = NAN;
    enTreeContactGenerator generator;
    enVolumeContactGenerator volumes;
    auto other = sfTest::boxCollision(kHalf);
    auto otherBody = sfTest::placedBody({0, 0.4f, 0});
    other->setOwner(otherBody.get());
    enContactList list;
    testing::internal::CaptureStdout();
    for (int step = 0; step < 3; ++step) {
        // Marked anew in each step, so the bad points are computed again and the warning gets a
        // fresh chance to repeat, from both generators.
        crate->setChanged();
        list.reset(kStep);
        EXPECT_FALSE(generator.generate(*crate, *tree, list));
        // The other box is finite and at the place the crate had before its x was spoiled, so an
        // overlap would be found if the bad points were not noticed.
        volumes.generate(*crate, *other, &list);
        EXPECT_TRUE(list.contacts().empty());
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "one line for the body: " << printed;
    EXPECT_NE(printed.find("Crate0"), std::string::npos);
}

TEST(hullCrossSection, CutPolygonOfAPlane) {
    auto crate = sfTest::boxCollision(kHalf);
    auto body = sfTest::placedBody({0, 0, 0});
    crate->setOwner(body.get());
    std::vector<enVector3> corners;
    // The plane is n . p + d = 0, so a normal of +y with -0.1 cuts at y = 0.1. The cut through the
    // upright box is a square with corners at x and z of 0.5 or -0.5.
    ASSERT_TRUE(hullCrossSection(*crate, {0, 1, 0}, -0.1f, corners));
    ASSERT_EQ(corners.size(), 4u);
    for (const enVector3& c : corners) {
        EXPECT_FLOAT_EQ(c.y, 0.1f);
        EXPECT_FLOAT_EQ(std::fabs(c.x), 0.5f);
    }
    // The polygon is found by splitting the hull itself, so the split has to be undone and its
    // temporary faces given back before the call returns.
    EXPECT_EQ(crate->first()->faces[0]->edges.size(), 4u) << "the hull is whole again";
    EXPECT_EQ(enHullFacePool().position(), 0u);
    EXPECT_FALSE(hullCrossSection(*crate, {0, 1, 0}, -3.0f, corners)) << "a plane beyond the sphere";
}

TEST(enVolumeContactGenerator, HullsAgainstHulls) {
    enVolumeContactGenerator generator;
    enContactList list;
    auto a = sfTest::boxCollision(kHalf);
    auto b = sfTest::boxCollision(kHalf);
    auto bodyA = sfTest::placedBody({0, 0, 0});
    a->setOwner(bodyA.get());
    a->setOwnerId(1);
    b->setOwnerId(2);

    // Spheres overlapping, hulls apart.
    auto apart = sfTest::placedBody({1.2f, 1.2f, 0});
    b->setOwner(apart.get());
    list.reset(kStep);
    EXPECT_FALSE(generator.generate(*a, *b, &list));
    EXPECT_TRUE(list.contacts().empty());

    // A corner of b, standing on it, pushed 0.02 into a's top face.
    const auto q = turn(0.9553166f, 0.70710677f, 0, -0.70710677f);
    auto corner = sfTest::placedBody({0, 0, 0}, q.data(), {0, -1, 0});
    lowestCornerAt(*corner, *b, 0.48f);
    list.reset(kStep);
    // Without a list the call just answers whether the hulls overlap; with one it also adds the
    // contacts.
    EXPECT_TRUE(generator.generate(*a, *b, nullptr)) << "the overlap test";
    EXPECT_TRUE(list.contacts().empty());
    ASSERT_TRUE(generator.generate(*a, *b, &list));
    ASSERT_EQ(count(list, 0), 1);
    const enContact& c = *list.contacts()[0];
    // The order follows the role and not the arguments: b is passed second, but its vertex made
    // the contact, so its body and its owner id come first.
    EXPECT_EQ(c.bodyA, corner.get()) << "the vertex's body first";
    EXPECT_FLOAT_EQ(c.normal.y, 1.0f);
    EXPECT_NEAR(c.depth, 0.02f, 1e-5f);
    EXPECT_EQ(c.userValueA, 2);
    EXPECT_EQ(c.userValueB, 1);
    const enHullVertex* deepest = nullptr;
    for (const enHullVertex* v : b->first()->vertices)
        if (v->side == -1) deepest = v;
    ASSERT_TRUE(deepest && deepest->faceLink);
    const enHullFace* face = deepest->faceLink;
    // Both are marked as for a new step, so the world points are rebuilt while the link from
    // vertex to face has to last.
    a->setChanged();
    b->setChanged();
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*a, *b, &list));
    EXPECT_EQ(deepest->faceLink, face) << "the same face again, without a search";

    // A small box whose centre has passed a's top face: its vertices make no contact.
    auto small = sfTest::boxCollision({0.1f, 0.1f, 0.1f});
    auto passed = sfTest::placedBody({0, 0, 0}, q.data(), {0, -1, 0});
    // The centre is at 0.3 + 0.1 * sqrt(3) = 0.47, below the top face at 0.5. The face would push
    // the box the wrong way or not at all, so the call reports an overlap but the list stays
    // empty.
    lowestCornerAt(*passed, *small, 0.3f);
    list.reset(kStep);
    EXPECT_TRUE(generator.generate(*a, *small, &list));
    EXPECT_TRUE(list.contacts().empty());

    // a turned into a ridge along z, b into a keel along x, crossing 0.02 deep.
    const auto ridge = turn(0.78539816f, 0, 0, 1);
    const auto keel = turn(0.78539816f, 1, 0, 0);
    auto ridgeBody = sfTest::placedBody({0, 0, 0}, ridge.data());
    // After a turn of 45 degrees an edge of each box lies 0.7071 from its centre. The ridge is at
    // 0.7071 and the keel at 1.4142 - 0.02 - 0.7071 = 0.6871, so the midpoint is 0.01 below the
    // ridge.
    auto keelBody = sfTest::placedBody({0, 1.4142135f - 0.02f, 0}, keel.data(), {0, -1, 0});
    a->setOwner(ridgeBody.get());
    b->setOwner(keelBody.get());
    a->setChanged();
    b->setChanged();
    list.reset(kStep);
    ASSERT_TRUE(generator.generate(*a, *b, &list));
    ASSERT_EQ(list.contacts().size(), 1u);
    const enContact& e = *list.contacts()[0];
    EXPECT_EQ(e.kind, 1);
    EXPECT_NEAR(e.point.y, 0.70710677f - 0.01f, 1e-5f) << "the midpoint of the closest points";
    // The edges overlap by 0.02, but at speed 1 one step covers 1/60 = 0.0167, which limits the
    // depth.
    EXPECT_NEAR(e.depth, kStep, 1e-5f);
    EXPECT_NEAR(std::fabs(e.normal.y), 1.0f, 1e-5f);
}

TEST(enCylinderContactGenerator, RimPointsInsideAHull) {
    enEggManager::instance().clear();
    enEgg* drumEntity = new enEgg();
    drumEntity->setName(enName("Drum0"));
    enMatrix44& m = drumEntity->part3d()->transform;
    m = enMatrix44::identity();
    // The drum's pose is read from this matrix, found through the entity's name, with the
    // translation in the fourth row. The body below gets the same position and adds the velocity.
    m.m[3][1] = 0.8f;
    m.m[3][2] = 0.45f;

    auto crate = sfTest::boxCollision(kHalf);
    auto crateBody = sfTest::placedBody({0, 0, 0});
    crate->setOwner(crateBody.get());
    crate->setOwnerId(3);
    auto drumBody = sfTest::placedBody({0, 0.8f, 0.45f}, nullptr, {0, -1, 0});
    enEntityVolume drum;
    drum.entityName = enName("Drum0");
    drum.owner = drumBody.get();
    drum.ownerId = 5;

    enCylinderContactGenerator generator;
    enContactList list;
    list.reset(kStep);
    EXPECT_TRUE(generator.generate(*crate, drum, nullptr));
    EXPECT_TRUE(list.contacts().empty());
    // The lowest rim points are at y = 0.4, 0.1 under the crate's top, and at z = 0.45, just
    // within its side at 0.5. One such point on each disc, at x = 0.1 and -0.1, makes a contact.
    ASSERT_TRUE(generator.generate(*crate, drum, &list));
    // Both discs reach 0.1 into the top; their rim points toward the +z side lie outside the crate.
    ASSERT_EQ(list.contacts().size(), 2u);
    for (const enContact* c : list.contacts()) {
        EXPECT_EQ(c->bodyA, drumBody.get()) << "the cylinder's body first";
        EXPECT_FLOAT_EQ(c->normal.y, 1.0f);
        EXPECT_NEAR(c->depth, 0.1f, 1e-5f);
        EXPECT_NEAR(std::fabs(c->point.x), 0.1f, 1e-5f);
        EXPECT_EQ(c->userValueA, 5);
        EXPECT_EQ(c->userValueB, 3);
    }
    // The generator borrows pool records while it works. Both positions have to be back at 0, or
    // each call would use up more of the pools.
    EXPECT_EQ(enCreaseLinePool().position(), 0u);
    EXPECT_EQ(enPointPool().position(), 0u);

    m.m[3][1] = 1.2f;
    // The matrix was written directly, so the volume has to be told. The lowest rim point is now
    // at 1.2 - 0.4 = 0.8, 0.3 above the crate.
    drum.changed = 1;
    list.reset(kStep);
    EXPECT_FALSE(generator.generate(*crate, drum, &list)) << "lifted clear of the crate";
    enEggManager::instance().clear();
}

TEST(enContactList, AContactWithoutApproachSpeedSortsFirstAndIsFilteredAsDeep) {
    auto a = sfTest::placedBody({0, 0, 0});
    auto b = sfTest::worldBody();
    const enVector3 up{0, 1, 0}, zero{0, 0, 0};
    enContactList list;
    list.reset(kStep);
    EXPECT_TRUE(list.add(a.get(), b.get(), zero, up, 0.5f, 0.01f, 0.2f, 0.5f, 0, zero, zero, 0, 0));
    EXPECT_EQ(timeValue(0.0f, 0.0f), INFINITY) << "0 / 0 is no NaN";
    // Depth over a zero approach speed is infinite, and this is a valid value: the contact is
    // accepted and stays in the list.
    enContact* still = list.add(a.get(), b.get(), zero, up, timeValue(0.01f, 0.0f), 0.01f, 0.2f, 0.5f, 0, zero, zero, 0, 0);
    ASSERT_TRUE(still);
    testing::internal::CaptureStdout();
    // NaN and minus infinity are refused with a null result. NaN compares false with everything,
    // so a sort by time value would have no proper order with it in the list.
    EXPECT_FALSE(list.add(a.get(), b.get(), zero, up, NAN, 0.01f, 0.2f, 0.5f, 0, zero, zero, 0, 0));
    EXPECT_FALSE(list.add(a.get(), b.get(), zero, up, -INFINITY, 0.01f, 0.2f, 0.5f, 0, zero, zero, 0, 0));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not finite"), std::string::npos);
    list.sortByTimeValue();
    // The order is descending, so infinity comes before the 0.5 of the contact added first.
    EXPECT_EQ(list.contacts()[0], still);
    still->droppable = false;
    // The limit is 1/6 = 0.167, and both time values are above it. The 0.5 contact goes at once,
    // while the infinite one is held by its flag until that is set again.
    list.removeDeepContacts(1.0f / 6.0f);
    EXPECT_EQ(list.contacts().size(), 1u) << "kept while not droppable";
    still->droppable = true;
    list.removeDeepContacts(1.0f / 6.0f);
    EXPECT_TRUE(list.contacts().empty()) << "removed once droppable";
}
