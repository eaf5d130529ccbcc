// The LCP solver's cases and the contact stages' rules: no-op stages, depth clamps, friction once per pair.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enFrictionStage.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enLcpSolver.h"
#include "engine/physics/enPenetrationSolver.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "tests/support/enLcpProblems.h"

namespace {
// kZero stands in wherever a contact has no edges to give, and in the degenerate case it is also
// passed as a normal of no length. kUp points from the ground into the box, so a body with
// negative y velocity is approaching.
const enVector3 kZero{};
const enVector3 kUp{0, 1, 0};

// Reads the 13 state floats and writes them straight back. Tests assign momentum directly, and
// velocity only follows it after this round trip: a unit body given momentum {1, 0.5, 0} reads
// velocity {1, 0.5, 0} afterwards. Call it after the last change to mass, inertia or momentum, or
// the solvers start from a stale velocity.
void refresh(enRigidBody& b) {
    float s[13];
    b.getState(s);
    b.setState(s);
}

// An immovable second body for the contacts. It must outlive the list that holds its address,
// which is why the tests declare it before the list.
struct Ground {
    enRigidBody body;
    Ground() {
        body.initialise();
        body.makeImmovable();
    }
};
}  // namespace

// Each row can be checked by hand through a = b + A f, which must be zero wherever f is positive.
// For A = [2], b = [-4] that is -4 + 2 * 2 = 0; for the coupled pair each row gives -3 + 2 * 1 + 1
// * 1 = 0. The clamped count is the number of indices carrying a force.
TEST(enLcpSolver, SmallProblems) {
    const struct {
        const char* shows;
        enLcpMatrix A;
        std::vector<float> b;
        std::vector<float> f;
        size_t clamped;
    } rows[] = {
        {"n = 0 gives an empty solution", {}, {}, {}, 0},
        {"A = [2], b = [-4]: f = 2, clamped", {{2}}, {-4}, {2}, 1},
        {"b = [-0.00005] is above the -0.0001 threshold: f = 0", {{2}}, {-0.00005f}, {0}, 0},
        {"non-negative b: f = 0, every index unclamped", {{2, 1}, {1, 2}}, {0, 3}, {0, 0}, 0},
        {"two coupled contacts: f = (1, 1)", {{2, 1}, {1, 2}}, {-3, -3}, {1, 1}, 2},
    };
    for (const auto& row : rows) {
        enLcpSolver lcp;
        // Three stale values go in, more than any row has unknowns, so the size check fails if the
        // solver writes into the vector without resizing it.
        std::vector<float> f{9, 9, 9};
        lcp.solve(row.A, row.b, f);
        ASSERT_EQ(f.size(), row.f.size()) << row.shows;
        for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], row.f[i], 1e-5f) << row.shows;
        EXPECT_EQ(lcp.clampedList().size(), row.clamped) << row.shows;
        EXPECT_EQ(lcp.cappedIndices(), 0) << row.shows;
    }
}

TEST(enLcpSolver, CyclingProblemEndsWithinThePivotCap) {
    // Found by search: without a bound the pivoting swaps the same indices between the lists for ever.
    const enLcpMatrix A = {{0, 0, -2}, {-3, 0, 3}, {-1, -1, -3}};
    const std::vector<float> b = {1, -3, -2};
    enLcpSolver lcp;
    // No particular answer is expected here: an index given up at the cap need not satisfy the
    // conditions. Only the size and finite values are promised.
    std::vector<float> f;
    lcp.solve(A, b, f);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_GT(lcp.cappedIndices(), 0) << "the problem no longer cycles; find another one";
    for (float v : f) EXPECT_TRUE(std::isfinite(v));
}

// Checks the answer against the definition of the problem instead of stored numbers: f >= 0, a = b
// + A f >= 0, and f * a = 0 for each row. The trial number is handed to the problem builder, so a
// failure can be repeated from the trial printed with it.
TEST(enLcpSolver, ContactLikeProblemsMeetTheComplementarityConditions) {
    for (uint32_t trial = 1; trial <= 20; ++trial) {
        const size_t n = 16;
        enLcpMatrix A;
        std::vector<float> b;
        makeCoupledLcp(n, trial, A, b);
        enLcpSolver lcp;
        std::vector<float> f;
        lcp.solve(A, b, f);
        EXPECT_EQ(lcp.cappedIndices(), 0);
        for (size_t i = 0; i < n; ++i) {
            // Recomputes the row from the inputs, not from the solver's own residual, so an error
            // in the solver's bookkeeping cannot hide itself.
            float a = b[i];
            for (size_t j = 0; j < n; ++j) a += A[i][j] * f[j];
            EXPECT_GE(f[i], -1e-4f);
            EXPECT_GE(a, -1e-3f) << "trial " << trial << " row " << i;
            // Contact either pushes or separates, so at least one factor has to vanish. The
            // tolerances leave room for float rounding over 16 coupled rows.
            EXPECT_LT(std::fabs(f[i] * a), 1e-3f);
        }
    }
}

