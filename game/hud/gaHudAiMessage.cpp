// gaHudAiMessage: the event tests that post messages, the priority choice and the display by style.
#include "game/hud/gaHudAiMessage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enMarker.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceCarOutput.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Watches the race for events, posts a message for each and shows one at a time on the entity's
// text. Within one update the tests call post, which keeps the strongest candidate; choose then
// weighs it against the message on show, and step advances the blinking. The event tests compare
// with values saved last time, so start must seed those before the first update. The text and its
// visibility are pushed to the entity only when they differ from what was last drawn.
constexpr int32_t kBlinks = 4, kOn = 6, kOff = 3;
// All durations count updates. The update that sets a timer to n shows the state once and n more
// updates count it down, so a state lasts n + 1 updates: 30 gives 31.
constexpr int32_t kOnceTicks = 30, kHold = 60, kLongHold = 150, kWarningBlink = 15, kWarningRest = 60;

const char* text(int group, int id) { return gaLocal::instance().text(group, id); }
}  // namespace

enXmlNode* gaHudAiMessage::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeNameText("NoEntryImage", noEntryImage);
    return e;
}

void gaHudAiMessage::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readStringAsName("NoEntryImage", noEntryImage);
}

void gaHudAiMessage::start(enEgg* egg) {
    car = gaHudFrame::shownCar(hudNo);
    enBroker& broker = enBroker::instance();
    // Seeding from the current state keeps a finish, record or queued text from before the start
    // from being announced.
    finishedBefore = gaRaceData::instance().getCarFinished(car);
    recordBefore = broker.getFloat(enName("Race/RecordLapTime"));
    // No lap is -1, so the first update sees a lap change and can post the message for the lap
    // already under way.
    lapBefore = -1;
    queuedBefore = gaHudAiVoice::queuedTotal();
    gaHudText(egg).clear();
    gaHudFrame::setVisible2d(egg, false);
}

void gaHudAiMessage::post(int32_t style, int32_t priority, const char* t) {
    // On a tie the first one posted in an update wins, so the order of the tests in update
    // matters.
    if (priority <= pending.priority) return;
    pending.style = style;
    pending.priority = priority;
    pending.text = t ? t : "";
}

void gaHudAiMessage::choose() {
    if (pending.priority < 0) return;
    // A tie goes to the newcomer here, unlike in post, and restarts the display from its first
    // blink.
    if (pending.priority >= shownMessage.priority) {
        shownMessage = pending;
        timer = 0;
        blinks = kBlinks;
        phase = 0;
        // The blink styles toggle this flag, so starting hidden makes the first toggle show the
        // text.
        visible = false;
    }
    // Cleared even when it lost: a lap record (2) posted while a failure (6) is on show is
    // dropped, not kept for later.
    pending = Message();
}

bool gaHudAiMessage::step(bool warningHolds) {
    if (shownMessage.priority < 0) return false;
    if (timer > 0) {
        --timer;
        return visible;
    }
    switch (shownMessage.style) {
    case kOnce:
        if (phase == 0) {
            visible = true;
            timer = kOnceTicks;
            phase = 1;
        } else {
            shownMessage = Message();
            visible = false;
        }
        break;
    case kWarning:
        // The count drops even when the test fails, so it goes below 0 and this branch stays
        // closed through the later phases.
        if (blinks-- > 0) {
            visible = !visible;
            timer = kWarningBlink;
        } else if (phase == 0) {
            visible = false;
            timer = kWarningRest;
            phase = 1;
        } else if (warningHolds) {
            blinks = kBlinks;  // again while the condition lasts
            phase = 0;
        } else {
            shownMessage = Message();
            visible = false;
        }
        break;
    default:
        // Four toggles from hidden give on, off, on, off, with 7 updates on and 4 off each time;
        // then the text is held for 61 or 151 updates and cleared.
        if (blinks-- > 0) {
            visible = !visible;
            timer = visible ? kOn : kOff;
        } else if (phase == 0) {
            visible = true;
            timer = shownMessage.style == kBlinkLongHold ? kLongHold : kHold;
            phase = 1;
        } else {
            shownMessage = Message();
            visible = false;
        }
        break;
    }
    return visible;
}

