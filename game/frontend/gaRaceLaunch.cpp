// setupRaceFromFrontend: the mode's counts and presets, opponents and police, each car's device and set-up,
// the replay keys and the race music, written into the race description.
#include "game/frontend/gaRaceLaunch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enMusicRequest.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaRaceCarSetup.h"
#include "game/ui/gaRaceDefaultsHelper.h"
#include "game/ui/gaRaceLaunchHelper.h"

namespace {
// Writes a race description from the front end's choices, then answers whether the race scene's
// file exists. setupRaceFromFrontend runs in a fixed order: the mode sets counts and opponents,
// next come the device and replay keys, then the cars, whose types depend on those counts. A
// chosen replay skips the mode's set-up, a network race takes its own path for the cars, and an
// exit type of 4 skips all of these. Results go into the shared gaRaceData, gaFrontendData and
// broker.
enum Mode : int32_t {
    kQuickRace = 0,
    kArcade = 1,
    kArcadePro = 2,
    kCareer = 3,
    kCareerPro = 4,
    kCircuitEndurance = 5,
    kHotLap = 6,
    kCustomTrel = 7,
    kCheckpoint = 8,
    kMotherRoadEndurance = 9,
    kNetwork = 10,
    kSplitScreen = 11,
    kAttract = 12,
    kTest = 13,
};
constexpr int kEnterNetworkRace = 4;  // ExitType: a network race is entered at once, nothing is chosen
constexpr int kLocalPlayer = 1, kComputer = 2, kNetworkCar = 3, kPoliceSlot = 6, kTrafficSlot = 5;
constexpr int32_t kMaxNetworkCars = 4;
constexpr int32_t kNetworkDriverBase = 40;  // a network car's driver id is this plus its index
constexpr int32_t kNetworkRaceSync = 6;     // the sync state of a race set up and announced
constexpr int kDeviceNone = 0, kDevicePlayers = 4, kDeviceFirst = 5, kDeviceSecond = 6;
// Races with traffic: the police cars among the racing cars and the traffic cars behind them.
constexpr int32_t kTrafficPolice = 1;
constexpr int32_t kTrafficCars = 6;
constexpr float kNoBestLap = 12000.0f;
constexpr float kHotLapRecordCap = 600.0f;
constexpr float kRaceMusicVolume = 0.6f;
constexpr int32_t kQuickRaceLaps[] = {1, 2, 3, 4, 5, 10, 25, 50};

const enName kRaceStartCount("/RaceStart/Count");
const enName kRecordReplay("Race/RecordReplay");
const enName kPlaybackReplay("Race/PlaybackReplay");
const enName kRecordLapTime("Race/RecordLapTime");
const enName kDebugNumCars("Debug/NumCars");
const enName kDeviceMap1("Controller/DeviceMap/Player1");
const enName kDeviceMap2("Controller/DeviceMap/Player2");
const enName kDeviceMapCopy1("Controller/DeviceMapCopy/Player1");
const enName kDeviceMapCopy2("Controller/DeviceMapCopy/Player2");
const enName kCarRecordClass("gaFrontendCarXmlData");
const enName kHalfNonce("Network/HalfNonce");
const enName kNetworkNumPlayers("Network/numPlayers");

int32_t clampCount(int32_t n, int32_t hi) { return n < 0 ? 0 : n > hi ? hi : n; }

/// Players, racers, cars and total; with traffic the police slots follow the racers and the traffic the cars.
void setRaceCounts(int32_t players, int32_t opponents, bool traffic) {
    gaRaceData& race = gaRaceData::instance();
    const int32_t maxCars = gaRaceData::kMaxCars;
    players = clampCount(players, maxCars);
    if (!traffic) {
        // Opponents are clamped before the sum, so a negative number counts as none, and the
        // result is at least one car. One player and three opponents give 4 for racers, cars and
        // total alike.
        const int32_t n = std::clamp(players + clampCount(opponents, maxCars), 1, maxCars);
        race.setNumPlayers(players);
        race.setNumRacers(n);
        race.setNumCars(n);
        race.setTotalNumCars(n);
        race.setNumTrafficCars(0);
        race.setUsingPolice(false);
        race.setUsingTraffic(false);
        return;
    }
    // Room for the player, the police car and the traffic is set aside first, so too many
    // opponents are cut and not the traffic. Three opponents make 4 racers, 5 cars and a total of
    // 11.
    opponents = clampCount(opponents, maxCars - 1 - kTrafficPolice - kTrafficCars);
    const int32_t racers = opponents + 1;
    const int32_t cars = racers + kTrafficPolice;
    race.setNumPlayers(1);
    race.setNumRacers(racers);
    race.setNumCars(cars);
    race.setNumTrafficCars(kTrafficCars);
    race.setTotalNumCars(cars + kTrafficCars);
    race.setUsingPolice(true);
    race.setUsingTraffic(true);
    // Racers fill slots 0 to racers - 1, so the racer count is also the first police slot.
    gaRaceDefaultsHelper::instance().setupPoliceCars(racers, kTrafficPolice);
}

/// One player against opponents computer cars, or one player with police and traffic.
void playerAgainst(int32_t opponents, bool traffic, bool onlyPlayersCar) {
    setRaceCounts(1, opponents, traffic);
    // Read back after the clamping, so that opponents are chosen for the slots there are and not
    // for the number asked for.
    const int32_t chosen = gaRaceData::instance().getNumRacers() - 1;
    gaRaceDefaultsHelper::instance().chooseOpponents(1, chosen, onlyPlayersCar);
}

/// Car 0's era from its front-end record; a car outside the seven reads the first car's record.
void readPlayersCarRecord() {
    gaRaceData& race = gaRaceData::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    enString name;
    race.getCarName(0, name);
    int index = tables.carIndexByName(name.c_str());
    if (index < 0) index = 0;
    enString key("FrontendCars/");
    key.append(tables.carName(index).c_str());
    enXmlData* held = enBroker::instance().getObject(enName(key.c_str()), kCarRecordClass);
    // The type name is checked before the cast. With no fitting record the car keeps the era it
    // had.
    if (held && held->typeName == kCarRecordClass)
        race.setCarEra(0, static_cast<const gaFrontendCarXmlData*>(held)->carEra);
}

void setupMode(int32_t mode) {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    // Must be read before the switch, because setRaceCounts overwrites the flag. For the same
    // reason setupRaceFromFrontend clears the police flag and the traffic count but leaves this
    // one alone.
    const bool traffic = race.getUsingTraffic();
    const int32_t maxCars = std::clamp(fe.getMaxCars(), 1, gaRaceData::kMaxCars);
    // The usual field is three opponents, fewer when the limit is below four cars: a limit of 2
    // gives 1, and a limit of 1 gives none.
    const int32_t o = maxCars < 4 ? maxCars - 1 : 3;
    switch (mode) {
        // Without traffic the front end's number includes the player, so 4 means three opponents;
        // with traffic it is passed on as the number of opponents.
        case kQuickRace:
            readPlayersCarRecord();
            if (traffic)
                playerAgainst(fe.getQuickRaceNumOpponents(true), true, false);
            else
                playerAgainst(fe.getQuickRaceNumOpponents(false) - 1, false, false);
            setLaunchReturnScreensC();
            break;
        case kArcadePro:
        case kCareerPro:
        case kMotherRoadEndurance:
            playerAgainst(o, traffic, false);
            setLaunchReturnScreensC();
            break;
        case kCircuitEndurance:
            playerAgainst(o, false, false);
            setLaunchReturnScreensC();
            break;
        case kHotLap:
            setupHotLapRace();
            break;
        case kCustomTrel:
            playerAgainst(1, false, false);
            setLaunchReturnScreensB();
            break;
        case kCheckpoint:
            setupCheckpointRace(0, 0);
            break;
        case kNetwork:
            race.setStartType(0);
            // Only the stored mode changes. The mode passed in stays kNetwork, so the lap default
            // after the switch is not applied to a network race.
            fe.setMode(kQuickRace);
            break;
        case kSplitScreen:
            setupSplitScreenRace();
            break;
        case kAttract:
            gaRaceDefaultsHelper::instance().setupAttractRace();
            break;
        case kTest:
            playerAgainst(enBroker::instance().getInt(kDebugNumCars) - 1, false, false);
            fe.setReturnScreenQuit(12);
            fe.setReturnScreenRaceComplete(9);
            race.setStartType(17);
            break;
        // An unlisted mode is set up like a career race and differs only in its return screens.
        // The last argument of playerAgainst follows the traffic flag here, while the other modes
        // in this switch pass false.
        case kCareer:
        default:
            playerAgainst(o, traffic, !traffic);
            if (mode == kCareer)
                setLaunchReturnScreensA();
            else
                setLaunchReturnScreensC();
            break;
    }
    publishRaceRecords();
    // The quick-race screens never set the race's laps: without this a quick race would never end.
    if ((mode == kQuickRace || mode == kSplitScreen) && race.getNumLaps() == 0)
        race.setNumLaps(quickRaceLapsOfEntry(fe.getQuickRaceNumLaps()));
}

void setupDeviceKeysAndReplay(int32_t mode) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    // Split screen restores both players' device maps from their saved copies and gives cars 0 and
    // 1 a device each. Other modes reset the first player's map to -1, except attract, which
    // leaves the maps as they are.
    if (mode == kSplitScreen) {
        broker.setInt(kDeviceMap1, broker.getInt(kDeviceMapCopy1));
        broker.setInt(kDeviceMap2, broker.getInt(kDeviceMapCopy2));
        race.setCarDeviceMap(0, kDeviceFirst);
        race.setCarDeviceMap(1, kDeviceSecond);
    } else if (mode != kAttract) {
        broker.setInt(kDeviceMap1, -1);
    }
    if (mode == kHotLap) {
        enString id;
        race.getRaceNameID(id);
        enString player, car;
        float lap = 0.0f;
        // The time to beat is never above the cap: a record of 700 gives 600, one of 95.5 stays,
        // and no record gives 600.
        const bool held = gaProgress::instance().getRaceRecord(id.c_str(), lap, player, car, true);
        broker.setFloat(kRecordLapTime, held ? std::min(kHotLapRecordCap, lap) : kHotLapRecordCap);
    }
    if (mode != kAttract && fe.getReplay()) {
        broker.setBool(kPlaybackReplay, true);
        broker.setBool(kRecordReplay, false);
        fe.setReplay(false);  // a chosen replay plays once; the next launch records again
    } else {
        // The old recording is dropped before a new one can begin. Attract ends with both keys
        // false, so it is neither recorded nor played back, and a replay chosen earlier stays
        // chosen.
        gaReplayBuffer::instance().release();
        broker.setBool(kRecordReplay, mode != kAttract);
        broker.setBool(kPlaybackReplay, false);
    }
}

