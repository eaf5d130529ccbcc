// Worked cases with results computed by hand: integration, normalisation, restitution, the LCP, friction, pools, summaries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enFrictionStage.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enLcpSolver.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"
#include "engine/physics/enSpinBody.h"

namespace {
// Value-initialisation makes this the zero vector, used below wherever a contact argument does not
// matter to the case.
const enVector3 kZero{};
const enVector3 kUp{0, 1, 0};

// A spin body whose derivative is a constant, counting its force callbacks.
struct ConstantBody : enSpinBody {
    void derivative(float* out) override {
        // Both rates ignore the state, so a whole step is plain multiplication: over half a second
        // the angle gains 3 x 0.5 = 1.5 and the momentum loses 0.75.
        out[0] = 3.0f;
        out[1] = -1.5f;
    }
};

// data must point to an int that lives at least as long as the system keeps stepping the body. The
// body and the two floats are ignored, so a caller counts bodies separately by giving each its own
// int, or together by sharing one.
void countCall(void* data, enDynamicBody*, float, float) { ++*static_cast<int*>(data); }

// A falling unit-mass body over an immovable ground, touching it at its centre (no rotation involved).
struct FallingPair {
    enRigidBody body, ground;
    enContactList list;
    // downSpeed is positive for downward motion and becomes a momentum of -downSpeed x mass, so
    // the speed stays the same whatever the mass. mass must not be zero, because its inverse is
    // taken here.
    FallingPair(float restitution, float downSpeed, float mass = 1.0f) {
        body.initialise();
        body.mass = mass;
        body.inverseMass = 1.0f / mass;
        body.restitution = restitution;
        body.linearMomentum = {0, -downSpeed * mass, 0};
        // Assigning linearMomentum only changes that field. Writing the state back through
        // setState gives the body the chance to rework what it derives from its state, such as the
        // velocity the contact code looks at.
        float s[13];
        body.getState(s);
        body.setState(s);
        ground.initialise();
        // With the ground at 1, the smaller of the two restitutions taken in touch() is the
        // falling body's own, so the constructor argument decides the bounce.
        ground.restitution = 1.0f;
        ground.makeImmovable();
    }
    // The contact lies at the body's own position with the normal pointing up, so the lever arm on
    // the body is zero and an impulse cannot make it spin. The pointer belongs to the list and is
    // valid only while this pair lives.
    enContact* touch(float depth = 0.0f) {
        return list.add(&body, &ground, body.position, kUp, 0.0f, depth, std::fmin(body.restitution, ground.restitution),
                        0.5f, enContact::VERTEX_FACE, kZero, kZero, 2, 7);
    }
};

// With a constant rate every stage of a scheme sees the same derivative, so the weighted stages
// must add up to exactly one plain Euler step: 3 x 1/60 = 0.05. A wrong stage weight would show as
// another angle.
float constantDerivativeStep(int scheme) {
    ConstantBody b;
    b.initialise();
    b.inertia = 1.0f;
    enRigidBodySystem system;
    system.setScheme(scheme);
    system.addBody(&b, nullptr, nullptr);
    system.integrate(0.0f, 1.0f / 60.0f, 1);
    return b.angle;
}

// The body comes in at -2 along the normal and should leave at 0.5 x 2 = +1. The order matters:
// the contact has to be in the list before prepare, and the solver works on the prepared contacts.
float restitutionOutcome() {
    FallingPair p(0.5f, 2.0f);
    p.touch();
    enContactScratch scratch;
    scratch.prepare(p.list, 0.0f);
    enImpulseSolver impulses;
    impulses.solve(p.list);
    // The velocity is asked of the contact after solving, so it reflects what the impulse did to
    // the bodies and not the approach speed.
    return p.list.contacts()[0]->normalVelocity();
}

float lcpOneByOne() {
    enLcpSolver lcp;
    std::vector<float> f;
    // The solution needs f >= 0 with A f + b >= 0 and one of the two zero. f = 0 would leave -4,
    // so f must be positive and 2f - 4 = 0 gives f = 2.
    lcp.solve({{2.0f}}, {-4.0f}, f);
    return f.at(0);
}

// The largest friction force a 100 kg body sliding at 1 m/s can get, with gravity high enough (30) that
// its weight (3000 N) does not clamp first: 0.75 x 100 x 1 / (1/30).
float frictionCap(float gravity) {
    // The zero speed passed here is replaced below by a momentum of 100 along x, which at 100 kg
    // is a sideways speed of 1 m/s.
    FallingPair p(0.0f, 0.0f, 100.0f);
    p.body.gravity = gravity;
    p.body.appliedForce = {0, -1e6f, 0};  // pressed hard into the ground: the normal force is far above the cap
    p.body.linearMomentum = {100.0f, 0, 0};
    // The momentum changed after the constructor's own round trip, so the state has to be written
    // back once more before the contact is made.
    float s[13];
    p.body.getState(s);
    p.body.setState(s);
    enContact* c = p.touch();
    enFrictionStage::frictionForces(*c);
    // Only the size is compared, so the case does not depend on which way the force points along
    // x.
    return enLength(c->forceA);
}

// Takes every record the pool has, then one more. The pool is shared by all lists, so when earlier
// work grew it past one list's 1024, further lists take the rest.
float poolGrowth() {
    // The lists stay in this vector until the function returns, which keeps their records in use
    // while the pool is drained. Holding them by pointer keeps each list at one address when the
    // vector grows.
    std::vector<std::unique_ptr<enContactList>> lists;
    lists.push_back(std::make_unique<enContactList>());
    lists.back()->reset(0.0f);
    enRigidBody a, b;
    const size_t before = enContactList::contactPoolCapacity();
    auto take = [&] {
        // A full list drops further contacts, so it would take no more records from the pool. A
        // fresh list is started at that point, otherwise the loop could end with the pool not yet
        // used up.
        if (lists.back()->contacts().size() == enContactList::kMaxContacts)
            lists.push_back(std::make_unique<enContactList>());
        lists.back()->add(&a, &b, kZero, kUp, 0, 0, 0, 0, 0, kZero, kZero, -1, -1);
    };
    for (size_t i = 0; i < before; ++i) take();
    // Growth while records were still left is reported as -1, which cannot be confused with the
    // 128 expected from the one extra contact.
    if (enContactList::contactPoolCapacity() != before) return -1.0f;
    take();
    return float(enContactList::contactPoolCapacity() - before);
}

float listLimit() {
    enContactList list;
    list.reset(0.0f);
    enRigidBody a, b;
    // 1025 calls are one more than a list holds. The last one must leave the size at 1024 without
    // disturbing the contacts before it.
    for (int i = 0; i < 1025; ++i) list.add(&a, &b, kZero, kUp, 0, 0, 0, 0, 0, kZero, kZero, -1, -1);
    return float(list.contacts().size());
}

// Body B of three contacts with normal velocities -1, -3 and -2: the summary keeps the first (-1).
float bodyBSummary() {
    enRigidBody a1, a2, a3, b;
    enContactList list;
    list.reset(0.0f);
    const float nv[3] = {-1.0f, -3.0f, -2.0f};
    // Each contact has a different first body, so only b is shared and only its summary has to
    // choose between contacts.
    enRigidBody* as[3] = {&a1, &a2, &a3};
    for (int i = 0; i < 3; ++i) {
        // The contact point's x is the loop index, which marks the contact a summary was taken
        // from.
        enContact* c = list.add(as[i], &b, {float(i), 0, 0}, kUp, 0, 0, 0, 0, 0, kZero, kZero, i, 9);
        // The velocity is put in by hand before recordSummaries runs, since nothing here computes
        // it from the bodies.
        c->normalVelocityValue = nv[i];
        list.recordSummaries(*c);
    }
    // The sum identifies the contact: the first gives -1 + 0 = -1, the second -3 + 1 = -2 and the
    // third -2 + 2 = 0. Keeping the strongest or the latest impact would therefore miss the
    // expected -1.
    return list.findForBody(&b)->impactNormalVelocity + list.findForBody(&b)->impactPoint.x;
}
}  // namespace

