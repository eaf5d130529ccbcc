// The car-state history of a peer: sequence rules (duplicates, stale packets, fillers, far jumps), the wrap of
// its 16 slots, fields a packet leaves out, the compact position deltas with their messages, and the freeze.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/network/gaNetPacket.h"
#include "game/network/gaNetworkCarHistory.h"
#include "tests/support/netCarScenario.h"

namespace {
// Feeds hand-made car records into a history with store() and reads the slots back through at(),
// which counts from the read index towards older slots. The 8-bit sequence number decides whether
// a packet is dropped, gets a slot of its own, or gets fillers before it, and the slot then
// inherits whatever the record leaves out. Write and read index move together until a freeze parts
// them, so the order of freeze, store and release decides which slot at(0) means.
gaNetCarRecord at(uint8_t sequence, float x) { return netCarScenario::record(sequence, x, 0.0f, 0.0f); }
// The position here is a change, not a place: store() scales it and adds it to an earlier slot, so
// a compact record needs a history that already holds a position.
gaNetCarRecord compact(uint8_t sequence, float dx, float dy, float dz) {
    gaNetCarRecord r;
    r.sequence = sequence;
    r.compactPosition = true;
    r.position[0] = dx, r.position[1] = dy, r.position[2] = dz;
    return r;
}
}  // namespace

TEST(gaNetworkCarHistory, ResetHoldsNewest127AtSlot15AndNothingUsable) {
    gaNetworkCarHistory h;
    h.store(at(3, 1.0f));
    h.freeze();
    h.reset();
    EXPECT_EQ(h.writeIndex, 15);
    EXPECT_EQ(h.readIndex, 15);
    EXPECT_EQ(h.sequence[15], 127);
    // New slots are written downwards from 15, so the packet stored above went into slot 14; a 0
    // here shows that reset() wiped it.
    EXPECT_EQ(h.sequence[14], 0);
    EXPECT_EQ(h.usable, 0);
    EXPECT_EQ(h.shown, -1);
    EXPECT_FALSE(h.readerFrozen);
    for (bool v : h.positionValid) EXPECT_FALSE(v);
}