void gaHudAiMessage::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const gaRaceData& race = gaRaceData::instance();
    const int32_t mode = gaFrontendData::instance().getMode();

    const bool finished = race.getCarFinished(car);
    const bool failed = broker.getInt(gaHudFrame::raceCarKey(car, "RaceState")) == 3 &&
                        broker.getInt(enName("Race/FinishingType")) == 1 && !finished;
    // Posted on the change to failed only, so a lasting failure doesn't restart its message each
    // update.
    if (failed && !failedBefore) post(kBlinkHold, 6, text(211, 1));  // "CHALLENGE FAILED"
    failedBefore = failed;
    if (finished && !finishedBefore) post(kOnce, 5, text(206, race.getFinishType(car) == 2 ? 1 : 0));
    finishedBefore = finished;

    // Wrong way: the car's motion against the centre line's direction at its last marker, summed while
    // it lasts.
    bool wrong = false;
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(car);
    const enMarkerList* line = enMarkerListRegistry::instance().find(enName("CentreLine"));
    if (out && line && line->size() >= 2) {
        const int32_t n = int32_t(line->size());
        int32_t i = broker.getInt(gaHudFrame::raceCarKey(car, "LastMarker"));
        // The marker index comes from the broker, so it is held to the list before it is used.
        i = std::clamp(i, 0, n - 1);
        const enMarker* a = line->at(size_t(i));
        // The line is treated as closed: with 100 markers, marker 99 points towards marker 0.
        const enMarker* b = line->at(size_t((i + 1) % n));
        const enVector3 dir{b->x - a->x, 0.0f, b->z - a->z};
        const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        const enVector3 v = gaRaceCarOutput::velocity(*out);
        // The velocity's component along the line, negative when driving against it. Two markers
        // in one place give no direction and count as 0, which clears the sum below.
        const float along = len > 0.0f ? (v.x * dir.x + v.z * dir.z) / len : 0.0f;
        // A single update without backward motion resets the sum. At -10 per update it reaches -40
        // on the fourth, which is not yet below the limit, and warns on the fifth. The floor of
        // -1000 keeps it bounded.
        wrongWay = along < 0.0f ? std::max(wrongWay + along, -1000.0f) : 0.0f;
        wrong = wrongWay < kWrongWayLimit;
        if (wrong) post(kWarning, 0, "Wrong Way Dude!!!");
    }

    const float record = broker.getFloat(enName("Race/RecordLapTime"));
    if (record != recordBefore && broker.getInt(enName("Race/RecordLapCar")) == car) post(kBlinkHold, 2, text(208, 0));
    // Saved whoever set the record, so another car's record isn't taken for a new one later.
    recordBefore = record;

    const int32_t lap = race.getCarCurrentLap(car);
    if (lap != lapBefore) {
        if (mode == 6) {
            if (lap == 0) post(kBlinkHold, 7, text(208, 5));  // "WARMUP LAP"
            else post(kBlinkHold, 8, text(208, 6));           // "HOT LAP"
        } else if (race.getNumLaps() > 1 && lap == race.getNumLaps() - 1) {
            // Laps count from 0: in a three-lap race this is lap 2. A one-lap race gets no such
            // message.
            post(kBlinkHold, 1, text(208, 1));  // "FINAL LAP!"
        }
        lapBefore = lap;
    }

    const size_t queued = gaHudAiVoice::queuedTotal();
    // Only the latest text is posted, so several queued since the last update give one message.
    if (queued != queuedBefore && !gaHudAiVoice::lastQueued().empty()) post(kBlinkHold, 3, gaHudAiVoice::lastQueued().c_str());
    queuedBefore = queued;

    // Must follow all the posts, and come before step so that a new message appears in the same
    // update.
    choose();
    const bool show = step(wrong);
    gaHudText t(egg);
    // The drawn text outlives its message, so showing the same words again needs no new text.
    if (shownMessage.priority >= 0 && shownMessage.text != drawn) {
        drawn = shownMessage.text;
        t.setText(drawn);
    }
    if (show != drawnVisible) {
        drawnVisible = show;
        gaHudFrame::setVisible2d(egg, show);
    }
}
