// gaRaceData: interns the race keys and writes their defaults once, then reads and writes the broker.
#include "game/race/gaRaceData.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enString.h"
#include "game/ui/gaCarPaintTable.h"

namespace {

// Gives the race, car, HUD and network settings typed accessors over the broker. The single
// gaRaceData object keeps only interned key names, not values, so each getter reads the broker
// afresh and sees what other code wrote under the same key. Building the object writes the
// defaults, which makes the first instance() call the point after which race settings can be
// stored. Accessors that take a car or HUD index check it first: a bad index reads as a neutral
// value and writes nothing.
enBroker& broker() { return enBroker::instance(); }

// Expects a format with a single integer conversion. Text beyond 127 characters would be cut by
// snprintf, which could make two keys equal, so new key formats have to stay well below that.
enName formatted(const char* format, int n) {
    char text[128];
    std::snprintf(text, sizeof(text), format, n);
    return enName(text);
}

void setScope0(enName k) { broker().setScope(k, 0); }

// Each writes the key's default and puts it in scope 0; the text forms intern the key first.
enName intDefault(enName k, int32_t v) {
    broker().setInt(k, v);
    setScope0(k);
    return k;
}
enName boolDefault(enName k, bool v) {
    broker().setBool(k, v);
    setScope0(k);
    return k;
}
enName floatDefault(enName k, float v) {
    broker().setFloat(k, v);
    setScope0(k);
    return k;
}
// Stores a string even though there is nothing to say yet, because copyString uses the result of
// getString without testing it.
enName stringDefault(enName k) {
    broker().setString(k, "");
    setScope0(k);
    return k;
}
// These forms let writeDefaults name a key by its text and keep the returned enName, so the text
// is turned into a name once and later calls reuse it.
enName intDefault(const char* text, int32_t v) { return intDefault(enName(text), v); }
enName boolDefault(const char* text, bool v) { return boolDefault(enName(text), v); }
enName floatDefault(const char* text, float v) { return floatDefault(enName(text), v); }
enName stringDefault(const char* text) { return stringDefault(enName(text)); }

// Copies into the caller's string, so the result stays put when the key changes later. The key
// must already hold a string, which stringDefault sees to for the keys read this way.
void copyString(enName k, enString& out) { out.assign(broker().getString(k)->text()); }

// These names are independent of the car or HUD number, so they are made once at file scope,
// during static initialisation, and not held in the gaRaceData object.
const enName kPlayBackCarCameraNo("Replay/PlayBackCarCameraNo");
const enName kPlaybackChangeCameraMode("Replay/PlaybackChangeCameraMode");
const enName kPlayBackCameraIncr("Replay/PlayBackCameraIncr");
const enName kPlayBackCameraDecr("Replay/PlayBackCameraDecr");
const enName kDeviceMapCopy1("Controller/DeviceMapCopy/Player1");
const enName kDeviceMapCopy2("Controller/DeviceMapCopy/Player2");
const enName kNetworkTransport("Network/Transport");
const enName kNetworkSyncState("Network/SyncState");
const enName kNetworkGameToken("Network/GameToken");
const enName kNetworkHalfNonce("Network/HalfNonce");
const enName kNetworkCarColour("Network/CarColour");

}  // namespace

// The object is created on the first call and never deleted, so it can still be used while other
// static objects are being destroyed at exit. The language makes the creation of the local static
// happen once even if threads race to it.
gaRaceData& gaRaceData::instance() {
    static gaRaceData* table = new gaRaceData();
    return *table;
}

// Replaces whatever the broker already holds under the default keys. A car count stored directly
// in the broker before the first instance() call is back at 0 after it.
gaRaceData::gaRaceData() { writeDefaults(); }

