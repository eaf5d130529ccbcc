// gaReplayBuffer: the block's life, and the little-endian coding of key records, masks and delta records.
#include "game/race/gaReplayBuffer.h"

#include <cstdio>
#include <cstring>

#include "game/control/gaCarControls.h"

namespace gaReplayFormat {
namespace {
// Codes car controls as bytes in little-endian order and owns the one block they are stored in. A
// key record holds a car's starting state; a delta record holds the fields that differ from the
// car's last values, named by its presence byte. The record readers check a record against the end
// offset before they decode it, while the writers rely on the caller for room. gaReplayBuffer
// hands out a raw pointer that dies with the next allocate or release, so its holders compare it
// with data() before use.
void putFloat(uint8_t* p, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}
float getFloat(const uint8_t* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
// Compares with end - size rather than adding offset and size, so a huge offset cannot overflow.
// With end 100 and size 24, offset 76 passes and 77 fails; a size above end gives a negative
// limit, which no valid offset meets.
bool inside(int32_t offset, int32_t size, int32_t end) {
    return offset >= 0 && end >= 0 && end <= kBlockSize && size >= 0 && offset <= end - size;
}
}  // namespace

uint8_t packButtons(const gaCarControls& c) {
    // Reset together with gear up gives 1 | 8 = 9. gaReplayPlaybackAI::applyDelta unpacks the same
    // bit positions, so the two must change together.
    return uint8_t((c.reset ? 1 : 0) | (c.fire ? 2 : 0) | (c.gearDown ? 4 : 0) | (c.gearUp ? 8 : 0) |
                   (c.gearHold ? 16 : 0));
}

CarValues valuesOf(const gaCarControls& c) {
    CarValues v;
    v.buttons = packButtons(c);
    v.throttle = c.throttle;
    v.brake = c.brake;
    v.handbrake = c.handbrake;
    v.steering = c.steering;
    v.reverse = c.reverse ? 255 : 0;
    return v;
}

KeyRecord keyRecordOf(const gaCarControls& c) {
    return {c.minSteeringSpeed, c.maxSteeringSpeed, c.steeringScale, c.maxSteering, c.forwardSpeed, c.steering};
}

void writeKeyRecord(uint8_t* block, int32_t offset, const KeyRecord& k) {
    // The record's first two bytes are left alone: in the first key record of a block they double
    // as the first frame's header. The rest is 20 bytes of floats and 2 of steering, 24 in all.
    uint8_t* p = block + offset + 2;
    const float f[5] = {k.minSteeringSpeed, k.maxSteeringSpeed, k.steeringScale, k.maxSteering, k.forwardSpeed};
    for (int i = 0; i < 5; ++i) putFloat(p + 4 * i, f[i]);
    const uint16_t s = uint16_t(k.steering);
    p[20] = uint8_t(s);
    p[21] = uint8_t(s >> 8);
}

bool readKeyRecord(const uint8_t* block, int32_t end, int32_t offset, KeyRecord& k) {
    // On failure k keeps its old values, because the check comes before the first assignment.
    if (!block || !inside(offset, kKeyRecordSize, end)) {
        std::printf("gaReplayBuffer: replay block: key record at %d runs past the end offset %d\n", offset, end);
        return false;
    }
    const uint8_t* p = block + offset + 2;
    k.minSteeringSpeed = getFloat(p);
    k.maxSteeringSpeed = getFloat(p + 4);
    k.steeringScale = getFloat(p + 8);
    k.maxSteering = getFloat(p + 12);
    k.forwardSpeed = getFloat(p + 16);
    // The bytes are joined as unsigned and then turned into a signed value, so fe ff reads back as
    // -2.
    k.steering = int16_t(uint16_t(p[20] | (p[21] << 8)));
    return true;
}

void setCarPresent(uint8_t* frame, int32_t car, bool present) {
    if (car < 0 || car >= kMaxRecordedCars) {
        std::printf("ERROR: gaReplayFrameHeader_SetCarPresent:Car number is greater than 8!\n");
        return;
    }
    // Byte 1 of the frame header is the mask, one bit a car: cars 0 and 2 give 0x05. Byte 0 is not
    // touched.
    if (present) frame[1] = uint8_t(frame[1] | (1u << car));
    else frame[1] = uint8_t(frame[1] & ~(1u << car));
}

bool carPresent(const uint8_t* frame, int32_t car) {
    if (car < 0 || car >= kMaxRecordedCars) {
        std::printf("ERROR: gaReplayFrameHeader_GetCarPresent:Car number is greater than 8!\n");
        return false;
    }
    return (frame[1] >> car) & 1;
}

// The payload starts at byte 2 and byte 1 is never written. If the throttle goes from 0 to 200 and
// nothing else changes, presence is 0x10 | 0x08 = 0x18, the payload is the one byte 200 and the
// result is 3.
int32_t writeDelta(uint8_t* out, const CarValues& now, const CarValues& last, bool steeringChanged) {
    uint8_t presence = 0;
    int32_t n = 2;
    if (now.buttons != last.buttons) presence |= kHasButtons, out[n++] = now.buttons;
    if (now.throttle != last.throttle) presence |= kHasThrottle, out[n++] = now.throttle;
    if (now.brake != last.brake) presence |= kHasBrake, out[n++] = now.brake;
    if (now.handbrake != last.handbrake) presence |= kHasHandbrake, out[n++] = now.handbrake;
    // The caller decides about the steering; now.steering is not compared with last.steering. The
    // bit is inverted, so a record with steering alone has presence 0 and size 4.
    if (steeringChanged) {
        const uint16_t s = uint16_t(now.steering);
        out[n++] = uint8_t(s);
        out[n++] = uint8_t(s >> 8);
    } else {
        presence |= kNoSteering;
    }
    if (now.reverse != last.reverse) presence |= kHasReverse, out[n++] = now.reverse;
    // Just the "no steering" bit means that no field differed, so the buffer is still untouched
    // and the caller must not advance.
    if (presence == kNoSteering) return 0;
    out[0] = presence;
    return n;
}

int32_t readDelta(const uint8_t* block, int32_t end, int32_t offset, const CarValues& previous, CarValues& out,
                  bool& steeringPresent) {
    // Two bytes are checked first so that the presence byte may be read; the full size is known,
    // and checked, only after that.
    if (!block || !inside(offset, 2, end)) {
        std::printf("gaReplayBuffer: replay block: delta record at %d runs past the end offset %d\n", offset, end);
        return -1;
    }
    const uint8_t presence = block[offset];
    // The six presence bits together make 0x7e, so bits 0 and 7 mean the offset is not at a record
    // or the data is damaged.
    if (presence & 0x81) {
        std::printf("gaReplayBuffer: replay block: delta record at %d has the unknown presence byte 0x%02x\n", offset,
                    presence);
        return -1;
    }
    steeringPresent = !(presence & kNoSteering);
    const int32_t size = 2 + ((presence & kHasButtons) ? 1 : 0) + ((presence & kHasThrottle) ? 1 : 0) +
                         ((presence & kHasBrake) ? 1 : 0) + ((presence & kHasHandbrake) ? 1 : 0) +
                         (steeringPresent ? 2 : 0) + ((presence & kHasReverse) ? 1 : 0);
    if (!inside(offset, size, end)) {
        std::printf("gaReplayBuffer: replay block: delta record at %d (%d bytes) runs past the end offset %d\n", offset,
                    size, end);
        return -1;
    }
    const uint8_t* p = block + offset + 2;
    // Absent fields keep the previous values. The reads below must follow the payload order of
    // writeDelta, since nothing but the presence bits tells the bytes apart.
    out = previous;
    if (presence & kHasButtons) out.buttons = *p++;
    if (presence & kHasThrottle) out.throttle = *p++;
    if (presence & kHasBrake) out.brake = *p++;
    if (presence & kHasHandbrake) out.handbrake = *p++;
    if (steeringPresent) {
        out.steering = int16_t(uint16_t(p[0] | (p[1] << 8)));
        p += 2;
    }
    if (presence & kHasReverse) out.reverse = *p++;
    return size;
}
}  // namespace gaReplayFormat

gaReplayBuffer& gaReplayBuffer::instance() {
    static gaReplayBuffer buffer;
    return buffer;
}

uint8_t* gaReplayBuffer::allocate() {
    // The trailing parentheses zero the block, which gives the reserved bytes that the writers
    // skip a defined value. Pointers from an earlier allocate are dead after this line.
    m_data.reset(new uint8_t[gaReplayFormat::kBlockSize]());
    m_endOffset = 0;
    m_notes.clear();
    return m_data.get();
}

void gaReplayBuffer::release() {
    m_data.reset();
    m_endOffset = 0;
    m_notes.clear();
}

void gaReplayBuffer::setEndOffset(int32_t offset) {
    // The record readers refuse an end above the block size, so an unclamped larger value would
    // make every read fail.
    m_endOffset = offset < 0 ? 0 : (offset > gaReplayFormat::kBlockSize ? gaReplayFormat::kBlockSize : offset);
}
