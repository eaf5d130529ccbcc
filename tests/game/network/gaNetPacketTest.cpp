// The packet format: scrambling round trips and the table choice, every kind byte by byte against
// hand-written packets, the delta packet's encoding rules, names cut to their fields, and every reader
// fed cut and mutated packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/network/gaNetPacket.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The shifts work on the value and not on memory, so the expected bytes come out least significant
// first on any host.
Bytes le32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
// memcpy takes the float's bit pattern without breaking the aliasing rules, as a pointer cast
// would.
Bytes f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return le32(int32_t(u));
}
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Adds neither a length nor a closing 0: on the wire the name lengths stand in the packet's
// header, apart from the letters.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A lobby packet with one entry in each list. Keep both names three letters long: the tests that
// patch single bytes expect the answer count at offset 34, after 12 header bytes, 16 bytes of
// integers and 3 + 3 letters.
gaNetSessionInfo lobbyInfo() {
    gaNetSessionInfo s;
    s.syncState = 1;
    s.carSlot = 15;
    s.laps = 3;
    s.raceType = 2;
    s.era = 4;
    s.screen = 1;
    s.course = 5;
    s.colour = 11;
    s.rating = 0x1234;
    s.syncCounter = 90;
    s.gameToken = 0x01020304;
    s.halfNonce = 0x01020304;
    s.tokenRequest = 0;
    std::strcpy(s.playerName, "Ann");
    std::strcpy(s.carName, "Rig");
    s.answerCount = 1;
    s.answers[0] = {0x0A0B0C0D, 0x01020304, true};
    s.peerCount = 1;
    s.peers[0] = {0x0A0B0C0D, 0x7F000002};
    return s;
}
}  // namespace

TEST(gaNetPacket, ScrambleRoundTripsAtEveryLengthAndAlternatesTables) {
    std::mt19937 random(5);
    uint8_t out[kNetPacketBytes];
    for (size_t n = 2; n <= size_t(kNetPacketBytes); ++n) {
        Bytes plain(n);
        for (uint8_t& b : plain) b = uint8_t(random());
        // Byte 0 holds the kind in its low five bits. Its two top bits must start out clear,
        // because scrambling uses them as marks.
        plain[0] = 3;
        Bytes sent = plain;
        // Read before the call, since the counter's parity at that moment decides the table: odd
        // gives the mark 0x80, even gives 0xC0.
        const bool odd = gaNetPacketCounter() & 1;
        scramblePacket(sent.data(), n);
        ASSERT_EQ(sent[0] & 0xC0, odd ? 0x80 : 0xC0) << n;
        ASSERT_EQ(sent[1], gaNetChecksum(sent.data(), n));
        ASSERT_TRUE(unscramblePacket(sent.data(), n, out)) << n;
        ASSERT_EQ(out[0] & 0x1F, 3);
        // The comparison starts at byte 2, because scrambling puts the checksum into byte 1 and
        // the random value there is lost. At n = 2 there is nothing left to compare.
        ASSERT_EQ(0, std::memcmp(out + 2, plain.data() + 2, n - 2)) << n;
    }
}

TEST(gaNetPacket, ChecksumPlainPacketsAndLengths) {
    uint8_t out[kNetPacketBytes];
    Bytes p = {3, 0x55, 1, 2, 3};
    EXPECT_TRUE(unscramblePacket(p.data(), p.size(), out)) << "bit 7 clear: taken as it stands, any byte 1";
    EXPECT_EQ(out[1], 0x55);
    Bytes s = {3, 0, 1, 2, 3, 4};
    scramblePacket(s.data(), s.size());
    // One bit flipped after scrambling must be noticed. The bad flag is what tells a checksum
    // failure from a packet refused for another reason.
    s[4] ^= 1;
    bool bad = false;
    EXPECT_FALSE(unscramblePacket(s.data(), s.size(), out, &bad));
    EXPECT_TRUE(bad);
    Bytes big(2049, 0);
    EXPECT_FALSE(unscramblePacket(big.data(), big.size(), out)) << "over 2048 bytes never reach the buffer";
    // One byte is too short for the kind and checksum bytes that start each packet.
    EXPECT_FALSE(unscramblePacket(p.data(), 1, out));
}

