// The track limits: each update every car is placed inside the inner limits, in the run-off band or beyond
// the outer limits, and the answer is published as "Race/Car%d/LimitState" for the HUD and the reset rules.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enMarkerList;
struct enVector3;

class gaLimitsAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;
    static constexpr int32_t kWindow = 24;        // markers searched either side of the remembered one
    static constexpr int32_t kOutsideUpdates = 8; // consecutive updates beyond an outer limit for state 2

    enum List : int32_t { LEFT_INNER = 0, RIGHT_INNER = 1, LEFT_OUTER = 2, RIGHT_OUTER = 3 };

    gaLimitsAI();
    enAI* create() const override { return new gaLimitsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Nearest-marker search of one list: the whole list, or the window of kWindow markers either side of
    /// `remembered`; answers the segment start, stepped back a marker when the car lies before marker k and
    /// clamped to 0 .. count - 3. The list must hold at least 3 markers.
    static int32_t nearestMarker(const enMarkerList& list, const enVector3& car, int32_t remembered, bool wholeList);
    /// S(P, Q) of the side test for a car at (cx, cz).
    static float side(const float* p, const float* q, float cx, float cz);
    /// Beyond the left (or right) limit given by markers k, k + 1 and k + 2 of the list.
    static bool beyond(const enMarkerList& list, int32_t k, float cx, float cz, bool left);

    /// Per-car search state, for tests; a car outside the race reads as a fresh one.
    struct CarState {
        int32_t nearest[4] = {0, 0, 0, 0};
        int32_t outside = 0;
    };
    const CarState& car(int32_t i) const;
    int32_t cars() const { return m_cars; }
    int32_t updateCounter() const { return m_counter; }

private:
    void drawDebug(int32_t car, float height) const;

    int32_t m_cars = 0;
    enName m_output[kMaxCars];
    enName m_state[kMaxCars];
    CarState m_car[kMaxCars];
    const enMarkerList* m_lists[4] = {nullptr, nullptr, nullptr, nullptr};
    int32_t m_counter = 0;
    enName m_debug;
};
