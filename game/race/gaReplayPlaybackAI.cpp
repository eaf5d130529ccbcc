// gaReplayPlaybackAI: key records into the controls records, a frame a tick from "go", the replay keys,
// the icons and the end of the replay.
#include "game/race/gaReplayPlaybackAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enInputManager.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaReplayRecorderAI.h"

using namespace gaReplayFormat;

namespace {
// Plays a race again by feeding the recorded controls back into the cars' controls records, one
// frame an update. update first loads the key records, trying again until the controls and the
// physics manager exist, then waits for the Replay/ReallyStartReplay key before readFrame runs.
// m_readOffset, m_frameStart and m_frameSize follow the place in the block, while m_current and
// m_previous hold the values the deltas build on. The replay keys are served after the frame, and
// endReplay leaves the race once.
const enName kReallyStart("Replay/ReallyStartReplay");
const enName kPaused("Replay/Paused");
const enName kDeviceMap1("Controller/DeviceMap/Player1");
const enName kCameraMode("Replay/CameraMode");
const enName kCarCameraNo("Replay/PlayBackCarCameraNo");
const enName kCameraIncr("Replay/PlayBackCameraIncr");
const enName kUiActive("UI/Active");
const enName kNoParticles("Particles/DisableVehicleParticles");
const enName kPlaybackReplay("Race/PlaybackReplay");
const enName kQuit("Game/Quit");

enEgg* findEgg(const char* name) { return enEggManager::instance().findByName(enName(name)); }
en2d* partOf(const char* name) {
    enEgg* egg = findEgg(name);
    return egg ? egg->part2d() : nullptr;
}
void show(en2d* part, bool on) {
    if (!part) return;
    if (on) part->flags2d |= EN2D_VISIBLE;
    else part->flags2d &= uint8_t(~EN2D_VISIBLE);
}
void setActive(int32_t code) { enBroker::instance().setInt(kUiActive, code); }
}  // namespace

// The paused key lives in the broker, so it would otherwise outlast a player destroyed during a
// pause.
gaReplayPlaybackAI::~gaReplayPlaybackAI() { enBroker::instance().setBool(kPaused, false); }

void gaReplayPlaybackAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    broker.setBool(kPaused, false);
    const gaRaceData& race = gaRaceData::instance();
    m_cars = race.getNumCars();
    // The recorder takes its car count from the same call. Both sides walk the cars in the same
    // order, and the records carry no car number, so the counts must match.
    m_recordedCars = race.getNumPlayers();
    if (m_recordedCars < 0) m_recordedCars = 0;
    m_block = gaReplayBuffer::instance().data();
    m_end = gaReplayBuffer::instance().endOffset();
    // With no block the null pointer also makes update return at once.
    if (!m_block) {
        m_ended = true;
        if (egg) egg->kill();
        return;
    }
    // All values start at zero, as the recorder's m_last does; the first delta of a car is decoded
    // against them.
    m_current.assign(size_t(m_recordedCars), CarValues{});
    m_previous.assign(size_t(m_recordedCars), CarValues{});
    // A pause asks the egg manager to freeze, and this entity must go on updating to read the key
    // that ends the pause.
    if (egg) egg->flags = uint8_t(egg->flags & ~EN_EGG_FREEZABLE);
    broker.setInt(kDeviceMap1, -2);
}

void gaReplayPlaybackAI::placeIcons() {
    // The flag is set before the parts are looked up, so this runs once even if some of them are
    // missing.
    if (m_iconsPlaced) return;
    m_iconsPlaced = true;
    const char* row[4] = {"Eject", "Play", "NextCamera", "NextCar"};
    for (int k = 0; k < 4; ++k) {
        if (en2d* part = partOf(row[k])) {
            // The row lies at x 170, 250, 330 and 410. Pause is put at 250 as well, on top of
            // Play, because showPlayPause shows just one of the two.
            part->transform.m[3][0] = 170.0f + 80.0f * float(k);
            part->transform.m[3][1] = 52.0f;
            part->transform.m[3][2] = 0.0f;
            part->transform.m[3][3] = 1.0f;
            // The race scene serves the live race too, where the icons stay hidden: the ones that nothing
            // else shows or hides come out here, once the replay has begun.
            if (k != 1) show(part, true);
        }
    }
    if (en2d* part = partOf("Pause")) {
        part->transform.m[3][0] = 250.0f;
        part->transform.m[3][1] = 52.0f;
        part->transform.m[3][2] = 0.0f;
        part->transform.m[3][3] = 1.0f;
    }
    m_play = partOf("Play");
    m_pause = partOf("Pause");
}

