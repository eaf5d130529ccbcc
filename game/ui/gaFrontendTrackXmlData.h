// The front end's record of one race: its track, laps, difficulty, clocks and what it takes to progress.
// Kept in the broker under the race's own key ("CareerTracks/Race%d" ...).
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

class gaFrontendTrackXmlData : public enXmlData {
public:
    gaFrontendTrackXmlData();

    enXmlData* create() const override { return new gaFrontendTrackXmlData(); }
    enXmlData* clone() const override { return new gaFrontendTrackXmlData(*this); }
    /// "Position To Progress" goes before "Remove Traffic" in the file, unlike the field order.
    enXmlNode* writeFields() const override;
    /// A property the element lacks reads as zero (false, 0, no name).
    void readFields(const enXmlNode* element) override;

    int32_t trackId = 0;                    // "Track ID"
    enName trackName;                       // "Track Name"
    bool reversed = false;                  // "Reversed"
    int32_t numLaps = 0;                    // "Num Laps"
    int32_t distance = 0;                   // "Distance"
    float difficultyEasy = 0.3f;            // "Difficulty Easy"
    float difficultyMedium = 0.5f;          // "Difficulty Medium"
    float difficultyHard = 0.7f;            // "Difficulty Hard"
    int32_t raceEra = 0;                    // "Race Era"
    int32_t raceId = 0;                     // "Race ID"
    int32_t initialTime = 0;                // "Initial Time"
    int32_t addedCheckpointTime = 0;        // "Added Checkpoint Time"
    int32_t initialTimeDrift = 0;           // "Initial Time Drift"
    int32_t addedCheckpointTimeDrift = 0;   // "Added Checkpoint Time Drift"
    bool traffic = false;                   // "Traffic"
    bool removeTraffic = false;             // "Remove Traffic"
    int32_t positionToProgress = 1;         // "Position To Progress": worst place that still scores
    bool forceOriginalTrack = false;        // "Force Original Track"
};
