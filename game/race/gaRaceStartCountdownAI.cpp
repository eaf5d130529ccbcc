// gaRaceStartCountdownAI: the waits before counting, the car locks, the step texts and their fades, the beeps.
#include "game/race/gaRaceStartCountdownAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "engine/render/enDrawableImageBank.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/race/gaRaceData.h"

namespace {
constexpr int32_t kRollingStart = 4;
constexpr int32_t kUnmeasured = 4;  // the size of a step whose text or font is missing
constexpr int8_t kCurrentPriority = 14;
constexpr int8_t kPreviousPriority = 15;
constexpr int32_t kBeepStop = 10;  // tick mod 34: two ticks before the beep the emitter stops
constexpr int32_t kBeepPlay = 12;
constexpr const char* kFont = "Misc/Go/go";

struct Keys {
    enName playbackReplay{"Race/PlaybackReplay"};
    enName networkSyncActive{"Race/NetworkSyncActive"};
    enName sfxVolume{"Sound/SFX/Volume"};
    enName reallyStartReplay{"Replay/ReallyStartReplay"};
    enName countdownFinished{"Race/CountdownFinished"};
    enName pause{"Controller/Pause"};
    enName autoDrive0{"Race/Car0/AutoDriveMode"};
    enName pauseClock0{"Race/Car0/PauseClock"};
    enName stepName{"CountdownTimer"};
    enName sample{"countdown/countdown"};
    enName startLock[gaRaceData::kMaxCars];
    Keys() {
        for (int32_t car = 0; car < gaRaceData::kMaxCars; ++car) {
            char text[40];
            std::snprintf(text, sizeof text, "Race/Car%d/StartLock", car);
            startLock[car] = enName(text);
        }
    }
};
const Keys& keys() {
    static const Keys k;
    return k;
}

int32_t boundedCars(int32_t n) { return std::clamp(n, 0, int32_t(gaRaceData::kMaxCars)); }

// The text's size in the loaded font: the glyph widths summed, the tallest glyph's height.
void measure(const enDrawableImageBank& font, const char* text, int32_t& width, int32_t& height) {
    width = height = 0;
    for (const char* c = text; *c; ++c) {
        int32_t w = 0, h = 0;
        if (font.pictureSize(font.pictureFor(uint16_t(uint8_t(*c))), w, h)) {
            width += w;
            height = std::max(height, h);
        }
    }
}
}  // namespace

gaRaceStartCountdownAI::gaRaceStartCountdownAI() : enAI("gaRaceStartCountdownAI") {}

gaRaceStartCountdownAI::~gaRaceStartCountdownAI() = default;

enEgg* gaRaceStartCountdownAI::stepEntity(int32_t index) const {
    return index >= 0 && index < 2 * kSteps ? m_stepEggs[index].get() : nullptr;
}

void gaRaceStartCountdownAI::start(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    m_cars = boundedCars(race.getNumCars());
    // No human players outside attract mode (computer cars loaded by themselves) still shows one view's
    // countdown, as the starter makes one view for it.
    m_players = broker.getBool(k.playbackReplay) ? 1 : std::clamp(race.getNumPlayers(), 1, 2);
    m_rolling = race.getStartType() == kRollingStart;

    const gaLocal& texts = gaLocal::instance();
    for (int32_t b = 0; b < m_players * kSteps; ++b) {
        enEgg* step = new enEgg();
        step->setName(k.stepName);
        step->setDrawPriority(kCurrentPriority);
        en2d* part = new en2d();
        step->set2d(part);
        part->drawMode = 2;
        part->flags2d &= uint8_t(~EN2D_VISIBLE);
        part->setModel(enResourceRef::fromPath(kFont));
        m_stepEggs[b] = step->handle();

        const int32_t s = b % kSteps;
        const char* text = texts.text(kTextGroup, s);
        const enDrawableImageBank* font = part->getImageObject();
        if (text[0] && font) {
            part->addText(text);
            measure(*font, text, m_width[s], m_height[s]);
        } else {
            m_width[s] = m_height[s] = kUnmeasured;
        }
    }

    m_sound = std::make_unique<enSoundEmitter>();
    m_sound->sound = k.sample;
    m_sound->flat = 1;
    m_sound->looping = 0;
    m_sound->volume = 0.0f;

    for (int32_t car = 0; car < m_cars; ++car) {
        broker.setBool(k.startLock[car], true);
        broker.setScope(k.startLock[car], 0);
    }
    m_wait = kStartWait;
    race.setStartCameraState(0, true);
    if (m_players != 1) race.setStartCameraState(1, true);
    if (m_rolling) m_hold = kRollingHold;
    if (broker.getBool(k.playbackReplay) || m_rolling) {
        race.setStartCameraState(0, false);
        race.setStartCameraState(1, false);
    }
    broker.setBool(k.reallyStartReplay, false);
}

