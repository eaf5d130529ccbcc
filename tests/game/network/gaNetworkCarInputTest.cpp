// The remote-car display on real vehicles: the start hold, the slot choice with its delay moves, take-backs and
// fall-backs, held controls, the weights of reported pushes and the clamps with which they move the local car.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/physics/enPhysicsMath.h"
#include "game/control/gaCarControls.h"
#include "game/network/gaNetworkCarHistory.h"
#include "game/network/gaNetworkCarInput.h"
#include "tests/support/netCarScenario.h"

namespace {
// Drives the display of a network car from a filled history and checks what reaches the vehicle.
// showCar() picks a slot near the current delay by comparing slot positions with the car's own,
// writes the slot's state into the car or holds its controls, and collects a contact block that
// names the local car as a pending push. applyPush() later turns that pending push into momentum
// changes on the local cars. Delay, hold count and pending push live in the input object, while
// the shown slot and usable count live in the history, so the table tests build both afresh for
// each case.
constexpr int32_t kLocal = 1;  // the local car slot; car 0 is the network car

class gaNetworkCarInputTest : public ::testing::Test {
protected:
    // The broker is one shared instance, so values left in it would reach the next test.
    void TearDown() override { enBroker::instance().clear(); }
    /// Packets 1..count at x = sequence number (slot k then lies at x = count - k).
    static void fill(gaNetworkCarHistory& h, int32_t count) {
        for (int32_t s = 1; s <= count; ++s) h.store(netCarScenario::record(uint8_t(s), float(s), 1.0f, 0.0f));
    }
    netCarScenario cars{3, 1};
    gaNetworkCarInput input;
    gaNetworkCarHistory history;
    gaVehicle& remote() { return cars.car(0); }
    gaVehicle& local() { return cars.car(1); }
};
}  // namespace

TEST_F(gaNetworkCarInputTest, StartHoldsUntilMoreSlotsThanTheDelayThenFollowsTheSlots) {
    history.store(netCarScenario::record(1, 0.5f, 1.0f, 0.0f));
    input.showCar(remote(), 0, history, kLocal);
    EXPECT_EQ(history.usable, 0) << "what came before the first look is not counted";
    EXPECT_EQ(history.shown, -1);
    EXPECT_EQ(input.cars[0].delay, 2);
    EXPECT_EQ(input.cars[0].settle, 10);
    EXPECT_FLOAT_EQ(remote().body().position.x, 0.0f);
    // The first look set the usable count to 0, so packets 2 and 3 raise it only to 2, which is
    // not more than the delay of 2. Packet 4 makes it 3, and slot 2, holding packet 2, is shown at
    // x = 1.0.
    for (int32_t s = 2; s <= 30; ++s) {
        history.store(netCarScenario::record(uint8_t(s), 0.5f * float(s), 1.0f, 0.0f));
        input.showCar(remote(), 0, history, kLocal);
        if (s < 4) {
            EXPECT_EQ(history.shown, -1) << "held at packet " << s << ": " << history.usable << " usable";
            EXPECT_FLOAT_EQ(remote().body().position.x, 0.0f);
        } else {
            EXPECT_EQ(history.shown, 2) << "packet " << s;
            EXPECT_FLOAT_EQ(remote().body().position.x, 0.5f * float(s - 2)) << "two packets behind, packet " << s;
        }
    }
    EXPECT_NEAR(remote().body().velocity.z, 12.0f, 1e-4f) << "velocities go in as momenta";
    EXPECT_FLOAT_EQ(remote().controlState->controls->throttleValue, 0.5f);
}