// Relies on the counts written by the mode's set-up, so it has to run after setupMode.
void setupSingleMachineCars() {
    gaRaceData& race = gaRaceData::instance();
    const gaFrontendData& fe = gaFrontendData::instance();
    // The total is kept within the car slots and the players within the total, so every index in
    // the loop is a valid slot even if a count is off.
    const int32_t total = std::clamp(race.getTotalNumCars(), 1, gaRaceData::kMaxCars);
    const int32_t players = clampCount(race.getNumPlayers(), total);
    const int32_t racers = race.getNumRacers();
    const int32_t cars = race.getNumCars();
    const bool traffic = race.getUsingTraffic();
    const int32_t colours = gaCarPaintTable::instance().colourCount();
    gaRaceCarSetup& setup = gaRaceCarSetup::instance();
    setup.resetPlayerTorque();
    for (int32_t i = 0; i < total; ++i) {
        const bool player = i < players;
        if (player) {
            race.setCarPlayerType(i, kLocalPlayer);
            race.setDriverName(i, fe.getPlayerName(i));
            race.setDriverModelName(i, fe.getDriverName(i));
        } else if (traffic && i >= racers) {
            // The place in the order decides the type: with 4 racers, 5 cars and a total of 11,
            // slot 4 is the police car and slots 5 to 10 are traffic. Slots 1 to 3 fall through to
            // computer drivers.
            race.setCarPlayerType(i, i < cars ? kPoliceSlot : kTrafficSlot);
        } else {
            race.setCarPlayerType(i, kComputer);
        }
        const int colour = race.getCarColour(i);
        // A colour outside the paint table becomes 0. With an empty table that goes for every car.
        if (colour < 0 || colour >= colours) race.setCarColour(i, 0);
        // Two local players need separate devices. A single player gets the shared player setting,
        // and cars that nobody here drives get none.
        if (players == 2 && i < 2)
            race.setCarDeviceMap(i, i == 0 ? kDeviceFirst : kDeviceSecond);
        else
            race.setCarDeviceMap(i, player ? kDevicePlayers : kDeviceNone);
        race.setFinishType(i, -1);
        setup.setupCar(i, true, player);
        race.setCarBestLap(i, kNoBestLap);
    }
    race.setHudPlayerID(0, 0);
    race.setNumNetworkPlayers(0);
}