// Fills the name tables and the broker together, so a name used by an accessor has to be assigned
// here first. Keys made with a plain enName call get no value, and whatever the broker holds for
// them is left alone.
void gaRaceData::writeDefaults() {
    Scalars& s = m_scalars;
    s.type = intDefault("Race/Type", 0);
    s.param = intDefault("Race/Param", 0);
    s.raceName = stringDefault("Race/RaceName");
    s.raceNameID = stringDefault("Race/RaceNameID");
    s.raceID = intDefault("Race/RaceID", 0);
    s.networked = boolDefault("Race/Networked", false);
    s.startType = intDefault("Race/StartType", 0);
    s.finishingType = intDefault("Race/FinishingType", 0);
    s.usePaceNotes = boolDefault("Race/UsePaceNotes", false);
    s.useSplitTimes = boolDefault("Race/UseSplitTimes", false);
    s.numCars = intDefault("Race/NumCars", 0);
    s.numRacers = intDefault("Race/NumRacers", 0);
    s.numTrafficCars = intDefault("Race/NumTrafficCars", 0);
    s.totalNumCars = intDefault("Race/TotalNumCars", 0);
    s.numPlayers = intDefault("Race/NumPlayers", 0);
    s.numNetworkPlayers = intDefault("Race/NumNetworkPlayers", 0);
    s.music = stringDefault("Race/Music");
    s.ghostType = intDefault("Race/GhostType", 0);
    s.opponentEra = intDefault("Race/OpponentEra", 0);
    s.coopCountdownMode = boolDefault("Race/CoopCountdownMode", false);
    s.numLaps = intDefault("Race/NumLaps", 0);
    s.exitType = intDefault("Race/ExitType", 0);
    s.totalDistance = floatDefault("Race/TotalDistance", 0.0f);
    s.countdownInitialTime = floatDefault("Race/Countdown/InitialTime", 0.0f);
    s.countdownAddedTime = floatDefault("Race/Countdown/AddedTime", 0.0f);
    s.usingTraffic = boolDefault("Race/UsingTraffic", false);
    s.usingPolice = boolDefault("Race/UsingPolice", false);
    s.removeTraffic = boolDefault("Race/RemoveTraffic", false);
    s.startCameraState0 = enName("Race/StartCameraState0");  // no value until the start camera runs
    s.startCameraState1 = enName("Race/StartCameraState1");
    s.difficulty = floatDefault("Race/Difficulty", 0.5f);

    // The returned names are dropped because no accessor of this class uses these three keys. They
    // only need a starting value, and recording is the one that starts switched on.
    boolDefault("Race/RecordReplay", true);
    boolDefault("Race/PlaybackReplay", false);
    boolDefault("Race/AttractMode", false);
    // These four get a value but no scope, unlike the defaults above.
    broker().setInt(kPlayBackCarCameraNo, 0);
    broker().setBool(kPlaybackChangeCameraMode, false);
    broker().setBool(kPlayBackCameraIncr, false);
    broker().setBool(kPlayBackCameraDecr, false);

    // The reverse case: a scope but no value. setCarDeviceMap later reads both keys when it is
    // given source code 5 or 6.
    setScope0(kDeviceMapCopy1);
    setScope0(kDeviceMapCopy2);
    // One matrix serves every car. It is handed over as a pointer to its first element, the same
    // 16-float form that setCarTransform takes.
    const enMatrix44 identity = enMatrix44::identity();
    for (int n = 0; n < kMaxCars; ++n) {
        PerCar& c = m_cars[n];
        // Captures the car index, so the key patterns below need only their text: for n = 2 the
        // pattern Race/Car%d/Time gives Race/Car2/Time.
        auto perCar = [n](const char* format) { return formatted(format, n); };
        c.playerType = intDefault(perCar("Race/Car%d/PlayerType"), 0);
        // Device maps count players from 1 while the other keys count cars from 0, so car 0 uses
        // Player1 and car 3 uses Player4. The default 0 is not the "no device" value -2, so
        // hasCarInputDevice answers true until setCarDeviceMap says otherwise.
        c.deviceMap = intDefault(formatted("Controller/DeviceMap/Player%d", n + 1), 0);
        c.carName = stringDefault(perCar("Race/Car%d/CarName"));
        c.driverName = stringDefault(perCar("Race/Car%d/DriverName"));
        c.driverModelName = stringDefault(perCar("Race/Car%d/DriverModelName"));
        c.wheelType = stringDefault(perCar("Race/Car%d/WheelType"));
        c.transform = perCar("Race/Car%d/Transform");
        broker().setMatrix(c.transform, &identity.m[0][0]);
        setScope0(c.transform);
        c.carEra = intDefault(perCar("Race/Car%d/CarEra"), 0);
        c.driverID = intDefault(perCar("Race/Car%d/DriverID"), 0);
        // The same key that gaRaceFinishAreaAI sets when a car is inside the finish loop, so
        // getCarFinished reports that without any call between the two classes. The Time and
        // RaceState keys below are shared with the checkpoint code in the same way.
        c.finished = boolDefault(perCar("Race/Car%d/Finished"), false);
        c.finishType = intDefault(perCar("Race/Car%d/FinishType"), 0);
        c.time = floatDefault(perCar("Race/Car%d/Time"), 0.0f);
        c.countdownTime = floatDefault(perCar("Race/Car%d/CountdownTime"), 0.0f);
        c.position = intDefault(perCar("Race/Car%d/Position"), 0);
        c.bestLap = floatDefault(perCar("Race/Car%d/BestLap"), 0.0f);
        c.raceState = intDefault(perCar("Race/Car%d/RaceState"), 0);
        c.currentLap = intDefault(perCar("Race/Car%d/CurrentLap"), 0);
        c.totalDistanceAroundTrack = floatDefault(perCar("Race/Car%d/CarTotalDistanceAroundTrack"), 0.0f);
        c.autoGears = boolDefault(perCar("Race/Car%d/AutoGears"), false);
        c.colour = intDefault(perCar("Race/Car%d/Colour"), 0);
        // The paint set names follow from the colour. setCarColour rewrites them together with it,
        // so the three keys agree as long as colours are changed through that method.
        c.paintSet = stringDefault(perCar("CarPaintSet/Car%d"));
        c.paintSet2 = stringDefault(perCar("CarPaintSet2/Car%d"));
    }

    m_numHuds = intDefault("Hud/NumHuds", 0);
    m_hudCameraIndex = intDefault("Hud/HudCameraIndex", 0);
    for (int n = 0; n < kMaxHuds; ++n) {
        PerHud& h = m_huds[n];
        // For the position keys, which get a name and a scope but no starting value. A reader
        // cannot count on a zero position here, as it can with the angles and revs.
        auto scopeOnly = [n](const char* format) {
            enName k = formatted(format, n);
            setScope0(k);
            return k;
        };
        auto floatZero = [n](const char* format) { return floatDefault(formatted(format, n), 0.0f); };
        // Each HUD starts on the car with its own index: HUD 0 shows car 0 and HUD 1 shows car 1,
        // until setHudPlayerID changes it.
        h.playerID = intDefault(formatted("Hud/Hud%d/PlayerID", n), n);
        h.speedNeedlePosition = scopeOnly("Hud/Hud%d/SpeedNeedle/Position");
        h.speedNeedleMinAngle = floatZero("Hud/Hud%d/SpeedNeedle/MinAngle");
        h.speedNeedleMaxAngle = floatZero("Hud/Hud%d/SpeedNeedle/MaxAngle");
        h.speedNeedleMaxRevs = floatZero("Hud/Hud%d/SpeedNeedle/MaxRevs");
        h.revNeedlePosition = scopeOnly("Hud/Hud%d/RevNeedle/Position");
        h.revNeedleMinAngle = floatZero("Hud/Hud%d/RevNeedle/MinAngle");
        h.revNeedleMaxAngle = floatZero("Hud/Hud%d/RevNeedle/MaxAngle");
        h.revNeedleMaxRevs = floatZero("Hud/Hud%d/RevNeedle/MaxRevs");
        h.gearPosition = scopeOnly("Hud/Hud%d/Gear/Position");
        h.speedPosition = scopeOnly("Hud/Hud%d/Speed/Position");
    }

    // Names only, with neither default nor scope, so building this object does not wipe a player
    // name or a network choice already in the broker. The player name key is also the one the
    // finish area reads to form its series key.
    m_network.browse = enName("Network/Browse");
    m_network.player1Name = enName("Settings/Player1Name");
    m_network.selectedCar = enName("Frontend/Network/SelectedCar");
    m_network.selectedCourse = enName("Frontend/Network/SelectedCourse");
    m_network.selectedGameType = enName("Frontend/Network/SelectedGameType");
    m_network.selectedEra = enName("Frontend/Network/SelectedEra");
    m_network.selectedScreen = enName("Frontend/Network/SelectedScreen");
}