TEST(enPhysicsWorkedCases, HandComputedResults) {
    struct Row {
        const char* shows;
        // Plain functions and lambdas with bound arguments fit in the same column. Nothing runs
        // until the loop calls it, and each case builds its own bodies.
        std::function<float()> run;
        float expected;
        // Zero asks for the exact value, used where the result is a count or the arithmetic has no
        // rounding.
        float tolerance;
    };
    const Row rows[] = {
        {"Runge-Kutta: a constant derivative 3 moves the state by 3/60 in one sub-step",
         [] { return constantDerivativeStep(enRigidBodySystem::RUNGE_KUTTA_4); }, 3.0f / 60.0f, 1e-7f},
        {"Euler gives the same 3/60", [] { return constantDerivativeStep(enRigidBodySystem::EULER); }, 3.0f / 60.0f, 1e-7f},
        {"restitution 0.5 at -2 m/s against the ground ends at +1 m/s", restitutionOutcome, 1.0f, 1e-5f},
        {"the LCP A = [2], b = [-4] gives f = 2", lcpOneByOne, 2.0f, 0.0f},
        {"friction on 100 kg at 1 m/s is capped at 0.75 x 100 x 1 x 30 = 2250 N", [] { return frictionCap(30.0f); },
         2250.0f, 0.5f},
        {"... and at its weight 100 x 9.81 = 981 N when that is lower", [] { return frictionCap(9.81f); }, 981.0f, 0.01f},
        {"the 129th contact grows the pool by one block of 128", poolGrowth, 128.0f, 0.0f},
        {"the 1025th contact of a sub-step is dropped", listLimit, 1024.0f, 0.0f},
        {"body B in three contacts keeps the summary of the first (-1 at x = 0)", bodyBSummary, -1.0f, 0.0f},
    };
    // EXPECT_NEAR does not stop the test, so one wrong case still lets the remaining rows run, and
    // row.shows names the one that failed.
    for (const Row& row : rows) EXPECT_NEAR(row.run(), row.expected, row.tolerance) << row.shows;
}

TEST(enRigidBody, AZeroQuaternionBecomesTheIdentity) {
    enRigidBody b;
    b.initialise();
    // The position comes first in the 13 floats, followed by the quaternion and the two momenta.
    // Elements 3 to 6 are all zero here, a quaternion whose length cannot be divided by.
    float s[13] = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.setState(s);
    EXPECT_EQ(b.orientation.w, 1.0f);
    EXPECT_EQ(b.orientation.x, 0.0f);
    EXPECT_EQ(b.orientation.y, 0.0f);
    EXPECT_EQ(b.orientation.z, 0.0f);
    // In a 3 x 3 matrix stored as nine floats the diagonal sits at 0, 4 and 8, which are the
    // indices divisible by 4.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(b.rotation.m[i], (i % 4 == 0) ? 1.0f : 0.0f) << "element " << i;
    // Falling back to the identity must not throw away the rest of the state that was passed in.
    EXPECT_EQ(b.position.x, 1.0f);
    EXPECT_EQ(b.position.z, 3.0f);
}

