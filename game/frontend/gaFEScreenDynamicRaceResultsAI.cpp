// gaFEScreenDynamicRaceResultsAI: every car key is interned once at start, so the rebuild every third tick
// only reads values and hands the list widgets fresh lists; in game a result that names a screen leaves the
// race once through the race's own way back to the front end.
#include "game/frontend/gaFEScreenDynamicRaceResultsAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/ui/gaRaceLaunchHelper.h"

using namespace gaFEScreenHelpers;

namespace {
constexpr int32_t kMaxCars = gaRaceData::kMaxCars;
constexpr int32_t kModeQuick = 0, kModeCareer = 3, kModeHotLap = 6, kModeNetwork = 10, kModeSplit = 11;
constexpr int32_t kMainMenu = 5, kTrackSelect = 7, kNetworkHost = 15, kSornfuryCarSelect = 56, kSplitGame = 57;
constexpr int32_t kExitRestart = 4;
constexpr int32_t kInputDelay = 30;      // ticks before select or a countdown may end the screen
constexpr int32_t kRebuildEvery = 3;
constexpr int32_t kScriptedTicks = 600;  // scripted input waits this long; the attract test a random 0..89
// Slightly under 1, so that a fade ending just short of full alpha through rounding still counts
// as done.
constexpr float kFadeDone = 0.99f;
constexpr int32_t kLastRace = 6;
constexpr int32_t kTextGroup = 22, kDnf = 1, kCaught = 2, kOutOfTime = 4;
// Stands in for the times of a network car that no player record matches; rebuild multiplies it by
// the car number plus one.
constexpr float kNoResultTime = 9999.9f;

struct Keys {
    enName names{"Frontend/DynamicRaceResults/NameList"};
    enName cars{"Frontend/DynamicRaceResults/CarList"};
    enName times{"Frontend/DynamicRaceResults/RaceTimeList"};
    enName laps{"Frontend/DynamicRaceResults/FastestLapList"};
    enName bonus{"Frontend/DynamicRaceResults/RaceBonusList"};
    enName totals{"Frontend/DynamicRaceResults/RaceTotalTimeList"};
    enName positions{"Frontend/DynamicRaceResults/PositionList"};
    enName positions2{"Frontend/DynamicRaceResults/Position2List"};
    enName pauseEnabled{"Race/PauseMenu/Enabled"};
    // Indexed by car number, so every index must lie in 0 to kMaxCars - 1; the callers clamp for
    // this.
    enName raceState[kMaxCars], score[kMaxCars], allCheckpoints[kMaxCars], firstPlace[kMaxCars];
    Keys() {
        char t[48];
        for (int32_t i = 0; i < kMaxCars; ++i) {
            std::snprintf(t, sizeof t, "Race/Car%d/RaceState", int(i));
            raceState[i] = enName(t);
            std::snprintf(t, sizeof t, "Race/Car%d/Score", int(i));
            score[i] = enName(t);
            std::snprintf(t, sizeof t, "Race/Car%d/AllCheckpoints", int(i));
            allCheckpoints[i] = enName(t);
            std::snprintf(t, sizeof t, "Race/Car%d/FirstPlace", int(i));
            firstPlace[i] = enName(t);
        }
    }
};
const Keys& keys() {
    // Built on the first call and kept for the rest of the run; start makes that call so that no
    // update pays for it.
    static const Keys k;
    return k;
}

enBroker& broker() { return enBroker::instance(); }
const char* text(int32_t group, int32_t id) { return gaLocal::instance().text(group, id); }

// Moves the rows out, so the vector must not be read afterwards.
enStringList* listOf(std::vector<enString>& rows) { return new enStringList(std::move(rows)); }

void appendTime(std::vector<enString>& rows, float seconds) {
    char t[32];
    gaFEScreenDynamicRaceResultsAI::formatTime(seconds, t, sizeof t);
    rows.emplace_back(t);
}

/// A plain black block over the whole screen at the draw priority (greater is drawn first, further back), its
/// alpha running from 0 to `alpha`.
gaTransitionFadeAI* makeFader(const char* name, float alpha, float seconds, int32_t drawPriority) {
    auto* egg = new enEgg();
    egg->setName(enName(name));
    auto* fade = new gaTransitionFadeAI();
    egg->setBehaviour(0, fade);
    const float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, alpha};
    std::copy(from, from + 4, fade->startColour);
    std::copy(to, to + 4, fade->endColour);
    fade->duration = seconds;
    // Restarted only after the colours and the duration are in place.
    fade->restart();
    egg->setDrawPriority(drawPriority);
    if (en2d* part = egg->part2d()) part->drawMode = 2;
    return fade;
}