// Scalars.
void gaRaceData::getRaceName(enString& out) const { copyString(m_scalars.raceName, out); }
void gaRaceData::getRaceNameID(enString& out) const { copyString(m_scalars.raceNameID, out); }
// The scalar getters keep no copy, so two calls in one tick can differ if something writes the key
// in between. Code that needs a steady count should read it once.
int gaRaceData::getStartType() const { return broker().getInt(m_scalars.startType); }
int gaRaceData::getFinishingType() const { return broker().getInt(m_scalars.finishingType); }
int gaRaceData::getNumCars() const { return broker().getInt(m_scalars.numCars); }
int gaRaceData::getNumRacers() const { return broker().getInt(m_scalars.numRacers); }
int gaRaceData::getNumTrafficCars() const { return broker().getInt(m_scalars.numTrafficCars); }
int gaRaceData::getTotalNumCars() const { return broker().getInt(m_scalars.totalNumCars); }
int gaRaceData::getNumPlayers() const { return broker().getInt(m_scalars.numPlayers); }
int gaRaceData::getNumNetworkPlayers() const { return broker().getInt(m_scalars.numNetworkPlayers); }
int gaRaceData::getNumLaps() const { return broker().getInt(m_scalars.numLaps); }
int gaRaceData::getExitType() const { return broker().getInt(m_scalars.exitType); }
bool gaRaceData::getCoopCountdownMode() const { return broker().getBool(m_scalars.coopCountdownMode); }
bool gaRaceData::getUsingTraffic() const { return broker().getBool(m_scalars.usingTraffic); }
bool gaRaceData::getUsingPolice() const { return broker().getBool(m_scalars.usingPolice); }
float gaRaceData::getTotalDistance() const { return broker().getFloat(m_scalars.totalDistance); }
float gaRaceData::getCountdownInitialTime() const { return broker().getFloat(m_scalars.countdownInitialTime); }
float gaRaceData::getCountdownAddedTime() const { return broker().getFloat(m_scalars.countdownAddedTime); }
float gaRaceData::getDifficulty() const { return broker().getFloat(m_scalars.difficulty); }