TEST(gaNetworkCarHistory, SequenceRules) {
    struct Case {
        const char* shows;
        std::vector<uint8_t> sequences;
        std::vector<uint8_t> newestFirst;  // the sequence numbers of slots 0, 1, ... after them
        std::vector<bool> valid;           // their position flags
        int32_t skipped;
    };
    // What counts is the distance from the newest number, taken modulo 256. 250 after 5 is 245
    // ahead, which reads as 11 behind and is dropped, while 12 behind is accepted as a new start.
    // 1 after 255 is 2 ahead, so 0 gets a filler. Fillers are made for distances 2 to 9 only.
    const Case cases[] = {
        {"10 then 12 stores a filler for 11 with an invalid position", {10, 12}, {12, 11, 10}, {true, false, true}, 1},
        {"a duplicate is ignored", {10, 10}, {10}, {true}, 0},
        {"250 after 5 is stale", {5, 250}, {5}, {true}, 0},
        {"one older by 11 is stale", {20, 9}, {20}, {true}, 0},
        {"one older by 12 starts a new slot", {20, 8}, {8, 20}, {true, true}, 0},
        {"20 after 5 starts a new slot without fillers", {5, 20}, {20, 5}, {true, true}, 0},
        {"newer by 9 fills eight", {1, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {true, false, false, false, false, false, false, false, false, true}, 8},
        {"newer by 10 fills none", {1, 11}, {11, 1}, {true, true}, 0},
        {"the counter wraps: 1 after 255 is the next", {254, 255, 1}, {1, 0, 255, 254}, {true, false, true, true}, 1},
        {"after a reset 128 is the next after the newest, 127", {128}, {128}, {true}, 0},
        {"after a reset 127 reads as a duplicate", {127}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        gaNetworkCarHistory h;
        // A new history has 127 as its newest number, so a first packet such as 10 or 254 is a far
        // jump and brings no fillers of its own.
        for (uint8_t s : c.sequences) h.store(at(s, float(s)));
        // Fillers count as usable too: 10 then 12 gives 3.
        EXPECT_EQ(h.usable, int32_t(c.newestFirst.size())) << c.shows;
        EXPECT_EQ(h.skipped, c.skipped) << c.shows;
        for (size_t k = 0; k < c.newestFirst.size(); ++k) {
            EXPECT_EQ(h.sequence[h.at(int32_t(k))], c.newestFirst[k]) << c.shows << ", slot " << k;
            EXPECT_EQ(h.positionValid[h.at(int32_t(k))], c.valid[k]) << c.shows << ", slot " << k;
        }
    }
}

TEST(gaNetworkCarHistory, FillersCarryControlsAndSlotsWrapWithAtMostSixteenUsable) {
    gaNetworkCarHistory h;
    gaNetCarRecord first = at(10, 1.0f);
    first.throttle = 0.75f;
    first.gear = 4;
    first.controlFlag = true;
    h.store(first);
    h.store(at(13, 2.0f));
    // 13 after 10 leaves 12 and 11 missing, so the fillers are slots 1 and 2 and repeat the
    // controls of packet 10.
    for (int32_t k : {1, 2}) {
        EXPECT_FLOAT_EQ(h.throttle[h.at(k)], 0.75f) << "filler " << k;
        EXPECT_EQ(h.gear[h.at(k)], 4);
        EXPECT_TRUE(h.controlFlag[h.at(k)]);
    }
    for (uint8_t s = 14; s < 40; ++s) h.store(at(s, float(s)));
    EXPECT_EQ(h.usable, 16);
    EXPECT_LT(h.writeIndex, 16);
    EXPECT_EQ(h.readIndex, h.writeIndex);
    // Adding 15 in a ring of 16 is one step down, which is where the next packet will be written.
    EXPECT_EQ(h.at(-1), gaNetworkCarHistory::wrap(h.writeIndex, 15)) << "a slot before the newest wraps, never negative";
    EXPECT_EQ(gaNetworkCarHistory::wrap(0, -17), 15);
    // The newest is 39, and 15 slots back is 39 - 15 = 24; older packets have been overwritten.
    EXPECT_EQ(h.sequence[h.at(15)], 24);
}

TEST(gaNetworkCarHistory, OmittedFieldsKeepTheirLastValueAndFlagsStartClear) {
    gaNetworkCarHistory h;
    gaNetCarRecord full = at(1, 5.0f);
    full.hasWheels = full.hasEngine = true;
    full.wheels[2] = 33.0f;
    full.engine = 420.0f;
    full.contact = true;
    full.contactCar = 2;
    full.contactLinear[0] = 9.0f;
    h.store(full);
    EXPECT_TRUE(h.angularValid[h.at(0)]);
    EXPECT_TRUE(h.contact[h.at(0)]);

    gaNetCarRecord delta = at(2, 6.0f);
    delta.hasVelocity = delta.hasSteering = delta.hasOrientation = false;
    h.store(delta);
    const int32_t s = h.at(0);
    EXPECT_FALSE(h.angularValid[s]);
    EXPECT_FALSE(h.contact[s]);
    EXPECT_FLOAT_EQ(h.velocity[s][2], 12.0f);
    EXPECT_FLOAT_EQ(h.wheels[s][2], 33.0f);
    EXPECT_FLOAT_EQ(h.engine[s], 420.0f);
    EXPECT_FLOAT_EQ(h.steering[s], 0.25f);
    // The car number is carried over although the contact flag is cleared, so it means something
    // only while the flag is set.
    EXPECT_EQ(h.contactCar[s], 2);
    EXPECT_FLOAT_EQ(h.position[s][0], 6.0f);
}

TEST(gaNetworkCarHistory, CompactPositionsScaleOntoTheNearestValidSlot) {
    struct Case {
        const char* shows;
        int32_t lost;
        float expectedX;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {"after none lost the change is added", 0, 10.5f, true, ""},
        {"after one lost it is doubled onto the slot two back", 1, 11.0f, true, "INVALID DELTA - USING PARTIAL!\n"},
        {"after two lost it is tripled onto the slot three back", 2, 11.5f, true,
         "INVALID DELTA - USING THIRD PARTIAL!\n"},
        {"after three lost the packet is thrown but the sum with the third slot stored", 3, 11.5f, false,
         "INVALID DELTA - THROWING PACKET!\n"},
    };
    for (const Case& c : cases) {
        gaNetworkCarHistory h;
        h.store(at(1, 10.0f));
        // Losing n packets makes the next number 2 + n. With two lost, 4 follows 1 and the fillers
        // 3 and 2 lie between, so x = 10 + 3 x 0.5 = 11.5. With three lost the factor stays 3 and
        // the base is the oldest filler, which still holds 10, but the result is flagged invalid.
        const uint8_t next = uint8_t(2 + c.lost);
        testing::internal::CaptureStderr();
        h.store(compact(next, 0.5f, 0.0f, -0.25f));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.message) << c.shows;
        EXPECT_FLOAT_EQ(h.position[h.at(0)][0], c.expectedX) << c.shows;
        EXPECT_EQ(h.positionValid[h.at(0)], c.valid) << c.shows;
        EXPECT_FLOAT_EQ(h.position[h.at(0)][2], -0.25f * float(std::min(c.lost + 1, 3))) << c.shows;
    }
}

TEST(gaNetworkCarHistory, AFrozenReadIndexFollowsOnlyAtRelease) {
    gaNetworkCarHistory h;
    h.store(at(1, 1.0f));
    const uint16_t before = h.readIndex;
    h.freeze();
    // The writer moves on during the freeze; only at() keeps counting from the old index.
    h.store(at(2, 2.0f));
    EXPECT_EQ(h.readIndex, before);
    EXPECT_FLOAT_EQ(h.position[h.at(0)][0], 1.0f) << "the reader still sees its slot 0";
    h.release();
    EXPECT_EQ(h.readIndex, h.writeIndex);
    EXPECT_FLOAT_EQ(h.position[h.at(0)][0], 2.0f);
}