TEST(enRigidBodySystem, BodiesAddedBeforeTheyAreInitialisedGetSlicesOfTheirStateSize) {
    // The order a vehicle may take: chassis, wheels and drivetrain go into the system first and are
    // initialised after. Each then has its full slice, and a step moves each by its own derivative.
    enRigidBody chassis;
    ConstantBody wheels[4];
    ConstantBody drivetrain;
    enRigidBodySystem system;
    EXPECT_EQ(system.addBody(&chassis, nullptr, nullptr), 0);
    for (ConstantBody& w : wheels) system.addBody(&w, nullptr, nullptr);
    system.addBody(&drivetrain, nullptr, nullptr);
    // The state size is only known once initialise has run, so the system cannot rely on the sizes
    // it saw in addBody when it lays out the slices.
    chassis.initialise();
    chassis.linearMomentum = {3, 0, 0};  // mass 1: 3 m/s
    float s[13];
    chassis.getState(s);
    chassis.setState(s);
    for (ConstantBody& w : wheels) w.initialise();
    drivetrain.initialise();
    system.integrate(0.0f, 0.5f, 1);
    // The chassis takes 13 floats and the four wheels and the drivetrain 2 each, 23 in all.
    EXPECT_EQ(system.totalStateSize(), 13 + 5 * 2);
    // 3 m/s for half a second. The spin bodies also turn at 3, so their angles reach the same 1.5.
    EXPECT_FLOAT_EQ(chassis.position.x, 1.5f);
    EXPECT_FLOAT_EQ(chassis.orientation.w, 1.0f);
    for (ConstantBody& w : wheels) EXPECT_FLOAT_EQ(w.angle, 1.5f);
    EXPECT_FLOAT_EQ(drivetrain.angle, 1.5f);
    // A last argument of 0 restores the saved start before stepping, so the results stay at 1.5.
    // Passing 1 again would have carried on to 3.
    system.integrate(0.0f, 0.5f, 0);  // back to the saved start of that step, then the step again
    EXPECT_FLOAT_EQ(chassis.position.x, 1.5f) << "the restore gave each body its own state";
    EXPECT_FLOAT_EQ(drivetrain.angle, 1.5f);
}

TEST(enRigidBodySystem, ForceCallbackRunsFiveTimesPerRungeKuttaStepAndTwicePerEuler) {
    // Each count is the scheme's stage evaluations plus one at the end of the step: 4 + 1, 1 + 1
    // and 2 + 1. The value 7 names no scheme and is expected to behave like Runge-Kutta.
    const struct {
        int scheme;
        int calls;
    } rows[] = {{enRigidBodySystem::RUNGE_KUTTA_4, 5}, {enRigidBodySystem::EULER, 2}, {enRigidBodySystem::MIDPOINT, 3},
                {7, 5}};
    for (const auto& row : rows) {
        ConstantBody b;
        b.initialise();
        // Declared before the system that holds its address, so it is destroyed after it.
        int calls = 0;
        enRigidBodySystem system;
        system.setScheme(row.scheme);
        system.addBody(&b, countCall, &calls);
        system.integrate(0.0f, 1.0f / 60.0f, 1);
        EXPECT_EQ(calls, row.calls) << "scheme " << row.scheme;
    }
}

TEST(enRigidBodySystem, InactiveBodyIsSkippedAndKeepsTheSlicesAfterIt) {
    ConstantBody first, middle, last;
    enSpinBody empty;  // state size 0 after the base initialise only
    first.initialise();
    middle.initialise();
    last.initialise();
    // The qualified name bypasses the virtual call, so enSpinBody's own initialise, which would
    // give the body its two state floats, does not run.
    empty.enDynamicBody::initialise();
    // Set after initialise, so that initialise cannot undo it. The angle of 42 is a marker: a step
    // that reached this body would move it to 43.5.
    middle.inactive = true;
    middle.angle = 42.0f;
    int calls[4] = {};
    enRigidBodySystem system;
    EXPECT_EQ(system.addBody(&first, countCall, &calls[0]), 0);
    EXPECT_EQ(system.addBody(&middle, countCall, &calls[1]), 1);
    EXPECT_EQ(system.addBody(&empty, countCall, &calls[2]), 2);
    EXPECT_EQ(system.addBody(&last, countCall, &calls[3]), 3);
    // The inactive body still counts: 2 + 2 + 0 + 2 = 6. Its slice stays reserved, which is why
    // the offsets of the bodies after it do not depend on who is active.
    EXPECT_EQ(system.totalStateSize(), 6);
    system.integrate(0.0f, 0.5f, 1);
    EXPECT_FLOAT_EQ(first.angle, 1.5f);
    EXPECT_FLOAT_EQ(last.angle, 1.5f) << "the slice after an inactive body moved";
    EXPECT_FLOAT_EQ(middle.angle, 42.0f);
    EXPECT_EQ(calls[1], 0);
    // No scheme was chosen, so the five calls also show that a new system steps with Runge-Kutta.
    EXPECT_EQ(calls[2], 5) << "a body without state is still called back";
    system.removeBody(&middle);
    // Removal, unlike inactivity, gives the two floats back: 6 - 2 = 4.
    EXPECT_EQ(system.totalStateSize(), 4);
    // The index field is not the number addBody returned, which was 3 for this body.
    EXPECT_EQ(last.index, 0) << "removal renumbers nothing";
}