void gaRaceStartCountdownAI::writeLocks(bool lock) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    for (int32_t car = 0; car < m_cars; ++car) {
        broker.setBool(k.startLock[car], lock);
        broker.setScope(k.startLock[car], 0);
        race.setCarRaceState(car, lock ? 2 : 0);
    }
}

void gaRaceStartCountdownAI::showStep(int32_t player, int32_t step, int8_t drawPriority, float scale, float alpha) {
    enEgg* egg = stepEntity(player * kSteps + step);
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    egg->setDrawPriority(drawPriority);
    const int32_t w = m_width[step], h = m_height[step];
    const int32_t x = 320 - w / 2;
    const int32_t y = m_players == 1 ? 305 - h / 2 + h / 4 : 150 + 240 * player;
    enMatrix44 m = enMatrix44::identity();
    enMatrix44::scaled(enMatrix44::identity(), scale, m);
    m.m[3][0] = float(x);
    m.m[3][1] = float(y);
    m.m[3][2] = 0.0f;
    part->transform = m;
    part->flags2d |= EN2D_VISIBLE;
    part->setColour(1.0f, 1.0f, 1.0f, alpha);
}

void gaRaceStartCountdownAI::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (adClickFocusLost()) {
        broker.setBool(k.pause, true);
        setAdClickPending(false);
    }
    if (race.getStartCameraState(0) || race.getStartCameraState(1)) return;
    setAdsEnabled(true);
    setAdsPaused(true);
    if (!m_rolling) broker.setBool(k.reallyStartReplay, true);

    bool lock = m_step <= 2;
    if (m_rolling) {
        // The computer drives the player's car through the rolling start, its clock stopped, until "GO!".
        lock = false;
        const bool driven = m_step <= 2;
        broker.setInt(k.autoDrive0, driven ? 2 : 0);
        broker.setBool(k.pauseClock0, driven);
        if (!driven) broker.setBool(k.reallyStartReplay, true);
    } else {
        broker.setInt(k.autoDrive0, 0);
    }
    writeLocks(lock);

    if (m_hold > 0) {
        --m_hold;
        return;
    }
    if (broker.getBool(k.networkSyncActive)) return;

    if (m_tick % kStepTicks == 0) {
        if (m_step == kSteps) {
            broker.setBool(k.countdownFinished, true);
            for (enEggHandle& h : m_stepEggs)
                if (enEgg* e = h.get()) e->kill();
            if (egg) egg->kill();
            return;
        }
        ++m_step;
        m_previousScale = m_scale;
        m_previousAlpha = 1.0f;
        m_scale = 0.01f;
    }
    ++m_tick;

    for (enEggHandle& h : m_stepEggs)
        if (enEgg* e = h.get())
            if (en2d* part = e->part2d()) part->flags2d &= uint8_t(~EN2D_VISIBLE);
    for (int32_t p = 0; p < m_players; ++p) {
        if (m_step < kSteps) showStep(p, m_step, kCurrentPriority, m_scale, m_alpha);
        if (m_step > 0) showStep(p, m_step - 1, kPreviousPriority, m_previousScale, m_previousAlpha);
    }

    m_scale = std::min(m_scale + 0.1f, 1.0f);
    m_alpha = m_scale;
    m_previousAlpha = std::max(m_previousAlpha - 0.05f, 0.0f);

    const int32_t phase = m_tick % kStepTicks;
    if (phase == kBeepStop) {
        m_sound->playing = 0;
    } else if (phase == kBeepPlay) {
        m_sound->volume = broker.getFloat(k.sfxVolume);
        m_sound->frequency = m_step <= 2 ? 0.8f : 1.0f;
        m_sound->changed = 1;
        if (m_step < kSteps) m_sound->playing = 1;
    }
}