// Changes the height alone; a missing entity or one without a 2d part is passed over.
void moveY(const char* name, float y) {
    if (enEgg* e = liveEntity(name))
        if (en2d* part = e->part2d()) part->transform.m[3][1] = y;
}

// The format must hold exactly one %s, which takes the player's name and so keeps each player's
// progress under separate keys.
enName sornKey(const char* format, const char* player) {
    char t[160];
    std::snprintf(t, sizeof t, format, player);
    return enName(t);
}

// Marks a key to be kept with the options. The callers set the value first and repeat this after
// each change.
void keepOption(enName key) {
    enBroker& b = broker();
    b.setScope(key, 0);
    b.setPersistent(key, true);
    b.setGroup(key, enName("options"));
}
}  // namespace

// Cuts to hundredths rather than rounding: 83.456 seconds gives 1 minute, 23 seconds and 45
// hundredths, written 1'23.45. Values that are not finite, negative or 10,000,000 and above become
// dashes, which also keeps the conversion to int32_t in range. A size of 0 writes nothing.
void gaFEScreenDynamicRaceResultsAI::formatTime(float seconds, char* out, size_t size) {
    if (!size) return;
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds >= 1.0e7f) {
        std::snprintf(out, size, "--:--:--");
        return;
    }
    if (seconds == 0.0f) seconds = 0.0001f;  // a race won in no time still shows a time
    const int32_t whole = int32_t(seconds);
    const int32_t minutes = whole / 60;
    const int32_t secs = whole % 60;
    // Worked out in double, because long times counted in hundredths exceed the digits a float can
    // hold.
    const int32_t hundredths = int32_t(std::fmod(double(seconds) * 100.0, 100.0));
    std::snprintf(out, size, "%d'%.2d.%.2d", int(minutes), int(secs), int(hundredths));
}

// Orders in three tiers: finished cars by lowest total, then cars not finished and not departed by
// lowest best lap, then departed cars that did not finish, the longest ordering time first. A
// finished total of 95 comes before 97, and a departed car that lasted 80 seconds comes before one
// that lasted 50. Two rows of the same tier are compared by one value only, which keeps the order
// consistent as the sort needs.
bool gaFEScreenDynamicRaceResultsAI::networkRowBefore(const NetworkRow& a, const NetworkRow& b) {
    if (a.finished && b.finished) return a.total < b.total;
    if (a.finished != b.finished) return a.finished;
    if (a.countedNotFinished != b.countedNotFinished) return !a.countedNotFinished;
    if (a.countedNotFinished) return a.orderingTime > b.orderingTime;
    return a.bestLap < b.bestLap;
}

// Reads the race's settings once into members, which rebuild depends on, so they must be set
// before its first call. After that the path splits: in game the retry and continue buttons are
// prepared, in the front end a dark backing and perhaps a countdown.
void gaFEScreenDynamicRaceResultsAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    m_mode = fe.getMode();
    // A LAN race is launched in the quick race's mode: with networking on, its results are a network game's.
    if (m_mode == kModeQuick && gaNetworkSession::instance().active) m_mode = kModeNetwork;
    m_bestLapFlag = m_mode == kModeHotLap;
    // Kept within kMaxCars because the network rows use car numbers below this count as indices
    // into the key arrays.
    m_racers = std::clamp(race.getNumRacers(), 0, kMaxCars);
    m_players = race.getNumPlayers();
    m_finishingType = race.getFinishingType();
    inGame = !fe.getRunning();
    (void)keys();  // every per-car key interned here, not in the rebuild
    // Fills the lists at once, so the table does not stay empty until the third update.
    rebuild();
    if (inGame) {
        for (const char* name : {"InGameScreenHelperRight", "InGameBacking", "InGameController"}) killEggByName(name);
        // Targets left over from the race are dropped, so the mouse can hit only the two buttons
        // added next.
        clearMouseTargets();
        addMouseButton("BtRetry");
        addMouseButton("BtContinue");
        // The right-hand choice is preselected, the same one the right key selects.
        enUIState::instance().setActive(2);
    } else {
        makeFader("RaceResultsBacking", 0.5f, 0.5f, 5);  // behind the table
        // The attract test is asked first, so its short random wait wins when scripted input is on
        // as well.
        if (attractTest())
            countdown = enRandom::instance().nextInt(0, 90);
        else if (scriptedInput())
            countdown = kScriptedTicks;
    }
    if (egg) egg->tickPriority = 4;
}

