// gaRaceLaunchHelper: the special modes' race keys, the record keys of the coming race and the new records.
#include "game/ui/gaRaceLaunchHelper.h"

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "game/ui/gaRaceDefaultsHelper.h"

namespace {
// Prepares the race data for the hot lap, checkpoint and split-screen modes, and moves race
// records between the stored progress and the running race. The setup functions overwrite the
// player, car and rule values that an earlier mode may have left. publishRaceRecords copies the
// current records to the broker for the coming race, and storeRaceRecords later compares the
// players' results with the stored ones. Records are looked up by the race's name ID, so that must
// be set before a record is read or written.
constexpr int kCountdownRace = 2;       // "Race/FinishingType": the clock runs out
constexpr int kEveryHumanFinishes = 0;
constexpr int kPlayerNameGroup = 108;   // "PLAYER 1", "PLAYER 2"
constexpr float kEasyExtraSeconds = 6.0f;
constexpr float kMediumExtraSeconds = 3.0f;

const enName kTrackRecordClass("gaFrontendTrackXmlData");
const enName kRecordRaceTime("Race/RecordRaceTime");
const enName kRecordLapTime("Race/RecordLapTime");
const enName kRecordLapCar("Race/RecordLapCar");

// Returns the text by value. Callers keep it in a local, because the pointer from c_str() is good
// only while that text lives.
enString raceNameID() {
    enString id;
    gaRaceData::instance().getRaceNameID(id);
    return id;
}

// Racers are counted apart from cars: a checkpoint race still has one racer, however many police
// and traffic cars join in.
void onePlayer(gaRaceData& race) {
    race.setNumPlayers(1);
    race.setNumRacers(1);
}

/// The time of a record; false when the race has none.
bool recordTime(const char* raceKey, bool lap, float& time) {
    enString player, car;
    return gaProgress::instance().getRaceRecord(raceKey, time, player, car, lap);
}

// Keeps the count usable as a loop limit over car slots: -1 becomes 0, and a count above kMaxCars
// becomes kMaxCars.
int32_t boundedPlayers(int32_t n) { return n < 0 ? 0 : n > gaRaceData::kMaxCars ? gaRaceData::kMaxCars : n; }
}  // namespace

void setLaunchReturnScreensC() {
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setReturnScreenQuit(7);
    fe.setReturnScreenRaceComplete(9);
    fe.setReturnScreenReplay(17);
}

void setupHotLapRace() {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    onePlayer(race);
    race.setNumCars(1);
    race.setNumTrafficCars(0);
    race.setTotalNumCars(1);
    race.setUsingPolice(false);
    race.setUsingTraffic(false);
    race.setStartType(0);
    race.setFinishingType(kCountdownRace);
    setLaunchReturnScreensC();

    const enString id = raceNameID();
    float record = 0.0f;
    // The lap record is asked for, not the race record, because it is compared with the time
    // allowed for a hot lap.
    const bool hasRecord = recordTime(id.c_str(), true, record);
    // The time already in the race data is the fallback when the broker holds no track object
    // under this race's ID.
    float t = race.getCountdownInitialTime();
    enXmlData* held = enBroker::instance().getObject(enName(id.c_str()), kTrackRecordClass);
    // The type name is checked before the cast, since static_cast itself would accept an object of
    // another class.
    if (held && held->typeName == kTrackRecordClass) {
        const gaFrontendTrackXmlData* track = static_cast<const gaFrontendTrackXmlData*>(held);
        t = float(fe.getHandling() == 0 ? track->initialTime : track->initialTimeDrift);
    }
    const int difficulty = fe.getDifficulty();
    if (difficulty == 1)
        t += kEasyExtraSeconds;
    else if (difficulty == 2)
        t += kMediumExtraSeconds;
    // A lap record shorter than the allowance takes its place. With an initial time of 60 and
    // difficulty 1 the allowance is 66: a record of 58 gives 58, while a record of 70 leaves 66.
    race.setCountdownInitialTime(hasRecord && record < t ? record : t);
}

