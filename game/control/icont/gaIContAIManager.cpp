// The computer driver manager: set-up of the drivers, the per-tick pass, the pace sampler and auto-drive.
#include "game/control/icont/gaIContAIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaPoliceManager.h"
#include "gaPhysicsManager/gaVehicle.h"

namespace {
constexpr int32_t kHuman = 1, kOpponent = 2, kPolice = 6;  // player types
constexpr int32_t kRollingStart = 4;
constexpr int32_t kResetTicks = 45;  // 1.5 s of damped steering and a pinned lane after a hand-over
constexpr int32_t kPacePeriod = 15;

}  // namespace

gaIContAIManager::gaIContAIManager() : enAI(kClassName) {}

gaIContAIManager::~gaIContAIManager() {
    // The drivers are given this manager in init and go first; the shared controllers are members
    // and are freed only after this body has run.
    m_drivers.clear();
    gaIContTrafficGrid::destroy();
    gaTrackPathModel::destroy();
}

enXmlNode* gaIContAIManager::writeProperties() const {
    enXmlNode* node = new enXmlNode(enName("gaIContAiManager"));
    enPropertyList list(node);
    list.writeNameText("AI DataSet Name", dataSetName);
    list.writeFloat("AI Skill", skill);
    return node;
}

void gaIContAIManager::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    if (!element) return;
    enPropertyList list(element);
    float v = 0.0f;
    list.readFloat("AI Skill", v);
    // A NaN kept here would pass through 1 - skill into the race difficulty in start.
    if (!std::isfinite(v)) {
        std::printf("gaIContAIManager: \"AI Skill\" is not a finite number; 0 is used\n");
        v = 0.0f;
    }
    skill = v;
}

void gaIContAIManager::makeControllers() {
    pedal = std::make_unique<gaIContPedalController>();
    speedController = std::make_unique<gaIContSpeedController>();
    steerController = std::make_unique<gaIContSteerController>();
    stuckController = std::make_unique<gaIContStuckController>();
    pathBuilder = std::make_unique<gaIContPathBuilder>();
}

void gaIContAIManager::start(enEgg* egg) {
    gaRaceData& race = gaRaceData::instance();
    // Skill and difficulty run opposite ways: a skill of 0.3 sets a difficulty of 0.7. Set before
    // the network check, so it applies to network races as well.
    race.setDifficulty(1.0f - skill);
    if (egg) egg->tickPriority = 0;  // after every car it drives
    // No drivers or controllers are made in a network session; update tests for both the session
    // and a null pedal.
    if (gaNetworkSession::instance().active) return;

    tickCounter = 0;
    makeControllers();
    const int32_t n = std::clamp(race.getNumCars(), 0, gaRaceData::kMaxCars);
    int32_t firstHuman = -1;
    // Found before any driver is made, because each init call receives it; it stays -1 when no car
    // has a human player.
    for (int32_t i = 0; i < n && firstHuman < 0; ++i)
        if (race.getCarPlayerType(i) == kHuman) firstHuman = i;
    lastAutoDrive.assign(size_t(n), 0);
    m_drivers.clear();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t p = race.getCarPlayerType(i);
        // Cars of other types get no driver, so an index into m_drivers is not a car number; use
        // the driver's car field for that.
        if (p != kHuman && p != kOpponent && p != kPolice) continue;
        auto driver = std::make_unique<gaIContDriver>();
        // The fifth argument is held to 0..9, so car 12 passes 9.
        driver->init(this, i, firstHuman, dataSetName, std::clamp(i, 0, 9), p);
        m_drivers.push_back(std::move(driver));
    }
    if (m_drivers.empty() && egg) egg->kill();
    // At 0 the first call of samplePace takes a sample straight away.
    paceCountdown = 0;
    paceFinished = 0;
    topSpeed = 40.0f;
    humanPlayers = race.getNumPlayers();
    // Called for its side effect, so that the path model exists before the first tick.
    gaTrackPathModel::instance();
    leaderSpeed = leaderTopSpeed = leaderRemainingTime = 0.0f;
}

void gaIContAIManager::advanceOscillator() {
    // The direction turns only after a limit is passed, so the value overshoots by up to one step.
    // At 0.0015 a step, a sweep between 0 and 0.5 takes about 333 steps; as drivers share it, more
    // drivers make it run faster per tick.
    if (oscillator > 0.5f) oscillatorDirection = -1;
    else if (oscillator < 0.0f) oscillatorDirection = 1;
    oscillator += float(oscillatorDirection) * oscillatorStep;
}

