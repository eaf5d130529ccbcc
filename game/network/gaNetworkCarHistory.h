// The car-state history a peer record keeps: the last 16 received car states as fixed arrays, with the
// sequence rules (duplicates, stale packets, fillers for lost ones), the compact position deltas and the
// read index that the remote-car display freezes while it reads. Written by the receive thread and read by
// the main thread, both under the engine lock; nothing here allocates.
#pragma once
#include <cstdint>

struct gaNetCarRecord;

struct gaNetworkCarHistory {
    static constexpr int32_t kSlots = 16;

    enum Stored : int32_t { DUPLICATE = 0, STALE = 1, STORED = 2 };

    float position[kSlots][3] = {};
    float velocity[kSlots][3] = {};
    float angularVelocity[kSlots][3] = {};
    float orientation[kSlots][4] = {};  // w, x, y, z
    float wheels[kSlots][4] = {};
    float contactLinear[kSlots][3] = {};
    float contactAngular[kSlots][3] = {};
    float engine[kSlots] = {};
    float steering[kSlots] = {}, throttle[kSlots] = {}, brake[kSlots] = {}, handbrake[kSlots] = {};
    uint8_t gear[kSlots] = {};
    bool controlFlag[kSlots] = {};
    uint8_t contactCar[kSlots] = {};
    uint8_t sequence[kSlots] = {};
    bool positionValid[kSlots] = {};
    bool angularValid[kSlots] = {};  // the slot carried velocities, wheels and engine
    bool contact[kSlots] = {};

    uint16_t writeIndex = 15;  // the newest slot; moves down by one per sequence number
    uint16_t readIndex = 15;   // the newest slot at the last read
    int32_t usable = 0;        // 0..16
    int32_t skipped = 0;       // sequence numbers filled in since the display last looked
    bool readerFrozen = false;  // the display is reading: new slots leave the read index
    bool readBehind = false;    // a slot arrived while frozen; the read index follows at release
    // The display's state.
    int32_t shown = -1;  // the slot shown last, -1 before the first
    int32_t jitter = 0;  // slot changes still expected after lost packets
    bool startCount = true;  // the usable count is to be reset once, at the first tick with no slot shown

    gaNetworkCarHistory() { sequence[15] = 127; }
    /// Every slot zero, every flag clear, sequence numbers 0 with the newest 127, write index 15.
    void reset();

    /// The slot k slots older than the slot at `base` (k may be negative), always in 0..15.
    static int32_t wrap(int32_t base, int32_t k) { return ((base + k) % kSlots + kSlots) % kSlots; }
    /// The slot k slots older than the newest at the last read.
    int32_t at(int32_t k) const { return wrap(readIndex, k); }

    /// Takes a decoded car state: a duplicate or a stale one changes nothing; one newer by 2 to 9 first adds
    /// a filler for each lost number (controls carried on, position invalid).
    Stored store(const gaNetCarRecord& record);

    void freeze() { readerFrozen = true; }
    void release();

private:
    int32_t newSlot(uint8_t sequenceNumber);
    void storePosition(int32_t slot, const gaNetCarRecord& record);
};
