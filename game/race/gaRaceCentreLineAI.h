// Centre-line progress: where every car is along the track's "CentreLine" markers each tick (distance,
// progress, offset, closest point), the split and lap rules that follow from it, and the race positions.
// Published in broker keys and in a progress table that the drivers, cameras and race world read directly.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"

class enMarkerList;

/// One car's progress along the centre line.
struct gaCarProgress {
    enVector3 position{0, 0, 0};
    enVector3 direction{0, 0, 0};
    enVector3 velocity{0, 0, 0};
    enVector3 closestPoint{0, 0, 0};  // on the centre line, height 0
    float offset = 0.0f;              // signed horizontal distance from the line
    float distance = 0.0f;            // around the track at this update
    float previousDistance = 0.0f;
    float farthestDistance = 0.0f;
    float progress = 0.0f;  // distance clamped to 0..track length, over the track length
    float moved = 0.0f;     // between this and the previous position
    int16_t lastMarker = 0;
    int16_t inFront = 0;  // 1: the nearest marker lies ahead of the car
    int16_t lap = 0;
    int16_t segment = 0;
    int16_t racePosition = 0;  // 1 = first
    int32_t resetCountdown = 0;  // the computer driver manager's
};

/// The car count followed by the records.
struct gaCarProgressTable {
    static constexpr int32_t kMaxCars = 16;
    int32_t count = 0;
    gaCarProgress cars[kMaxCars];
};

/// The argument of the projection: 52 bytes.
struct gaCentreLineQuery {
    enVector3 position{0, 0, 0};      // in
    int32_t lastMarker = -1;          // in and out; -1 = not located yet
    uint8_t inFront = 0;              // out
    uint8_t unused0[3] = {0, 0, 0};
    enVector3 closestPoint{0, 0, 0};  // out
    uint8_t unused1[4] = {0, 0, 0, 0};
    float distance = 0.0f;          // out
    float previousDistance = 0.0f;  // out: the distance the record held before
    float offset = 0.0f;            // out
    float trafficSpeed = 0.0f;      // the traffic list's: signed speed along the line
};
static_assert(sizeof(gaCentreLineQuery) == 52);

class gaRaceCentreLineAI : public enAI {
public:
    static constexpr int32_t kMaxSplits = 20;
    static constexpr float kSearchLimitSq = 100000.0f;  // 316 m: nothing farther is a match
    static constexpr float kLocalHeight = 50.0f;
    static constexpr int32_t kLocalBefore = 10, kLocalAfter = 9;

    gaRaceCentreLineAI();
    ~gaRaceCentreLineAI() override;
    gaRaceCentreLineAI(const gaRaceCentreLineAI&) = delete;
    gaRaceCentreLineAI& operator=(const gaRaceCentreLineAI&) = delete;

    enAI* create() const override { return new gaRaceCentreLineAI(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The behaviour made last and not yet destroyed, or null.
    static gaRaceCentreLineAI* current();
    /// The progress table of the started current behaviour, or null.
    static gaCarProgressTable* progressTable();

    /// Projects the record's position onto the centre line; answers the marker index, or -1 (no centre
    /// line, or no marker near enough: the record is left unchanged). The car index plays no part.
    int32_t locate(gaCentreLineQuery& query, int32_t car) const;
    /// The marker nearest to the point strictly within 316 m (horizontally), the first of equals; -1 when none.
    int32_t findNearestMarker(const enVector3& point) const;
    /// Deletes every traffic record.
    void clearTrafficList() { m_traffic.clear(); }
    std::vector<std::unique_ptr<gaCentreLineQuery>>& trafficList() { return m_traffic; }

    const gaCarProgressTable& table() const { return m_table; }
    float trackLength() const { return m_length; }
    float markerSpacing() const { return m_spacing; }
    int32_t startMarker() const { return m_startMarker; }
    float startDistance() const { return m_startDistance; }
    int32_t splitCount() const { return m_splitCount; }
    /// The split's centre-line marker and distance; the last split is the finish line at distance 0.
    int32_t splitMarker(int32_t k) const { return k >= 0 && k < m_splitCount ? m_splitMarker[k] : -1; }
    float splitDistance(int32_t k) const { return k >= 0 && k < m_splitCount ? m_splitDistance[k] : 0.0f; }
    /// The value a car is ranked by: laps done times the track length plus the farthest distance of the
    /// current lap; before the first lap its farthest distance, or its distance minus the track length
    /// while that is not above 0.
    float rankingValue(int32_t car) const;
    /// The split-point models of the mode that shows them (null where gone).
    enEgg* splitModel(int32_t k) const;
    int32_t splitModelCount() const { return int32_t(m_models.size()); }

private:
    struct SplitModel {
        enEggHandle egg;
        enVector3 position;
        float angle = 0.0f;
        float phase = 0.0f;
    };

    const enMarkerList* centreLine() const;
    int32_t localSearch(const enVector3& point, int32_t last) const;
    void setUpSplits();
    void measure(int32_t car);
    void applySplits(int32_t car);
    void rank(int32_t car, const bool* finished, const float* values);
    void orderFinishTimes();
    void animateModels();

    gaCarProgressTable m_table;
    int32_t m_cars = 0;
    int32_t m_playerType[gaCarProgressTable::kMaxCars] = {};
    float m_lapFarthest[gaCarProgressTable::kMaxCars] = {};
    float m_length = 0.0f;
    float m_spacing = 1.0f;
    int32_t m_startMarker = -1;
    float m_startDistance = 0.0f;
    int32_t m_splitCount = 0;
    int32_t m_splitMarker[kMaxSplits + 1] = {};
    float m_splitDistance[kMaxSplits + 1] = {};
    float m_networkLapRecord = 18000.0f;  // 5 hours: any lap beats it
    bool m_noLapRecords = false;
    bool m_splitModels = false;
    bool m_started = false;
    std::vector<SplitModel> m_models;
    std::vector<std::unique_ptr<gaCentreLineQuery>> m_traffic;
};