// Builds keys such as "Network/Car2/RaceNonce". The longest tail in use, ConfirmedRaceCarColour,
// needs 36 characters with a one-digit car; snprintf would cut a longer key off at the buffer's
// end and so name a different one.
enName netCarKey(const char* tail, int32_t car) {
    char key[48];
    std::snprintf(key, sizeof key, "Network/Car%d/%s", int(car), tail);
    return enName(key);
}

/// One network car: its player type, device, driver id, car and colour, and its vehicle description (a player
/// who chose no car drives the first car of the table), the same on every machine.
void setNetworkCar(int32_t i, bool local, const enString& car, int32_t colour) {
    gaRaceData& race = gaRaceData::instance();
    race.setCarPlayerType(i, local ? kLocalPlayer : kNetworkCar);
    race.setCarDeviceMap(i, local ? kDevicePlayers : kDeviceNone);
    // The display follows this machine's own car, which on a client need not be car 0.
    if (local) race.setHudPlayerID(0, i);
    race.setDriverID(i, kNetworkDriverBase + i);
    race.setCarName(i, car.c_str() && *car.c_str() ? car : gaFrontendTables::instance().carName(0));
    race.setCarColour(i, colour);
    // Without it the physics finds no "Vehicles/Car%d" and builds no car. Every car is a player's.
    gaRaceCarSetup::instance().setupCar(i, false, true);
}