TEST_F(gaNetworkCarInputTest, SlotChoice) {
    struct Case {
        const char* shows;
        int32_t delay;
        float carX;
        std::vector<int32_t> invalid;               // slots without a position
        std::vector<std::pair<int32_t, float>> moved;  // slots at another x
        int32_t usable;                             // -1: as filled
        int32_t shown, delayAfter, usableAfter, holdAfter;
        float xAfter;
    };
    // With 12 packets, slots 2, 3 and 4 lie at x = 10, 9 and 8. At delay 3 a car at 9.9 is nearest
    // to slot 2, so the delay drops to 2; one at 7.5 is nearest to slot 4, so it rises to 4. A car
    // at exactly 8.0 already stands on slot 4 and would not move, so the choice returns to 3. The
    // usable count is normally cut to the chosen slot plus one.
    const Case cases[] = {
        {"one packet since the last show: the older slot is taken back to the delay", 3, 8.0f, {}, {}, -1, 3, 3, 4, 26,
         9.0f},
        {"a car ahead of the delay moves to the newer slot", 3, 9.9f, {}, {}, -1, 2, 2, 3, 26, 10.0f},
        {"a car away from the older slot moves to it", 3, 7.5f, {}, {}, -1, 4, 4, 5, 26, 8.0f},
        {"a newer move is taken back when the car is at the slot before it", 3, 9.004f, {}, {{2, 9.003f}}, -1, 3, 3, 4,
         26, 9.0f},
        {"no valid neighbour, slot 1 valid: delay 1, then one more for showing slot 1", 5, 0.0f, {4, 5, 6}, {}, -1, 1, 2,
         2, 25, 11.0f},
        {"no valid neighbour, slot 1 invalid: delay 2", 5, 0.0f, {1, 4, 5, 6}, {}, -1, 2, 2, 3, 26, 10.0f},
        {"slot 10 holds the controls from slot 2 and starts the count again", 9, 1.9f, {}, {}, -1, 0, 9, 0, 25, 1.9f},
        {"a slot more than one beyond the usable count falls back to it", 6, 6.0f, {}, {}, 2, 2, 6, 2, 25, 10.0f},
        {"a slot without a position is never shown: its controls are held", 3, 8.0f, {3}, {}, -1, 5, 3, 4, 25, 8.0f},
    };
    for (const Case& c : cases) {
        netCarScenario fresh{3, 1};
        gaNetworkCarHistory h;
        gaNetworkCarInput in;
        fill(h, 12);
        for (int32_t k : c.invalid) h.positionValid[h.at(k)] = false;
        for (const auto& [k, x] : c.moved) h.position[h.at(k)][0] = x;
        // Set after filling, because each store raises the count again.
        if (c.usable >= 0) h.usable = c.usable;
        h.shown = 5;  // a slot was shown before: the choice compares distances
        // Together with the restart flag below this skips the start hold, which would otherwise
        // discard the 12 packets and show nothing.
        h.startCount = false;
        in.cars[0].restart = false;
        in.cars[0].delay = c.delay;
        gaVehicle& car = fresh.car(0);
        car.body().position = {c.carX, 1.0f, 0.0f};
        in.showCar(car, 0, h, kLocal);
        // A shown value still at 5 means no slot was displayed in this look, as in the row whose
        // slot 3 has no position.
        EXPECT_EQ(h.shown, c.shown) << c.shows;
        EXPECT_EQ(in.cars[0].delay, c.delayAfter) << c.shows;
        EXPECT_EQ(h.usable, c.usableAfter) << c.shows;
        EXPECT_EQ(in.cars[0].hold, c.holdAfter) << c.shows;
        EXPECT_FLOAT_EQ(car.body().position.x, c.xAfter) << c.shows;
    }
}