// Builds every column from the current race data and replaces the broker's lists. In each mode a
// row adds exactly one entry to every column it uses, with empty texts where there is no value,
// because the columns are matched by index alone.
void gaFEScreenDynamicRaceResultsAI::rebuild() {
    const Keys& k = keys();
    enBroker& b = broker();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    std::vector<enString> names, cars, times, laps, positions, positions2;
    const int32_t n = m_racers;
    names.reserve(size_t(n));
    cars.reserve(size_t(n));
    times.reserve(size_t(n));
    laps.reserve(size_t(n));
    enString carName;

    if (m_mode == kModeNetwork) {
        gaNetworkSession& session = gaNetworkSession::instance();
        std::vector<NetworkRow> rows;
        // Kept beside the rows, one name for each row at the same index, until both are complete.
        std::vector<std::string> peerNames;
        rows.reserve(size_t(n));
        peerNames.reserve(size_t(n));
        for (int32_t car = 0; car < n; ++car) {
            NetworkRow r;
            r.car = car;
            // The default for ordering; a departed car replaces it below with the race time kept
            // in its record.
            r.orderingTime = race.getCarTime(car);
            // Three sources are tried in turn: this machine's own session, the connected peers and
            // the departed ones. The first match sets the flag and the later loops stop at once,
            // so a car gets one row and one name.
            bool found = false;
            if (car == session.carIndex) {
                r.local = true;
                r.raceTime = session.finishTime;
                r.bestLap = session.bestLap;
                r.finished = session.finished;
                r.rating = session.rating;
                peerNames.push_back(session.localDisplayName());
                found = true;
            }
            for (const gaNetworkPeer& peer : session.peers) {
                if (found) break;
                // The car number alone is not enough: the peer must also carry the host's game
                // token, so players of another game are left out.
                if (peer.carIndex != car || peer.gameToken != session.hostId) continue;
                r.raceTime = peer.finishTime;
                r.bestLap = peer.bestLap;
                // Sync state 9 is the one value taken as finished, here and for departed players.
                r.finished = peer.syncState == 9;
                r.rating = peer.rating;
                peerNames.push_back(peer.name.c_str());
                found = true;
            }
            for (const gaNetworkSession::Departed& gone : session.departed) {
                if (found) break;
                if (gone.carSlot != car || gone.gameToken != session.hostId) continue;
                r.raceTime = gone.finishTime;
                r.bestLap = gone.bestLap;
                r.finished = gone.syncState == 9;
                // Set only for a player who left before finishing, which moves the row below those
                // still driving.
                r.countedNotFinished = !r.finished;
                r.orderingTime = gone.raceTime;
                r.rating = gone.rating;
                peerNames.push_back(gone.name.c_str());
                found = true;
            }
            if (!found) {
                // Grows with the car number, so cars without a record keep a fixed order among
                // themselves: car 0 gets 9999.9 and car 2 gets 29999.7. The empty name keeps the
                // two vectors in step.
                r.raceTime = r.bestLap = kNoResultTime * float(car + 1);
                peerNames.emplace_back();
            }
            r.score = b.getInt(k.score[car]);
            // Every point takes a thousandth of a second off: 92.5 seconds with 1500 points gives
            // a total of 91.0, the value finished cars are ranked by.
            r.total = r.raceTime - float(r.score) * 0.001f;
            rows.push_back(r);
        }
        // The names are attached only when the vector has stopped growing, as growth can move the
        // strings and leave earlier c_str() pointers dangling. It must also come before the sort,
        // while index i still means the same car in both.
        for (size_t i = 0; i < rows.size(); ++i) rows[i].name = peerNames[i].c_str();
        // Stable, so tied cars stay in car order and do not swap places from one rebuild to the
        // next.
        std::stable_sort(rows.begin(), rows.end(), networkRowBefore);
        std::vector<enString> bonus, totals;
        for (const NetworkRow& r : rows) {
            names.emplace_back(r.name);
            race.getCarName(r.car, carName);
            cars.emplace_back(carName.c_str());
            if (r.finished) {
                appendTime(times, r.raceTime);
                appendTime(laps, r.bestLap);
                appendTime(totals, r.total);
            } else {
                // Without a finish the time column shows the text and the other two stay empty;
                // the bonus is still listed below.
                times.emplace_back(text(kTextGroup, kDnf));
                laps.emplace_back("");
                totals.emplace_back("");
            }
            char t[16];
            std::snprintf(t, sizeof t, "%d", int(r.score));
            bonus.emplace_back(t);
        }
        b.setStringList(k.bonus, listOf(bonus));
        b.setStringList(k.totals, listOf(totals));
    } else {
        // Every car's position is looked at, but only the first m_racers places are listed, so the
        // two counts may differ.
        const int32_t carCount = std::clamp(race.getNumCars(), 0, kMaxCars);
        int32_t position[kMaxCars];
        // Records whether any car ended with finish type 2; it has to be known before the rows are
        // built, since it changes the text of other cars.
        bool caught = false;
        for (int32_t car = 0; car < carCount; ++car) {
            position[car] = race.getCarPosition(car);
            if (race.getCarFinished(car) && race.getFinishType(car) == 2) caught = true;
        }
        // Goes place by place and searches for the car holding each one, which sorts without a
        // separate step. A place nobody holds adds no row.
        for (int32_t p = 1; p <= n; ++p) {
            for (int32_t car = 0; car < carCount; ++car) {
                if (position[car] != p) continue;
                // In split screen the first two cars carry their players' own names. In the other
                // modes of this branch only car 0 does, and the rest use the driver names from the
                // race data.
                if (m_mode == kModeSplit && car < 2 && car < m_players) {
                    names.push_back(fe.getPlayerName(car));
                } else if (car == 0) {
                    names.push_back(fe.getPlayerName(0));
                } else {
                    race.getDriverName(car, carName);
                    names.emplace_back(carName.c_str());
                }
                race.getCarName(car, carName);
                cars.emplace_back(carName.c_str());
                // The car keeps its place in the table, but the time gives way to the text and the
                // lap stays empty.
                if (!race.getCarFinished(car)) {
                    times.emplace_back(text(kTextGroup, kDnf));
                    laps.emplace_back("");
                    continue;
                }
                const int32_t finish = race.getFinishType(car);
                if (m_finishingType == 2 && finish == 1) {
                    times.emplace_back(text(kTextGroup, kCaught));
                    laps.emplace_back("");
                } else if (m_finishingType == 1 && finish == 1) {
                    // With finishing type 1, finish type 1 normally reads as out of time. Once
                    // some car has finish type 2, that text is left to player cars and the others
                    // read as not finished.
                    const bool player = race.getCarPlayerType(car) == 1;
                    times.emplace_back(text(kTextGroup, caught && !player ? kDnf : kOutOfTime));
                    laps.emplace_back("");
                } else {
                    // A hot lap is judged by its best lap, so that value then fills both columns.
                    appendTime(times, m_bestLapFlag ? race.getCarBestLap(car) : race.getCarTime(car));
                    appendTime(laps, race.getCarBestLap(car));
                }
            }
        }
    }
    for (int32_t p = 1; p <= n; ++p) {
        char t[16];
        std::snprintf(t, sizeof t, "%d", int(p));
        positions.emplace_back(t);
        // The texts are numbered from 0, so place 1 takes text 0 of the group.
        positions2.emplace_back(text(107, p - 1));
    }
    // In a network game an empty table leaves the previous names standing; the other modes publish
    // the empty list too. The test has to come before listOf, which empties the vector.
    if (m_mode != kModeNetwork || !names.empty()) b.setStringList(k.names, listOf(names));
    b.setStringList(k.cars, listOf(cars));
    b.setStringList(k.times, listOf(times));
    b.setStringList(k.laps, listOf(laps));
    b.setStringList(k.positions, listOf(positions));
    b.setStringList(k.positions2, listOf(positions2));
}