TEST(enRigidBodySystem, ABodyWithoutStateIsHandedNoneEvenWhenItIsTheLast) {
    // Last in the list, its state calls would run past the arrays; between two bodies, into the next one's slice.
    ConstantBody moving;
    moving.initialise();
    enSpinBody before, last;
    for (enSpinBody* empty : {&before, &last}) {
        empty->enDynamicBody::initialise();  // active, state size 0
        // The non-zero values are markers. If a state call wrote into either body, the exact
        // comparisons at the end would notice.
        empty->angle = 7.0f;
        empty->angularMomentum = 2.0f;
    }
    int calls = 0;
    enRigidBodySystem system;
    system.addBody(&before, countCall, &calls);
    system.addBody(&moving, nullptr, nullptr);
    system.addBody(&last, countCall, &calls);
    system.integrate(0.0f, 0.5f, 1);
    // This call restores the saved start and repeats the step, so the restore path is covered as
    // well and the moving body ends at 1.5 again.
    system.integrate(0.0f, 0.5f, 0);
    // Two empty bodies share the counter, over two steps of five calls each, which makes 20.
    EXPECT_EQ(calls, 2 * 2 * 5) << "their force callbacks still run";
    EXPECT_FLOAT_EQ(moving.angle, 1.5f);
    for (const enSpinBody* empty : {&before, &last}) {
        EXPECT_EQ(empty->angle, 7.0f);
        EXPECT_EQ(empty->angularMomentum, 2.0f);
    }
}

namespace {
// A part naming its two state and two rate floats, as a wheel does.
struct NamedPair : enDynamicBody {
    // The first two addresses are the state and the last two the rates in the same order. speed
    // appears twice because it is both a state value and the rate of angle. The order has to match
    // getState, setState and derivative below, or the two ways of stepping this body would
    // disagree.
    NamedPair() { setPlainPair(&angle, &speed, &speed, &acceleration); }
    void derivative(float* out) override { out[0] = speed, out[1] = acceleration; }
    void getState(float* out) const override { out[0] = angle, out[1] = speed; }
    void setState(const float* in) override { angle = in[0], speed = in[1]; }
    void initialise() override {
        // The base runs first, so that it cannot overwrite the state size set after it.
        enDynamicBody::initialise();
        stateSize = 2;
    }
    float angle = 0.25f, speed = 3.0f, acceleration = -0.75f;
};
// A spin part the system reaches without virtual calls, as the drivetrain.
struct FormSpin final : enSpinBody {
    // The form tells the system it may do this body's state work itself. The struct is final, so
    // no subclass can override a state call that the system would then skip. ConstantBody leaves
    // the form alone because its derivative has to be called.
    FormSpin() { form = SPIN; }
};

// The bodies of one set: a spinning, tumbling rigid body, two named pairs, a spin part and one with virtual
// state calls; each set up the same way every time.
struct MixedSet {
    enRigidBody rigid;
    NamedPair pairs[2];
    FormSpin spin;
    ConstantBody plain;
    MixedSet() {
        rigid.initialise();
        // Three different inverse inertias make the spin axis wander as the body turns, so
        // rotation, inertia and angular velocity all change from stage to stage.
        rigid.bodyInverseInertia = enMatrix33{{1.0f / 3.0f, 0, 0, 0, 0.5f, 0, 0, 0, 1.0f / 7.0f}};
        // The squares add up to 0.95, so the quaternion is deliberately not of unit length.
        rigid.orientation = {0.9f, 0.1f, -0.3f, 0.2f};
        rigid.linearMomentum = {1.0f, 2.0f, -3.0f};
        rigid.angularMomentum = {0.7f, -1.9f, 2.3f};
        // The fields were assigned directly, so the derived values have to be brought up to date
        // before the first step uses them.
        rigid.updateDerived();
        for (NamedPair& p : pairs) p.initialise();
        // The second pair runs at another speed than the first, so swapping their slices would
        // change the result.
        pairs[1].speed = -5.5f;
        spin.initialise();
        spin.inertia = 2.5f;
        spin.angularMomentum = 1.25f;
        spin.torque = 0.375f;
        plain.initialise();
    }
    // Gathers the 21 state floats at fixed offsets and appends five derived ones. A body left out
    // of a run is still included: it keeps its starting values in both sets and compares equal.
    std::vector<float> state() const {
        std::vector<float> s(13 + 2 + 2 + 2 + 2);
        rigid.getState(s.data());
        pairs[0].getState(s.data() + 13);
        pairs[1].getState(s.data() + 15);
        spin.getState(s.data() + 17);
        plain.getState(s.data() + 19);
        // Derived values are compared too, since a correct state could still come with a stale
        // rotation or angular velocity.
        s.push_back(rigid.angularVelocity.x), s.push_back(rigid.angularVelocity.y), s.push_back(rigid.angularVelocity.z);
        s.push_back(rigid.rotation.m[1]), s.push_back(spin.angularVelocity);
        return s;
    }
};
}  // namespace

