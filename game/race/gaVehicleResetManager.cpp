// gaVehicleResetManager: the player and computer tests, the held countdown with sound and fade, the free
// marker search and the placement on the ground.
#include "game/race/gaVehicleResetManager.h"

#include "game/race/gaReplayBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/sound/enSoundObjects.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceCarOutput.h"
#include "game/race/gaRaceData.h"

namespace {
// Watches the race's cars and moves one that needs it to a centre line marker after a countdown.
// start fills the car table and builds the sound and the fade block; without a centre line it
// kills the entity and update does nothing. Each update asks the player test, the computer test or
// the replay notes, then holds the controls while countdown falls. At zero carryOut writes the new
// placement into the car's controls record, and the next update to reach the car drops the latch.
// Broker keys and the replay buffer's notes carry the state shared with the rest of the game.
constexpr int32_t kMaxCars = gaVehicleResetManager::kMaxCars;
constexpr int32_t kFadeDrawPriority = 10;
constexpr float kFadeScale = 50.0f;
constexpr float kFadeOffset = -50.0f;
constexpr int32_t kSoundEvery = 15;
constexpr int32_t kFadeBelow = 40;
constexpr float kSlowSpeedSq = 25.0f;  // 5 m/s
constexpr float kStillProgress = 0.0001f;
constexpr float kFarOffLine = 100.0f;
constexpr float kCarSeenFarSq = 160000.0f;     // 400 m
constexpr float kMarkerSeenFarSq = 90000.0f;   // 300 m
constexpr float kSeenRadius = 4.0f;
constexpr float kMarkerClearSq = 400.0f;  // 20 m
constexpr float kProbeReach = 2.0f;

// output and entity hold the same name: one finds the car's output record, the other its entity.
// delay[0] is the car's own key, delay[1] to delay[4] belong to its wheels.
struct CarKeys {
    enName output, controls, entity, playerType, raceState, finished, netFinished, lastMarker, lastMarkerReset, limitState,
        progress, offset, resetting, resetNo, delay[5];
};
struct Keys {
    enName centreLine{"CentreLine"};
    enName landscape{"landscape"};
    enName reallyStart{"Replay/ReallyStartReplay"};
    enName pause{"Controller/Pause"};
    enName playback{"Race/PlaybackReplay"};
    enName record{"Race/RecordReplay"};
    enName sfxVolume{"Sound/SFX/Volume"};
    enName sample{"start1"};
    CarKeys car[kMaxCars];
    Keys() {
        char t[64];
        auto key = [&](const char* format, int32_t i) {
            std::snprintf(t, sizeof t, format, i);
            return enName(t);
        };
        for (int32_t i = 0; i < kMaxCars; ++i) {
            CarKeys& c = car[i];
            c.output = c.entity = key("Car%d", i);
            c.controls = key("Controller/Car%d", i);
            c.playerType = key("Race/Car%d/PlayerType", i);
            c.raceState = key("Race/Car%d/RaceState", i);
            c.finished = key("Race/Car%d/Finished", i);
            c.netFinished = key("Network/Car%d/Finished", i);
            c.lastMarker = key("Race/Car%d/LastMarker", i);
            c.lastMarkerReset = key("Race/Car%d/LastMarkerReset", i);
            c.limitState = key("Race/Car%d/LimitState", i);
            c.progress = key("Race/Car%d/Progress", i);
            c.offset = key("Race/Car%d/CarOffsetFromCentre", i);
            c.resetting = key("Race/Car%d/Resetting", i);
            c.resetNo = key("Race/Car%d/ResetNo", i);
            c.delay[0] = key("Physics/Car%d/DelayInterpolation", i);
            for (int32_t w = 0; w < 4; ++w) {
                char wheel[64];
                std::snprintf(wheel, sizeof wheel, "Physics/Car%d/Wheel%d/DelayInterpolation", i, w);
                c.delay[1 + w] = enName(wheel);
            }
        }
    }
};
const Keys& keys() {
    // Built at the first call and then kept, so the constructor's formatting runs once.
    static const Keys k;
    return k;
}

// An empty list counts as no line, so a caller with a non-null result may read marker 0.
const enMarkerList* centreLine() {
    const enMarkerList* list = enMarkerListRegistry::instance().find(keys().centreLine);
    return list && list->size() > 0 ? list : nullptr;
}

// The car's controls record through its pre-made key (no key text is formatted per tick).
gaCarControls* controlsOf(const CarKeys& c) {
    static const enName accessType("ControllerCarBrokerAccess");
    enXmlData* held = enBroker::instance().getObject(c.controls, accessType);
    // The cast below is valid only for this type, so an object of another type under the key
    // counts as no controls.
    if (!held || held->typeName != accessType) return nullptr;
    return static_cast<ControllerCarBrokerAccess*>(held)->record();
}

void releaseReset(gaCarControls* controls) {
    if (controls) controls->setLatchedFlag(gaCarControls::LATCH_RESET, false);
}

const gaVehicleResetManager::CarState kIdle{};
}  // namespace