const gaIContDriver* gaIContAIManager::findFirstHumanDriver() const {
    for (const auto& d : m_drivers)
        if (d->playerType == kHuman) return d.get();
    return nullptr;
}

void gaIContAIManager::samplePace(gaIContDriver& first) {
    // After a sample sets 15, the next 14 calls return here and the 15th samples again.
    if (--paceCountdown >= 1) return;
    if (paceFinished) return;
    paceCountdown = kPacePeriod;
    const float L = gaIContDriver::raceLength();
    // A race length of 0 counts as no progress, which avoids the division.
    const float progress = L > 0.0f ? std::clamp(gaIContDriver::raceDistance(0) / L, 0.0f, 1.0f) : 0.0f;
    // Sampling ends with this sample, not before it: at 0.96 the speeds below are still recorded
    // one last time.
    if (progress > 0.95f) paceFinished = 1;
    leaderSpeed = first.speed;
    // Starts from 40 in start, so the leader's top speed is never reported below that.
    topSpeed = std::max(topSpeed, leaderSpeed);
    leaderTopSpeed = topSpeed;
}

void gaIContAIManager::update(enEgg* egg) {
    (void)egg;
    if (gaNetworkSession::instance().active || !pedal) return;
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    static const enName reallyStart("Replay/ReallyStartReplay");
    // Nothing runs before the broker flag is set, except with a rolling start, where the drivers
    // must already be moving the cars.
    if (!broker.getBool(reallyStart) && race.getStartType() != kRollingStart) return;

    // The grid and the centre line's traffic list are shared, so they are brought up to date once,
    // ahead of the driver loop.
    gaIContTrafficGrid::instance().update();
    if (gaRaceCentreLineAI* centre = gaRaceCentreLineAI::current()) centre->clearTrafficList();

    if (!m_drivers.empty()) {
        gaIContDriver& first = *m_drivers.front();
        const int32_t state = broker.getInt(first.raceStateKey);
        if (state == 0 || state == 1) samplePace(first);
    }
    for (const auto& d : m_drivers) {
        if (d->playerType == kPolice) {
            const gaPoliceCarRecord* r = gaPoliceManager::record(d->car);
            // A police car without a record or in state 0 is skipped entirely, its step included.
            if (!r || r->state == 0) continue;
        }
        d->refreshRecords();
        d->updateDragOut();
        d->updateSideslip();
        d->updateSpeed();
        d->updateCatchUp();
        // Runs last, after this tick's records, speed and catch-up have been updated.
        d->step();
    }
    ++tickCounter;
    // A separate pass after all the steps, so a change of auto-drive does not alter who drives
    // partway through the tick.
    for (const auto& d : m_drivers)
        if (d->playerType == kHuman) autoDrive(*d);
}

void gaIContAIManager::autoDrive(gaIContDriver& driver) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t i = driver.car;
    const int32_t a = broker.getInt(driver.autoDriveKey);
    const int32_t last = size_t(i) < lastAutoDrive.size() ? lastAutoDrive[size_t(i)] : 0;
    if (a != 0) {
        race.setCarDeviceMap(i, 0);
        if (driver.vehicle) driver.vehicle->playerDriven = 0;
        // Only a change of value starts the countdown; restarting it each tick would keep it from
        // ever running out while auto-drive stays on.
        if (a != last)
            if (gaCarProgress* p = driver.progressRecord()) p->resetCountdown = kResetTicks;
    } else if (static const enName playback("Race/PlaybackReplay"); broker.getBool(playback)) {
        // Playback uses the same device map value as auto-drive but leaves the vehicle marked as
        // player driven.
        race.setCarDeviceMap(i, 0);
        if (driver.vehicle) driver.vehicle->playerDriven = 1;
    } else {
        if (humanPlayers > 1) {
            if (i == 0) race.setCarDeviceMap(0, 5);
            else race.setCarDeviceMap(1, 6);
        } else {
            race.setCarDeviceMap(i, 4);
        }
        if (driver.vehicle) driver.vehicle->playerDriven = 1;
    }
    // Stored after the comparison above, which needs the previous tick's value.
    if (size_t(i) < lastAutoDrive.size()) lastAutoDrive[size_t(i)] = a;
}