void gaReplayPlaybackAI::showPlayPause() {
    // The icon shows what the key would do next: Play during a pause, Pause while the replay runs.
    show(m_play, m_paused);
    show(m_pause, !m_paused);
}

void gaReplayPlaybackAI::showCameraIcons() {
    en2d* change = partOf("ChangeCamera");
    en2d* dull = partOf("ChangeCameraDull");
    // With one of the pair missing, neither is changed.
    if (!change || !dull) return;
    const bool mode = enBroker::instance().getBool(kCameraMode);
    show(change, mode);
    show(dull, !mode);
}

void gaReplayPlaybackAI::update(enEgg* egg) {
    (void)egg;
    if (!m_block) return;
    enBroker& broker = enBroker::instance();
    // Clears the code of the previous update, so a key's code lasts for one update. If several
    // keys are pressed together, the last one handled below wins.
    setActive(0);
    if (m_block != gaReplayBuffer::instance().data()) {  // the block was released under us
        m_block = nullptr;
        m_ended = true;
        return;
    }
    if (m_firstFramePending && !m_ended) {
        placeIcons();
        showPlayPause();
        m_frameStart = m_readOffset = m_frameSize = 0;  // read whole in one update, as written
        const gaPhysicsManager* manager = gaReplayRecorderAI::physicsManager();
        bool stop = false, any = false;
        for (int32_t i = 0; i < m_recordedCars; ++i) {
            // Missing controls stop the loop, and the next update loads all the cars again from
            // offset 0.
            gaCarControls* c = ControllerCarBrokerAccess::find(i);
            if (!c || !manager) {
                stop = true;
                break;
            }
            showCameraIcons();
            // A car without a vehicle got no key record, so the offset stays put: with vehicles
            // for cars 0 and 2 alone, car 2's record is at 24. The same vehicles must exist here
            // as in the recording.
            if (!gaReplayRecorderAI::vehicleExists(manager, i)) continue;
            KeyRecord k;
            if (!readKeyRecord(m_block, m_end, m_readOffset, k)) {
                endReplay();
                return;
            }
            c->minSteeringSpeed = k.minSteeringSpeed;
            c->maxSteeringSpeed = k.maxSteeringSpeed;
            c->steeringScale = k.steeringScale;
            c->maxSteering = k.maxSteering;
            c->forwardSpeed = k.forwardSpeed;
            c->setSteeringRaw(k.steering);
            m_readOffset += kKeyRecordSize;
            m_frameSize += kKeyRecordSize;
            any = true;
        }
        if (stop) {
            m_readOffset = m_frameSize = 0;
            return;
        }
        // If no vehicle was there yet, loading is tried again. Otherwise m_frameSize keeps the key
        // records' bytes, because they count as part of the first frame.
        m_firstFramePending = !any;
    }
    if (!broker.getBool(kReallyStart) || m_ended) return;
    const gaRaceData& race = gaRaceData::instance();
    // Covers all cars, not just the recorded ones. With no cars it stays true and the replay ends
    // as soon as it begins.
    bool allFinished = true;
    for (int32_t i = 0; i < m_cars; ++i) allFinished = allFinished && race.getCarFinished(i);
    if (allFinished) {
        endReplay();
        return;
    }
    // A paused replay takes no frame, so it resumes at the same offset, while the keys below still
    // work.
    if (!m_paused) readFrame();
    if (m_ended) return;

    enKeyboard* keys = enInputManager::instance().keyboard;
    if (keys->escapePressed()) {
        endReplay();
        setActive(1);
    }
    if (keys->spacePressed()) {
        m_paused = !m_paused;
        setActive(m_paused ? 5 : 2);
        broker.setBool(kPaused, m_paused);
        // The freeze request stops the race along with the frames; if one went on without the
        // other, the controls would drift from the recording.
        enEggManager::instance().frozenRequest = m_paused ? 1 : 0;
    }
    if (keys->endPressed()) {
        ++m_selectedCar;
        // With 4 cars the selection runs 0, 1, 2, 3 and back to 0.
        if (m_selectedCar >= m_cars) m_selectedCar = 0;
        broker.setInt(kCarCameraNo, m_selectedCar);
        setActive(4);
    }
    if (keys->deletePressed()) {
        setActive(3);
        broker.setBool(kCameraIncr, true);
    }
    if (broker.getBool(kNoParticles) && float(enFrameCounters::instance().engineCounter().ticks) * (1.0f / 30.0f) > 2.5f)
        broker.setBool(kNoParticles, false);
    showPlayPause();
}