TEST(gaNetPacket, FixedKindsByteByByte) {
    uint8_t b[kNetPacketBytes];
    const gaNetDiscovery d{{1, 2, 3, 4, 5, 6, 7, 8}};
    // 10 bytes are the kind, a 0 and the eight id bytes. The writers leave byte 1 at 0;
    // scramblePacket fills in the checksum later.
    ASSERT_EQ(gaNetPacket::writeDiscovery(b, sizeof b, d), 10u);
    EXPECT_EQ(Bytes(b, b + 10), (Bytes{1, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    gaNetDiscoveryAnswer a{{1, 2, 3, 4, 5, 6, 7, 8}, 0x11223344};
    ASSERT_EQ(gaNetPacket::writeDiscoveryAnswer(b, sizeof b, a), 14u);
    EXPECT_EQ(Bytes(b, b + 14), (Bytes{2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x44, 0x33, 0x22, 0x11}));
    ASSERT_EQ(gaNetPacket::writeRemovalNotice(b, sizeof b, 0x11223344), 6u);
    EXPECT_EQ(Bytes(b, b + 6), (Bytes{9, 0, 0x44, 0x33, 0x22, 0x11}));
    ASSERT_EQ(gaNetPacket::writePause(b, sizeof b, true), 3u);
    EXPECT_EQ(Bytes(b, b + 3), (Bytes{14, 0, 1}));
    ASSERT_EQ(gaNetPacket::writeQuitting(b, sizeof b), 2u);
    EXPECT_EQ(Bytes(b, b + 2), (Bytes{15, 0}));
    EXPECT_EQ(gaNetPacket::writeDiscovery(b, 9, d), 0u) << "a buffer too small writes nothing";

    const char* fault = nullptr;
    gaNetDiscoveryAnswer back{};
    const Bytes answer = {2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x44, 0x33, 0x22, 0x11};
    ASSERT_TRUE(gaNetPacket::readDiscoveryAnswer(answer.data(), answer.size(), back, fault));
    EXPECT_EQ(back.halfNonce, 0x11223344);
    bool wanted = true;
    // The flag byte has to be 0 or 1. A 2 drops the packet and is not read as true.
    const Bytes pause = {14, 0, 2};
    EXPECT_FALSE(gaNetPacket::readPause(pause.data(), pause.size(), wanted, fault));
}

TEST(gaNetPacket, SessionInfoByteByByte) {
    // Byte 3 packs two values: car slot 15 in the high half and sync state 1 in the low half give
    // 0xF1. Bytes 7 and 8 are the lengths of the car name and the player name, in that order,
    // although the player name's letters come first. The {1, 1} after the names counts the answers
    // and the peers, and both counts stand ahead of both lists.
    const Bytes expected = cat({{3, 0, 0, 0xF1, 0x23, 0x44, 5, 3, 3, 11, 0x34, 0x12},
                                le32(90), le32(0x01020304), le32(0x01020304), le32(0),
                                text("Ann"), text("Rig"), {1, 1},
                                le32(0x0A0B0C0D), le32(0x01020304), {1},
                                le32(0x0A0B0C0D), le32(0x7F000002), {0}});
    uint8_t b[kNetPacketBytes];
    const size_t n = gaNetPacket::writeSessionInfo(b, sizeof b, lobbyInfo());
    ASSERT_EQ(n, expected.size());
    EXPECT_EQ(Bytes(b, b + n), expected);

    gaNetSessionInfo back;
    const char* fault = nullptr;
    ASSERT_TRUE(gaNetPacket::readSessionInfo(expected.data(), expected.size(), back, fault)) << fault;
    EXPECT_EQ(back.carSlot, 15);
    EXPECT_EQ(back.era, 4);
    EXPECT_EQ(back.screen, 1);
    EXPECT_STREQ(back.playerName, "Ann");
    ASSERT_EQ(back.answerCount, 1);
    EXPECT_TRUE(back.answers[0].accepted);
    EXPECT_EQ(back.peers[0].address, 0x7F000002u);
    EXPECT_FALSE(back.race.present);

    // The host in state 6: the race block, or the skip byte of a direct reply.
    gaNetSessionInfo race = lobbyInfo();
    race.syncState = 6;
    // With both lists empty the race block follows directly on their counts, so the end of the
    // packet can be compared on its own.
    race.answerCount = race.peerCount = 0;
    race.race.present = true;
    race.race.players = 2;
    race.race.raceType = 1;
    race.race.laps = 3;
    race.race.slots[0].nonce = 0x01020304;
    std::strcpy(race.race.slots[0].carName, "Rig");
    race.race.slots[0].colour = 2;
    race.race.slots[1].nonce = 0x0A0B0C0D;
    race.race.slots[1].colour = 3;
    const size_t rn = gaNetPacket::writeSessionInfo(b, sizeof b, race);
    // Players, race type and laps, then for each player the nonce, the name's length, its letters
    // and the colour. The second car has no name, so its length 0 is followed at once by colour 3.
    // The last 0 is not part of a player's entry; it closes the packet.
    const Bytes block = cat({{2, 1, 3}, le32(0x01020304), {3}, text("Rig"), {2}, le32(0x0A0B0C0D), {0, 3}, {0}});
    // Without this check a short packet would make b + rn - block.size() point in front of the
    // buffer.
    ASSERT_GE(rn, block.size());
    EXPECT_EQ(Bytes(b + rn - block.size(), b + rn), block);
    ASSERT_TRUE(gaNetPacket::readSessionInfo(b, rn, back, fault)) << fault;
    EXPECT_EQ(back.race.players, 2);
    EXPECT_STREQ(back.race.slots[0].carName, "Rig");
    // present stays true, yet the skip flag wins: a single 64 stands where the block was, just
    // ahead of the closing byte.
    race.race.skip = true;
    const size_t sn = gaNetPacket::writeSessionInfo(b, sizeof b, race);
    EXPECT_EQ(b[sn - 2], 64);
    ASSERT_TRUE(gaNetPacket::readSessionInfo(b, sn, back, fault));
    EXPECT_TRUE(back.race.skip);
}

TEST(gaNetPacket, NamesAreCutToTheirFields) {
    // The fields keep 62 letters of a player name and 126 of a car name. A longer name is cut and
    // the packet is still accepted, so 70 letters come back as 62.
    const struct {
        size_t player, car;
        size_t keptPlayer, keptCar;
    } rows[] = {{70, 10, 62, 10}, {3, 126, 3, 126}, {3, 127, 3, 126}, {0, 0, 0, 0}};
    for (const auto& r : rows) {
        const Bytes p = cat({{3, 0, 0, 0xF0, 0, 0, 0, uint8_t(r.car), uint8_t(r.player), 0, 0, 0},
                             le32(0), le32(0), le32(7), le32(0), Bytes(r.player, 'p'), Bytes(r.car, 'c'), {0, 0, 0}});
        gaNetSessionInfo back;
        const char* fault = nullptr;
        ASSERT_TRUE(gaNetPacket::readSessionInfo(p.data(), p.size(), back, fault)) << fault;
        EXPECT_EQ(std::strlen(back.playerName), r.keptPlayer);
        // The car name stands behind the player name, so its length comes out right here only if
        // the reader also skipped the letters it cut off, such as the last 8 of 70.
        EXPECT_EQ(std::strlen(back.carName), r.keptCar);
    }
    // A name ends at a 0 byte; the bytes after it are still passed over.
    const Bytes zero = cat({{3, 0, 0, 0xF0, 0, 0, 0, 0, 4, 0, 0, 0}, le32(0), le32(0), le32(7), le32(0),
                            {'A', 0, 'B', 'C'}, {0, 0, 0}});
    gaNetSessionInfo back;
    const char* fault = nullptr;
    // If the reader stopped at the 0, it would take 'B', which is 66, for the answer count and
    // refuse the packet.
    ASSERT_TRUE(gaNetPacket::readSessionInfo(zero.data(), zero.size(), back, fault));
    EXPECT_STREQ(back.playerName, "A");
}

TEST(gaNetPacket, SessionInfoFieldsOutOfRangeDropThePacket) {
    // Each row spoils one byte of a valid packet. Slot 4 is refused although 15 is accepted, so
    // the slot check is not a plain upper limit. Two answers of 9 bytes use up all 18 bytes that
    // follow the counts and leave none for the peer that is still announced.
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
    } rows[] = {
        {"sync state 10", 3, 0xFA},  {"car slot 4", 3, 0x41},        {"era 6", 5, 6},
        {"course 7", 6, 7},          {"colour 12", 9, 12},           {"name past the end", 8, 200},
        {"33 join answers", 34, 33}, {"answers past the end", 34, 2},
    };
    for (const auto& r : rows) {
        uint8_t b[kNetPacketBytes];
        const size_t n = gaNetPacket::writeSessionInfo(b, sizeof b, lobbyInfo());
        b[r.at] = r.value;
        gaNetSessionInfo back;
        const char* fault = nullptr;
        EXPECT_FALSE(gaNetPacket::readSessionInfo(b, n, back, fault)) << r.what;
        // A refusal must also set the fault text, which callers can print.
        EXPECT_NE(fault, nullptr) << r.what;
    }
}

TEST(gaNetPacket, FullCarStateAndPoseByteByByte) {
    gaNetCarSnapshot car;
    car.steering = -1.0f;
    car.throttle = 0.5f;
    car.brake = 1.0f;
    car.gear = 3;
    car.position[0] = 1.5f;
    car.orientation[0] = 0.25f;  // w
    car.orientation[1] = 0.5f;   // x
    car.syncState = 7;
    car.contact = true;
    car.contactCar = 2;
    car.contactLinear[1] = 4.0f;
    uint8_t b[kNetPacketBytes];
    const size_t n = gaNetPacket::writeFullCarState(b, sizeof b, 77, car);
    // 107 bytes with a contact and 82 without: the contact adds the other car's number at offset
    // 81 and 24 bytes after it.
    ASSERT_EQ(n, 107u);
    EXPECT_EQ(b[0], 12);
    EXPECT_EQ(b[2], 77);
    EXPECT_EQ(b[3], 0x03);
    EXPECT_EQ(Bytes(b + 4, b + 8), f32(1.5f));
    // The snapshot keeps the quaternion with w first, the packet sends it last. Mixing up the two
    // orders would still give a readable packet, but with a wrong rotation.
    EXPECT_EQ(Bytes(b + 16, b + 20), f32(0.5f)) << "x first";
    EXPECT_EQ(Bytes(b + 28, b + 32), f32(0.25f)) << "w last";
    // The controls are scaled by 126 into one signed byte each: steering -1 gives -126, throttle
    // 0.5 gives 63, brake 1 gives 126. The handbrake's 0 and the gear follow.
    EXPECT_EQ(Bytes(b + 32, b + 37), (Bytes{uint8_t(-126), 63, 126, 0, 3}));
    EXPECT_EQ(b[81], 2);
    EXPECT_EQ(Bytes(b + 86, b + 90), f32(2.0f)) << "linear y halved";
    EXPECT_EQ(b[106], 0) << "the voice block";
    gaNetCarRecord r;
    const char* fault = nullptr;
    ASSERT_TRUE(gaNetPacket::readFullCarState(b, n, r, fault));
    EXPECT_EQ(r.senderState, 7);
    EXPECT_FLOAT_EQ(r.orientation[0], 0.25f);
    EXPECT_FLOAT_EQ(r.throttle, 63.0f / 126.0f);
    car.contact = false;
    EXPECT_EQ(gaNetPacket::writeFullCarState(b, sizeof b, 1, car), 82u);
    b[36] = 8;
    EXPECT_FALSE(gaNetPacket::readFullCarState(b, 82, r, fault)) << "gear 8";
    const float nan = std::nanf("");
    std::memcpy(b + 4, &nan, 4);
    // The gear has to be valid again; otherwise the 8 from the check above would be refused and
    // the NaN would prove nothing.
    b[36] = 1;
    EXPECT_FALSE(gaNetPacket::readFullCarState(b, 82, r, fault)) << "a position that is not a number";

    car.raceTime = 61.5f;
    // Previous and current orientation are made equal, because movement alone would cause the
    // orientation to be sent and hide the rule about the sequence number.
    car.previousOrientation[0] = car.orientation[0];
    car.previousOrientation[1] = car.orientation[1];
    ASSERT_EQ(gaNetPacket::writeCarPose(b, sizeof b, 3, car), 21u) << "unmoved and not on sequence 2 mod 5: no orientation";
    EXPECT_EQ(b[7], 0x02);
    // 7 mod 5 = 2, so the orientation goes out although nothing moved. It adds 8 bytes, four
    // 16-bit numbers, to the 21, and sets bit 0 of the flags in byte 7.
    ASSERT_EQ(gaNetPacket::writeCarPose(b, sizeof b, 7, car), 29u);
    EXPECT_EQ(Bytes(b + 2, b + 8), cat({f32(61.5f), {7, 0x03}}));
    // 0.5 x 32760 = 16380 = 0x3FFC. These 16-bit numbers go high byte first, unlike the floats in
    // the same packet.
    EXPECT_EQ(Bytes(b + 20, b + 22), (Bytes{0x3F, 0xFC})) << "x: 0.5 x 32760 big-endian";
    ASSERT_TRUE(gaNetPacket::readCarPose(b, 29, r, fault));
    // The snapshot's sync state was 7, so a pose does not hand that value through; its reader
    // reports 9.
    EXPECT_EQ(r.senderState, 9);
    EXPECT_FLOAT_EQ(r.raceTime, 61.5f);
}

TEST(gaNetPacket, DeltaCarStateRules) {
    uint8_t b[kNetPacketBytes];
    gaNetCarRecord r;
    const char* fault = nullptr;

    // B = 0x10: no brake and no handbrake byte, both 0.
    const Bytes idle = cat({{13, 0, 0x40 | 0x10, 0x30, 0x10 | 0x01, 9}, f32(1), f32(2), {0x03, 0xE8}, {63}, {0}});
    // In byte 2, 0x40 means that no orientation follows and 0x10 that the height is a 16-bit
    // number of millimetres, high byte first: 0x03E8 = 1000 gives 1.0.
    ASSERT_TRUE(gaNetPacket::readDeltaCarState(idle.data(), idle.size(), r, fault)) << fault;
    // A control whose byte is left out counts as received with the value 0, so both has-flags must
    // be true; a reader that left them false would keep an old brake value alive.
    EXPECT_TRUE(r.hasBrake && r.hasHandbrake);
    EXPECT_EQ(r.brake, 0.0f);
    EXPECT_EQ(r.handbrake, 0.0f);
    EXPECT_FLOAT_EQ(r.position[1], 1.0f) << "height in millimetres";
    EXPECT_FLOAT_EQ(r.position[2], 2.0f);
    EXPECT_EQ(r.gear, 3);
    EXPECT_FALSE(r.hasOrientation);

    gaNetCarSnapshot car;
    // Wheels 0 and 1 are equal, and so are 2 and 3, which lets the writer send one byte for each
    // pair. The reader has to copy each byte to both wheels.
    car.wheels[0] = car.wheels[1] = 5;
    car.wheels[2] = car.wheels[3] = -3;
    car.throttle = 0.99f;
    car.position[1] = 40.0f;
    size_t n = gaNetPacket::writeDeltaCarState(b, sizeof b, 6, car);  // 6 mod 5 = 1: wheels
    ASSERT_GT(n, 0u);
    EXPECT_EQ(b[2] & 0x0F, 0x0D) << "pattern 6 with its block";
    EXPECT_EQ(b[2] & 0x10, 0) << "a height of 40 goes as a float";
    EXPECT_EQ(b[4] & 0x20, 0x20) << "throttle above 0.98: the flag";
    EXPECT_EQ(Bytes(b + n - 3, b + n), (Bytes{5, uint8_t(-3), 0})) << "two wheel bytes, then the voice block";
    ASSERT_TRUE(gaNetPacket::readDeltaCarState(b, n, r, fault)) << fault;
    EXPECT_EQ(r.wheels[1], 5.0f);
    EXPECT_EQ(r.wheels[3], -3.0f);
    // The flag replaces the throttle byte, so 0.99 comes back as full throttle and not as 0.99.
    EXPECT_EQ(r.throttle, 1.0f);
    EXPECT_FLOAT_EQ(r.position[1], 40.0f);

    // Sequences 2 and 7 are both 2 mod 5 and send the orientation regardless, so a receiver that
    // lost a packet catches up. On 3 it depends on the turn: 0.0009 is left out and 0.002 is sent.
    const struct {
        uint8_t sequence;
        float turn;  // how far the quaternion moved since the tick before
        bool orientation;
    } turns[] = {{2, 0.0f, true}, {7, 0.0f, true}, {3, 0.0f, false}, {3, 0.0009f, false}, {3, 0.002f, true}};
    for (const auto& t : turns) {
        gaNetCarSnapshot s;
        s.previousOrientation[1] = s.orientation[1] - t.turn;
        n = gaNetPacket::writeDeltaCarState(b, sizeof b, t.sequence, s);
        EXPECT_EQ((b[2] & 0x40) == 0, t.orientation) << int(t.sequence) << " " << t.turn;
    }

    // Velocity: sent at 250 and more on multiples of 4 (of 7 above 20000), each component with its scale code.
    gaNetCarSnapshot fast;
    fast.velocity[0] = 33000.0f;
    fast.velocity[1] = 1000.0f;
    fast.velocity[2] = 5.0f;
    fast.angularVelocity[0] = 2.0f;
    // 8 is a multiple of 4 but not of 7, so it tells the two rules apart. 28 is a multiple of both
    // and could not.
    n = gaNetPacket::writeDeltaCarState(b, sizeof b, 8, fast);
    EXPECT_EQ(b[3] & 0x04, 0) << "above 20000: only multiples of 7";
    n = gaNetPacket::writeDeltaCarState(b, sizeof b, 28, fast);
    ASSERT_TRUE(gaNetPacket::readDeltaCarState(b, n, r, fault)) << fault;
    ASSERT_TRUE(r.hasVelocity);
    EXPECT_FLOAT_EQ(r.velocity[0], 33000.0f);
    // The tolerances differ because each component has its own scale: 5 comes back within 0.01
    // even though 33000 travels in the same packet.
    EXPECT_NEAR(r.velocity[1], 1000.0f, 0.1f);
    EXPECT_NEAR(r.velocity[2], 5.0f, 0.01f);
    EXPECT_NEAR(r.angularVelocity[0], 2.0f, 0.1f);
    fast.velocity[0] = 300.0f;
    n = gaNetPacket::writeDeltaCarState(b, sizeof b, 8, fast);
    EXPECT_EQ(b[3] & 0x04, 0x04) << "300 on a multiple of 4";
    n = gaNetPacket::writeDeltaCarState(b, sizeof b, 9, fast);
    EXPECT_EQ(b[3] & 0x04, 0) << "not a multiple of 4";
}

TEST(gaNetPacket, ReadersSurviveCutAndMutatedPackets) {
    uint8_t b[kNetPacketBytes];
    gaNetCarSnapshot car;
    car.contact = true;
    car.wheels[0] = 9;
    gaNetSessionInfo race = lobbyInfo();
    race.syncState = 7;
    race.race.present = true;
    race.race.players = 4;
    struct Case {
        const char* kind;
        Bytes valid;
        std::function<bool(const uint8_t*, size_t)> read;
    };
    // Copies the bytes out of b at once. All cases are written into the same buffer, so without
    // the copy each writer would overwrite the packet before it.
    auto bytes = [&](size_t n) { return Bytes(b, b + n); };
    std::vector<Case> cases;
    cases.push_back({"discovery", bytes(gaNetPacket::writeDiscovery(b, sizeof b, {})), [](const uint8_t* p, size_t n) {
                         gaNetDiscovery d;
                         const char* f;
                         return gaNetPacket::readDiscovery(p, n, d, f);
                     }});
    cases.push_back({"answer", bytes(gaNetPacket::writeDiscoveryAnswer(b, sizeof b, {})), [](const uint8_t* p, size_t n) {
                         gaNetDiscoveryAnswer d;
                         const char* f;
                         return gaNetPacket::readDiscoveryAnswer(p, n, d, f);
                     }});
    auto info = [](const uint8_t* p, size_t n) {
        gaNetSessionInfo s;
        const char* f;
        const bool ok = gaNetPacket::readSessionInfo(p, n, s, f);
        // A spoilt packet may still be accepted, but then its values must lie within the limits,
        // since counts and lengths beyond them would lead past the fixed arrays.
        if (ok) {
            EXPECT_LE(s.syncState, 9);
            EXPECT_LE(s.answerCount, kNetMaxListed);
            EXPECT_LE(std::strlen(s.playerName), 62u);
            EXPECT_LE(s.race.players, 4);
        }
        return ok;
    };
    cases.push_back({"session info", bytes(gaNetPacket::writeSessionInfo(b, sizeof b, lobbyInfo())), info});
    cases.push_back({"race block", bytes(gaNetPacket::writeSessionInfo(b, sizeof b, race)), info});
    auto carRead = [](bool full) {
        // full is captured by value, because the returned reader runs long after carRead's
        // parameter is gone.
        return [full](const uint8_t* p, size_t n) {
            gaNetCarRecord r;
            const char* f;
            const bool ok = full ? gaNetPacket::readFullCarState(p, n, r, f) : gaNetPacket::readDeltaCarState(p, n, r, f);
            if (ok) {
                EXPECT_LE(r.gear, 7);
                EXPECT_TRUE(std::isfinite(r.position[0]) && std::isfinite(r.velocity[0]));
            }
            return ok;
        };
    };
    cases.push_back({"full car", bytes(gaNetPacket::writeFullCarState(b, sizeof b, 1, car)), carRead(true)});
    // Sequence 6 brings the wheel block along (6 mod 5 = 1), and the pose below uses 2 so that its
    // orientation is included; the cuts then reach those parts too.
    cases.push_back({"delta car", bytes(gaNetPacket::writeDeltaCarState(b, sizeof b, 6, car)), carRead(false)});
    cases.push_back({"pose", bytes(gaNetPacket::writeCarPose(b, sizeof b, 2, car)), [](const uint8_t* p, size_t n) {
                         gaNetCarRecord r;
                         const char* f;
                         return gaNetPacket::readCarPose(p, n, r, f);
                     }});
    cases.push_back({"notice", bytes(gaNetPacket::writeRemovalNotice(b, sizeof b, 5)), [](const uint8_t* p, size_t n) {
                         int32_t h;
                         const char* f;
                         return gaNetPacket::readRemovalNotice(p, n, h, f);
                     }});
    // The fixed seed makes a failure come back with the same packets on the next run.
    std::mt19937 random(11);
    for (const Case& c : cases) {
        // The whole packet must be readable first, or the refusals below could come from a bad
        // sample and not from the cut.
        ASSERT_TRUE(c.read(c.valid.data(), c.valid.size())) << c.kind;
        // Each shorter length must be refused, down to the loss of the last byte. At n = 0 the
        // data pointer may be null, so a reader has to check the length before it touches a byte.
        for (size_t n = 0; n < c.valid.size(); ++n) {
            const Bytes cut(c.valid.begin(), c.valid.begin() + std::ptrdiff_t(n));  // exact size: ASan sees overreads
            EXPECT_FALSE(c.read(cut.data(), cut.size())) << c.kind << " cut to " << n;
        }
        for (int m = 0; m < 2000; ++m) {
            Bytes spoilt = c.valid;
            const int flips = 1 + int(random() % 4);
            for (int f = 0; f < flips; ++f) spoilt[random() % spoilt.size()] = uint8_t(random());
            // The new length lies between 1 and 8 more than the original; a 10-byte discovery ends
            // up with 1 to 18 bytes. Added bytes all get one random value.
            spoilt.resize(1 + random() % (spoilt.size() + 8), uint8_t(random()));
            // The result is ignored, since a changed packet can still be valid. What counts is
            // that no reader leaves the buffer and that the checks inside the lambdas hold for
            // what it accepts.
            c.read(spoilt.data(), spoilt.size());
        }
    }
}
