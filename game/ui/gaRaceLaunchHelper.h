// The race presets of the special modes (Hot Lap, the Route 66 checkpoint run, split screen), the plain return
// screens, the current race's records for the race behaviours, and the storing of new records after a race.
#pragma once
#include <cstdint>

/// Return screens of most modes: quit 7, race complete 9, replay 17.
void setLaunchReturnScreensC();
/// One player against the clock: the countdown starts with the lap record's time or the track's time
/// (with the difficulty's extra seconds), whichever is shorter; a race without a lap record takes the track's.
void setupHotLapRace();
/// One player, policeCars police cars in slots 1.., trafficCars traffic cars, a countdown race.
void setupCheckpointRace(int32_t policeCars, int32_t trafficCars);
/// Two players on one screen, each with its own HUD; every human finishes.
void setupSplitScreenRace();
/// "Race/RecordRaceTime", "Race/RecordLapTime" and "Race/RecordLapCar" (-1) of "Race/RaceNameID", kept across
/// the scene change.
void publishRaceRecords();

class gaRaceLaunchHelper {
public:
    /// Made on first use; it keeps no state.
    static gaRaceLaunchHelper& instance();

    /// The human cars' finishing times and best laps that equal or beat the race's records become its records,
    /// in car order; cars that did not finish (finish type 1 or 2) or hold no time set none.
    void storeRaceRecords();

private:
    gaRaceLaunchHelper() = default;
};