TEST(enRigidBodySystem, EachBodyOfAMixedSetMovesAsItWouldAloneToTheBit) {
    // The passes lay every body's slice out by offset and handle the forms their own way; a body sharing a
    // system (after another left it, too) ends each step on the bits of a system of its own.
    const struct {
        const char* name;
        int32_t scheme;
        bool withVirtual;  // a body with virtual state calls among them
        bool removeFirstPair;
    } rows[] = {
        {"Runge-Kutta, engine forms only", enRigidBodySystem::RUNGE_KUTTA_4, false, false},
        {"Runge-Kutta, with a virtual body", enRigidBodySystem::RUNGE_KUTTA_4, true, false},
        {"Runge-Kutta, a pair removed", enRigidBodySystem::RUNGE_KUTTA_4, false, true},
        {"midpoint, with a virtual body, a pair removed", enRigidBodySystem::MIDPOINT, true, true},
        {"Euler", enRigidBodySystem::EULER, true, false},
    };
    for (const auto& row : rows) {
        MixedSet shared, alone;
        enRigidBodySystem system;
        system.setScheme(row.scheme);
        system.addBody(&shared.rigid, nullptr, nullptr);
        for (NamedPair& p : shared.pairs) system.addBody(&p, nullptr, nullptr);
        system.addBody(&shared.spin, nullptr, nullptr);
        if (row.withVirtual) system.addBody(&shared.plain, nullptr, nullptr);
        // Removed only after all bodies were added, so the slices behind the first pair have to
        // move up by two floats.
        if (row.removeFirstPair) system.removeBody(&shared.pairs[0]);
        std::vector<std::unique_ptr<enRigidBodySystem>> own;
        // The element type is spelled out because the pointers have different types and share only
        // the base class.
        for (enDynamicBody* b : std::initializer_list<enDynamicBody*>{&alone.rigid, &alone.pairs[0], &alone.pairs[1],
                                                                     &alone.spin, &alone.plain}) {
            if (b == &alone.pairs[0] && row.removeFirstPair) continue;
            if (b == &alone.plain && !row.withVirtual) continue;
            own.push_back(std::make_unique<enRigidBodySystem>());
            own.back()->setScheme(row.scheme);
            own.back()->addBody(b, nullptr, nullptr);
        }
        // Several steps let a small difference in one step's end state feed into the next.
        for (int step = 0; step < 3; ++step) {
            system.integrate(0.0f, 1.0f / 60.0f, 1);
            for (auto& one : own) one->integrate(0.0f, 1.0f / 60.0f, 1);
        }
        const std::vector<float> a = shared.state(), b = alone.state();
        // This must stop the test on a mismatch, because the memcmp below reads a.size() floats
        // from both vectors.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0) << row.name;
        // Guards against a comparison that passes because neither set moved. The body starts at x
        // = 0 with a momentum of 1 along x.
        EXPECT_NE(shared.rigid.position.x, 0.0f) << row.name << ": the body moved";
    }
}

namespace {
// A part with virtual state calls that counts its derivatives.
struct CountingBody : ConstantBody {
    int32_t derivatives = 0;
    void derivative(float* out) override {
        ++derivatives;
        // The motion stays that of ConstantBody; only the counting is added.
        ConstantBody::derivative(out);
    }
};
}  // namespace

TEST(enRigidBodySystem, AStepEndsOnTheWorldInertiaOfItsStateAndRunsEveryVirtualDerivative) {
    // The inner stages may leave the world inverse inertia, the last one may not; a body with virtual calls has
    // its derivative called at every evaluation, the first one's too.
    const struct {
        int32_t scheme;
        int32_t evaluations;
    } rows[] = {{enRigidBodySystem::RUNGE_KUTTA_4, 5}, {enRigidBodySystem::MIDPOINT, 3}, {enRigidBodySystem::EULER, 2}};
    for (const auto& row : rows) {
        MixedSet set;
        CountingBody counting;
        counting.initialise();
        enRigidBodySystem system;
        system.setScheme(row.scheme);
        system.addBody(&set.rigid, nullptr, nullptr);
        system.addBody(&counting, nullptr, nullptr);
        // A copy and not a reference, since the steps overwrite the body's own matrix.
        const enMatrix33 before = set.rigid.worldInverseInertia;
        for (int step = 0; step < 2; ++step) system.integrate(0.0f, 0.25f, 1);
        const enMatrix33 after = set.rigid.worldInverseInertia;
        // Had the body not turned, a matrix left over from before the step would also satisfy the
        // next check.
        EXPECT_NE(std::memcmp(before.m, after.m, sizeof after.m), 0) << "scheme " << row.scheme << ": it turned";
        // The expected tensor is rebuilt from the rotation the step ended on, so an inverse
        // inertia belonging to an earlier stage differs in its bits.
        const enMatrix33 world = enRotateTensor(set.rigid.rotation, set.rigid.bodyInverseInertia);
        EXPECT_EQ(std::memcmp(after.m, world.m, sizeof after.m), 0) << "scheme " << row.scheme;
        // Two steps give 10, 6 and 4 derivatives for Runge-Kutta, midpoint and Euler.
        EXPECT_EQ(counting.derivatives, 2 * row.evaluations) << "scheme " << row.scheme;
    }
}