// The number and flag setters write the value alone and rely on the scope that writeDefaults gave
// the key. Nothing is range-checked: a negative or oversized car count is stored as given, which
// is why the checkpoint code clamps what it reads.
void gaRaceData::setRaceType(int v) { broker().setInt(m_scalars.type, v); }
void gaRaceData::setStartType(int v) { broker().setInt(m_scalars.startType, v); }
void gaRaceData::setFinishingType(int v) { broker().setInt(m_scalars.finishingType, v); }
void gaRaceData::setNumCars(int v) { broker().setInt(m_scalars.numCars, v); }
void gaRaceData::setNumRacers(int v) { broker().setInt(m_scalars.numRacers, v); }
void gaRaceData::setNumTrafficCars(int v) { broker().setInt(m_scalars.numTrafficCars, v); }
void gaRaceData::setTotalNumCars(int v) { broker().setInt(m_scalars.totalNumCars, v); }
void gaRaceData::setNumPlayers(int v) { broker().setInt(m_scalars.numPlayers, v); }
void gaRaceData::setNumNetworkPlayers(int v) { broker().setInt(m_scalars.numNetworkPlayers, v); }
void gaRaceData::setNumLaps(int v) { broker().setInt(m_scalars.numLaps, v); }
void gaRaceData::setExitType(int v) { broker().setInt(m_scalars.exitType, v); }
void gaRaceData::setUsingTraffic(bool v) { broker().setBool(m_scalars.usingTraffic, v); }
void gaRaceData::setUsingPolice(bool v) { broker().setBool(m_scalars.usingPolice, v); }
void gaRaceData::setCountdownInitialTime(float v) { broker().setFloat(m_scalars.countdownInitialTime, v); }
void gaRaceData::setDifficulty(float v) { broker().setFloat(m_scalars.difficulty, v); }
// Sets the scope again after the value, unlike the numeric setters above. The value goes first
// here, as it does in the default writers.
void gaRaceData::setRaceName(const enString& v) {
    broker().setStringFrom(m_scalars.raceName, v);
    setScope0(m_scalars.raceName);
}
void gaRaceData::setRaceNameID(const enString& v) {
    broker().setStringFrom(m_scalars.raceNameID, v);
    setScope0(m_scalars.raceNameID);
}

// Per car.
#define GA_CAR_GET(name, type, getter, field, zero)                       \
    type gaRaceData::name(int car) const {                                \
        return validCar(car) ? broker().getter(m_cars[car].field) : zero; \
    }