gaVehicleResetManager::gaVehicleResetManager() : enAI("gaVehicleResetManager") {}

gaVehicleResetManager::~gaVehicleResetManager() = default;

const gaVehicleResetManager::CarState& gaVehicleResetManager::car(int32_t i) const {
    return i >= 0 && i < m_cars ? m_car[i] : kIdle;
}

void gaVehicleResetManager::start(enEgg* egg) {
    if (!egg) return;
    egg->tickPriority = 4;  // before the physics manager, which reads the controls it writes
    if (!centreLine()) {
        egg->kill();
        return;
    }
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    // m_car and the key table both have kMaxCars entries; the clamp keeps every loop up to m_cars
    // inside them.
    m_cars = std::clamp(race.getNumCars(), 0, kMaxCars);
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        m_car[i] = CarState();
        // The type is read once here, so a later change of the key does not change which test the
        // car gets.
        m_car[i].playerType = broker.getInt(c.playerType);
        broker.setInt(c.lastMarkerReset, -1);
        broker.setInt(c.resetNo, 0);
        broker.setBool(c.resetting, false);
    }
    m_sound = std::make_unique<enSoundEmitter>();
    m_sound->sound = k.sample;
    m_sound->looping = 0;
    m_sound->flat = 1;
    m_sound->playing = 0;
    m_hudCar[0] = race.getHudPlayerID(0);
    m_hudCar[1] = race.getHudPlayerID(1);

    en2d* fade = new en2d();
    egg->set2d(fade);
    egg->setDrawPriority(kFadeDrawPriority);
    fade->setModel(enResourceRef::fromPath("misc/fade/block32"));
    fade->appendIndex(0);
    fade->drawMode = 2;
    enMatrix44::scaled(enMatrix44::identity(), kFadeScale, fade->transform);
    fade->transform.m[3][0] = kFadeOffset;
    fade->transform.m[3][1] = kFadeOffset;
    fade->transform.m[3][2] = 0.0f;
    fade->flags2d &= uint8_t(~EN2D_VISIBLE);
    m_fadePart = fade;
    m_fade = 0.0f;
    m_started = true;
}

bool gaVehicleResetManager::seenBy(const enVector3& point, float farSq) const {
    enViewSet& views = enViewSet::instance();
    // At least one view is tested even when activeViews is 0, and at most four.
    const int32_t n = std::clamp(views.activeViews, 1, 4);
    bool seen = false;
    for (int32_t v = 0; v < n; ++v) {
        const enView& view = views.view(v);
        if (view.isSphereVisible(point, kSeenRadius, false, 0.0f)) seen = true;
        if ((view.position() - point).lengthSquared() > farSq) seen = false;
    }
    return seen;
}