TEST_F(gaNetworkCarInputTest, HeldControlsAreExtrapolatedAndClamped) {
    struct Controls {
        float steering, throttle, brake, handbrake;
        int32_t gear;
    };
    const Controls older{-0.5f, 0.5f, 0.4f, 0.2f, 3}, newer{0.25f, 0.6f, 0.1f, 0.8f, 4};
    for (const Controls& c : {older, newer}) {
        // The usable count rises by one with each store, giving numbers 1 and 2: neighbours with
        // no filler between them, as the extrapolation needs.
        gaNetCarRecord r = netCarScenario::record(uint8_t(history.usable + 1), 1.0f, 1.0f, 0.0f);
        r.steering = c.steering, r.throttle = c.throttle, r.brake = c.brake, r.handbrake = c.handbrake, r.gear = c.gear;
        history.store(r);
    }
    // Slot 0 is the newer record and slot 1 the older; throttle and brakes continue the line
    // through both as 2 x newer - older, limited to 0..1.
    gaNetworkCarInput::holdControls(remote(), history, 0);
    const gaCarControls& got = *remote().controlState->controls;
    EXPECT_FLOAT_EQ(got.throttleValue, 0.7f) << "2 x 0.6 - 0.5";
    EXPECT_EQ(got.brake, 0) << "2 x 0.1 - 0.4 is clamped to 0";
    EXPECT_EQ(got.handbrake, 255) << "2 x 0.8 - 0.2 is clamped to 1";
    // 0.25 x 32700 = 8175, and clearing the low three bits leaves 8168. The older -0.5 plays no
    // part.
    EXPECT_EQ(got.steering, int16_t(int32_t(0.25f * 32700.0f) & ~7)) << "steering as stored";
    EXPECT_EQ(remote().drivetrain->gear, 4) << "gear as stored";
}

