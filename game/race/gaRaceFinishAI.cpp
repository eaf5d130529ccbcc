// gaRaceFinishAI: the finishing rules 0, 1, 2 and 7, the end of the race and the attract-mode fade.
#include "game/race/gaRaceFinishAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/world/gaMusicPlaylist.h"

namespace {
// Watches a running race and ends it once. start() takes the rule, the racer count and the player
// types and clears old finish flags; each update() then recounts the humans and lets applyRule()
// mark cars and say whether the race is over, and the first yes runs endRace(). In attract mode
// endRace() only starts a fade, and later updates wait for it before going back to the front end.
// The members m_killed, m_waitingForFade and m_over decide, in that order, how far an update gets.
constexpr int32_t kMaxCars = gaRaceFinishAI::kMaxCars;
constexpr int32_t kRuleHumans = 0, kRuleFirst = 1, kRuleCountdown = 2, kRuleEveryCar = 7, kRuleNone = -1;
constexpr int32_t kFinishedByTime = 1;
constexpr int32_t kKeepFinishType = 2;
constexpr int32_t kModeAttract = 12;
constexpr float kFadeDone = 0.99f;

struct CarKeys {
    enName finished, netFinished, allCheckpoints, firstPlace, finishType, raceState, countdownTime, time, autoDrive,
        position;
};
// Holds the names for 16 cars, formatted once, so the per-update code builds no strings. The car
// index isn't checked on access; callers must keep it within 0..15.
struct Keys {
    enName numRacers{"Race/NumRacers"};
    enName networkPlayers{"Race/NumNetworkPlayers"};
    enName pauseDisable{"Game/PauseMenu/ExternalDisable"};
    enName playback{"Race/PlaybackReplay"};
    enName fadeName{"AttractModeFadeDown"};
    enName results{"FrontendScreens/DynamicRaceResults"};
    CarKeys car[kMaxCars];
    Keys() {
        char t[64];
        auto key = [&](const char* format, int32_t i) {
            std::snprintf(t, sizeof t, format, i);
            return enName(t);
        };
        for (int32_t i = 0; i < kMaxCars; ++i) {
            CarKeys& c = car[i];
            c.finished = key("Race/Car%d/Finished", i);
            c.netFinished = key("Network/Car%d/Finished", i);
            c.allCheckpoints = key("Race/Car%d/AllCheckpoints", i);
            c.firstPlace = key("Race/Car%d/FirstPlace", i);
            c.finishType = key("Race/Car%d/FinishType", i);
            c.raceState = key("Race/Car%d/RaceState", i);
            c.countdownTime = key("Race/Car%d/CountdownTime", i);
            c.time = key("Race/Car%d/Time", i);
            c.autoDrive = key("Race/Car%d/AutoDriveMode", i);
            c.position = key("Race/Car%d/Position", i);
        }
    }
};
// Built on the first call, not during static initialisation.
const Keys& keys() {
    static const Keys k;
    return k;
}

// A finish type of 2 set elsewhere survives; any other value becomes 0.
void markFinishType(enBroker& broker, const CarKeys& c) {
    if (broker.getInt(c.finishType) != kKeepFinishType) broker.setInt(c.finishType, 0);
}
}  // namespace

// In a network race every racer but the session's own car is read from the network key,
// computer-driven ones included. Offline all racers use the local key.
bool gaRaceFinishAI::finishedFlag(int32_t racer) const {
    enBroker& broker = enBroker::instance();
    const CarKeys& c = keys().car[racer];
    // A remote car's finish is what the network reports.
    if (m_networkPlayers > 0 && racer != gaNetworkSession::instance().carIndex) return broker.getBool(c.netFinished);
    return broker.getBool(c.finished);
}

void gaRaceFinishAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    m_rule = race.getFinishingType();
    // This clamp keeps every later loop inside the key table and m_playerType.
    m_racers = std::clamp(broker.getInt(k.numRacers), 0, kMaxCars);
    m_networkPlayers = broker.getInt(k.networkPlayers);
    m_humans = race.getNumPlayers() + m_networkPlayers;
    if (m_racers == 0 && egg) {
        egg->kill();
        m_killed = true;
    }
    for (int32_t i = 0; i < m_racers; ++i) {
        const CarKeys& c = k.car[i];
        // A flag left from an earlier race would otherwise count as a finish on the first update.
        for (enName key : {c.finished, c.netFinished, c.allCheckpoints, c.firstPlace}) {
            broker.setBool(key, false);
            broker.setScope(key, 0);
        }
        // Copied once; isHuman() doesn't see later changes to the broker's player type.
        m_playerType[i] = race.getCarPlayerType(i);
    }
    m_over = false;
    m_waitingForFade = false;
}

// Returns true when the race is over. It is no pure query: it also writes finish types, race
// states and flags, and rule -1 removes the entity.
bool gaRaceFinishAI::applyRule(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    int32_t count = 0;
    switch (m_rule) {
    // Only humans are counted, so computer cars never hold up the end: 2 local and 1 network
    // player need 3 finishes. Without the m_humans > 0 test a race with no humans would end at
    // once, as 0 >= 0.
    case kRuleHumans:
        for (int32_t i = 0; i < m_racers; ++i) {
            if (!finishedFlag(i)) continue;
            const CarKeys& c = k.car[i];
            markFinishType(broker, c);
            if (isHuman(i)) {
                ++count;
                // There are only 4 HUDs, so racers from 4 up get no first-place flag here. The car
                // shown on HUD i is range-checked before it indexes the key table.
                if (i < gaRaceData::kMaxHuds) {
                    const int32_t shown = race.getHudPlayerID(i);
                    if (shown >= 0 && shown < kMaxCars && broker.getInt(k.car[shown].position) == 1)
                        broker.setBool(c.firstPlace, true);
                }
            }
            if (gaNetworkSession::instance().active) broker.setInt(c.raceState, 3);
        }
        return m_humans > 0 && count >= m_humans;
    // One finish ends the race for everybody. If several cars finish in the same update, the
    // lowest index is taken as the winner.
    case kRuleFirst:
        for (int32_t i = 0; i < m_racers; ++i) {
            if (!finishedFlag(i)) continue;
            // Read before the inner loop overwrites it with 1. If car 3 finished with type 2 it
            // gets 2 back, otherwise 0, while the other cars keep 1.
            const int32_t before = broker.getInt(k.car[i].finishType);
            for (int32_t j = 0; j < m_racers; ++j) {
                broker.setBool(k.car[j].finished, true);
                broker.setInt(k.car[j].raceState, 3);
                broker.setInt(k.car[j].finishType, kFinishedByTime);
            }
            broker.setInt(k.car[i].finishType, before == kKeepFinishType ? kKeepFinishType : 0);
            return true;
        }
        return false;
    case kRuleCountdown:
        for (int32_t i = 0; i < m_racers; ++i) {
            const CarKeys& c = k.car[i];
            // The time is tested first: a car at 0.0 or below is finished by time whatever its
            // flag says.
            if (broker.getFloat(c.countdownTime) <= 0.0f) {
                broker.setBool(c.finished, true);
                broker.setInt(c.raceState, 3);
                broker.setInt(c.finishType, kFinishedByTime);
                if (isHuman(i)) ++count;
            } else if (broker.getBool(c.finished)) {
                markFinishType(broker, c);
                if (isHuman(i)) ++count;
            }
        }
        return m_humans > 0 && count >= m_humans;
    // Every racer counts, human or not. With 8 racers, 7 finishes are not enough, but the race
    // ends as soon as the eighth car's time passes 1500.
    case kRuleEveryCar: {
        bool over = false;
        for (int32_t i = 0; i < m_racers; ++i) {
            const CarKeys& c = k.car[i];
            if (broker.getBool(c.finished)) {
                broker.setInt(c.finishType, 0);
                broker.setBool(c.finished, true);
                broker.setInt(c.raceState, 3);
                ++count;
            } else if (broker.getFloat(c.time) > kTimeLimit) {
                over = true;
            }
        }
        return over || count >= m_racers;
    }
    // Returning false keeps endRace() from running; m_killed stops this and all later updates.
    case kRuleNone:
        if (egg) egg->kill();
        m_killed = true;
        return false;
    default:
        return false;
    }
}