// Counts down while the car is in water and answers true on the one tick the count runs out. A
// depth above 1.5 starts it and only a depth below 1.3 cancels it, so bobbing around 1.4 keeps it
// running. At a steady depth of 2 the answer comes on the 25th tick; above 10 the count is cut to
// 1 and the answer comes at once.
bool gaVehicleResetManager::waterTest(int32_t car, const gaVehicleOutputData& out) {
    int32_t& count = m_car[car].waterCount;
    const float depth = gaRaceCarOutput::meanWaterDepth(out);
    if (count == 0 && depth > 1.5f) count = kWaterTicks;
    if (count > 0) {
        if (depth < 1.3f)
            count = 0;
        else if (depth > 10.0f)
            count = 1;  // very deep: at once
    }
    if (count > 0) return --count == 0;
    return false;
}

// Each test that fires overwrites length, so the last one wins: a car at rest in deep sand gets 60
// ticks, not 9. length means something only when the answer is true.
bool gaVehicleResetManager::playerTest(int32_t car, const gaVehicleOutputData* out, gaCarControls* controls,
                                       int32_t& length) {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    const CarKeys& c = k.car[car];
    CarState& s = m_car[car];
    bool ask = false;
    if (broker.getInt(c.limitState) == 2) ask = true, length = kShortReset;
    if (s.armed && controls && controls->reset) {
        ask = true, length = kButtonReset;
        // These two keys are written on the press itself, before update decides whether a new
        // countdown may start.
        broker.setInt(c.lastMarkerReset, broker.getInt(c.lastMarker));
        broker.setBool(c.resetting, true);
    }
    // The button counts only if the previous test ran unpaused and had no ask from the limit state
    // or the button. A button held through a pause is therefore ignored on the first tick after it
    // and taken on the second.
    s.armed = !broker.getBool(k.pause) && !ask ? 1 : 0;
    if (out) {
        if (gaRaceCarOutput::atRest(*out)) ask = true, length = kShortReset;
        if (waterTest(car, *out)) ask = true, length = kLongReset;
        if (gaRaceCarOutput::meanSandDepth(*out) > 0.75f) ask = true, length = kLongReset;
    }
    return ask;
}

// Tests a computer car the same way, with the last firing test setting length. While a replay is
// recorded, an ask from a car in view is dropped and not remembered, so a later tick has to ask
// again.
bool gaVehicleResetManager::computerTest(int32_t car, const gaVehicleOutputData* out, int32_t& length) {
    if (!out) return false;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    const CarKeys& c = k.car[car];
    CarState& s = m_car[car];
    bool ask = false;
    const enMarkerList* line = centreLine();
    if (gaRaceCarOutput::atRest(*out)) {
        ask = true, length = kShortReset;
    } else if (gaRaceCarOutput::velocity(*out).lengthSquared() < kSlowSpeedSq && line && line->size() > 1) {
        // Slow ticks need not follow each other: a faster tick neither counts nor clears the
        // count. After 300 samples the next slow tick makes the judgement and starts a new count.
        if (s.slowTicks < kSlowTicks) {
            ++s.slowTicks;
            s.progressSum += broker.getFloat(c.progress);
        } else {
            const float average = s.progressSum * (1.0f / float(kSlowTicks));
            s.progressSum = 0.0f;
            s.slowTicks = 0;
            // The car asks unless its progress is now at least 0.0001 below the average. With an
            // average of 0.5, a value of 0.49995 asks and 0.499 does not.
            if (average - broker.getFloat(c.progress) < kStillProgress) ask = true, length = kButtonReset;
        }
    }
    if (waterTest(car, *out)) ask = true, length = kLongReset;
    if (gaRaceCarOutput::meanSandDepth(*out) > 0.75f) ask = true, length = kLongReset;
    if (std::fabs(broker.getFloat(c.offset)) > kFarOffLine) ask = true, length = kLongReset;
    // A car in view stays where it is while a replay is recorded, so the replay never shows it jump.
    if (ask && broker.getBool(k.record) && seenBy(gaRaceCarOutput::position(*out), kCarSeenFarSq)) ask = false;
    return ask;
}