TEST_F(gaNetworkCarInputTest, PushWeightsOfTheShownSlotAndItsNewerFallbacks) {
    struct Case {
        const char* shows;
        int32_t shownSlot;
        std::vector<std::pair<int32_t, int32_t>> contacts;  // (slot, car it names)
        float weight;                                       // of the block taken; 0: none
        int32_t taken;
    };
    // The search starts at the shown slot and goes up to three slots newer, but not past slot 0.
    // From slot 3 a block in slot 1 is two newer, so a linear x of 9 becomes 9 x 2/9 = 2. In the
    // last row slot -1 wraps to the far end of the ring and must not be read as something newer.
    const Case cases[] = {
        {"the shown slot's block weighs 1", 3, {{3, kLocal}}, 1.0f, 3},
        {"the slot one newer weighs 1/3", 3, {{2, kLocal}}, 1.0f / 3.0f, 2},
        {"two newer weighs 2/9", 3, {{1, kLocal}}, 2.0f / 9.0f, 1},
        {"three newer weighs 1/6", 3, {{0, kLocal}}, 1.0f / 6.0f, 0},
        {"only the first block counts", 3, {{3, kLocal}, {1, kLocal}}, 1.0f, 3},
        {"a block naming another car is only compared", 3, {{3, 2}}, 0.0f, -1},
        {"an older slot's block waits", 3, {{4, kLocal}}, 0.0f, -1},
        {"fallbacks stop at the newest slot", 1, {{-1, kLocal}}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        netCarScenario fresh{3, 1};
        gaNetworkCarHistory h;
        gaNetworkCarInput in;
        fill(h, 12);
        for (const auto& [k, car] : c.contacts) {
            const int32_t s = h.at(k);
            h.contact[s] = true;
            h.contactCar[s] = uint8_t(car);
            h.contactLinear[s][0] = 9.0f, h.contactLinear[s][1] = -3.0f, h.contactLinear[s][2] = 6.0f;
            h.contactAngular[s][0] = 0.0f, h.contactAngular[s][1] = 1.5f, h.contactAngular[s][2] = -0.75f;
        }
        h.shown = 5, h.startCount = false;
        in.cars[0].restart = false;
        in.cars[0].delay = c.shownSlot;
        gaVehicle& car = fresh.car(0);
        // The car is put exactly on the slot of the delay, so the distance comparison keeps that
        // slot and the weights are counted from a known place.
        car.body().position = {float(12 - c.shownSlot), 1.0f, 0.0f};
        in.showCar(car, 0, h, kLocal);
        // An assertion that stops the test, since the weights below mean nothing if another slot
        // was shown.
        ASSERT_EQ(h.shown, c.shownSlot) << c.shows;
        EXPECT_EQ(in.pushPending, c.weight > 0.0f) << c.shows;
        EXPECT_FLOAT_EQ(in.pendingLinear.x, 9.0f * c.weight) << c.shows;
        EXPECT_FLOAT_EQ(in.pendingLinear.y, -3.0f * c.weight) << c.shows;
        EXPECT_FLOAT_EQ(in.pendingAngular.z, -0.75f * c.weight) << c.shows;
        if (c.taken >= 0) {
            // The flag is cleared once the block is taken, so the same push is not collected again
            // when its slot becomes the shown one.
            EXPECT_FALSE(h.contact[h.at(c.taken)]) << c.shows;
            EXPECT_FALSE(h.contact[h.at(c.taken + 1)]) << c.shows << ": and the slot before it";
        }
    }
}

TEST_F(gaNetworkCarInputTest, APushMovesEveryLocalCarByClampedShares) {
    struct Case {
        const char* shows;
        enVector3 current, pending, currentAngular, pendingAngular;
        enVector3 change, angularChange;
    };
    // The change is added to the current momentum. In the first row x gives 0.75 x (1 - 0.2) = 0.6
    // and ends at 1.6; in the second 0.75 x 100 = 75 is cut to 1.3 for x and to 0.25 for y.
    const Case cases[] = {
        {"small differences move by 0.75 of current - pending", {1, 0.1f, -1}, {0.2f, 0, -0.2f}, {0.4f, 0, 0}, {0, 0, 0.4f},
         {0.6f, 0.075f, -0.6f}, {0.3f, 0, -0.3f}},
        {"x and z are clamped to 1.3, y to 0.25", {0, 0, 0}, {-100, -100, 100}, {0, 0, 0}, {0, 0, 0}, {1.3f, 0.25f, -1.3f},
         {0, 0, 0}},
        {"each angular component is clamped to 0.7", {0, 0, 0}, {0, 0, 0}, {5, -5, 0.8f}, {0, 0, 0}, {0, 0, 0},
         {0.7f, -0.7f, 0.6f}},
    };
    for (const Case& c : cases) {
        netCarScenario fresh{3, 1, 1};
        gaNetworkCarInput in;
        // Set by hand to the state showCar() leaves after taking a block, so the push is tested
        // apart from the slot choice.
        in.pushPending = true;
        in.pendingLinear = c.pending;
        in.pendingAngular = c.pendingAngular;
        // Any value other than 25 will do: it shows that applyPush() restarts the count in all
        // four entries, though only three cars are listed.
        for (int32_t i = 0; i < 4; ++i) in.cars[i].hold = 3;
        for (int32_t i : {0, 1, 2}) {
            fresh.car(i).body().linearMomentum = c.current;
            fresh.car(i).body().angularMomentum = c.currentAngular;
        }
        in.applyPush(fresh.list);
        for (int32_t i : {1, 2}) {
            const enRigidBody& b = fresh.car(i).body();
            EXPECT_NEAR(b.linearMomentum.x, c.current.x + c.change.x, 1e-5f) << c.shows;
            EXPECT_NEAR(b.linearMomentum.y, c.current.y + c.change.y, 1e-5f) << c.shows;
            EXPECT_NEAR(b.linearMomentum.z, c.current.z + c.change.z, 1e-5f) << c.shows;
            EXPECT_NEAR(b.angularMomentum.x, c.currentAngular.x + c.angularChange.x, 1e-5f) << c.shows;
            EXPECT_NEAR(b.angularMomentum.y, c.currentAngular.y + c.angularChange.y, 1e-5f) << c.shows;
            EXPECT_NEAR(b.angularMomentum.z, c.currentAngular.z + c.angularChange.z, 1e-5f) << c.shows;
            // Velocities are derived from the momenta, so a push has to refresh both; otherwise
            // the body would keep moving at its old speed.
            EXPECT_FLOAT_EQ(b.velocity.x, b.linearMomentum.x * b.inverseMass) << c.shows;
            const enVector3 w = enMul(b.worldInverseInertia, b.angularMomentum);
            EXPECT_FLOAT_EQ(b.angularVelocity.y, w.y) << c.shows;
        }
        EXPECT_FLOAT_EQ(fresh.car(0).body().linearMomentum.x, c.current.x) << c.shows << ": a network car is not pushed";
        for (const auto& car : in.cars) EXPECT_EQ(car.hold, 25) << c.shows;
    }
}
