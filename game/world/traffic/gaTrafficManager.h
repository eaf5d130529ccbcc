// The traffic behaviour: owns a hundred traffic cars, spreads them parked along the road network's lanes,
// activates those between 337.5 and 450 m from the leading racing car on borrowed vehicles, parks the ones
// left far behind, and each tick sets every active car's speed from the car ahead and runs the checks of the
// cars that waited longest.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "game/world/traffic/gaTrafficCar.h"
#include "game/world/traffic/gaTrafficVehiclePool.h"

class gaRoadNetworkManager;

class gaTrafficManager : public enAI {
public:
    static constexpr const char* kClassName = "gaTrafficManager";
    static constexpr float kMinFreeSquared = 30.0f;       // no car is placed nearer an active car (5.47 m)
    static constexpr float kMinLeaderDistance = 60.0f;    // nor this near the leading car
    static constexpr float kLaneGapSquared = 25.0f;       // nor activated within 5 m of an active car of its lane
    static constexpr float kFollowDistance = 35.0f;
    static constexpr float kCloseDistance = 15.0f;

    gaTrafficManager() : enAI(kClassName) {}
    ~gaTrafficManager() override;
    gaTrafficManager(const gaTrafficManager&) = delete;
    gaTrafficManager& operator=(const gaTrafficManager&) = delete;

    enAI* create() const override { return new gaTrafficManager(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    void spreadCars();
    void activationPass(bool all);
    void placeParkedCar(int32_t car, const enVector3& position, enName lane, int32_t marker);
    void followCarsAhead();
    void measureJunctionGaps();
    void runDeviationChecks(int32_t n);
    void runObstacleChecks(int32_t n);
    /// The smallest ground-plane squared distance to an active car; 100000 when none is active.
    float nearestActiveDistanceSquared(const enVector3& position) const;
    float nearestActiveOnLaneSquared(enName lane, const enVector3& position) const;
    bool laneHasKnockedCar(enName lane) const;
    /// The first idle car, or -1.
    int32_t firstIdleCar() const;
    int32_t activeCount() const;

    std::unique_ptr<gaTrafficVehiclePool> pool;
    enEggHandle roadNetwork;
    std::vector<std::unique_ptr<gaTrafficCar>> cars;
    int32_t carCount = 100;
    float spawnRadius = 450.0f;
    enVector3 leadingCarPosition{0.0f, 1000.0f, 0.0f};
    float spreadDensity = 0.0025f;
    bool started = false;
    int32_t tickCount = 0;
    enName startLockKey;
    int32_t activationCursor = 0;
    std::vector<enName> racingCars;  // "Car%d" of every racing car, shared by the cars' obstacle checks
};
