// gaReplayRecorderAI: key records once the players' vehicles exist, then a frame per tick from "go".
#include "game/race/gaReplayRecorderAI.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"

using namespace gaReplayFormat;

namespace {
// Records the players' controls: a key record for each existing vehicle, then from the
// Replay/ReallyStartReplay key on a frame an update with the changes against m_last. The order and
// sizes must mirror gaReplayPlaybackAI step for step, because the block stores no offsets. start
// makes a new block, and the end offset is published when the block is full or the recorder is
// destroyed. Each car's finish goes to the broker under keys built from its number.
enName carKey(const char* format, int32_t car) {
    char text[64];
    std::snprintf(text, sizeof text, format, car);
    return enName(text);
}
const enName kReallyStart("Replay/ReallyStartReplay");
}  // namespace

gaReplayRecorderAI::gaReplayRecorderAI() : enAI("gaReplayRecorderAI") {
    m_recordedCars = gaRaceData::instance().getNumPlayers();
    if (m_recordedCars < 0) m_recordedCars = 0;
    m_last.resize(size_t(m_recordedCars));
}

gaReplayRecorderAI::~gaReplayRecorderAI() {
    // Published only while the buffer still holds this recorder's block; otherwise the offset
    // would be set for a block it did not write.
    if (m_block && m_block == gaReplayBuffer::instance().data()) gaReplayBuffer::instance().setEndOffset(m_writeOffset);
}

gaPhysicsManager* gaReplayRecorderAI::physicsManager() {
    return gaPhysicsManager::find();
}

bool gaReplayRecorderAI::vehicleExists(const gaPhysicsManager* manager, int32_t car) {
    // The range is tested before the index, and an empty slot in the list counts as no vehicle.
    return manager && car >= 0 && size_t(car) < manager->vehicles.size() && manager->vehicles[size_t(car)];
}

void gaReplayRecorderAI::start(enEgg* egg) {
    m_block = gaReplayBuffer::instance().allocate();
    if (!m_block) {
        if (egg) egg->kill();
        return;
    }
    enBroker& broker = enBroker::instance();
    for (int32_t i = 0; i < m_recordedCars; ++i) {
        const enName package = carKey("Race/Replay/Car%d/FinishPackage", i);
        const enName time = carKey("Race/Replay/Car%d/FinishTime", i);
        // Clears what an earlier race published, so a car that does not finish reads as 0.
        broker.setInt(package, 0);
        broker.setScope(package, 0);
        broker.setFloat(time, 0.0f);
        broker.setScope(time, 0);
    }
}

void gaReplayRecorderAI::update(enEgg* egg) {
    (void)egg;
    if (!m_block || m_block != gaReplayBuffer::instance().data()) return;  // the block went away under us
    enBroker& broker = enBroker::instance();
    if (m_keyRecordsPending) {
        // The key records are written whole in one update: an update cut short starts them again.
        m_frameStart = m_writeOffset = m_frameSize = 0;
        // Byte 0 of a frame holds the size of the frame before it, and the first frame has none.
        m_block[0] = 0;
        const gaPhysicsManager* manager = physicsManager();
        bool any = false;
        for (int32_t i = 0; i < m_recordedCars; ++i) {
            const gaCarControls* c = ControllerCarBrokerAccess::find(i);
            if (!c || !manager) {
                m_writeOffset = m_frameSize = 0;
                return;
            }
            if (!vehicleExists(manager, i)) continue;
            writeKeyRecord(m_block, m_writeOffset, keyRecordOf(*c));
            m_writeOffset += kKeyRecordSize;
            m_frameSize += kKeyRecordSize;
            any = true;
        }
        // Without any vehicle the key records are tried again in the next update, until the first
        // frame is begun.
        m_keyRecordsPending = !any;
    }
    if (!broker.getBool(kReallyStart) || m_full) return;
    // Checked once a frame, before its first byte. For 2 cars the limit is 0x3ffdf, 32 bytes short
    // of the last byte, while a frame takes at most 2 + 2 * 9 = 20.
    if (m_writeOffset >= frameLimit(m_recordedCars)) {
        gaReplayBuffer::instance().setEndOffset(m_writeOffset);
        m_full = true;
        return;
    }
    m_keyRecordsPending = false;  // frames have begun: no key records come after them
    m_writeOffset += kHeaderSize;
    m_frameSize += kHeaderSize;
    // The header is at the frame's start, not at the write offset. In the first frame these differ
    // by the key records, so the mask lands in the two bytes that writeKeyRecord skips.
    uint8_t* frame = m_block + m_frameStart;
    gaRaceData& race = gaRaceData::instance();
    for (int32_t i = 0; i < m_recordedCars; ++i) {
        // Cleared first, so a car that has finished or has no controls reads as absent.
        setCarPresent(frame, i, false);
        if (race.getCarFinished(i)) {
            // Publishes the finish just once; later ticks would overwrite the offset with a larger
            // one.
            if (!(m_finishSeen & (1u << (i & 31)))) {
                m_finishSeen |= 1u << (i & 31);
                broker.setInt(carKey("Race/Replay/Car%d/FinishPackage", i), m_writeOffset);
                broker.setFloat(carKey("Race/Replay/Car%d/FinishTime", i), race.getCarTime(i));
            }
            continue;
        }
        const gaCarControls* c = ControllerCarBrokerAccess::find(i);
        if (!c) continue;
        const CarValues now = valuesOf(*c);
        if (i < kMaxRecordedCars) {
            const int32_t size =
                writeDelta(m_block + m_writeOffset, now, m_last[size_t(i)], c->steeringChange != c->previousSteeringChange);
            if (size > 0) {
                setCarPresent(frame, i, true);
                m_writeOffset += size;
                m_frameSize += size;
            }
        } else {
            setCarPresent(frame, i, true);  // prints the error; nothing is marked
        }
        // Kept even when no record was written, so each delta is against the previous tick's
        // values.
        m_last[size_t(i)] = now;
    }
    const int32_t next = m_frameStart + m_frameSize;
    // The low byte of this frame's size goes into byte 0 of the next one. With one car and a
    // 3-byte delta the first frame is 24 + 2 + 3 = 29 bytes, so 29 is stored at offset 29.
    if (next < kBlockSize) m_block[next] = uint8_t(m_frameSize);
    m_frameStart = next;
    m_frameSize = 0;
}
