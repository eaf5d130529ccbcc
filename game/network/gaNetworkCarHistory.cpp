// gaNetworkCarHistory: slots from received car states, fillers, the compact position deltas.
#include "game/network/gaNetworkCarHistory.h"

#include <cstdio>
#include <cstring>

#include "game/network/gaNetPacket.h"

// Assigning a fresh object brings back the header's initial values, so the display's state (shown,
// jitter, startCount) is cleared along with the slots.
void gaNetworkCarHistory::reset() {
    *this = gaNetworkCarHistory();
}

void gaNetworkCarHistory::release() {
    readerFrozen = false;
    // Jumps straight to the newest slot, however many arrived while the index was frozen.
    if (readBehind) readIndex = writeIndex;
    readBehind = false;
}

// The ring is filled downwards, so a larger offset from an index means an older slot. From write
// index 0 the next slot is wrap(0, -1) = 15, which overwrites the oldest of a full ring.
int32_t gaNetworkCarHistory::newSlot(uint8_t sequenceNumber) {
    const int32_t previous = writeIndex;
    writeIndex = uint16_t(wrap(writeIndex, -1));
    const int32_t s = writeIndex;
    // Fields a packet leaves out keep their last value.
    std::memcpy(position[s], position[previous], sizeof position[s]);
    std::memcpy(velocity[s], velocity[previous], sizeof velocity[s]);
    std::memcpy(angularVelocity[s], angularVelocity[previous], sizeof angularVelocity[s]);
    std::memcpy(wheels[s], wheels[previous], sizeof wheels[s]);
    std::memcpy(orientation[s], orientation[previous], sizeof orientation[s]);
    engine[s] = engine[previous];
    steering[s] = steering[previous];
    throttle[s] = throttle[previous];
    brake[s] = brake[previous];
    handbrake[s] = handbrake[previous];
    gear[s] = gear[previous];
    controlFlag[s] = controlFlag[previous];
    contactCar[s] = contactCar[previous];
    sequence[s] = sequenceNumber;
    positionValid[s] = true;
    // These two flags describe the packet itself and are not carried over, so copied velocities
    // are not taken for received ones and a contact is not reported again.
    angularValid[s] = false;
    contact[s] = false;
    if (usable < kSlots) ++usable;
    if (readerFrozen) readBehind = true;
    else readIndex = writeIndex;
    return s;
}

void gaNetworkCarHistory::storePosition(int32_t s, const gaNetCarRecord& r) {
    if (!r.compactPosition) {
        std::memcpy(position[s], r.position, sizeof position[s]);
        return;
    }
    // A change since the slot before; after lost packets it is scaled onto an older valid slot.
    int32_t back = 1;
    while (back < 3 && !positionValid[wrap(s, back)]) ++back;
    // The delta covers one step and the lost steps are assumed equal to it: with one filler
    // between, a delta of 0.5 gives base + 0.5 * 2 = base + 1.0.
    const int32_t base = wrap(s, back);
    if (back == 2) std::fputs("INVALID DELTA - USING PARTIAL!\n", stderr);
    if (back == 3) {
        if (positionValid[base]) {
            std::fputs("INVALID DELTA - USING THIRD PARTIAL!\n", stderr);
        } else {
            std::fputs("INVALID DELTA - THROWING PACKET!\n", stderr);
            // The slot stays in the ring with its controls; just its position is marked unusable,
            // so readers must test positionValid first.
            positionValid[s] = false;
        }
    }
    for (int i = 0; i < 3; ++i) position[s][i] = position[base][i] + r.position[i] * float(back);
}

gaNetworkCarHistory::Stored gaNetworkCarHistory::store(const gaNetCarRecord& r) {
    // The signed 8-bit difference survives the wrap of the sequence number: 2 after 254 gives 4,
    // and 254 after 2 gives -4.
    const int32_t ahead = int8_t(uint8_t(r.sequence - sequence[writeIndex]));
    if (ahead == 0) return DUPLICATE;
    if (ahead >= -11 && ahead <= -1) return STALE;
    // Newest 10 and a received 13 give 3: fillers for 11 and 12, then the slot for 13. A jump
    // outside -11 to 9 gets one slot without fillers.
    if (ahead >= 2 && ahead <= 9) {
        for (int32_t m = 1; m < ahead; ++m) {
            const int32_t f = newSlot(uint8_t(sequence[writeIndex] + 1));
            positionValid[f] = false;
            ++skipped;
        }
    }
    const int32_t s = newSlot(r.sequence);
    storePosition(s, r);
    if (r.hasOrientation) std::memcpy(orientation[s], r.orientation, sizeof orientation[s]);
    if (r.hasSteering) steering[s] = r.steering;
    if (r.hasThrottle) throttle[s] = r.throttle;
    if (r.hasBrake) brake[s] = r.brake;
    if (r.hasHandbrake) handbrake[s] = r.handbrake;
    // A gear outside 0 to 7 is ignored and the copied one stays; the test comes before the
    // narrowing to uint8_t.
    if (r.hasGear && r.gear >= 0 && r.gear <= 7) gear[s] = uint8_t(r.gear);
    controlFlag[s] = r.controlFlag;
    if (r.hasVelocity) {
        std::memcpy(velocity[s], r.velocity, sizeof velocity[s]);
        std::memcpy(angularVelocity[s], r.angularVelocity, sizeof angularVelocity[s]);
        angularValid[s] = true;
    }
    if (r.hasWheels) std::memcpy(wheels[s], r.wheels, sizeof wheels[s]);
    if (r.hasEngine) engine[s] = r.engine;
    if (r.contact) {
        contact[s] = true;
        contactCar[s] = r.contactCar;
        std::memcpy(contactLinear[s], r.contactLinear, sizeof contactLinear[s]);
        std::memcpy(contactAngular[s], r.contactAngular, sizeof contactAngular[s]);
    }
    return STORED;
}