// Walks down from m and returns the first marker with no other car near it, and for a computer car
// also out of the views' sight. From m = 3 it tests 3, 2 and 1, then returns 0 untested, so a
// crowded track gives 0. An m past the list gives -1, and a negative m comes back unchanged.
int32_t gaVehicleResetManager::findFreeMarker(int32_t car, int32_t m) const {
    const enMarkerList* line = centreLine();
    if (!line) return -1;
    const int32_t n = int32_t(line->size());
    if (m >= n) return -1;  // past the list: nothing there to test
    const bool computer = car >= 0 && car < m_cars && m_car[car].playerType == 2;
    int32_t index = m;
    for (int32_t tries = 0; tries < n; ++tries, --index) {
        if (index < 1) return index;
        const enMarker& marker = line->markers[size_t(index)];
        bool free = true;
        for (int32_t j = 0; j < m_cars && free; ++j) {
            if (j == car) continue;
            const gaVehicleOutputData* other = gaVehicleOutputData::find(keys().car[j].output);
            if (!other) continue;
            const enVector3 p = gaRaceCarOutput::position(*other);
            // Height is left out, so a car on a bridge above the marker also blocks it.
            const float dx = p.x - marker.x, dz = p.z - marker.z;
            if (dx * dx + dz * dz < kMarkerClearSq) free = false;
        }
        if (free && computer && seenBy({marker.x, 0.0f, marker.z}, kMarkerSeenFarSq)) free = false;
        if (free) return index;
    }
    return -1;
}

// Picks a marker, derives position, heading and up vector, and hands them to the car through its
// controls record. Returns false, with nothing changed, when the centre line or the landscape is
// missing; update then tries again later.
bool gaVehicleResetManager::carryOut(int32_t car, const gaVehicleOutputData* out, gaCarControls* controls) {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    const CarKeys& c = k.car[car];
    const enMarkerList* line = centreLine();
    enEgg* landscape = enEggManager::instance().findByName(k.landscape);
    if (!line || !landscape) return false;
    const int32_t n = int32_t(line->size());
    int32_t index = -1;
    gaReplayResetNote* note = openNote(car);
    if (note && playingNotes()) index = note->marker;
    else index = findFreeMarker(car, broker.getInt(c.lastMarker));
    if (index < 0 || index >= n) index = 0;  // an unknown last marker or a full track: the first marker
    // Stored after the fallback to 0, so playback uses the same marker as this run.
    if (note && recordingNotes()) note->marker = index;
    const enMarker& m = line->markers[size_t(index)];
    enVector3 P{m.x, m.y, m.z};
    enVector3 D{1, 0, 0};
    enVector3 U{0, 1, 0};
    if (n > 1) {
        // Without a last marker key the marker nearest the car's entity replaces the chosen one,
        // and the heading stays at +x. A negative best means that no marker has been measured yet.
        if (!broker.exists(c.lastMarker)) {
            enEgg* entity = enEggManager::instance().findByName(c.entity);
            const enVector3 from = entity ? entity->part3d()->transform.row(3) : P;
            float best = -1.0f;
            for (const enMarker& each : line->markers) {
                const enVector3 q{each.x, each.y, each.z};
                const float d2 = (q - from).lengthSquared();
                if (best < 0.0f || d2 < best) best = d2, P = q;
            }
        } else {
            // The heading runs towards the next marker. The last one has none, so it takes the
            // direction from the marker before it: with 10 markers, index 9 uses 9 minus 8, which
            // still points up the list.
            const enMarker& other = line->markers[size_t(index + 1 < n ? index + 1 : index - 1)];
            const enVector3 o{other.x, other.y, other.z};
            D = enVector3::normalizeOrZero(index + 1 < n ? o - P : P - o, 0.0);
        }
    } else if (out) {
        // A single marker gives no direction, so the car keeps its own position and heading.
        P = gaRaceCarOutput::position(*out);
        D = gaRaceCarOutput::forward(*out);
    }

    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    tester->begin();
    tester->testSegment(P + enVector3{0, kProbeReach, 0}, P - enVector3{0, kProbeReach, 0}, landscape);
    // On a hit the car is set 1 m above the ground and takes the ground's normal as up. Without
    // one it keeps the height chosen above and a vertical up.
    if (tester->hasHit()) {
        P = *tester->hitPoint() + enVector3{0, 1, 0};
        U = *tester->hitNormal();
    }
    if (controls) {
        controls->setLatchedFlag(gaCarControls::LATCH_RESET, true);
        // The order of the product sets the side: up +y and heading +z give +x. The rows are then
        // right, up, forward and position.
        const enVector3 R = enVector3::cross(U, D);
        const enVector3 rows[4] = {R, U, D, P};
        enMatrix44& t = controls->resetTransform;
        for (int r = 0; r < 4; ++r) {
            t.m[r][0] = rows[r].x;
            t.m[r][1] = rows[r].y;
            t.m[r][2] = rows[r].z;
            t.m[r][3] = r == 3 ? 1.0f : 0.0f;
        }
        broker.setInt(c.resetNo, broker.getInt(c.resetNo) + 1);
    }
    m_car[car].slowTicks = 0;
    m_car[car].countdown = 0;
    return true;
}