TEST(enRigidBodySystem, WithoutBodiesOnlyTheTimeAdvances) {
    enRigidBodySystem system;
    system.integrate(0.0f, 0.25f, 1);
    EXPECT_FLOAT_EQ(system.time(), 0.25f);
    EXPECT_EQ(system.totalStateSize(), 0);
}

TEST(enRigidBody, RestHoldAtExactlyHalfAMetrePerSecondClearsTheCounter) {
    enRigidBody b;
    b.initialise();
    // The saved position differs from the current one at the origin, so the position afterwards
    // tells whether the body was put back.
    b.savedPosition = {5, 5, 5};
    b.restCounter = 9;
    b.velocity = {0.5f, 0, 0};
    b.restHold();
    // The speed has to be below 0.5 to count as resting. At exactly 0.5 the counter falls from 9
    // to 0 and the body stays active where it is.
    EXPECT_EQ(b.restCounter, 0);
    EXPECT_FALSE(b.inactive);
    EXPECT_FLOAT_EQ(b.position.x, 0.0f);
    b.velocity = {0.49f, 0, 0};
    b.restHold();
    // A single call under the limit is enough here, even with the counter just cleared, and the
    // body returns to its saved position.
    EXPECT_TRUE(b.inactive);
    EXPECT_FLOAT_EQ(b.position.x, 5.0f);
}

TEST(enRigidBody, MovableAgainHasTheSavedMassButNoInertiaUntilSetAgain) {
    enRigidBody b;
    b.initialise();
    // makeImmovable does not refresh the saved mass from the current one. The body's own mass is 1
    // at this point, so the 80 read back at the end can only come from this field.
    b.savedMass = 80.0f;
    b.savedInverseMass = 1.0f / 80.0f;
    b.makeImmovable();
    EXPECT_FALSE(b.movable);
    EXPECT_TRUE(b.inactive);
    const enVector3 w{0.1f, 0.2f, 0.3f};
    b.setAngularVelocity(w);
    EXPECT_FLOAT_EQ(b.angularMomentum.y, 0.2f) << "R·Rᵀ·ω = ω for the identity inertia of an immovable body";
    b.makeMovable();
    EXPECT_FLOAT_EQ(b.mass, 80.0f);
    EXPECT_TRUE(b.movable);
    // With a zero inverse inertia no angular momentum turns into spin, so a caller that frees a
    // body must also set its inertia before it can rotate.
    for (float e : b.worldInverseInertia.m) EXPECT_EQ(e, 0.0f);
}