// Runs once per race, as update() sets m_over just before the call. The steps above each early
// return also apply to the cases that leave there: without an active front end, only the music and
// the entity groups change.
void gaRaceFinishAI::endRace() {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    enMusicRequest& music = enMusicRequest::instance();
    music.stop();
    music.looping = 0;
    music.track = gaMusicPlaylist::trackKey(1);
    music.play();
    for (int32_t group = 10; group <= 15; ++group) enEggManager::instance().killGroup(group);
    if (!gaFrontendData::instance().getActive()) return;
    enSoundManager::instance().raceOver = 1;
    gaRaceData::instance().setExitType(2);
    broker.setBool(k.pauseDisable, true);
    // During a replay the exit type is set, but no scene is requested here.
    if (broker.getBool(k.playback)) return;
    gaFrontendData& frontend = gaFrontendData::instance();
    if (frontend.getShowDynamicRaceResults()) {
        enSceneManager::instance().loadScene(k.results, false, true, 0);
    } else if (frontend.getMode() == kModeAttract) {
        enEgg* fadeEgg = new enEgg();
        // update() finds the fade again by this name; no pointer to it is kept.
        fadeEgg->setName(k.fadeName);
        gaTransitionFadeAI* fade = new gaTransitionFadeAI();
        fadeEgg->setBehaviour(0, fade);
        // From fully transparent to opaque black.
        const float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 1};
        std::copy(from, from + 4, fade->startColour);
        std::copy(to, to + 4, fade->endColour);
        fade->duration = kAttractFadeSeconds;
        fade->restart();
        fadeEgg->setDrawPriority(0);
        if (en2d* part = fadeEgg->part2d()) part->drawMode = 2;
        m_waitingForFade = true;
    } else {
        gaRaceExit::instance().returnToFrontend();
    }
}

void gaRaceFinishAI::update(enEgg* egg) {
    if (m_killed) return;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    // Must come before the m_over test: m_over is already true during the fade, and the return to
    // the front end would never be reached.
    if (m_waitingForFade) {
        // A fade that is gone, dead or without the expected behaviour counts as done, so the wait
        // can't hang on it. The class name check is what makes the cast below valid.
        if (enEgg* fadeEgg = enEggManager::instance().findByName(k.fadeName); fadeEgg && !fadeEgg->isDead()) {
            enAI* behaviour = fadeEgg->behaviour(0);
            static const enName fadeClass("gaTransitionFadeAI");
            if (behaviour && behaviour->className == fadeClass &&
                static_cast<gaTransitionFadeAI*>(behaviour)->level < kFadeDone)
                return;
        }
        m_waitingForFade = false;
        gaRaceExit::instance().returnToFrontend();
        return;
    }
    if (m_over) return;
    // Read again each update, so the number of finishes needed follows a change in the network
    // player count.
    m_networkPlayers = broker.getInt(k.networkPlayers);
    m_humans = gaRaceData::instance().getNumPlayers() + m_networkPlayers;
    const bool over = applyRule(egg);
    // applyRule() may have just removed the entity under rule -1.
    if (m_killed) return;
    if (over) {
        m_over = true;
        endRace();
        if (m_waitingForFade) return;
    }
    // Offline, a human who has finished is put on automatic driving while the others race on.
    if (m_networkPlayers == 0)
        for (int32_t i = 0; i < m_racers; ++i)
            if (finishedFlag(i) && isHuman(i)) broker.setInt(k.car[i].autoDrive, 1);
}
