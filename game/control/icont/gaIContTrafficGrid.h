// Lane keeping among the computer drivers: per car a 60-cell occupancy grid across the track around the ideal
// line, marked with the other cars, road traffic and the edges, from which each car gets its lane offset, a
// speed limit behind a slower car and side blocks. Sized for four cars; one per race, made on first use.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaVehicleOutputData;

class gaIContTrafficGrid {
public:
    static constexpr int32_t kMaxCars = 4;
    static constexpr int32_t kCells = 60;
    static constexpr float kUncaptured = 0.5318008f;  // the reset offset before it is captured
    static constexpr int32_t kAggressorPeriod = 210;

    struct CarRecord {
        int32_t aheadCar = -1;
        float aheadGap = 0, aheadLateral = 0, aheadClosing = 0, aheadSpeed = 0;
        int32_t leftCar = -1;
        float leftGap = 0, leftLateral = 0, leftClosing = 0;
        int32_t rightCar = -1;
        float rightGap = 0, rightLateral = 0, rightClosing = 0;
        float smoothedOffset = 0, targetOffset = 0, currentOffset = 0, baseOffset = 0;
        float speedLimit = 0;
        float chaseDistance = 0, chaseLateralDiff = 0, chaseClosing = 0, chaseSpeed = 0, chaseLateral = 0;
        int32_t aggressor = 0;
        uint8_t blockPositive = 0, blockNegative = 0;
        int32_t occupied[kCells] = {};
        float time[kCells] = {};
        uint8_t leftNear = 0, rightNear = 0, aheadClose = 0, leftAdjacent = 0, rightAdjacent = 0, aheadNear = 0,
                aheadClosingFlag = 0, chasePinned = 0;
        float resetOffset = kUncaptured;
    };

    /// The grid, made on first use from the race table and the progress records.
    static gaIContTrafficGrid& instance();
    static void destroy();
    static bool exists();

    gaIContTrafficGrid();

    /// The per-tick pass; nothing without cars, without progress records or with more than four cars.
    void update();

    float smoothedOffset(int32_t car) const;
    float speedLimit(int32_t car) const;
    bool blocksPositiveSide(int32_t car) const;
    bool blocksNegativeSide(int32_t car) const;

    void markCells(int32_t car, float lateral, float width, float time);
    void markRun(int32_t car, float lateral, int32_t step);
    void freeLatest(int32_t car);
    float nearestFree(int32_t car, float desired) const;
    float centreInGap(int32_t car, float lateral) const;

    int32_t carCount() const { return m_cars; }
    int32_t recordCount() const { return m_records; }
    /// The record of a car, or null outside the records.
    CarRecord* record(int32_t car) { return car >= 0 && car < m_records ? &m_rec[car] : nullptr; }
    const CarRecord* record(int32_t car) const { return car >= 0 && car < m_records ? &m_rec[car] : nullptr; }
    int32_t tickCounter() const { return m_tick; }
    int32_t aggressorIndex() const { return m_aggressor; }

private:
    void pairUpdate(int32_t a, int32_t b, bool first);
    void markTraffic(int32_t a);
    void markEdges(int32_t a);
    void setFlags(int32_t a);
    void laneRules(int32_t a);
    float idealAt(int32_t marker) const;
    float wrapHalf(float g) const;
    bool isPolice(int32_t car) const { return m_type[car] == 6; }

    int32_t m_cars = 0;     // "Race/NumCars" at creation
    int32_t m_records = 0;  // min(cars, 4)
    enName m_key[kMaxCars];
    int32_t m_type[kMaxCars] = {};
    float m_speed[kMaxCars] = {};
    CarRecord m_rec[kMaxCars];
    int32_t m_tick = 0;
    int32_t m_aggressor = 3;
    float m_length = 0.0f;  // one lap, for the wrap of gaps
};
