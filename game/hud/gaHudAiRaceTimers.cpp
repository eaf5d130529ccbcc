// gaHudAiRaceTimers: the clock text and the split states: watch, wait for the second car, show, blink, hold.
#include "game/hud/gaHudAiRaceTimers.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceData.h"

namespace {
// Writes the race clock and, when the car enters a new segment, a split time or the gap to a
// rival. update runs a small state machine: 0 watches the segment, 1 waits for the second car's
// split, 2 writes the text, 3 blinks it and 4 holds it before going back to 0. The text entities
// are found by name and kept as handles, looked up again whenever a handle is empty. start must
// run first, since it fixes the car, the keys and the layout.
enEggHandle findEntity(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e ? e->handle() : enEggHandle();
}
}  // namespace

enXmlNode* gaHudAiRaceTimers::writeProperties() const { return gaHudFrame::writeHudNoRecord("gaHudAiRaceTimers", hudNo); }

void gaHudAiRaceTimers::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    gaHudFrame::readHudNoProperty(element, hudNo);
}

// One count for all the timers, so with two HUDs both watching it advances twice per round of
// updates.
int32_t& gaHudAiRaceTimers::sharedCounter() {
    static int32_t counter = 0;
    return counter;
}

void gaHudAiRaceTimers::start(enEgg* egg) {
    const gaRaceData& race = gaRaceData::instance();
    car = gaHudFrame::shownCar(hudNo);
    singleRacer = race.getNumRacers() == 1;
    const int32_t mode = gaFrontendData::instance().getMode();
    cumulative = mode == 6;
    delay = kStartDelay;
    segmentKey = gaHudFrame::raceCarKey(car, "CarCurrentSegment");
    clockKey = gaHudFrame::raceCarKey(car, mode == 2 ? "CountdownTime" : "Time");
    state = 0;
    splitShown = false;
    // Starting from the current segment keeps it from being taken for a crossing.
    lastSegment = segmentKey.isNull() ? 0 : enBroker::instance().getInt(segmentKey);
    currentLap = race.getCarCurrentLap(car);
    compareCar = -1;
    lastClock = -1.0f;
    layout = gaHudFrame::findLayout();
    if (!layout && egg) egg->kill();
}

// The race time at split k: earlier laps' times are added to the lap's split. With laps of 60 and
// 58 and a split of 20 on lap 2, that is 138. In cumulative mode the table's split is used as it
// is, here 20.
float gaHudAiRaceTimers::splitTotal(int32_t c, int32_t lap, int32_t k) const {
    const gaLapTimeTable& table = gaLapTimeTable::instance();
    float t = table.getSplitTime(c, lap, k);
    if (!cumulative)
        for (int32_t l = 0; l < lap && l < table.laps(); ++l) t += table.getLapTime(c, l);
    return t;
}

void gaHudAiRaceTimers::update(enEgg* egg) {
    (void)egg;
    if (delay > 0) {
        --delay;
        return;
    }
    if (!layout || !(layout->isCommonLayerVisible() || layout->wasChanged())) return;
    // The texts' entities come with the HUD group, which may hatch after this one.
    if (!lapText.get()) lapText = findEntity("LapTime");
    if (!splitText.get()) {
        char name[32];
        // HUD 0 looks for "P1SplitTime".
        std::snprintf(name, sizeof name, "P%dSplitTime", int(hudNo + 1));
        splitText = findEntity(name);
    }
    enBroker& broker = enBroker::instance();
    const gaRaceData& race = gaRaceData::instance();
    // Network games skip the splits but still get the clock below.
    if (!gaHudFrame::networkGame()) {
        gaHudText text(splitText.get());
        switch (state) {
        case 0: {
            int32_t& counter = sharedCounter();
            if (++counter > kHideAfter) {
                splitShown = false;
                counter = 0;
            }
            const int32_t segment = segmentKey.isNull() ? 0 : broker.getInt(segmentKey);
            if (segment != lastSegment) {
                // The split belongs to the segment just left and to the lap as it was before the
                // crossing, so both old values are copied before they are overwritten. On crossing
                // the line the race's lap may already be the next one.
                split = lastSegment;
                splitLap = currentLap;
                lastSegment = segment;
                currentLap = race.getCarCurrentLap(car);
                compareCar = -1;
                if (singleRacer) {
                    state = 2;
                } else if (race.getCarPosition(car) != 1) {
                    for (int32_t c = 0; c < gaRaceData::kMaxCars; ++c)
                        if (c != car && race.getCarPosition(c) == 1) compareCar = c;
                    state = 2;
                } else {
                    // The leader has no one to compare with until the second car gets there.
                    state = 1;
                }
            }
            break;
        }
        case 1: {
            const int32_t racers = race.getNumRacers();
            // A split time of 0 counts as not set yet, so the state stays until the second-placed
            // car has a time for the same lap and split.
            for (int32_t c = 0; c < racers && c < gaRaceData::kMaxCars; ++c)
                if (c != car && race.getCarPosition(c) == 2 &&
                    gaLapTimeTable::instance().getSplitTime(c, splitLap, split) != 0.0f) {
                    compareCar = c;
                    state = 2;
                }
            break;
        }
        case 2: {
            const float own = splitTotal(car, splitLap, split);
            if (singleRacer || compareCar < 0) text.setText(gaHudFrame::timeText(own));
            else text.setText(gaHudFrame::signedTimeText(own - splitTotal(compareCar, splitLap, split)));
            // Four toggles from hidden flash the text twice before the hold.
            blinkCount = 4;
            blinkTimer = 0;
            state = 3;
            break;
        }
        case 3:
            if (blinkTimer > 0) {
                --blinkTimer;
            } else if (blinkCount-- > 0) {
                splitShown = !splitShown;
                blinkTimer = splitShown ? 6 : 3;
            } else {
                splitShown = true;
                // Shown steadily for this update and 60 more, then hidden.
                blinkTimer = 60;
                state = 4;
            }
            break;
        default:
            if (blinkTimer > 0) {
                --blinkTimer;
            } else {
                splitShown = false;
                state = 0;
            }
            break;
        }
        gaHudFrame::setVisible2d(splitText.get(), splitShown);
    }
    const float t = clockKey.isNull() ? 0.0f : broker.getFloat(clockKey);
    // The text is formatted only when the clock has moved; the -1 from start makes a first reading
    // of 0 count as a change.
    if (t != lastClock) {
        lastClock = t;
        gaHudText(lapText.get()).setText(gaHudFrame::timeText(t));
    }
}