TEST(enContactStages, WithoutApproachingContactsNoVelocityChanges) {
    Ground g;
    enRigidBody box;
    box.initialise();
    // Momentum 0.5 along the upward normal means the box is already leaving the ground, so the
    // contact must receive no impulse although its restitution is 0.5.
    box.linearMomentum = {1, 0.5f, 0};
    refresh(box);
    enContactList list;
    list.reset(0.0f);
    // Of the four numbers after the normal, the second is the depth, the third the restitution and
    // the fourth the friction. The kind and the two edge directions follow.
    list.add(&box, &g.body, kZero, kUp, 0, 0, 0.5f, 0.5f, 0, kZero, kZero, -1, -1);
    enContactScratch scratch;
    scratch.prepare(list, 0.0f);
    enImpulseSolver impulses;
    impulses.solve(list);
    EXPECT_FLOAT_EQ(box.velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(box.velocity.y, 0.5f);
    EXPECT_TRUE(impulses.activeContacts().empty());
}

// The solvers keep their results in members between calls, so an early return on empty input could
// leave the previous answer readable. The same objects are therefore solved twice, first with a
// contact and then without.
TEST(enContactStages, AnEmptyListAfterASolveLeavesNothingOfTheLastOne) {
    Ground g;
    enRigidBody box;
    box.initialise();
    box.linearMomentum = {0, -2, 0};
    refresh(box);
    enContactList list;
    list.reset(0.0f);
    list.add(&box, &g.body, kZero, kUp, 0, 0.1f, 0.5f, 0, 0, kZero, kZero, -1, -1);
    enContactScratch scratch;
    scratch.prepare(list, 0.0f);
    enImpulseSolver impulses;
    enPenetrationSolver penetration;
    impulses.solve(list);
    penetration.solve(list);
    // These are preconditions, hence ASSERT: if the first solve had produced nothing, the checks
    // for emptiness below would pass without proving anything.
    ASSERT_EQ(impulses.impulses().size(), 1u) << "the case needs a solve with a contact first";
    ASSERT_GT(impulses.energyBefore(), 0.0f);
    ASSERT_EQ(penetration.displacements().size(), 1u);

    // Only the list is emptied. The solver objects stay, since fresh ones would be empty anyway.
    list.reset(0.0f);
    impulses.solve(list);
    penetration.solve(list);
    EXPECT_TRUE(impulses.impulses().empty());
    EXPECT_TRUE(impulses.activeContacts().empty());
    EXPECT_EQ(impulses.energyBefore(), 0.0f);
    EXPECT_EQ(impulses.energyAfter(), 0.0f);
    EXPECT_EQ(impulses.retries(), 0);
    EXPECT_TRUE(penetration.displacements().empty());

    enLcpSolver lcp;
    std::vector<float> f;
    lcp.solve({{2}}, {-4}, f);
    ASSERT_EQ(lcp.clampedList().size(), 1u);
    // Here f still holds one value from the solve before, so the solver has to clear the caller's
    // vector as well as its own lists.
    lcp.solve({}, {}, f);
    EXPECT_TRUE(f.empty());
    EXPECT_TRUE(lcp.clampedList().empty());
    EXPECT_TRUE(lcp.unclampedList().empty());
    EXPECT_TRUE(lcp.residual().empty());
    EXPECT_EQ(lcp.cappedIndices(), 0);
}

TEST(enContactStages, PenetrationNeverPushesFurtherThanTheDepth) {
    Ground g;
    enRigidBody box;
    box.initialise();
    enContactList list;
    list.reset(0.0f);
    // Two contacts at one point with opposite normals make the solver answer far more than either depth.
    list.add(&box, &g.body, kZero, kUp, 0, 0.02f, 0, 0, 0, kZero, kZero, -1, -1);
    list.add(&box, &g.body, kZero, {0, -1, 0}, 0, 0.5f, 0, 0, 0, kZero, kZero, -1, -1);
    enPenetrationSolver penetration;
    penetration.solve(list);
    ASSERT_EQ(penetration.displacements().size(), 2u);
    // The raw displacement is stored unclamped, and it must exceed the 0.02 depth of the first
    // contact. Otherwise the bound on the position below would hold even without a clamp.
    const float moved0 = std::fabs(penetration.displacements()[0]);
    EXPECT_GT(moved0, 0.02f) << "the case needs a displacement above the depth";
    // If each contact moves the box by at most its own depth, the total cannot pass 0.02 + 0.5 =
    // 0.52, whichever way the two pushes point.
    EXPECT_LE(std::fabs(box.position.y), 0.5f + 0.02f);
    EXPECT_FLOAT_EQ(g.body.position.y, 0.0f) << "an immovable body never moves";

    Ground g2;
    // The reset drops the two box contacts, so the second solve sees a single contact in which
    // neither body can move, whatever its depth of 0.3.
    list.reset(0.0f);
    list.add(&g.body, &g2.body, kZero, kUp, 0, 0.3f, 0, 0, 0, kZero, kZero, -1, -1);
    penetration.solve(list);
    EXPECT_FLOAT_EQ(g.body.position.y, 0.0f) << "two immovable bodies: nothing changes";
    EXPECT_FLOAT_EQ(g2.body.position.y, 0.0f);
}

TEST(enContactStages, OnlyTheFirstContactOfAPairGetsFrictionAndBothComeBack) {
    Ground g;
    enRigidBody box;
    box.initialise();
    box.mass = 10;
    // Mass and inverse mass are separate fields and must be set together. With momentum 10 the box
    // then slides at 10 * 0.1 = 1 along x, and the applied force of -98.1 is its weight, 10 *
    // 9.81.
    box.inverseMass = 0.1f;
    box.linearMomentum = {10, 0, 0};
    box.appliedForce = {0, -98.1f, 0};
    refresh(box);
    enContactList list;
    list.reset(0.0f);
    // The returned pointers are used after a further add and again after the stage has run, so the
    // test relies on contacts keeping their addresses.
    enContact* first = list.add(&box, &g.body, {-0.5f, -0.5f, 0}, kUp, 0, 0, 0, 0.5f, 0, kZero, kZero, 1, -1);
    enContact* second = list.add(&box, &g.body, {0.5f, -0.5f, 0}, kUp, 0, 0, 0, 0.5f, 0, kZero, kZero, 2, -1);
    // The class is set by hand because this test does not call prepare on the scratch before
    // running the stage.
    first->contactClass = second->contactClass = enContact::COLLIDING;
    enContactScratch scratch;
    enFrictionStage friction;
    friction.run(list, scratch);
    // The box slides towards +x, so friction has to act towards -x.
    EXPECT_LT(box.contactForce.x, 0.0f) << "the first contact brakes the box";
    EXPECT_EQ(second->forceA.x, 0.0f) << "the second contact of the pair got friction";
    // The stage must hand the list back complete: the same two objects in the same order, and
    // still reachable through the body lookup.
    ASSERT_EQ(list.contacts().size(), 2u);
    EXPECT_EQ(list.contacts()[0], first);
    EXPECT_EQ(list.contacts()[1], second);
    EXPECT_NE(list.findForBody(&box), nullptr);
}

// Calls the two static helpers on a contact built by hand, without a list or scratch. Both edges
// are {1, 0, 0}, so their cross product is the zero vector, and normalising it without a check
// would divide by zero. The spin about y gives the edges a rate of change too.
TEST(enContactStages, ParallelEdgesGiveNoNaN) {
    Ground g;
    enRigidBody box;
    box.initialise();
    box.appliedForce = {0, -9.81f, 0};
    box.setAngularVelocity({0, 1, 0});
    enContact c;
    c.bodyA = &box;
    c.bodyB = &g.body;
    c.normal = kUp;
    c.kind = enContact::EDGE_EDGE;
    c.edgeA = c.edgeB = {1, 0, 0};
    c.friction = 1.0f;
    EXPECT_TRUE(std::isfinite(enFrictionStage::normalAcceleration(c)));
    enFrictionStage::frictionForces(c);
    EXPECT_TRUE(enIsFinite(c.forceA));
    EXPECT_TRUE(enIsFinite(c.torqueA));
}

TEST(enImpulseSolver, RetryPassGoesOnWhileTheEnergyStaysAboveATenthOfItsValueBefore) {
    // Two unit bodies fall at 2 m/s onto the ground; the second has a restitution of 3, so the first solve
    // gains energy. The retry undoes both impulses and drops the second contact; the first one's result
    // stands only when its own energy ratio (its restitution squared) is at most 0.101.
    const struct {
        const char* shows;
        float restitution;
        float firstSpeed;
        int removed;
    } rows[] = {
        {"ratio 0.25 is above 0.101: the pass goes on and undoes every impulse", 0.5f, -2.0f, 2},
        {"ratio 0.09 is at most 0.101: the bounce of the first contact stands", 0.3f, 0.6f, 1},
    };
    for (const auto& row : rows) {
        Ground g;
        enRigidBody first, second;
        // Loops over pointers because an initialiser list of bodies would hold copies, and the
        // settings would never reach first and second.
        for (enRigidBody* b : {&first, &second}) {
            b->initialise();
            b->linearMomentum = {0, -2, 0};
            refresh(*b);
        }
        second.position = {5, 0, 0};
        enContactList list;
        list.reset(0.0f);
        // The contact point equals the body's position, so the impulse has no lever arm and
        // changes only the linear velocity. That keeps the energy sums simple.
        list.add(&first, &g.body, first.position, kUp, 0, 0, row.restitution, 0, 0, kZero, kZero, -1, -1);
        list.add(&second, &g.body, second.position, kUp, 0, 0, 3.0f, 0, 0, kZero, kZero, -1, -1);
        enContactScratch scratch;
        scratch.prepare(list, 0.0f);
        enImpulseSolver impulses;
        // With restitution 0.5 the first solve leaves speeds 1 and 6, so the kinetic energy goes
        // from 2 + 2 = 4 to 0.5 + 18 = 18.5 and the retry starts. The first contact alone then
        // gives 0.5 / 2 = 0.25. With restitution 0.3 its speed is 0.6 and the ratio 0.18 / 2 =
        // 0.09.
        impulses.solve(list);
        EXPECT_NEAR(first.velocity.y, row.firstSpeed, 1e-5f) << row.shows;
        EXPECT_NEAR(second.velocity.y, -2.0f, 1e-5f) << row.shows << ": the gaining contact was not undone";
        // The retry count equals the number of contacts dropped: both in the first row, only the
        // gaining one in the second.
        EXPECT_EQ(impulses.retries(), row.removed) << row.shows;
    }
}

// Puts several degenerate contacts into one list and runs all three stages over it. No exact
// result is expected, only finite numbers and some braking of the fall.
TEST(enContactStages, DegenerateContactsNeverMakeANaN) {
    Ground g, g2;
    enRigidBody box;
    box.initialise();
    box.mass = 2.0f;
    box.inverseMass = 0.5f;
    box.bodyInertia = {{0.3f, 0, 0, 0, 0.3f, 0, 0, 0, 0.3f}};
    // The inverse inertia is stored beside the inertia and must stay its reciprocal, entry by
    // entry on the diagonal.
    box.bodyInverseInertia = {{1 / 0.3f, 0, 0, 0, 1 / 0.3f, 0, 0, 0, 1 / 0.3f}};
    box.position = {0, 0.5f, 0};
    box.linearMomentum = {1, -6, 0.5f};
    box.angularMomentum = {0.2f, 0.1f, -0.3f};
    box.appliedForce = {0, -19.62f, 0};
    refresh(box);
    const enVector3 corner{0.5f, 0, 0.5f};
    const enVector3 x{1, 0, 0};
    enContactList list;
    list.reset(1.0f / 60.0f);
    // The same contact twice makes both solvers' matrices singular.
    list.add(&box, &g.body, corner, kUp, 0.01f, 0.01f, 0.5f, 0.8f, enContact::VERTEX_FACE, kZero, kZero, -1, -1);
    list.add(&box, &g.body, corner, kUp, 0.01f, 0.01f, 0.5f, 0.8f, enContact::VERTEX_FACE, kZero, kZero, -1, -1);
    // Opposite normals at one point, a zero normal, parallel edges, and a pair of immovable bodies.
    list.add(&box, &g.body, corner, {0, -1, 0}, 0.02f, 0.3f, 0.5f, 0.8f, enContact::VERTEX_FACE, kZero, kZero, -1, -1);
    list.add(&box, &g.body, {-0.5f, 0, 0.5f}, kZero, 0.0f, 0.0f, 1.0f, 1.0f, enContact::VERTEX_FACE, kZero, kZero, -1, -1);
    list.add(&box, &g.body, {-0.5f, 0, -0.5f}, kUp, 0.05f, 0.05f, 1.0f, 1.0f, enContact::EDGE_EDGE, x, x, -1, -1);
    list.add(&g.body, &g2.body, kZero, kUp, 0.0f, 0.1f, 1.0f, 1.0f, enContact::VERTEX_FACE, kZero, kZero, -1, -1);
    enContactScratch scratch;
    scratch.prepare(list, 0.01f);
    enImpulseSolver impulses;
    enPenetrationSolver penetration;
    enFrictionStage friction;
    // The stages share the list and the bodies, so a NaN made by one of them would spread into the
    // next and show up in the checks below.
    impulses.solve(list);
    penetration.solve(list);
    friction.run(list, scratch);
    for (const enRigidBody* b : {&box, &g.body, &g2.body}) {
        float s[13];
        b->getState(s);
        for (float v : s) EXPECT_TRUE(std::isfinite(v));
        // The 13 state floats do not cover everything a stage writes, so the velocities and the
        // accumulated contact force and torque are checked separately.
        EXPECT_TRUE(enIsFinite(b->velocity) && enIsFinite(b->angularVelocity));
        EXPECT_TRUE(enIsFinite(b->contactForce) && enIsFinite(b->contactTorque));
    }
    for (float f : impulses.impulses()) EXPECT_TRUE(std::isfinite(f));
    for (float d : penetration.displacements()) EXPECT_TRUE(std::isfinite(d));
    // The box starts at -6 * 0.5 = -3 along y. This guards against solvers that stay finite by
    // simply ignoring every contact.
    EXPECT_GT(box.velocity.y, -3.0f) << "the box was not stopped at all";
}

// The energy is 0.5 * (1 + 4) = 2.5 before and 0.5 * (1 + 4 e * e) after, so the ratio is (1 + 4 e
// * e) / 5. It reaches 1.01 at e * e = 1.0125, or e about 1.00623. The hexadecimal literals fix
// the exact bits of the two neighbouring floats around that point.
TEST(enImpulseSolver, AnEnergyRatioOfExactlyOnePointZeroOneStartsNoRetry) {
    // A unit body sliding at 1 m/s and falling at 2 m/s onto the ground: the slide keeps its energy,
    // so the bounce's restitution sets the ratio finely. The first restitution makes it 1.01 exactly
    // in float, the next float above it a hair more.
    const struct {
        const char* shows;
        float restitution;
        bool exactlyTheLimit;
        int removed;
    } rows[] = {
        {"exactly 1.01: the result stands", 0x1.019854p+0f, true, 0},
        {"the next float above: the retry drops the contact", 0x1.019856p+0f, false, 1},
    };
    for (const auto& row : rows) {
        Ground g;
        enRigidBody body;
        body.initialise();
        body.linearMomentum = {1, -2, 0};
        refresh(body);
        enContactList list;
        list.reset(0.0f);
        list.add(&body, &g.body, body.position, kUp, 0, 0, row.restitution, 0, 0, kZero, kZero, -1, -1);
        enContactScratch scratch;
        scratch.prepare(list, 0.0f);
        enImpulseSolver impulses;
        impulses.solve(list);
        EXPECT_EQ(impulses.retries(), row.removed) << row.shows;
        if (row.exactlyTheLimit) {
            // Compares without a tolerance on purpose. If a change in the arithmetic shifts the
            // ratio by one bit, this stops the test instead of letting it pass beside the limit.
            ASSERT_EQ(impulses.energyAfter() / impulses.energyBefore(), 1.01f) << "the case no longer sits on the limit";
            // A kept bounce leaves at about 2 * 1.00623 = 2.0125, just above the speed of the
            // fall.
            EXPECT_GT(body.velocity.y, 2.0f) << "the bounce was kept";
        } else {
            EXPECT_FLOAT_EQ(body.velocity.y, -2.0f) << "the bounce was undone";
        }
    }
}