// Each line expands to a getter that tests the index before it touches m_cars. getCarTime(-1)
// therefore answers 0.0 without asking the broker, and a caller cannot tell that from a car whose
// time really is 0.
GA_CAR_GET(getCarPlayerType, int, getInt, playerType, 0)
GA_CAR_GET(getCarEra, int, getInt, carEra, 0)
GA_CAR_GET(getFinishType, int, getInt, finishType, 0)
GA_CAR_GET(getCarColour, int, getInt, colour, 0)
GA_CAR_GET(getCarPosition, int, getInt, position, 0)
GA_CAR_GET(getCarCurrentLap, int, getInt, currentLap, 0)
GA_CAR_GET(getCarFinished, bool, getBool, finished, false)
GA_CAR_GET(getCarTime, float, getFloat, time, 0.0f)
GA_CAR_GET(getCarCountdownTime, float, getFloat, countdownTime, 0.0f)
GA_CAR_GET(getCarBestLap, float, getFloat, bestLap, 0.0f)
GA_CAR_GET(getCarTotalDistanceAroundTrack, float, getFloat, totalDistanceAroundTrack, 0.0f)
#undef GA_CAR_GET

#define GA_CAR_STRING_GET(name, field)                         \
    void gaRaceData::name(int car, enString& out) const {      \
        if (validCar(car)) copyString(m_cars[car].field, out); \
        else out.assign("");                                   \
    }
GA_CAR_STRING_GET(getCarName, carName)
GA_CAR_STRING_GET(getDriverName, driverName)
GA_CAR_STRING_GET(getDriverModelName, driverModelName)
GA_CAR_STRING_GET(getWheelType, wheelType)
#undef GA_CAR_STRING_GET

#define GA_CAR_SET(name, type, setter, field)                        \
    void gaRaceData::name(int car, type v) {                         \
        if (validCar(car)) broker().setter(m_cars[car].field, v);    \
    }
GA_CAR_SET(setCarPlayerType, int, setInt, playerType)
GA_CAR_SET(setCarEra, int, setInt, carEra)
GA_CAR_SET(setDriverID, int, setInt, driverID)
GA_CAR_SET(setFinishType, int, setInt, finishType)
GA_CAR_SET(setCarPosition, int, setInt, position)
GA_CAR_SET(setCarRaceState, int, setInt, raceState)
GA_CAR_SET(setCarFinished, bool, setBool, finished)
GA_CAR_SET(setCarAutoGears, bool, setBool, autoGears)
GA_CAR_SET(setCarTime, float, setFloat, time)
GA_CAR_SET(setCarCountdownTime, float, setFloat, countdownTime)
GA_CAR_SET(setCarBestLap, float, setFloat, bestLap)
GA_CAR_SET(setCarName, const enString&, setStringFrom, carName)
GA_CAR_SET(setDriverName, const enString&, setStringFrom, driverName)
GA_CAR_SET(setDriverModelName, const enString&, setStringFrom, driverModelName)
GA_CAR_SET(setWheelType, const enString&, setStringFrom, wheelType)
#undef GA_CAR_SET

void gaRaceData::setCarTransform(int car, const float* matrix16) {
    // A bad index or a null matrix leaves the stored transform as it was. Otherwise the pointer
    // has to lead to 16 readable floats.
    if (validCar(car) && matrix16) broker().setMatrix(m_cars[car].transform, matrix16);
}

// Keeps a car's colour number and its two paint set names in step. Writing the colour key directly
// in the broker would leave the names of the previous colour in place.
void gaRaceData::setCarColour(int car, int colour) {
    if (!validCar(car)) return;
    broker().setInt(m_cars[car].colour, colour);
    enName set1, set2;
    gaCarPaintTable& paint = gaCarPaintTable::instance();
    // The second argument selects which of the two sets is looked up, and the name comes back
    // through the last one. Set 1 goes to the CarPaintSet key and set 2 to CarPaintSet2.
    paint.paintSetName(colour, 1, set1);
    paint.paintSetName(colour, 2, set2);
    broker().setString(m_cars[car].paintSet, set1.text());
    broker().setString(m_cars[car].paintSet2, set2.text());
}

// Turns a source code into the stored device number: 0 gives -2, 5 and 6 copy the number saved for
// player 1 or 2, and any other code gives -1. The copy is taken at the time of the call, so a
// later change to the saved number does not reach the car until this is called again.
void gaRaceData::setCarDeviceMap(int car, int sourceCode) {
    if (!validCar(car)) return;
    int32_t device = -1;
    if (sourceCode == 0) device = -2;
    else if (sourceCode == 5) device = broker().getInt(kDeviceMapCopy1);
    else if (sourceCode == 6) device = broker().getInt(kDeviceMapCopy2);
    broker().setInt(m_cars[car].deviceMap, device);
}

