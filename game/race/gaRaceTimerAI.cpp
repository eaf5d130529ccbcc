// gaRaceTimerAI: the start values, the network pause, added countdown time and the two clocks.
#include "game/race/gaRaceTimerAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/wsNetTransport.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace {
constexpr int32_t kMaxCars = gaRaceTimerAI::kMaxCars;
constexpr int32_t kCountdownRace = 2;
constexpr int32_t kModeLapGated = 6;
constexpr float kCorrectedAbove = 0.5f;  // the countdown's last half second runs uncorrected

struct CarKeys {
    enName finished, startLock, pauseClock, timeToAdd, offset, time, countdownTime, maxTime, currentLap;
};
struct Keys {
    enName coop{"Race/CoopCountdownMode"};
    enName networkPause{"Game/Pause/NetworkPause"};
    enName pauseMenu{"Race/NetworkPauseMenu/Enabled"};
    enName systemLink{"Game/Pause/SystemLink"};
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
            c.startLock = key("Race/Car%d/StartLock", i);
            c.pauseClock = key("Race/Car%d/PauseClock", i);
            c.timeToAdd = key("Race/Countdown/Car%d/TimeToAdd", i);
            c.offset = key("Race/Car%d/Offset", i);
            c.time = key("Race/Car%d/Time", i);
            c.countdownTime = key("Race/Car%d/CountdownTime", i);
            c.maxTime = key("Network/Car%d/MaxTime", i);
            c.currentLap = key("Race/Car%d/CurrentLap", i);
        }
    }
};
const Keys& keys() {
    static const Keys k;
    return k;
}

wsNetTransport& transport() { return *wsNetTransportHolder::instance().current(); }
}  // namespace

void gaRaceTimerAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    m_coop = broker.getBool(k.coop);
    m_countdownMode = race.getFinishingType() == kCountdownRace;
    m_lapGated = gaFrontendData::instance().getMode() == kModeLapGated;
    m_cars = std::clamp(race.getNumCars(), 0, kMaxCars);
    m_network = gaNetworkSession::instance().active != 0;
    m_pausedTotal = 0.0f;
    m_lastNetworkTime = 0.0f;
    const float t0 = race.getCountdownInitialTime();
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        m_index[i] = 0;
        broker.setFloat(c.timeToAdd, 0.0f);
        broker.setBool(c.pauseClock, false);
        m_clock[i] = broker.getFloat(c.offset);
        m_countdown[i] = 0.0f;
        broker.setFloat(c.maxTime, 0.0f);
        broker.setFloat(c.time, 0.0f);
        broker.setScope(c.time, 0);
        broker.setFloat(c.countdownTime, 0.0f);
        broker.setScope(c.countdownTime, 0);
        if (m_countdownMode) {
            broker.setFloat(c.countdownTime, t0);
            m_countdown[i] = t0;
            broker.setFloat(c.maxTime, t0);
        }
    }
    // The clocks keep the network's time while the local game is paused.
    if (m_network && egg) egg->flags &= uint8_t(~EN_EGG_FREEZABLE);
    m_firstRun = true;
}

void gaRaceTimerAI::update(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    const bool network = gaNetworkSession::instance().active != 0;
    if (network) {
        const float now = transport().timer1Seconds();
        const bool paused =
            broker.getBool(k.networkPause) || (broker.getBool(k.pauseMenu) && !broker.getBool(k.systemLink));
        if (paused) {
            m_pausedTotal += now - m_lastNetworkTime;
            m_lastNetworkTime = now;
            return;
        }
        m_lastNetworkTime = now;
    }
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        if (broker.getBool(c.finished) || broker.getBool(c.startLock) || broker.getBool(c.pauseClock)) continue;
        if (m_firstRun) {
            m_firstRun = false;
            if (network) transport().restartTimer1();
        }
        const float add = broker.getFloat(c.timeToAdd);
        if (add > 0.0f) {
            for (int32_t j = 0; j < m_cars; ++j) {
                if (!m_coop && j != i) continue;
                m_countdown[j] += add;
                broker.setFloat(k.car[j].maxTime, broker.getFloat(k.car[j].maxTime) + add);
            }
        }
        broker.setFloat(c.timeToAdd, 0.0f);
        if (m_countdownMode && !(m_lapGated && broker.getInt(k.car[0].currentLap) == 0)) {
            m_countdown[i] -= kTick;
            if (m_countdown[i] > kCorrectedAbove) {
                m_countdown[i] += float(kCorrection[m_index[i]]) * kCorrectionUnit;
                m_index[i] = (m_index[i] + 1) % 8;
            }
        }
        m_clock[i] = m_clock[i] + kTick + float(kCorrection[m_index[i]]) * kCorrectionUnit;
        m_index[i] = (m_index[i] + 1) % 8;
        if (network) {
            const float now = transport().timer1Seconds();
            if (m_countdownMode)
                m_countdown[i] = broker.getFloat(c.maxTime) - now + m_pausedTotal;
            else
                m_clock[i] = now - m_pausedTotal;
        }
        if (m_countdownMode) {
            m_countdown[i] = std::max(m_countdown[i], 0.0f);
            broker.setFloat(c.countdownTime, m_countdown[i]);
        }
        broker.setFloat(c.time, m_clock[i]);
    }
}
