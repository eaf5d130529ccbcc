// Stunt and pickup bonuses: points for jumps, full rolls, flips and spins in the air and for the bonus
// objects laid out from the scene's "Bonus0".."Bonus4" lists, kept per car in "Race/Car%d/Score".
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"

class gaVehicleOutputData;

class gaRaceBonusAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kKindPoints[kKinds] = {20, 100, 150, 200, 500};
    static constexpr float kPickupSq = 10.0f;
    static constexpr float kTurnThreshold = 0.3f;
    static constexpr int32_t kTurnPoints = 500;

    enum State : int32_t { LANDED = 0, TOUCHED = 1, GROUND = 2, TOOK_OFF = 3, AIR = 4, RESETTING = 5 };

    /// Counts full turns of a measured direction about an axis.
    struct RotationTracker {
        int32_t side = 0;  // -1 or +1 once set
        float lastCosine = 1.0f;
        bool armed = false;
        int32_t count = 0;
        /// One update: a and b span the turn, measured against the axis.
        void step(const enVector3& a, const enVector3& b, const enVector3& axis, bool resetting, float threshold);
    };

    struct StuntRecord {
        int32_t state = GROUND;
        int32_t landingCounter = 0;
        RotationTracker roll, flip, spin;
        enVector3 takeOffHeading{0, 0, 0};
        enVector3 takeOffPosition{0, 0, 0};
        enVector3 lastAirbornePosition{0, 0, 0};
        float peakHeight = 0.0f;
    };

    gaRaceBonusAI() : enAI("gaRaceBonusAI") {}

    enAI* create() const override { return new gaRaceBonusAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The points of a landing: 500 per tracker that counted a turn, and the jump by its length when the car
    /// came down more than 1.5 m from its peak.
    static int32_t landingPoints(const StuntRecord& record, float height);
    /// The jump award for the distance between take-off and the last position in the air; 0 under 22 m.
    static int32_t jumpPoints(float distanceSq);

    const StuntRecord& stunt(int32_t car) const;
    int32_t objectCount(int32_t kind) const;
    /// An object made at start, or null once it is gone.
    enEgg* object(int32_t kind, int32_t index) const;

private:
    int32_t stuntStep(int32_t car, const gaVehicleOutputData& out);
    int32_t pickups(const enVector3& position);

    int32_t m_cars = 0;
    StuntRecord m_stunts[kMaxCars];
    std::vector<enEggHandle> m_objects[kKinds];
    std::vector<enVector3> m_places[kKinds];  // where each object stands (objects turn but do not move)
};