// A replay cannot see what the race's views saw, so while one is recorded each computer car's reset is
// noted with the block, and played back from the notes.
bool gaVehicleResetManager::recordingNotes() const {
    return enBroker::instance().getBool(keys().record) && gaReplayBuffer::instance().data();
}

// Recording wins when both switches are on, so notes are never written and played in the same
// update.
bool gaVehicleResetManager::playingNotes() const {
    return !recordingNotes() && enBroker::instance().getBool(keys().playback) && gaReplayBuffer::instance().data();
}

// Matches the exact update number, so a note starts its reset on one update only. That works
// because m_updates counts the same running updates while recording and while playing.
bool gaVehicleResetManager::noteStartsNow(int32_t car, int32_t& length) const {
    for (const gaReplayResetNote& note : gaReplayBuffer::instance().resetNotes()) {
        if (note.update == m_updates && note.car == car) {
            length = note.length;
            return true;
        }
    }
    return false;
}

// Searches from the end, because notes are added in time order, and skips those of later updates,
// which a loaded replay already holds. The pointer leads into the vector and is good only until a
// note is added.
gaReplayResetNote* gaVehicleResetManager::openNote(int32_t car) const {
    std::vector<gaReplayResetNote>& notes = gaReplayBuffer::instance().resetNotes();
    for (size_t i = notes.size(); i-- > 0;)
        if (notes[i].car == car && notes[i].update <= m_updates) return &notes[i];
    return nullptr;
}

// Draws m_fade as the block's alpha, for a single view only. It runs before the cars are handled,
// so it shows the value left by the previous update.
void gaVehicleResetManager::stepFade() {
    if (enViewSet::instance().activeViews != 1 || !m_fadePart) return;
    if (m_fade < 0.001f) {
        m_fadePart->flags2d &= uint8_t(~EN2D_VISIBLE);
        m_fade = 0.0f;
    } else {
        m_fade = std::min(m_fade, 1.0f);
        m_fadePart->flags2d |= EN2D_VISIBLE;
        m_fadePart->setColour(1.0f, 1.0f, 1.0f, m_fade);
    }
    const int32_t hud0 = m_hudCar[0];
    // The fade falls only once the first HUD car's countdown is over; until then update may still
    // be raising it.
    const bool counting = hud0 >= 0 && hud0 < m_cars && m_car[hud0].countdown > 0;
    if (!counting && m_fade > 0.0f) m_fade -= kFadeStep;
}