// Only -2 means no device. A car set with source code 3 holds -1 and still answers true, while an
// index out of range answers false.
bool gaRaceData::hasCarInputDevice(int car) const {
    return validCar(car) && broker().getInt(m_cars[car].deviceMap) != -2;
}

// Lets a caller work with the broker key itself. An index out of range gives a default-constructed
// name, so check the index before using the result as a key.
enName gaRaceData::deviceMapKey(int car) const { return validCar(car) ? m_cars[car].deviceMap : enName(); }

// HUDs and start cameras.
int gaRaceData::getHudPlayerID(int hud) const { return validHud(hud) ? broker().getInt(m_huds[hud].playerID) : 0; }
// Only the HUD index is checked, and the car number is stored as given. The checkpoint update
// reads HUD 0's car on every tick, so a change here decides whose pass raises the CheckPoints flag
// from the next update on.
void gaRaceData::setHudPlayerID(int hud, int car) {
    if (validHud(hud)) broker().setInt(m_huds[hud].playerID, car);
}
// Player 0 has the first key and every other number shares the second, so players 1 and 2 read the
// same state. The setter below splits them the same way.
bool gaRaceData::getStartCameraState(int player) const {
    return broker().getBool(player == 0 ? m_scalars.startCameraState0 : m_scalars.startCameraState1);
}
void gaRaceData::setStartCameraState(int player, bool v) {
    broker().setBool(player == 0 ? m_scalars.startCameraState0 : m_scalars.startCameraState1, v);
}

// Network.
void gaRaceData::setNetworkTransport(int v) {
    broker().setInt(kNetworkTransport, v);
    setScope0(kNetworkTransport);
}
void gaRaceData::setNetworkBrowse(bool v) { broker().setBool(m_network.browse, v); }
// The finish area builds its series key from this name, so a new name also changes which MaxRace
// value it looks up.
void gaRaceData::setPlayer1Name(const char* v) {
    broker().setString(m_network.player1Name, v);
    setScope0(m_network.player1Name);
}
void gaRaceData::setNetworkSelectedCar(const char* v) {
    broker().setString(m_network.selectedCar, v);
    setScope0(m_network.selectedCar);
}
namespace {
// For network choices that writeDefaults leaves without a scope: the scope is set with each write,
// so no earlier set-up call is needed.
void setIntScope0(enName k, int v) {
    broker().setInt(k, v);
    setScope0(k);
}
}  // namespace
void gaRaceData::setNetworkSelectedCourse(int v) { setIntScope0(m_network.selectedCourse, v); }
void gaRaceData::setNetworkSelectedGameType(int v) { setIntScope0(m_network.selectedGameType, v); }
void gaRaceData::setNetworkSelectedEra(int v) { setIntScope0(m_network.selectedEra, v); }
void gaRaceData::setNetworkSelectedScreen(int v) { setIntScope0(m_network.selectedScreen, v); }
void gaRaceData::setNetworkCarColour(int v) { setIntScope0(kNetworkCarColour, v); }
// This and the game token are written without a scope call, unlike the selections above.
void gaRaceData::setNetworkSyncState(int v) { broker().setInt(kNetworkSyncState, v); }
void gaRaceData::setNetworkGameToken(int v) { broker().setInt(kNetworkGameToken, v); }
bool gaRaceData::getNetworkBrowse() const { return broker().getBool(m_network.browse); }
// Hands out a pointer into the broker's string, not a copy. Copy the text if it has to outlast a
// later write to this key.
const char* gaRaceData::getNetworkSelectedCar() const { return broker().getString(m_network.selectedCar)->c_str(); }
int gaRaceData::getNetworkSelectedCourse() const { return broker().getInt(m_network.selectedCourse); }
int gaRaceData::getNetworkSelectedEra() const { return broker().getInt(m_network.selectedEra); }
int gaRaceData::getNetworkSelectedScreen() const { return broker().getInt(m_network.selectedScreen); }
int gaRaceData::getNetworkSyncState() const { return broker().getInt(kNetworkSyncState); }
int gaRaceData::getNetworkGameToken() const { return broker().getInt(kNetworkGameToken); }
int gaRaceData::getNetworkCarColour() const { return broker().getInt(kNetworkCarColour); }
// Reads both numbers at the time of the call, so the answer can change between calls. The token is
// the one setNetworkGameToken stores, while the half nonce is only read by this class.
bool gaRaceData::networkHalfNonceMatchesGameToken() const {
    return broker().getInt(kNetworkHalfNonce) == broker().getInt(kNetworkGameToken);
}
