// gaRaceExit: the return to the front end, the return screens by exit type and the time estimates.
#include "game/race/gaRaceExit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/sound/enMusicRequest.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaNetworkCountdown.h"

namespace {
// A race is left in two stages that share no members: returnToFrontend() brings up the loading
// scene, and applyRaceExit() later turns the exit type into a return screen and loads the front
// end. Everything passed between them sits in the broker, reached through the race and front-end
// data. On a normal finish the second stage may first fill in times for cars still driving, so
// that the results have something to show.
constexpr int32_t kExitQuit = 1;
constexpr int32_t kExitReplay = 3;
constexpr int32_t kExitNoScreen = 4;
constexpr int32_t kNetworkQuitScreen = 14;
constexpr int32_t kOnlineScreen = 47;
constexpr int32_t kMaxCars = gaRaceData::kMaxCars;

const enName kOnline("Network/XboxLive/Enabled");

// Modes 0 to 5 and 13 get estimated times; in any other mode unfinished cars stay unfinished.
bool estimatedMode(int32_t mode) { return (mode >= 0 && mode <= 5) || mode == 13; }

enName carKey(const char* format, int32_t car) {
    char t[64];
    std::snprintf(t, sizeof t, format, car);
    return enName(t);
}
}  // namespace

gaRaceExit& gaRaceExit::instance() {
    static gaRaceExit exit;
    return exit;
}

void gaRaceExit::returnToFrontend() {
    enMusicRequest::instance().stop();
    enResourceGroupStack::instance().push(enName("frontend"), false);
    enSceneManager::instance().loadScene(enName("FrontendScreens/LoadingFromGame"), true, true, 3);
    leaveAdZone();
    enterAdZone("Frontend");
}

void gaRaceExit::extrapolateUnfinishedTimes() {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const float L = race.getTotalDistance();
    const int32_t laps = race.getNumLaps();
    const int32_t last = std::min(race.getNumCars(), kMaxCars);
    // Local players hold the first indices and are skipped: with 2 players and 8 cars the loop
    // covers cars 2 to 7.
    for (int32_t i = std::max(race.getNumPlayers(), 0); i < last; ++i) {
        if (race.getCarFinished(i)) continue;
        // Set before the checks below, so a car counts as finished even when its time can't be
        // estimated.
        race.setCarFinished(i, true);
        const float t = race.getCarTime(i);
        float d, whole;
        if (laps > 1) {
            // Over several laps the race's whole length is the target, and the distance covered counts the laps.
            d = float(race.getCarCurrentLap(i)) * L + std::clamp(broker.getFloat(carKey("Race/Car%d/CarDistanceAroundTrack", i)), 0.0f, std::max(L, 0.0f));
            whole = float(laps) * L;
        } else {
            d = race.getCarTotalDistanceAroundTrack(i);
            whole = L;
        }
        // No distance or no time gives no speed to go by: the time stays.
        if (!(d > 0.0f) || !(t > 0.0f)) continue;
        // With L 1000, 3 laps, current lap 1 and 500 around the track, d is 1500 of 3000. At t =
        // 60 the speed is 25, the remaining 1500 takes 60 more, and the estimate is 120.
        const float estimate = t + (whole - d) / (d / t);
        // A tiny d / t can underflow to zero and make the division infinite; the old time is then
        // kept.
        if (std::isfinite(estimate)) race.setCarTime(i, estimate);
    }
}

void gaRaceExit::applyRaceExit() {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& frontend = gaFrontendData::instance();
    enMusicRequest::instance().resettable = 0;
    switch (race.getExitType()) {
    // The return screen keeps its earlier value, but the scene change below still happens.
    case kExitNoScreen:
        break;
    case kExitQuit:
        if (gaNetworkSession::instance().active) {
            frontend.setReturnScreen(kNetworkQuitScreen);
            gaNetworkSession::instance().resetRace();
        } else {
            frontend.setReturnScreen(frontend.getReturnScreenQuit());
        }
        break;
    case kExitReplay:
        frontend.setReturnScreen(frontend.getReturnScreenReplay());
        break;
    // Exit type 2, which gaRaceFinishAI sets at the end of a race, lands here.
    default:
        if (estimatedMode(frontend.getMode())) extrapolateUnfinishedTimes();
        frontend.setReturnScreen(frontend.getReturnScreenRaceComplete());
        break;
    }
    gaNetworkCountdown::instance().reset();
    enMusicRequest::instance().stop();
    enSceneManager::instance().preloadScenes.clear();
    // Comes after the switch so that it overrides whichever screen was chosen there, including the
    // untouched one of exit type 4.
    if (broker.getBool(kOnline)) frontend.setReturnScreen(kOnlineScreen);
    enSceneManager::instance().loadScene(enName("Frontend"), true, true, 1);
    if (enInputHook* hook = enInputManager::instance().hook) hook->frontendEntered();
}