/// The host's car 0 and its joined peers, or a client's cars from the host's nonces; returns the count.
int32_t setupNetworkCars() {
    gaRaceData& race = gaRaceData::instance();
    enBroker& broker = enBroker::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    enEngineLock lock;  // the peer table changes on the receive thread
    const int32_t own = broker.getInt(kHalfNonce);
    int32_t count = 0;
    gaRaceCarSetup::instance().resetPlayerTorque();
    // The host decides the order of the cars and publishes it as nonce keys; a client reads those
    // keys, so car 2 is the same player on each machine.
    if (race.networkHalfNonceMatchesGameToken()) {
        enString car;
        car.assign(race.getNetworkSelectedCar());
        // The fallback comes before publishing, so the confirmed-car key names the car that is
        // really driven and not an empty choice.
        if (!car.c_str() || !*car.c_str()) car = gaFrontendTables::instance().carName(0);
        const int32_t colour = race.getNetworkCarColour();
        broker.setInt(netCarKey("RaceNonce", 0), own);
        // Scope 0 keeps a key across scene changes, so what is published here is still there in
        // the race scene.
        broker.setScope(netCarKey("RaceNonce", 0), 0);
        broker.setStringFrom(netCarKey("ConfirmedRaceCar", 0), car);
        broker.setScope(netCarKey("ConfirmedRaceCar", 0), 0);
        broker.setInt(netCarKey("ConfirmedRaceCarColour", 0), colour);
        broker.setScope(netCarKey("ConfirmedRaceCarColour", 0), 0);
        setNetworkCar(0, true, car, colour);
        count = 1;
        const int32_t token = race.getNetworkGameToken();
        for (const gaNetworkPeer& peer : session.peers) {
            // The limit includes the host's own car, so at most three peers get in and later ones
            // are passed over.
            if (count >= kMaxNetworkCars) break;
            // A peer counts only with this game's token and a sync state of 2 or 3. A skipped peer
            // uses no index, so the cars are numbered without gaps.
            if (peer.gameToken != token || (peer.syncState != 2 && peer.syncState != 3)) continue;
            const enString peerCar(peer.carName.c_str());
            broker.setInt(netCarKey("RaceNonce", count), peer.halfNonce);
            broker.setScope(netCarKey("RaceNonce", count), 0);
            broker.setStringFrom(netCarKey("ConfirmedRaceCar", count), peerCar);
            broker.setScope(netCarKey("ConfirmedRaceCar", count), 0);
            broker.setInt(netCarKey("ConfirmedRaceCarColour", count), peer.colour);
            broker.setScope(netCarKey("ConfirmedRaceCarColour", count), 0);
            setNetworkCar(count, false, peerCar, peer.colour);
            ++count;
        }
        broker.setInt(kNetworkNumPlayers, count);
        broker.setScope(kNetworkNumPlayers, 0);
    } else {
        // The published count is limited to 0 to 4 before it drives the loop; a missing or bad
        // value can't reach past the network cars.
        count = clampCount(broker.getInt(kNetworkNumPlayers), kMaxNetworkCars);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t nonce = broker.getInt(netCarKey("RaceNonce", i));
            // The own nonce marks which of the host's cars is driven here. Its name and colour
            // come from the local choice and not from the peer table.
            if (nonce == own) {
                enString car;
                car.assign(race.getNetworkSelectedCar());
                setNetworkCar(i, true, car, race.getNetworkCarColour());
                continue;
            }
            // If several peers share the nonce the last one is used. With no match the car is
            // still made, with an empty name that setNetworkCar turns into the first car and with
            // colour 0, so the count stays the host's.
            const gaNetworkPeer* match = nullptr;
            for (const gaNetworkPeer& peer : session.peers)
                if (peer.halfNonce == nonce) match = &peer;
            setNetworkCar(i, false, enString(match ? match->carName.c_str() : ""), match ? match->colour : 0);
        }
    }
    return count;
}