// Must run once per race: a career win adds the score to the stored total and moves the furthest
// race on, so a second call would count it twice. The first update makes the only call. Modes
// other than quick race and career leave the texts alone.
void gaFEScreenDynamicRaceResultsAI::bonusTexts() {
    const Keys& k = keys();
    enBroker& b = broker();
    gaFrontendData& fe = gaFrontendData::instance();
    char line[200];
    if (m_mode == kModeQuick) {
        // The clamp keeps a player id outside the car range from indexing past the key arrays.
        const int32_t car = std::clamp(gaRaceData::instance().getHudPlayerID(0), 0, kMaxCars - 1);
        std::snprintf(line, sizeof line, "You racked up %d bonus points! Jeez, it's only training, your bonus is history dude!",
                      int(b.getInt(k.score[car])));
        setText("BonusText", line);
        return;
    }
    if (m_mode != kModeCareer) return;
    const int32_t car = std::clamp(gaRaceData::instance().getHudPlayerID(0), 0, kMaxCars - 1);
    const enString player = fe.getPlayerName(0);
    const enName bonusKey = sornKey("Sorn/%s/BonusScore", player.c_str());
    const enName maxRaceKey = sornKey("Sorn/%s/MaxRace", player.c_str());
    const int32_t score = b.getInt(k.score[car]);
    const bool all = b.getBool(k.allCheckpoints[car]);
    // First place alone does not win; every checkpoint must have been passed too.
    const bool won = all && b.getBool(k.firstPlace[car]);
    // Read before the win raises it, and the final message tests this old value. A win at 5 stores
    // 6 and shows the ordinary text; only a further win at 6 brings the congratulations.
    const int32_t maxRace = b.getInt(maxRaceKey);
    if (won) {
        // Only a win banks the points: 1200 stored and 300 scored give 1500. After a loss the
        // stored total stays as it was.
        b.setInt(bonusKey, b.getInt(bonusKey) + score);
        keepOption(bonusKey);
        if (maxRace < kLastRace) {
            b.setInt(maxRaceKey, maxRace + 1);
            keepOption(maxRaceKey);
        }
    }
    if (won && maxRace >= kLastRace) {
        setText("BonusText", "Try to change difficulty level\n and be a real pro!");
        setText("TotalBonusText", "Congrats! You are the FIRST!\n  You have won Sornfury race!");
        // The closing texts have two lines each, so both are moved to heights of their own.
        // Returning here keeps the total from overwriting the second one.
        moveY("BonusText", 230.0f);
        moveY("TotalBonusText", 300.0f);
        return;
    }
    if (won)
        std::snprintf(line, sizeof line, "Awesome Dude! You romped to 1st place! You racked up %d bonus points!", int(score));
    else if (!all)
        std::snprintf(line, sizeof line, "Hey Dude, you missed a checkpoint and are disqualified! Your bonus points are history man!");
    else
        std::snprintf(line, sizeof line, "Jeez, you lost Dude! Your bonus points are burnt man!");
    setText("BonusText", line);
    // Read back from the broker, so it already includes the points just added.
    std::snprintf(line, sizeof line, "Total bonus: %d", int(b.getInt(bonusKey)));
    setText("TotalBonusText", line);
}

