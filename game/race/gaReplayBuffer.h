// The replay block kept in memory between a race and its replay, and the frame, key-record and
// delta-record layout that the recorder, the player, the tests and the benchmark all share.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class gaCarControls;

namespace gaReplayFormat {
constexpr int32_t kBlockSize = 0x40000;
constexpr int32_t kHeaderSize = 2;
constexpr int32_t kKeyRecordSize = 24;
constexpr int32_t kMaxRecordedCars = 8;
constexpr int32_t kMaxDeltaSize = 9;  // presence, reserved, four bytes, 16-bit steering, reverse

// Presence bits of a delta record, in payload order: buttons, throttle, brake, handbrake, steering, reverse.
constexpr uint8_t kHasButtons = 0x02;
constexpr uint8_t kHasThrottle = 0x10;
constexpr uint8_t kHasBrake = 0x40;
constexpr uint8_t kHasHandbrake = 0x20;
constexpr uint8_t kNoSteering = 0x08;  // set: the steering is absent
constexpr uint8_t kHasReverse = 0x04;

/// A new frame may start only below this offset, so that a full frame of n cars stays in the block.
constexpr int32_t frameLimit(int32_t recordedCars) { return 0x3ffff - 16 * recordedCars; }

/// The car's state at the start: five floats and the steering of its controls record.
struct KeyRecord {
    float minSteeringSpeed = 0, maxSteeringSpeed = 0, steeringScale = 0, maxSteering = 0, forwardSpeed = 0;
    int16_t steering = 0;
};

/// The values a delta record compares and carries; reverse is stored as 0 or 255.
struct CarValues {
    uint8_t buttons = 0, throttle = 0, brake = 0, handbrake = 0;
    int16_t steering = 0;
    uint8_t reverse = 0;
};

/// Bits 0..4: reset, fire, gear down, gear up, gear hold.
uint8_t packButtons(const gaCarControls& c);
CarValues valuesOf(const gaCarControls& c);
KeyRecord keyRecordOf(const gaCarControls& c);

/// Writes bytes 2..23 of a key record at `offset`; the caller has checked the room.
void writeKeyRecord(uint8_t* block, int32_t offset, const KeyRecord& k);
/// False (one line) when the record would reach `end`.
bool readKeyRecord(const uint8_t* block, int32_t end, int32_t offset, KeyRecord& k);

/// Marks car i in the frame's mask; a car above 7 prints an error and marks nothing.
void setCarPresent(uint8_t* frame, int32_t car, bool present);
/// A car above 7 prints an error and reads as absent.
bool carPresent(const uint8_t* frame, int32_t car);

/// Builds the delta record of `now` against `last` at `out` (room for kMaxDeltaSize bytes); the steering
/// goes in when `steeringChanged`. Returns the record's size, or 0 when nothing changed (nothing written).
int32_t writeDelta(uint8_t* out, const CarValues& now, const CarValues& last, bool steeringChanged);
/// Decodes the record at `offset`: present fields into `out`, absent ones from `previous`;
/// `steeringPresent` tells whether the steering was stored. Returns the size, or -1 (one line) when the
/// record would reach `end` or its presence byte has a bit that no writer sets.
int32_t readDelta(const uint8_t* block, int32_t end, int32_t offset, const CarValues& previous, CarValues& out,
                  bool& steeringPresent);
}  // namespace gaReplayFormat

/// A computer car's reset as the race had it: the manager's running update its countdown started on, the
/// car, the countdown's length and the marker it was put back at (-1 until then).
struct gaReplayResetNote {
    int32_t update = 0, car = 0, length = 0, marker = -1;
};

class gaReplayBuffer {
public:
    static gaReplayBuffer& instance();

    /// Drops any previous block and gives a new one, every byte zero, with end offset 0.
    uint8_t* allocate();
    void release();
    uint8_t* data() const { return m_data.get(); }
    int32_t endOffset() const { return m_endOffset; }
    /// Kept within 0..block size.
    void setEndOffset(int32_t offset);
    /// The computer cars' resets of the recording; made and dropped with the block.
    std::vector<gaReplayResetNote>& resetNotes() { return m_notes; }

private:
    gaReplayBuffer() = default;
    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_endOffset = 0;
    std::vector<gaReplayResetNote> m_notes;
};
