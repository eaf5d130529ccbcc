// One civilian car of the traffic: parked, it is a marker on a lane that creeps forward; active, it drives a
// borrowed kinematic vehicle along its lane, follows junctions, changes lanes when held up, brakes and sounds
// its horn for a racing car right ahead, and tells the race centre line where it is for the computer drivers.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/world/traffic/gaTrafficVehiclePool.h"

class gaRoadNetworkManager;
class gaSwitchableLODVehicle;

class gaTrafficCar {
public:
    enum State : int32_t { kIdle = 0, kParked = 1, kActive = 2 };

    static constexpr float kKnockImpact = 0.1f;
    static constexpr int32_t kKnockTicks = 90;
    static constexpr int32_t kLaneChangeTicks = 76;
    static constexpr int32_t kHornTicks = 75;
    static constexpr float kTrackingRange = 50.0f;
    static constexpr float kSteerLimit = 0.3f;

    /// Back to idle with the given junction alternation (0 or 1); always succeeds.
    bool reset(int32_t alternation);
    /// The per-tick update (counters, junctions, knock, lane change, then advance or drive).
    void update();
    /// Borrows a vehicle and places it at the current marker; false (nothing changed) without a marker, when
    /// already active or when the pool has no vehicle.
    bool activate(gaTrafficVehiclePool& pool);
    /// Gives the vehicle back and parks; nothing when parked already.
    void park(gaTrafficVehiclePool& pool);
    /// The vehicle's position while active, else the current marker's (markers 0 to count - 2), else zero.
    enVector3 position() const;
    void runDeviationCheck();
    void runObstacleCheck();
    void runOncomingCheck();

    /// The bound vehicle while its entity lives, else null.
    gaSwitchableLODVehicle* vehicle() const;
    float cruiseSpeed() const { return cruiseBase + cruiseOffset; }
    /// The marker k steps ahead, through a pending taken junction: its lane and index.
    void markerAhead(int32_t k, enName& lane, int32_t& index) const;

    // What the manager hands every car.
    gaTrafficVehiclePool* pool = nullptr;
    const std::vector<enName>* racingCars = nullptr;  // "Car%d" of every racing car

    gaTrafficVehicleRef vehicleRef;
    enEggHandle roadNetwork;
    gaCentreLineQuery probe;
    int32_t state = kIdle;
    bool knocked = false;
    int32_t knockTimer = 0;
    bool heldUp = false;
    bool obstacleAhead = false;
    bool junctionPending = false, junctionTaken = false, laneChangeUnderWay = false;
    float steer = 0.0f;
    float targetSpeed = 0.0f;
    float cruiseBase = 22.0f;
    float cruiseOffset = 0.0f;
    int32_t advanceCountdown = -1;
    float speed = 0.0f;
    int32_t currentMarker = -1;
    enName lane;
    int32_t laneNumber = 0, rightHand = 0;
    float laneDeviation = 0.0f;
    enVector3 nearestLanePoint{0, 0, 0};
    int32_t ticksSinceDeviationCheck = 0, ticksSinceObstacleCheck = 0;
    enName junctionFromLane, junctionToLane;
    int32_t junctionFromMarker = 0, junctionToMarker = 0;
    int32_t junctionAlternation = 1;
    int32_t laneChangeTimer = 0;
    int32_t junctionGap = 0;
    int32_t hornCooldown = 0;
    int32_t number = 0;
    float markerSpacing = 10.0f, tickRate = 30.0f;
    float sideBias = 0.0f;
    // Set by the last drive, for readers of what the car asked of its vehicle.
    float throttle = 0.0f, brake = 0.0f;

private:
    gaRoadNetworkManager* network();
    void lookForJunction(gaRoadNetworkManager& net);
    void tryLaneChange(gaRoadNetworkManager& net);
    /// The lane's number and hand: the probe's speed sign follows the hand of the lane driven.
    void refreshLaneInfo(gaRoadNetworkManager& net);
    void advance();
    void drive(gaSwitchableLODVehicle* v);
    enVector3 forward() const;
};