// The first update does the work that must happen once, then every update counts a tick, refreshes
// the table on every third and passes control to the in-game or the front-end half.
void gaFEScreenDynamicRaceResultsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (m_firstUpdate) {
        m_firstUpdate = false;
        // The groups are set here rather than at start: by the first update the scene's entities have all
        // joined the tick lists, where group changes find them.
        enEggManager& eggs = enEggManager::instance();
        if (inGame) {
            eggs.setGroupVisibility(4, 1, 1);
            eggs.setGroupVisibility(5, 0, 0);
        } else {
            // In the front end, quick race and career hide group 2, while every other mode shows
            // it.
            const bool plain = m_mode == kModeQuick || m_mode == kModeCareer;
            eggs.setGroupVisibility(2, plain ? 0 : 1, plain ? 0 : 1);
            eggs.setGroupVisibility(3, 0, 0);
        }
        // New records first, so that the next screens already read them.
        if (m_mode == kModeQuick || m_mode == kModeSplit) gaRaceLaunchHelper::instance().storeRaceRecords();
        bonusTexts();
    }
    ++ticks;
    // The count is raised first, so the first rebuild here falls on tick 3, after the one made in
    // start.
    if (ticks % kRebuildEvery == 0) rebuild();
    if (inGame)
        updateInGame();
    else
        updateFrontend();
}