void setupNetworkRace() {
    gaRaceData& race = gaRaceData::instance();
    enBroker& broker = enBroker::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    const int32_t count = setupNetworkCars();
    race.setNumCars(count);
    race.setNumRacers(count);
    race.setTotalNumCars(count);
    race.setNumPlayers(1);
    // Counts the other players only: four cars give 3. The test keeps a count of 0 from becoming
    // -1.
    race.setNumNetworkPlayers(count > 0 ? count - 1 : 0);
    race.setUsingPolice(false);
    race.setUsingTraffic(false);
    race.setNumTrafficCars(0);
    race.setNetworkSyncState(kNetworkRaceSync);
    session.sendSessionInfo();
    int32_t course = race.getNetworkSelectedCourse();
    // A course outside the track table becomes track 0, so the race still gets a name from the
    // table.
    if (course < 0 || course >= gaFrontendTables::kTrackCount) course = 0;
    race.setRaceName(gaFrontendTables::instance().trackKey(course));
    session.sendSessionInfo();
    // Overrides what setupDeviceKeysAndReplay set just before: a network race is neither recorded
    // nor played back.
    broker.setBool(kRecordReplay, false);
    broker.setBool(kPlaybackReplay, false);
}
}  // namespace

// The argument is a menu entry, not a number of laps: entry 4 gives 5 laps, entry 6 gives 25, and
// an entry outside 0 to 7 gives 1.
int32_t quickRaceLapsOfEntry(int32_t entry) {
    const int32_t entries = int32_t(sizeof kQuickRaceLaps / sizeof kQuickRaceLaps[0]);
    return kQuickRaceLaps[entry >= 0 && entry < entries ? entry : 0];
}

// Only asks whether the resolved path exists; nothing is loaded. A null or empty name is refused
// before it is resolved.
bool raceSceneExists(const char* sceneName) {
    if (!sceneName || !*sceneName) return false;
    const enString path = enPathManager::instance().resolveScene(sceneName);
    enFile probe;
    return probe.exists(path.c_str());
}

bool setupRaceFromFrontend() {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    broker.setInt(kRaceStartCount, 0);
    if (race.getExitType() != kEnterNetworkRace) {
        // Read once and passed on, because setupMode replaces the stored mode for a network race
        // and later steps still need the chosen one.
        const int32_t mode = fe.getMode();
        race.setNumTrafficCars(0);
        race.setUsingPolice(false);
        fe.setShowDynamicRaceResults(true);
        // A replay runs with the counts and cars the race description already holds; setupMode
        // would choose them anew. The test has to come before the next call, which clears the
        // replay choice.
        if (!fe.getReplay()) setupMode(mode);
        setupDeviceKeysAndReplay(mode);
        if (race.getNetworkBrowse()) {
            setupNetworkRace();
        } else if (broker.getBool(kPlaybackReplay)) {
            // During playback no car may listen to a device, so every slot is cleared and not just
            // those in use. The cars' other settings stay as they were.
            for (int32_t i = 0; i < gaRaceData::kMaxCars; ++i) race.setCarDeviceMap(i, kDeviceNone);
        } else {
            setupSingleMachineCars();
        }
    }
    enMusicRequest& music = enMusicRequest::instance();
    // Done before the scene is looked for, so when the answer is false the front end's music has
    // already stopped and the race description has already been changed.
    music.stop();
    music.volume = kRaceMusicVolume;
    music.resettable = 0;  // the race music keeps playing across the race scene's reset

    enString raceName;
    race.getRaceName(raceName);
    if (!raceSceneExists(raceName.c_str())) {
        std::printf("gaRaceLaunch: the race scene \"%s\" cannot be found; the race is not launched\n",
                    raceName.c_str() ? raceName.c_str() : "");
        return false;
    }
    return true;
}