void gaReplayPlaybackAI::readFrame() {
    // The first frame starts at the block's start, before the key records, so its mask is byte 1
    // of the first key record. With one car the key record fills bytes 0 to 23, bytes 24 and 25
    // are stepped over and the deltas start at 26.
    if (m_firstFramePending) m_frameStart = 0;
    // The frame's header and its reserved or header bytes must lie before the end offset.
    if (m_readOffset > m_end - kHeaderSize || m_frameStart > m_end - kHeaderSize) {
        endReplay();
        return;
    }
    m_readOffset += kHeaderSize;
    m_frameSize += kHeaderSize;
    const uint8_t* frame = m_block + m_frameStart;
    const gaRaceData& race = gaRaceData::instance();
    for (int32_t i = 0; i < m_recordedCars; ++i) {
        // The range test comes first, so that carPresent is not asked about a car the mask has no
        // bit for.
        const bool present = i < kMaxRecordedCars && carPresent(frame, i);
        CarValues v = m_previous[size_t(i)];
        bool steeringPresent = false;
        if (present) {
            // Every present record is stepped over, whatever becomes of it, so later ones decode right.
            const int32_t size = readDelta(m_block, m_end, m_readOffset, m_previous[size_t(i)], v, steeringPresent);
            if (size < 0) {
                endReplay();
                return;
            }
            m_readOffset += size;
            m_frameSize += size;
        }
        gaCarControls* c = ControllerCarBrokerAccess::find(i);
        if (!c) continue;
        // A finished car has no more records, so it is held with no throttle, near full brake and
        // straight wheels.
        if (race.getCarFinished(i)) {
            c->setThrottle(0.0f);
            if (gaCarControls::notPaused()) {
                c->brake = 254;
                c->handbrake = 255;
            }
            c->setSteeringRaw(0);
        } else if (i < kMaxRecordedCars) {
            // The race's controller wrote its values every tick, record or not: they are written again, so that
            // what another writer left in the controls (a reset's held pedals) is gone as it was in the race.
            if (present) m_current[size_t(i)] = v;
            applyDelta(*c, i, m_current[size_t(i)], present && steeringPresent);
        } else {
            // Cars beyond the mask are not recorded; their steering just moves on by its current
            // change.
            c->setSteeringRaw(int16_t(uint16_t(c->steering) + uint16_t(c->steeringChange)));
        }
        // The next delta must be decoded against the last stored values, not against what the
        // controls hold now.
        m_previous[size_t(i)] = m_current[size_t(i)];
    }
    // The next frame is found by adding up the sizes read, which must equal the recorder's sum to
    // the byte.
    m_frameStart += m_frameSize;
    m_firstFramePending = false;
    m_frameSize = 0;
}

void gaReplayPlaybackAI::applyDelta(gaCarControls& c, int32_t car, const CarValues& v, bool steeringPresent) {
    (void)car;
    // The recorder leaves the steering out while its change per tick stays the same, so here that
    // change is added again. The unsigned sum wraps at 16 bits: 32767 plus 2 becomes -32767.
    if (steeringPresent) c.setSteeringRaw(v.steering);
    else c.setSteeringRaw(int16_t(uint16_t(c.steering) + uint16_t(c.steeringChange)));
    c.setLatchedFlag(gaCarControls::LATCH_RESET, v.buttons & 1);
    c.fire = (v.buttons >> 1) & 1;
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_DOWN, (v.buttons >> 2) & 1);
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_UP, (v.buttons >> 3) & 1);
    c.gearHold = (v.buttons >> 4) & 1;
    const bool notPaused = gaCarControls::notPaused();
    // The throttle has one condition more than the brakes: the controls must also be running.
    if (notPaused && gaCarControls::running()) c.throttle = v.throttle;
    if (notPaused) {
        c.brake = v.brake;
        c.handbrake = v.handbrake;
    }
    c.setLatchedFlag(gaCarControls::LATCH_REVERSE, v.reverse != 0);
}

void gaReplayPlaybackAI::endReplay() {
    // Several paths lead here, and the guard keeps the exit from being requested twice.
    if (m_ended) return;
    m_ended = true;
    enBroker& broker = enBroker::instance();
    // With an active front end the race returns to it, with an exit type that depends on the
    // playback key; without one, the quit key is set.
    if (gaFrontendData::instance().getActive()) {
        gaRaceData::instance().setExitType(broker.getBool(kPlaybackReplay) ? 3 : 1);
        gaRaceExit::instance().returnToFrontend();
    } else {
        broker.setBool(kQuit, true);
    }
}
