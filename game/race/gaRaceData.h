// The race key table: one pre-interned broker key per race setting and per-car value, with typed
// accessors, so no caller formats or interns a race key itself. The values live in the broker.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enString;

class gaRaceData {
public:
    static constexpr int kMaxCars = 16;
    static constexpr int kMaxHuds = 4;

    /// Made on first use; interns every key and writes the defaults once.
    static gaRaceData& instance();
    /// Interns the keys and writes every default, as the first use does; a full engine reset
    /// empties the broker and nothing writes them again unless this is called (tests do).
    void writeDefaults();

    // Car indices outside 0..15 and HUD indices outside 0..3 touch no key: getters answer zero,
    // false or empty, setters do nothing.

    void getRaceName(enString& out) const;
    void getRaceNameID(enString& out) const;
    int getStartType() const;
    int getFinishingType() const;
    int getNumCars() const;
    int getNumRacers() const;
    int getNumTrafficCars() const;
    int getTotalNumCars() const;
    int getNumPlayers() const;
    int getNumNetworkPlayers() const;
    int getNumLaps() const;
    int getExitType() const;
    bool getCoopCountdownMode() const;
    bool getUsingTraffic() const;
    bool getUsingPolice() const;
    float getTotalDistance() const;
    float getCountdownInitialTime() const;
    float getCountdownAddedTime() const;
    float getDifficulty() const;

    void setRaceType(int v);
    void setStartType(int v);
    void setFinishingType(int v);
    void setNumCars(int v);
    void setNumRacers(int v);
    void setNumTrafficCars(int v);
    void setTotalNumCars(int v);
    void setNumPlayers(int v);
    void setNumNetworkPlayers(int v);
    void setNumLaps(int v);
    void setExitType(int v);
    void setUsingTraffic(bool v);
    void setUsingPolice(bool v);
    void setCountdownInitialTime(float v);
    void setDifficulty(float v);
    /// Also gives the key scope 0.
    void setRaceName(const enString& v);
    void setRaceNameID(const enString& v);

    int getCarPlayerType(int car) const;
    int getCarEra(int car) const;
    int getFinishType(int car) const;
    int getCarColour(int car) const;
    int getCarPosition(int car) const;
    int getCarCurrentLap(int car) const;
    bool getCarFinished(int car) const;
    float getCarTime(int car) const;
    float getCarCountdownTime(int car) const;
    float getCarBestLap(int car) const;
    float getCarTotalDistanceAroundTrack(int car) const;
    void getCarName(int car, enString& out) const;
    void getDriverName(int car, enString& out) const;
    void getDriverModelName(int car, enString& out) const;
    void getWheelType(int car, enString& out) const;

    void setCarPlayerType(int car, int v);
    void setCarEra(int car, int v);
    void setDriverID(int car, int v);
    void setFinishType(int car, int v);
    void setCarPosition(int car, int v);
    void setCarRaceState(int car, int v);
    void setCarFinished(int car, bool v);
    void setCarAutoGears(int car, bool v);
    void setCarTime(int car, float v);
    void setCarCountdownTime(int car, float v);
    void setCarBestLap(int car, float v);
    void setCarName(int car, const enString& v);
    void setDriverName(int car, const enString& v);
    void setDriverModelName(int car, const enString& v);
    void setWheelType(int car, const enString& v);
    /// Sixteen floats, row-major.
    void setCarTransform(int car, const float* matrix16);
    /// Stores the colour and the two paint-set names the paint table gives for it (empty for a
    /// colour the table does not know).
    void setCarColour(int car, int colour);
    /// Code 0 gives -2 (no device), 5 and 6 copy the front end's device of player 1 or 2 as it is
    /// now, any other code gives -1 (every device).
    void setCarDeviceMap(int car, int sourceCode);
    bool hasCarInputDevice(int car) const;

    int getHudPlayerID(int hud) const;
    void setHudPlayerID(int hud, int car);
    /// Player 0 has a key of its own; every other player shares the second one.
    bool getStartCameraState(int player) const;
    void setStartCameraState(int player, bool v);

    void setNetworkTransport(int v);
    void setNetworkBrowse(bool v);
    void setPlayer1Name(const char* v);
    void setNetworkSelectedCar(const char* v);
    void setNetworkSelectedCourse(int v);
    void setNetworkSelectedGameType(int v);
    void setNetworkSelectedEra(int v);
    void setNetworkSelectedScreen(int v);
    void setNetworkCarColour(int v);
    void setNetworkSyncState(int v);
    void setNetworkGameToken(int v);
    bool getNetworkBrowse() const;
    /// The key's text; "" (never null) when it holds none.
    const char* getNetworkSelectedCar() const;
    int getNetworkSelectedCourse() const;
    int getNetworkSelectedEra() const;
    int getNetworkSelectedScreen() const;
    int getNetworkSyncState() const;
    int getNetworkGameToken() const;
    int getNetworkCarColour() const;
    /// True when this machine hosts the game whose token is set.
    bool networkHalfNonceMatchesGameToken() const;

    /// The device-map key of a car ("Controller/DeviceMap/Player%d" numbered car + 1), or 0.
    enName deviceMapKey(int car) const;

    // The key handles, in the table's order.
    struct Scalars {
        enName type, param, raceName, raceNameID, raceID, networked, startType, finishingType, usePaceNotes,
            useSplitTimes, numCars, numRacers, numTrafficCars, totalNumCars, numPlayers, numNetworkPlayers, music,
            ghostType, opponentEra, coopCountdownMode, numLaps, exitType, totalDistance, countdownInitialTime,
            countdownAddedTime, usingTraffic, usingPolice, removeTraffic, startCameraState0, startCameraState1,
            difficulty;
    };
    struct PerCar {
        enName playerType, deviceMap, carName, driverName, driverModelName, wheelType, transform, carEra, driverID,
            finished, finishType, time, countdownTime, position, bestLap, raceState, currentLap,
            totalDistanceAroundTrack, autoGears, colour, paintSet, paintSet2;
    };
    struct PerHud {
        enName playerID, speedNeedlePosition, speedNeedleMinAngle, speedNeedleMaxAngle, speedNeedleMaxRevs,
            revNeedlePosition, revNeedleMinAngle, revNeedleMaxAngle, revNeedleMaxRevs, gearPosition, speedPosition;
    };
    struct Network {
        enName browse, player1Name, selectedCar, selectedCourse, selectedGameType, selectedEra, selectedScreen;
    };

    const Scalars& scalars() const { return m_scalars; }
    /// Null outside 0..15.
    const PerCar* car(int index) const { return validCar(index) ? &m_cars[index] : nullptr; }
    const PerHud* hud(int index) const { return validHud(index) ? &m_huds[index] : nullptr; }
    enName numHudsKey() const { return m_numHuds; }
    enName hudCameraIndexKey() const { return m_hudCameraIndex; }
    const Network& network() const { return m_network; }

private:
    gaRaceData();
    static bool validCar(int car) { return car >= 0 && car < kMaxCars; }
    static bool validHud(int hud) { return hud >= 0 && hud < kMaxHuds; }

    Scalars m_scalars;
    PerCar m_cars[kMaxCars];
    enName m_numHuds;
    enName m_hudCameraIndex;
    PerHud m_huds[kMaxHuds];
    Network m_network;
};
