// The session's per-car table for the remote cars: for each network car the playback delay, the settle
// countdown and the hold counter, and the push that other players report for the local car. It chooses the
// history slot a network car shows each tick, sets the car from it (or holds its controls), parks a car
// whose player is gone, and builds the snapshot of a local car that is sent.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class enContactList;
class gaVehicle;
struct gaNetCarSnapshot;
struct gaNetworkCarHistory;

class gaNetworkCarInput {
public:
    static constexpr int32_t kCars = 4;
    static constexpr int32_t kHoldMax = 25;
    static constexpr float kParkHeight = -260.0f;  // below every track: a car whose player is gone

    /// The session's table.
    static gaNetworkCarInput& instance();

    gaNetworkCarInput();
    /// For cars 0 to 3: delay 1, settle 0, hold 25; the update counter 0.
    void reset();

    struct Car {
        int32_t delay = 1;   // slots behind the newest that are shown
        int32_t settle = 0;  // ticks until the delay goes back to 1 after the start
        int32_t hold = kHoldMax;
        enName controlsKey, finishedKey;
        bool restart = true;  // the next show starts the car's history afresh
    };

    /// Clears the pending push (the start of each tick's pass).
    void beginTick();
    /// Chooses and shows a slot of `history` on the network car `car` (0..3); `localSlot` is the local car slot,
    /// whose pushes are collected.
    void showCar(gaVehicle& vehicle, int32_t car, gaNetworkCarHistory& history, int32_t localSlot);
    /// After the network cars: a pending push changes the momenta of every locally driven car by
    /// 0.75 x (current - pending), clamped per component, and sets every hold counter to 25.
    void applyPush(const std::vector<gaVehicle*>& vehicles);
    /// At height -260 with x and z kept, no motion, wheels cleared.
    static void park(gaVehicle& vehicle);
    /// Throttle, brake and handbrake extrapolated from slot n and the slot before it, clamped to 0..1; steering
    /// and gear as stored.
    static void holdControls(gaVehicle& vehicle, const gaNetworkCarHistory& history, int32_t n);
    /// The state of a local car this tick; `previous` is the quaternion of the tick before, updated here.
    static void snapshot(const gaVehicle& vehicle, const std::vector<gaVehicle*>& vehicles,
                         const enContactList* contacts, float previous[4], gaNetCarSnapshot& out);
    /// True for a car whose chassis, wheels, drivetrain and controls are all there.
    static bool complete(const gaVehicle& vehicle);

    int32_t mode = 1;
    bool pushPending = false;
    enVector3 pendingLinear{}, pendingAngular{};
    enName accessName;  // "ControllerCarBrokerAccess"
    Car cars[kCars];
    int32_t updates = 0;

private:
    void setFromSlot(gaVehicle& vehicle, gaNetworkCarHistory& history, int32_t n, bool smooth, int32_t localSlot);
    void collectPush(gaNetworkCarHistory& history, int32_t n, int32_t localSlot);
};