TEST(enRotateTensor, EveryElementIsItsTwoSumsInTheirOrderToTheBit) {
    // The rows are worked out four lanes at a time; each element must still be the element-wise sums.
    const float tiny = 1e-40f, huge = 3e38f, nan = std::nanf("");
    enMatrix33 turn;
    enQuat::toMatrix3({0.8f, 0.1f, -0.5f, 0.3f}, turn);
    // Each row aims at something a rearranged calculation could change: rounding, the sign of a
    // zero, products below the smallest normal float, sums that overflow to infinity, and NaN.
    // Float addition is not associative, so even the order of the terms shows in the bits.
    const struct {
        enMatrix33 r, m;
        const char* shows;
    } rows[] = {
        {turn, {{2.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 8.0f}}, "a turned diagonal tensor"},
        {turn, {{0.3f, -0.1f, 0.2f, -0.1f, 0.5f, 0.05f, 0.2f, 0.05f, 0.7f}}, "a full one, sums that round"},
        {{{-0.0f, 1.0f, 0.0f, -1.0f, -0.0f, 0.0f, 0.0f, 0.0f, -1.0f}}, {{-0.0f, 0.0f, 1.0f, 0.0f, -0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
         "signed zeros"},
        {turn, {{tiny, 0.0f, tiny, 0.0f, tiny, 0.0f, tiny, 0.0f, tiny}}, "subnormal products"},
        {turn, {{huge, huge, 0.0f, huge, huge, 0.0f, 0.0f, 0.0f, huge}}, "sums past the largest float"},
        {turn, {{1.0f, nan, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}}, "a NaN spreads as the sums spread it"},
    };
    for (const auto& row : rows) {
        const float* r = row.r.m;
        const float* m = row.m.m;
        float t[9], expected[9];
        // First half of R M R-transposed: t is R times M, with row i of R against column j of M.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) t[3 * i + j] = r[3 * i] * m[j] + r[3 * i + 1] * m[3 + j] + r[3 * i + 2] * m[6 + j];
        // Second half: row i of t against row j of R, which is column j of its transpose.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                expected[3 * i + j] = t[3 * i] * r[3 * j] + t[3 * i + 1] * r[3 * j + 1] + t[3 * i + 2] * r[3 * j + 2];
        const enMatrix33 out = enRotateTensor(row.r, row.m);
        for (int e = 0; e < 9; ++e) {
            // A NaN never equals itself and its payload bits may vary, so only being NaN is
            // required.
            if (std::isnan(expected[e])) {
                EXPECT_TRUE(std::isnan(out.m[e])) << row.shows << ", element " << e;
                continue;
            }
            uint32_t a, b;
            // Comparing the bits tells -0 from +0, which a float comparison treats as equal.
            // memcpy reads them without breaking the aliasing rules.
            std::memcpy(&a, &out.m[e], 4);
            std::memcpy(&b, &expected[e], 4);
            EXPECT_EQ(a, b) << row.shows << ", element " << e;
        }
    }
}

TEST(enRigidBody, DerivedValuesAreTheRotationTensorAndProductToTheBit) {
    // updateDerived works the world inverse inertia and the spin out a column at a time; each element must still
    // be enQuat::toMatrix3's, enRotateTensor's and enMul's.
    const float tiny = 1e-40f, huge = 3e38f, nan = std::nanf("");
    const enMatrix33 diagonal{{1.0f / 1100.0f, 0.0f, 0.0f, 0.0f, 1.0f / 1331.0f, 0.0f, 0.0f, 0.0f, 1.0f / 539.0f}};
    const struct {
        enQuat q;
        enMatrix33 inverse;
        enVector3 momentum;
        const char* shows;
    } rows[] = {
        {{0.8f, 0.1f, -0.5f, 0.3f}, diagonal, {120.0f, -35.0f, 7.5f}, "a turned diagonal tensor"},
        {{0.3f, -0.7f, 0.2f, 0.6f}, {{0.3f, -0.1f, 0.2f, -0.1f, 0.5f, 0.05f, 0.2f, 0.05f, 0.7f}}, {1.0f, 2.0f, 3.0f},
         "a full one, sums that round"},
        {{1.0f, 0.0f, -0.0f, 0.0f}, diagonal, {-0.0f, 0.0f, -0.0f}, "signed zeros"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, diagonal, {1.0f, 1.0f, 1.0f}, "no rotation: the identity"},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {{tiny, 0.0f, tiny, 0.0f, tiny, 0.0f, tiny, 0.0f, tiny}}, {1.0f, -1.0f, 2.0f},
         "subnormal products"},
        {{0.9f, 0.0f, 0.4f, 0.0f}, {{huge, huge, 0.0f, huge, huge, 0.0f, 0.0f, 0.0f, huge}}, {huge, 1.0f, -huge},
         "sums past the largest float"},
        {{0.9f, 0.0f, 0.4f, 0.0f}, {{1.0f, nan, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}}, {1.0f, 1.0f, 1.0f},
         "a NaN spreads as the sums spread it"},
    };
    // b is the reference: where it is NaN, a only has to be NaN too, and elsewhere the bits must
    // match. Both pointers must lead to n consecutive floats.
    const auto same = [](const float* a, const float* b, int n, const char* shows, const char* what) {
        for (int e = 0; e < n; ++e) {
            if (std::isnan(b[e])) {
                EXPECT_TRUE(std::isnan(a[e])) << shows << ", " << what << " " << e;
                continue;
            }
            uint32_t x, y;
            std::memcpy(&x, &a[e], 4);
            std::memcpy(&y, &b[e], 4);
            EXPECT_EQ(x, y) << shows << ", " << what << " " << e;
        }
    };
    for (const auto& row : rows) {
        enRigidBody b;
        b.initialise();
        b.orientation = row.q;
        b.bodyInverseInertia = row.inverse;
        b.angularMomentum = row.momentum;
        b.updateDerived();
        enMatrix33 rotation;
        // The orientation is read back from the body and not from the row, because updateDerived
        // may change it. The all-zero quaternion, for one, has to end up as the identity.
        enQuat::toMatrix3(b.orientation, rotation);
        const enMatrix33 world = enRotateTensor(rotation, row.inverse);
        const enVector3 spin = enMul(world, row.momentum);
        same(b.rotation.m, rotation.m, 9, row.shows, "rotation");
        same(b.worldInverseInertia.m, world.m, 9, row.shows, "world inverse inertia");
        // Reading three floats from the address of x relies on x, y and z lying next to each other
        // in enVector3.
        same(&b.angularVelocity.x, &spin.x, 3, row.shows, "spin");
        const enVector3 axes[3] = {b.sideAxis, b.upAxis, b.forwardAxis};
        for (int k = 0; k < 3; ++k) {
            // The axes are the columns of the rotation, so the elements are three apart: the side
            // axis is m[0], m[3], m[6].
            const float column[3] = {rotation.m[k], rotation.m[3 + k], rotation.m[6 + k]};
            same(&axes[k].x, column, 3, row.shows, "axis");
        }
    }
}

TEST(enRigidBody, AngularMomentumSetsOmegaThroughTheWorldInverseInertia) {
    enRigidBody b;
    b.initialise();
    // Both tensors are cleared first, since the loop fills only the diagonal.
    b.bodyInertia = enMatrix33{};
    b.bodyInverseInertia = enMatrix33{};
    const float inertia[3] = {2.0f, 4.0f, 8.0f};
    for (int i = 0; i < 3; ++i) {
        b.bodyInertia.m[i * 3 + i] = inertia[i];
        b.bodyInverseInertia.m[i * 3 + i] = 1.0f / inertia[i];
    }
    b.orientation = {0.70710678f, 0, 0.70710678f, 0};  // a quarter turn about y swaps the x and z inertias
    b.updateDerived();
    // After the turn the inertias about world x, y and z are 8, 4 and 2, so the momentum (4, 8, 4)
    // gives the spin (0.5, 2, 2).
    b.setAngularMomentum({4.0f, 8.0f, 4.0f});
    EXPECT_FLOAT_EQ(b.angularMomentum.x, 4.0f);
    EXPECT_NEAR(b.angularVelocity.x, 0.5f, 1e-5f) << "world x is the body's z axis: 4 / 8";
    EXPECT_NEAR(b.angularVelocity.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.angularVelocity.z, 2.0f, 1e-5f) << "world z is the body's x axis: 4 / 2";
    const enVector3 w = b.angularVelocity;
    // The way back multiplies by the inertia: 2 x 2 = 4 about z. The small tolerance allows for
    // the rounded 0.7071 in the quaternion.
    b.setAngularVelocity(w);
    EXPECT_NEAR(b.angularMomentum.z, 4.0f, 1e-4f) << "the two setters agree";
}

TEST(enRigidBody, PublishesTheEntityOriginUnderItsKeyOrKeyZero) {
    enRigidBody b;  // no entity of its name exists: key 0, which the broker treats like any other key
    b.initialise();
    EXPECT_EQ(b.transformKey.id, 0);
    b.centreOfMassOffset = {0, 0.5f, 0};
    b.position = {1, 2, 3};
    b.publishState();
    // A default enName has id 0, the same key the body without an entity published under.
    const float* m = enBroker::instance().getMatrix(enName());
    EXPECT_FLOAT_EQ(m[12], 1.0f);
    // position is the centre of mass, so the origin lies below it by the offset: 2 - 0.5 = 1.5.
    // Elements 12 to 14 hold the translation.
    EXPECT_FLOAT_EQ(m[13], 1.5f);
    EXPECT_FLOAT_EQ(m[14], 3.0f);
    EXPECT_FLOAT_EQ(m[15], 1.0f);

    // The manager is a shared instance, so entities left by other tests are cleared before the
    // lookups by name, and this test's own are cleared at its end.
    enEggManager::instance().clear();
    enRigidBody before(enName("Crate7"));
    EXPECT_EQ(before.transformKey.id, 0) << "no entity of the name yet";
    enEgg* crate = new enEgg();
    // Nothing here hands the entity to the manager explicitly, yet the next body finds it by name,
    // so creating and naming it is enough to register it.
    crate->setName(enName("Crate7"));
    enRigidBody named(enName("Crate7"));
    EXPECT_EQ(named.transformKey, enName("Physics/Crate7/Transform"));
    enEggManager::instance().clear();
}

TEST(enContactList, FiltersSortsAndSkipsSamePairs) {
    enRigidBody a, b, c;
    a.initialise();
    b.initialise();
    c.initialise();
    enContactList list;
    list.reset(1.0f / 60.0f);
    const float times[] = {0.5f, 0.5f, 2.0f, 2.0f, 0.1f};
    enRigidBody* bs[] = {&b, &b, &b, &b, &c};
    // The loop index is stored as the user value, which identifies each contact after the list has
    // been reordered.
    for (int i = 0; i < 5; ++i) list.add(&a, bs[i], kZero, kUp, times[i], 0, 0, 0, 0, kZero, kZero, i, -1);
    list.contacts()[2]->droppable = false;
    list.removeDeepContacts(1.0f);  // the droppable contact at 2.0 goes, the other one stays
    // The loop below indexes four entries, so a shorter list has to stop the test here.
    ASSERT_EQ(list.contacts().size(), 4u);
    list.sortByTimeValue();
    // 2.0 (user 2) is swapped with the first entry, which puts user 0 behind user 1; the next pass
    // keeps user 1 first because only a strictly larger value replaces the candidate.
    const int order[] = {2, 1, 0, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.contacts()[i]->userValueA, order[i]) << "position " << i;
    // Entry 0 goes as well as its later duplicates. The entries become null in place and the
    // others keep their positions, so code walking the list after this call must check for null.
    list.removeLaterSamePair(0);  // every a-b contact
    EXPECT_EQ(list.contacts()[0], nullptr);
    EXPECT_EQ(list.contacts()[1], nullptr);
    EXPECT_EQ(list.contacts()[2], nullptr);
    EXPECT_NE(list.contacts()[3], nullptr);
}

TEST(enContactList, SeparatingContactMakesSummariesButNoImpact) {
    enRigidBody a, b;
    enContactList list;
    list.reset(0.0f);
    enContact* c = list.add(&a, &b, kZero, kUp, 0, 0, 0, 0, 0, kZero, kZero, -1, -1);
    // A positive normal velocity means the bodies are moving apart. Both still get a summary, but
    // its impact velocity stays 0.
    c->normalVelocityValue = 0.3f;
    list.recordSummaries(*c);
    ASSERT_NE(list.findForBody(&a), nullptr);
    ASSERT_NE(list.findForBody(&b), nullptr);
    EXPECT_EQ(list.findForBody(&a)->impactNormalVelocity, 0.0f);
}

TEST(enContactList, RefusesContactsWithoutBodiesOrWithNonFiniteNumbers) {
    enRigidBody a, b;
    enContactList list;
    list.reset(0.0f);
    EXPECT_EQ(list.add(&a, nullptr, kZero, kUp, 0, 0, 0, 0, 0, kZero, kZero, -1, -1), nullptr);
    // One bad component is enough to refuse the contact. add then returns null and stores nothing,
    // so a caller with unchecked numbers must test the pointer before using it.
    EXPECT_EQ(list.add(&a, &b, {NAN, 0, 0}, kUp, 0, 0, 0, 0, 0, kZero, kZero, -1, -1), nullptr);
    EXPECT_EQ(list.add(&a, &b, kZero, kUp, 0, INFINITY, 0, 0, 0, kZero, kZero, -1, -1), nullptr);
    EXPECT_TRUE(list.contacts().empty());
}