void setupCheckpointRace(int32_t policeCars, int32_t trafficCars) {
    gaRaceData& race = gaRaceData::instance();
    onePlayer(race);
    // NumCars counts the player and the police, and the total adds the traffic. With 3 police and
    // 5 traffic cars that is 4 and 9, which leaves slot 0 to the player, 1 to 3 to the police and
    // 4 to 8 to traffic.
    race.setNumCars(policeCars + 1);
    race.setNumTrafficCars(trafficCars);
    race.setTotalNumCars(policeCars + trafficCars + 1);
    race.setUsingPolice(true);
    race.setUsingTraffic(true);
    gaRaceDefaultsHelper::instance().setupPoliceCars(1, policeCars);
    race.setStartType(0);
    race.setFinishingType(kCountdownRace);
    setLaunchReturnScreensC();
}

void setupSplitScreenRace() {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    race.setNumPlayers(2);
    race.setNumRacers(2);
    race.setNumCars(2);
    race.setTotalNumCars(2);
    race.setNumTrafficCars(0);
    race.setUsingPolice(false);
    race.setUsingTraffic(false);
    race.setStartType(0);
    race.setFinishingType(kEveryHumanFinishes);
    fe.setShowDynamicRaceResults(true);
    fe.setReturnScreenQuit(57);
    fe.setReturnScreenRaceComplete(9);
    fe.setReturnScreenReplay(17);
    // Each half of the screen follows its own car: HUD 0 shows player 0 and HUD 1 player 1.
    race.setHudPlayerID(0, 0);
    race.setHudPlayerID(1, 1);
    for (int car = 0; car < 2; ++car) {
        race.setDriverID(car, car);
        // The displayed name is the numbered player text, while the model name comes from the
        // chosen driver, so the two differ on purpose here.
        race.setDriverName(car, enString(gaLocal::instance().text(kPlayerNameGroup, car)));
        race.setDriverModelName(car, fe.getDriverName(car));
    }
}

void publishRaceRecords() {
    enBroker& broker = enBroker::instance();
    const enString id = raceNameID();
    float time = 0.0f;
    recordTime(id.c_str(), false, time);
    broker.setFloat(kRecordRaceTime, time);
    recordTime(id.c_str(), true, time);
    broker.setFloat(kRecordLapTime, time);
    broker.setInt(kRecordLapCar, -1);  // no car of this race holds the lap record yet
    for (enName key : {kRecordRaceTime, kRecordLapTime, kRecordLapCar}) broker.setScope(key, 0);
}

gaRaceLaunchHelper& gaRaceLaunchHelper::instance() {
    static gaRaceLaunchHelper helper;
    return helper;
}

void gaRaceLaunchHelper::storeRaceRecords() {
    gaRaceData& race = gaRaceData::instance();
    gaProgress& progress = gaProgress::instance();
    const enString id = raceNameID();
    const int32_t players = boundedPlayers(race.getNumPlayers());
    // Two passes, first race times and then best laps, each with its own record to beat.
    for (const bool lap : {false, true}) {
        float best = 0.0f;
        recordTime(id.c_str(), lap, best);
        for (int car = 0; car < players; ++car) {
            const int finish = race.getFinishType(car);
            // Finish types 1 and 2 are skipped in both passes, so even a fast lap from such a race
            // is not stored.
            if (finish == 1 || finish == 2) continue;  // ended before finishing
            const float time = lap ? race.getCarBestLap(car) : race.getCarTime(car);
            // No time at all is no finish: it would stand as a record nobody can beat.
            if (time <= 0.0f || time > best) continue;  // an equal time replaces the record
            enString driver, carName;
            race.getDriverName(car, driver);
            race.getCarName(car, carName);
            progress.setRaceRecord(id.c_str(), time, driver.c_str(), carName.c_str(), lap);
            // Later players must now match the new time. With a record of 90, a first player's 88
            // is stored, a second player's 89 is passed over, and 87 would replace the 88.
            best = time;
        }
    }
}