void gaVehicleResetManager::update(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    if (!m_started || !broker.getBool(k.reallyStart)) return;
    // Counted only after the start gate, since replay notes are matched by this number; counting
    // earlier ticks would shift them.
    ++m_updates;
    stepFade();
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        CarState& s = m_car[i];
        // A finished car is passed over entirely, with its counters left as they are.
        if (broker.getBool(c.finished) || broker.getBool(c.netFinished)) continue;
        // The records are looked up each tick, so a car published late or replaced is still seen.
        const gaVehicleOutputData* out = gaVehicleOutputData::find(c.output);
        gaCarControls* controls = controlsOf(c);
        if (broker.getInt(c.raceState) != 0) {
            // Outside race state 0 a running countdown is dropped and the latch released, so no
            // reset carries over into the next running phase.
            s.waterCount = s.slowTicks = s.countdown = 0;
            releaseReset(controls);
            continue;
        }
        if (!out || !controls) continue;
        int32_t length = 0;
        bool ask = false;
        // Types 0 and 1 share the player test. A car of any type other than 0, 1 or 2 never asks.
        if (s.playerType == 0 || s.playerType == 1)
            ask = playerTest(i, out, controls, length);
        else if (s.playerType == 2)
            ask = playingNotes() ? noteStartsNow(i, length) : computerTest(i, out, length);
        // An ask during a countdown, or on the update right after a move, is ignored, so it can
        // neither restart nor lengthen the wait. The note gets marker -1 until carryOut fills it
        // in.
        if (ask && s.countdown == 0 && !s.resetDone) {
            s.countdown = length;
            if (s.playerType == 2 && recordingNotes())
                gaReplayBuffer::instance().resetNotes().push_back({m_updates, i, length, -1});
        }

        if (s.countdown > 0 && !s.resetDone) {
            // The warning sounds on multiples of 15: a 45 tick reset gives it at 45, 30 and 15, a
            // 9 tick one not at all.
            if ((i == m_hudCar[0] || i == m_hudCar[1]) && s.countdown % kSoundEvery == 0 && m_sound) {
                m_sound->volume = broker.getFloat(k.sfxVolume);
                m_sound->changed = 1;
                m_sound->playing = 1;
            }
            // A long countdown starts the fade at 39 and, at 0.125 a tick, has it full after 8
            // ticks; a 9 tick one starts it at once. stepFade cuts any excess back to 1.
            if (i == m_hudCar[0] && !broker.getBool(k.playback) && s.countdown < kFadeBelow) m_fade += kFadeStep;
            --s.countdown;
            // The car is being held still, so these ticks must not count as slow driving.
            s.slowTicks = 0;
            releaseReset(controls);
            // Overrides the driver's input on each waiting tick: full hold, no steering, no
            // throttle. The tick that moves the car leaves these fields alone.
            if (s.countdown != 0) {
                controls->steering = 0;
                controls->brake = 254;
                controls->throttle = 0;
                controls->handbrake = 255;
            }
            // Written one tick before the move, for the car and its four wheels.
            if (s.countdown == 1)
                for (const enName& key : c.delay) broker.setInt(key, 2);
            broker.setBool(c.resetting, true);
            if (s.countdown == 0) {
                // With a length of 9, the tick that takes the ask already counts down to 8, and
                // the move comes on the ninth tick.
                if (carryOut(i, out, controls)) {
                    s.resetDone = true;
                    return;  // one car moved per tick: the others wait for the next
                }
                // Waits another 30 ticks and tries again, with the resetting key still on.
                s.countdown = kRetry;
            }
        } else if (s.resetDone) {
            // Second half of a finished reset: the latch set by carryOut is cleared here, and from
            // the next tick the car may ask again.
            broker.setBool(c.resetting, false);
            releaseReset(controls);
            s.resetDone = false;
        }
    }
}