// The one way out in game. The flag makes it work only once, so a later press cannot change the
// exit already under way. A retry sets the exit type and ignores the screen; a screen of 0 keeps
// the return screen the race already has.
void gaFEScreenDynamicRaceResultsAI::leaveInGame(int32_t screen, bool retry) {
    if (left) return;
    left = true;
    if (retry)
        gaRaceData::instance().setExitType(kExitRestart);
    else if (screen > 0)
        gaFrontendData::instance().setReturnScreenRaceComplete(screen);
    // A LAN race runs in the quick race's mode and start corrected only this screen's own copy, so
    // the shared mode is set here before the network host screen opens.
    if (!retry && m_mode == kModeNetwork && screen == kNetworkHost) gaFrontendData::instance().setMode(kModeNetwork);
    gaRaceExit::instance().returnToFrontend();
}

// Left and right only move the highlight, 1 retries, 2 continues to the screen that fits the mode,
// and back leaves for the main menu or the network host screen.
void gaFEScreenDynamicRaceResultsAI::updateInGame() {
    if (left) return;
    base->applyPendingScreen();
    const int32_t result = base->readButtonInput(true);
    enUIState& ui = enUIState::instance();
    switch (result) {
        case gaFEScreenBase::kLeft:
            ui.setActive(1);
            return;
        case gaFEScreenBase::kRight:
            ui.setActive(2);
            return;
        case gaFEScreenBase::kBack:
            if (m_mode == kModeQuick || m_mode == kModeSplit || m_mode == kModeCareer)
                leaveInGame(kMainMenu, false);
            else if (m_mode == kModeNetwork)
                leaveInGame(kNetworkHost, false);
            else
                leaveInGame(0, false);  // the race's own return screen
            return;
        case 1:
            leaveInGame(0, true);
            return;
        case 2:
            // Modes without a screen of their own here pass 0 and so keep the race's return
            // screen.
            switch (m_mode) {
                case kModeQuick: leaveInGame(kTrackSelect, false); return;
                case kModeCareer: leaveInGame(kSornfuryCarSelect, false); return;
                case kModeNetwork: leaveInGame(kNetworkHost, false); return;
                case kModeSplit: leaveInGame(kSplitGame, false); return;
                default: leaveInGame(0, false); return;
            }
        default:
            return;
    }
}

void gaFEScreenDynamicRaceResultsAI::updateFrontend() {
    const Keys& k = keys();
    // Written on every update and ahead of the returns below, so the pause menu stays off during
    // the fade as well.
    broker().setBool(k.pauseEnabled, false);
    if (left) return;
    // From here on input is no longer read; the screen only waits for the fader to cover
    // everything, then leaves once.
    if (fading) {
        enEgg* e = liveEntity("RaceResultsScreenFader");
        enAI* ai = e ? e->behaviour(0) : nullptr;
        // The class name is checked before the cast. If the fader or its behaviour is missing, the
        // alpha counts as 1, so the screen leaves instead of waiting forever.
        const float alpha = ai && ai->className == enName("gaTransitionFadeAI") ? static_cast<gaTransitionFadeAI*>(ai)->currentColour[3] : 1.0f;
        if (alpha >= kFadeDone) {
            left = true;
            gaRaceExit::instance().returnToFrontend();
        }
        return;
    }
    base->applyPendingScreen();
    const int32_t result = base->readButtonInput(true);
    // Counts from the first update, inside the input delay as well. A random start of 10 reaches 0
    // on tick 10, but the screen does not begin to fade before tick 31.
    if (countdown > 0) --countdown;
    if (ticks <= kInputDelay) return;
    // Either a select or a countdown at exactly 0 ends the screen; a negative countdown never
    // does, and only select is left.
    if (result != gaFEScreenBase::kSelectNoButton && countdown != 0) return;
    // Set together with the fader, so one fader is made and the next update starts watching it by
    // its name.
    fading = true;
    makeFader("RaceResultsScreenFader", 1.0f, 0.5f, 0);  // over everything
}
