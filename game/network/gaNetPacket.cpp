// gaNetPacket: the scrambler and the writers and readers of every packet kind, field by field.
#include "game/network/gaNetPacket.h"

#include <cmath>
#include <cstring>

#include "engine/core/enByteCursor.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendTables.h"

namespace {
// Any two fixed tables serve, so long as every player holds the same two.
constexpr uint8_t kTable11[11] = {0x5A, 0xC3, 0x17, 0x8E, 0x21, 0xF4, 0x6B, 0x92, 0x3D, 0xA0, 0x4F};
// The table for an even counter. Its size differs from kTable11's, and both loops take the size
// with sizeof, so a table may change length only if all players change together.
constexpr uint8_t kTable13[13] = {0x9C, 0x2E, 0x71, 0xD5, 0x08, 0xB3, 0x46, 0xEA, 0x1F, 0x63, 0xC8, 0x35, 0x7B};
// Shares its byte with the player count of the race block, so it must stay outside 1..4 or a
// reader could not tell a skip from a count.
constexpr uint8_t kRaceBlockSkip = 64;
// Upper limits the readers enforce. kMaxGear must also fit the three gear bits of the delta
// packet, and kMaxCars bounds a car index, so the highest accepted index is 15.
constexpr int32_t kMaxEra = 5, kMaxGear = 7, kMaxSyncState = 9, kMaxCars = 16;
// All four bits of the slot nibble set; the one value above 3 that a reader accepts as a car slot.
constexpr uint8_t kNoSlot = 15;

// Its own inverse: 0xA3 becomes 0x3A and a second call gives 0xA3 back. The cast drops the high
// bits that the shift leaves in the promoted int.
uint8_t swapNibbles(uint8_t x) { return uint8_t(x << 4 | x >> 4); }

// Packs a control value into a signed byte with 126 as 1.0: 0.5 gives 63, and the reader's 63 /
// 126 gives 0.5 again. Values beyond about 1.008 either way are held at 127 or -127.
int32_t signedByte(float v) {
    const float s = std::nearbyint(v * 126.0f);
    return s > 127.0f ? 127 : (s < -127.0f ? -127 : int32_t(s));
}
// Rounds first and then limits to 32760 either way, which fits int16_t. Callers scale their value
// beforehand, so anything past the limit arrives as the limit instead of wrapping to the other
// sign.
int32_t clamp16(float v) {
    const float r = std::nearbyint(v);
    return r > 32760.0f ? 32760 : (r < -32760.0f ? -32760 : int32_t(r));
}

/// The reader's side: enByteCursor's little-endian fields, big-endian 16-bit values and names.
struct In {
    enByteCursor c;
    // Holds the first fault found; a literal's address, so nothing has to free it.
    const char* fault = nullptr;
    In(const uint8_t* p, size_t n) : c(p, n, "packet") {}
    uint8_t u8() {
        uint8_t b = 0;
        c.bytes(&b, 1);
        return b;
    }
    // The cast through int16_t restores the sign: bytes 0xFF 0x38 give -200, not 65336.
    int32_t i16be() {
        uint8_t b[2] = {};
        c.bytes(b, 2);
        return int16_t(uint16_t(b[0] << 8 | b[1]));
    }
    // Only ever clears `finite`. A reader starts it at true, passes it to a run of fields and
    // tests it once in finish().
    float f32(bool& finite) {
        const float f = c.float32();
        if (!std::isfinite(f)) finite = false;
        return f;
    }
    /// `length` bytes of which the first `keep` (to a 0 byte) go into dest, with a terminator.
    void name(size_t length, char* dest, size_t keep) {
        // The view covers the full sent length, not just what fits in dest, so the fields after a
        // cut name are still read from the right place. A null view leaves dest an empty string.
        const unsigned char* at = c.view(length);
        dest[0] = 0;
        if (!at) return;
        size_t n = 0;
        while (n < length && n < keep && at[n] != 0) {
            dest[n] = char(at[n]);
            ++n;
        }
        dest[n] = 0;
    }
    // Keeps the earliest fault, since later ones may only follow from it. Readers use it as
    // `return in.bad(...), in.finish(true, fault)`: this records the text, then finish() hands it
    // out and answers false.
    bool bad(const char* what) {
        if (!fault) fault = what;
        return false;
    }
    /// The common end: the cursor ran past the end, or a float was not finite.
    bool finish(bool finite, const char*& out) {
        // Running past the end is tested first, because the numbers read after that point mean
        // nothing. Bytes left over after the last field are not a fault.
        if (c.failed()) bad("shorter than its fields");
        else if (!finite) bad("a value is not a finite number");
        out = fault;
        return fault == nullptr;
    }
};

// The check made before any field is read. `least` is the length of the kind with every optional
// part absent, or a lower floor where flags decide the layout. `fault` is left alone on success.
bool header(const uint8_t* p, size_t n, uint8_t kind, size_t least, const char*& fault) {
    if (!p || n < 2 || n > size_t(kNetPacketBytes)) return fault = "length outside 2..2048", false;
    // The kind is the low five bits; the top three are flags (7 scrambled, 6 which table, 5 the
    // control flag), so they must not take part in the comparison.
    if ((p[0] & 0x1F) != kind) return fault = "not of this kind", false;
    if (n < least) return fault = "shorter than its kind", false;
    return true;
}

// This one byte still has to be written: the readers of the kinds that carry a voice block take a
// byte here and drop a packet that ends before it.
void writeVoice(gaNetWriter& w) { w.u8(0); }  // no voice interface: no frames, not talking

void voice(In& in) {
    // A voice block: its frames are skipped, there being no voice interface to hand them to.
    in.u8();
}

// Plain distance between the four components. A quaternion and its negation are the same rotation
// but lie 2 apart, so a sign flip counts as a change and the orientation is sent.
float quatDistance(const float* a, const float* b) {
    float d = 0;
    for (int i = 0; i < 4; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}
}  // namespace

uint32_t& gaNetPacketCounter() {
    // One counter for the whole process, shared by all calls of scramblePacket. Only its lowest
    // bit matters, so wrapping from the largest value to 0 still alternates the tables.
    static uint32_t counter = 0;
    return counter;
}

uint8_t gaNetChecksum(const uint8_t* packet, size_t length) {
    // Summed wide and cut to eight bits at the end: bytes 200 and 100 give 300, answered as 44.
    // Bytes 0 and 1 are left out because byte 1 holds the result.
    uint32_t sum = 0;
    for (size_t i = 2; i < length; ++i) sum += packet[i];
    return uint8_t(sum);
}

// Works in place, so it must be called once on a freshly written packet; a second call would
// scramble the scrambled bytes, and unscramblePacket undoes only one pass.
void scramblePacket(uint8_t* packet, size_t length) {
    if (!packet || length < 2) return;
    uint32_t& counter = gaNetPacketCounter();
    const bool odd = counter & 1;
    const uint8_t* table = odd ? kTable11 : kTable13;
    const size_t size = odd ? sizeof kTable11 : sizeof kTable13;
    // Bit 6 tells the receiver which table was used, so it needs no counter of its own. A packet
    // of kind 12 becomes 0xCC on an even counter and 0x8C on an odd one.
    packet[0] = uint8_t(packet[0] | 0x80 | (odd ? 0 : 0x40));
    // Clears a bit 6 the caller's byte may already have; left set, it would send the receiver to
    // the 13-byte table.
    if (odd) packet[0] = uint8_t(packet[0] & ~0x40);
    ++counter;
    uint8_t sum = 0;
    // Starts at 2 because byte i is paired with entry i mod size; byte 13 therefore meets entry 2
    // of the 11-byte table.
    size_t k = 2 % size;  // i mod size, stepped instead of divided
    for (size_t i = 2; i < length; ++i) {
        // XOR first, then the swap. unscramblePacket does the two in reverse order, so changing
        // one side means changing the other.
        const uint8_t x = swapNibbles(uint8_t(packet[i] ^ table[k]));
        packet[i] = x;
        // Sums the scrambled bytes, not the plain ones, which lets the receiver compare the
        // checksum before it undoes anything.
        sum = uint8_t(sum + x);
        if (++k == size) k = 0;
    }
    packet[1] = sum;
}

bool unscramblePacket(const uint8_t* packet, size_t length, uint8_t* out, bool* badChecksum) {
    if (badChecksum) *badChecksum = false;
    if (!packet || !out || length < 2 || length > size_t(kNetPacketBytes)) return false;
    // An unscrambled packet takes this way out with no checksum comparison; its byte 1 is still
    // the 0 the writers put there.
    if (!(packet[0] & 0x80)) {
        std::memcpy(out, packet, length);
        return true;
    }
    // Compared before the first write to `out`, so a mismatch leaves the buffer as it was.
    // `badChecksum` separates this case from a bad length or a null pointer, which also answer
    // false.
    if (gaNetChecksum(packet, length) != packet[1]) {
        if (badChecksum) *badChecksum = true;
        return false;
    }
    const bool wide = packet[0] & 0x40;
    const uint8_t* table = wide ? kTable13 : kTable11;
    const size_t size = wide ? sizeof kTable13 : sizeof kTable11;
    // The header is copied with its flag bits still set. header() masks them off, and the car
    // state readers take the control flag from bit 5.
    out[0] = packet[0];
    out[1] = packet[1];
    size_t k = 2 % size;
    for (size_t i = 2; i < length; ++i) {
        out[i] = uint8_t(swapNibbles(packet[i]) ^ table[k]);
        if (++k == size) k = 0;
    }
    return true;
}

void gaNetWriter::bytes(const void* p, size_t n) {
    // length never exceeds capacity, so the subtraction cannot wrap. Overflow sticks: once one
    // field has failed, a smaller later one is refused too, and no packet is left with a hole in
    // it.
    if (overflow || n > capacity - length) {
        overflow = true;
        return;
    }
    if (n) std::memcpy(data + length, p, n);
    length += n;
}
void gaNetWriter::u8(uint32_t v) {
    const uint8_t b = uint8_t(v);
    bytes(&b, 1);
}
void gaNetWriter::u16le(uint32_t v) {
    // Shifts fix the byte order whatever the machine's own order is.
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    bytes(b, 2);
}
void gaNetWriter::u32le(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    bytes(b, 4);
}
void gaNetWriter::i32le(int32_t v) { u32le(uint32_t(v)); }
void gaNetWriter::f32(float v) {
    uint32_t bits;
    // memcpy takes the float's bit pattern without breaking the aliasing rules that a pointer cast
    // would.
    std::memcpy(&bits, &v, 4);
    u32le(bits);
}
void gaNetWriter::i16be(int32_t v) {
    // Cuts to 16 bits without limiting, so a value out of range would wrap; the car state writers
    // pass theirs through clamp16 first.
    const uint16_t u = uint16_t(int16_t(v));
    const uint8_t b[2] = {uint8_t(u >> 8), uint8_t(u)};
    bytes(b, 2);
}

namespace gaNetPacket {

namespace {
// Turns the sticky overflow flag into the 0 that callers test, so a half-written packet is not
// reported as a length.
size_t done(const gaNetWriter& w) { return w.overflow ? 0 : w.length; }
}  // namespace

size_t writeDiscovery(uint8_t* out, size_t capacity, const gaNetDiscovery& p) {
    gaNetWriter w(out, capacity);
    w.u8(kNetDiscovery);
    // Byte 1 is kept for the checksum, which scramblePacket fills in; every writer here reserves
    // it the same way.
    w.u8(0);
    w.bytes(p.id, 8);
    return done(w);
}

size_t writeDiscoveryAnswer(uint8_t* out, size_t capacity, const gaNetDiscoveryAnswer& p) {
    gaNetWriter w(out, capacity);
    w.u8(kNetDiscoveryAnswer);
    w.u8(0);
    w.bytes(p.id, 8);
    w.i32le(p.halfNonce);
    return done(w);
}

size_t writeSessionInfo(uint8_t* out, size_t capacity, const gaNetSessionInfo& p) {
    gaNetWriter w(out, capacity);
    // At most one less than the array, so a name filling its field without a terminator is not
    // read past the end. The results, up to 62 and 126, fit the length bytes below.
    const size_t playerLength = strnlen(p.playerName, sizeof p.playerName - 1);
    const size_t carLength = strnlen(p.carName, sizeof p.carName - 1);
    w.u8(kNetSessionInfo);
    w.u8(0);
    w.u8(p.replyRequest);
    // Two values to a byte, low nibble first: sync state 6 in slot 2 gives 0x26. Slot 15, none,
    // fills the high nibble.
    w.u8(uint32_t(p.syncState & 0x0F) | uint32_t(p.carSlot & 0x0F) << 4);
    w.u8(uint32_t(p.laps & 0x0F) | uint32_t(p.raceType & 0x0F) << 4);
    // Six bits of era below two bits of screen: era 5 on screen 2 gives 0x85.
    w.u8(uint32_t(p.era & 0x3F) | uint32_t(p.screen & 0x03) << 6);
    w.u8(p.course);
    // The car name's length goes before the player name's, although the names themselves follow in
    // the opposite order; readSessionInfo depends on both orders.
    w.u8(uint32_t(carLength));
    w.u8(uint32_t(playerLength));
    w.u8(p.colour);
    w.u16le(p.rating);
    w.i32le(p.syncCounter);
    w.i32le(p.gameToken);
    w.i32le(p.halfNonce);
    w.i32le(p.tokenRequest);
    w.bytes(p.playerName, playerLength);
    w.bytes(p.carName, carLength);
    // Limited to the array size so that the loops below stay inside `answers` and `peers`, and so
    // that the count sent matches the entries that follow. A negative count is sent as 0.
    const int32_t a = p.answerCount < 0 ? 0 : (p.answerCount > kNetMaxListed ? kNetMaxListed : p.answerCount);
    const int32_t b = p.peerCount < 0 ? 0 : (p.peerCount > kNetMaxListed ? kNetMaxListed : p.peerCount);
    w.u8(uint32_t(a));
    w.u8(uint32_t(b));
    for (int32_t i = 0; i < a; ++i) {
        w.i32le(p.answers[i].halfNonce);
        w.i32le(p.answers[i].gameToken);
        w.u8(p.answers[i].accepted ? 1 : 0);
    }
    for (int32_t i = 0; i < b; ++i) {
        w.i32le(p.peers[i].halfNonce);
        w.u32le(p.peers[i].address);
    }
    // No byte says whether this block follows. The reader infers it from sync state 6 or 7 with
    // halfNonce equal to gameToken, so `present` must be set in just those cases, or the reader
    // takes the wrong bytes for what comes next.
    if (p.race.present) {
        if (p.race.skip) {
            w.u8(kRaceBlockSkip);
        } else {
            // Caps the count at the four slots there are. The reader refuses a count of 0, so a
            // block that is not skipped needs at least one player.
            const uint32_t players = p.race.players > kNetRaceSlots ? kNetRaceSlots : p.race.players;
            w.u8(players);
            w.u8(p.race.raceType);
            w.u8(p.race.laps);
            for (uint32_t j = 0; j < players; ++j) {
                const gaNetRaceSlot& s = p.race.slots[j];
                const size_t l = strnlen(s.carName, sizeof s.carName - 1);
                w.i32le(s.nonce);
                w.u8(uint32_t(l));
                w.bytes(s.carName, l);
                w.u8(s.colour);
            }
        }
    }
    writeVoice(w);
    return done(w);
}

size_t writeRemovalNotice(uint8_t* out, size_t capacity, int32_t halfNonce) {
    gaNetWriter w(out, capacity);
    w.u8(kNetRemovalNotice);
    w.u8(0);
    w.i32le(halfNonce);
    return done(w);
}

size_t writeVoiceRelay(uint8_t* out, size_t capacity, int32_t halfNonce) {
    gaNetWriter w(out, capacity);
    w.u8(kNetVoiceRelay);
    w.u8(0);
    w.i32le(halfNonce);
    writeVoice(w);
    return done(w);
}

size_t writeFullCarState(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car) {
    gaNetWriter w(out, capacity);
    w.u8(kNetFullCarState);
    w.u8(0);
    w.u8(sequence);
    // Bit 0 announces the contact block at the end, bit 1 sync state 7 and bit 2 sync state 6.
    // With neither state bit set the reader records state 8.
    w.u8((car.contact ? 1u : 0u) | (car.syncState == 7 ? 2u : 0u) | (car.syncState == 6 ? 4u : 0u));
    for (float v : car.position) w.f32(v);
    w.f32(car.orientation[1]);  // x, y, z, then w
    w.f32(car.orientation[2]);
    w.f32(car.orientation[3]);
    w.f32(car.orientation[0]);
    // A negative value keeps its two's complement byte: -126 goes out as 0x82, and the reader's
    // int8_t cast brings it back.
    w.u8(uint32_t(signedByte(car.steering)));
    w.u8(uint32_t(signedByte(car.throttle)));
    w.u8(uint32_t(signedByte(car.brake)));
    w.u8(uint32_t(signedByte(car.handbrake)));
    w.u8(uint32_t(car.gear < 0 ? 0 : (car.gear > kMaxGear ? kMaxGear : car.gear)));
    for (float v : car.velocity) w.f32(v);
    for (float v : car.angularVelocity) w.f32(v);
    for (float v : car.wheels) w.f32(v);
    w.f32(car.engine);
    // Adds 25 bytes, one for the car and six floats, to the 82 of a packet without contact. The y
    // parts are halved here and the reader does not double them again.
    if (car.contact) {
        w.u8(car.contactCar);
        w.f32(car.contactLinear[0]);
        w.f32(car.contactLinear[1] * 0.5f);
        w.f32(car.contactLinear[2]);
        w.f32(car.contactAngular[0]);
        w.f32(car.contactAngular[1] * 0.5f);
        w.f32(car.contactAngular[2]);
    }
    writeVoice(w);
    return done(w);
}

// Works out the three flag bytes c, d and b first and writes the fields afterwards, since the
// flags stand ahead of the fields and decide which are present. readDeltaCarState must test the
// same bits in the same order.
size_t writeDeltaCarState(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car) {
    uint8_t c = 0, d = 0, b = 0;
    if (car.syncState == 7) c |= 0x80;
    if (car.syncState == 6) d |= 0x08;
    const float y = car.position[1];
    // Inside this range y times 1000 stays within 32000, below clamp16's limit, so height costs
    // two bytes instead of four: 1.234 is sent as 1234.
    const bool millimetres = y > -32.0f && y < 32.0f;
    if (millimetres) c |= 0x10;
    // Sent when it changed since the tick before, and on every sequence number with remainder 2 in
    // any case, so a lost packet does not leave a receiver with an old orientation for long.
    // Wheels use remainder 1 and the engine remainder 3, which spreads the periodic fields over
    // different packets.
    const bool orientation = sequence % 5 == 2 || quatDistance(car.orientation, car.previousOrientation) > 0.001f;
    // The bit means absent, the reverse of most flags here.
    if (!orientation) c |= 0x40;

    // Rounded and limited before the comparisons below, so wheels count as equal when their sent
    // bytes are equal, even if the floats differ slightly.
    int32_t wheels[4];
    for (int i = 0; i < 4; ++i) {
        const float v = std::nearbyint(car.wheels[i]);
        wheels[i] = v > 127.0f ? 127 : (v < -127.0f ? -127 : int32_t(v));
    }
    const bool sendWheels = sequence % 5 == 1;
    uint8_t pattern = 0;
    if (sendWheels) {
        c |= 0x01;
        // The strictest match is tried first. {12, 12, 30, 31} gives pattern 2 and sends 12, 30,
        // 31; {12, 12, 30, 30} gives pattern 6 and sends 12, 30. Pattern 0 sends all four.
        if (wheels[0] == wheels[1] && wheels[1] == wheels[2] && wheels[2] == wheels[3]) pattern = 1;
        else if (wheels[0] == wheels[1] && wheels[2] == wheels[3]) pattern = 6;
        else if (wheels[0] == wheels[1]) pattern = 2;
        else if (wheels[2] == wheels[3]) pattern = 4;
        c = uint8_t(c | pattern << 1);
    }

    const float speed = std::sqrt(car.velocity[0] * car.velocity[0] + car.velocity[1] * car.velocity[1] +
                                  car.velocity[2] * car.velocity[2]);
    // Below 250 no velocity is sent. Above that it goes with every fourth sequence number, or
    // every seventh once the speed passes 20000: at 21000, numbers 7, 14 and 21 carry it.
    const bool velocity = speed >= 250.0f && sequence % (speed > 20000.0f ? 7 : 4) == 0;
    if (velocity) d |= 0x04;
    bool angularTimes10 = true;
    // All three parts must fit, because a single flag gives the scale for them all. 3250 times 10
    // is 32500, still below the 16-bit limit.
    for (float v : car.angularVelocity) angularTimes10 = angularTimes10 && v >= -3250.0f && v <= 3250.0f;
    if (velocity && angularTimes10) d |= 0x80;
    const bool engine = sequence % 5 == 3;
    if (engine) d |= 0x02;
    // Gear takes bits 4 to 6. Limiting it to 0..7 keeps it out of bit 7, the angular scale flag.
    d = uint8_t(d | uint32_t(car.gear < 0 ? 0 : (car.gear > kMaxGear ? kMaxGear : car.gear)) << 4);

    b |= 0x01;  // steering always goes
    // Near full throttle costs no byte: the flag alone makes the reader set exactly 1.0.
    if (car.throttle > 0.98f) b |= 0x20;
    else b |= 0x02;
    // One flag stands for both brakes at 0 and saves two bytes. If either is in use the handbrake
    // byte is sent, while a brake above 0.98 is replaced by its own flag.
    const bool bothIdle = car.brake < 0.02f && car.handbrake < 0.02f;
    if (bothIdle) b |= 0x10;
    else if (car.brake > 0.98f) b |= 0x40;
    else b |= 0x04;
    if (car.contact) b |= 0x80;

    gaNetWriter w(out, capacity);
    w.u8(kNetDeltaCarState);
    w.u8(0);
    w.u8(c);
    w.u8(d);
    w.u8(b);
    w.u8(sequence);
    w.f32(car.position[0]);
    w.f32(car.position[2]);
    if (millimetres) w.i16be(clamp16(y * 1000.0f));
    else w.f32(y);
    if (orientation)
        for (int i : {1, 2, 3, 0}) w.i16be(clamp16(car.orientation[i] * 32760.0f));
    w.u8(uint32_t(signedByte(car.steering)));
    if (b & 0x02) w.u8(uint32_t(signedByte(car.throttle)));
    if (b & 0x04) w.u8(uint32_t(signedByte(car.brake)));
    if (!(b & 0x10)) w.u8(uint32_t(signedByte(car.handbrake)));
    if (velocity) {
        uint8_t codes = 0;
        int32_t values[3];
        for (int i = 0; i < 3; ++i) {
            const float v = car.velocity[i], a = std::fabs(v);
            uint8_t code;
            // Each component gets the finest scale that fits 16 bits, named by a two-bit code.
            // {-1234.5, 12.34, 40000} becomes -12345 with code 2, 1234 with code 3 and 8000 with
            // code 1, so the code byte is 2 + 12 + 16 = 30. The reader's kScale is indexed by
            // these codes.
            if (a > 32000.0f) code = 1, values[i] = clamp16(v * 0.2f);
            else if (a > 3200.0f) code = 0, values[i] = clamp16(v);
            else if (a > 320.0f) code = 2, values[i] = clamp16(v * 10.0f);
            else code = 3, values[i] = clamp16(v * 100.0f);
            codes = uint8_t(codes | code << (2 * i));
        }
        w.u8(codes);
        for (int32_t v : values) w.i16be(v);
        // Angular velocity has no flag of its own; it travels only in packets that carry the
        // linear one.
        for (float v : car.angularVelocity) w.i16be(clamp16(angularTimes10 ? v * 10.0f : v));
    }
    if (sendWheels) {
        switch (pattern) {
            case 1: w.u8(uint32_t(wheels[0])); break;
            case 2: w.u8(uint32_t(wheels[0])), w.u8(uint32_t(wheels[2])), w.u8(uint32_t(wheels[3])); break;
            case 4: w.u8(uint32_t(wheels[0])), w.u8(uint32_t(wheels[1])), w.u8(uint32_t(wheels[2])); break;
            case 6: w.u8(uint32_t(wheels[0])), w.u8(uint32_t(wheels[2])); break;
            default:
                for (int32_t v : wheels) w.u8(uint32_t(v));
        }
    }
    // Tenths in 16 bits, so values past 3276 either way are held there.
    if (engine) w.i16be(clamp16(car.engine * 10.0f));
    if (car.contact) {
        w.u8(car.contactCar);
        const float m[6] = {car.contactLinear[0], car.contactLinear[1] * 0.5f, car.contactLinear[2],
                            car.contactAngular[0], car.contactAngular[1] * 0.5f, car.contactAngular[2]};
        // At this scale 1.5 is sent as 9750, and anything past about 5.04 either way is held at
        // the limit.
        for (float v : m) w.i16be(clamp16(v * 6500.0f));
    }
    writeVoice(w);
    return done(w);
}

size_t writePause(uint8_t* out, size_t capacity, bool wanted) {
    gaNetWriter w(out, capacity);
    w.u8(kNetPause);
    w.u8(0);
    w.u8(wanted ? 1 : 0);
    return done(w);
}

size_t writeQuitting(uint8_t* out, size_t capacity) {
    gaNetWriter w(out, capacity);
    w.u8(kNetQuitting);
    w.u8(0);
    return done(w);
}

size_t writeCarPose(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car) {
    const bool orientation = sequence % 5 == 2 || quatDistance(car.orientation, car.previousOrientation) > 0.001f;
    gaNetWriter w(out, capacity);
    w.u8(kNetCarPose);
    w.u8(0);
    w.f32(car.raceTime);
    w.u8(sequence);
    // Bit 1 marks the position, which this writer sends every time and the reader insists on; bit
    // 0 marks the optional eight bytes of orientation.
    w.u8(0x02u | (orientation ? 0x01u : 0u));
    for (float v : car.position) w.f32(v);
    if (orientation)
        for (int i : {1, 2, 3, 0}) w.i16be(clamp16(car.orientation[i] * 32760.0f));
    writeVoice(w);
    return done(w);
}

bool readDiscovery(const uint8_t* p, size_t n, gaNetDiscovery& out, const char*& fault) {
    if (!header(p, n, kNetDiscovery, 10, fault)) return false;
    // The least length of 10 passed to header() covers these eight bytes, so no cursor is needed.
    std::memcpy(out.id, p + 2, 8);
    return true;
}

bool readDiscoveryAnswer(const uint8_t* p, size_t n, gaNetDiscoveryAnswer& out, const char*& fault) {
    if (!header(p, n, kNetDiscoveryAnswer, 14, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    in.c.bytes(out.id, 8);
    out.halfNonce = in.c.int32();
    return in.finish(true, fault);
}

bool readSessionInfo(const uint8_t* p, size_t n, gaNetSessionInfo& out, const char*& fault) {
    // 31 is the fixed part with empty names and lists and no race block: 28 bytes up to
    // tokenRequest, two counts and the voice byte.
    if (!header(p, n, kNetSessionInfo, 31, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    // Clears what an earlier packet left behind. From here on `out` is filled as fields are read,
    // so its contents count only when the answer is true.
    out = gaNetSessionInfo{};
    out.replyRequest = in.u8();
    const uint8_t b3 = in.u8(), b4 = in.u8(), b5 = in.u8();
    out.syncState = b3 & 0x0F;
    out.carSlot = b3 >> 4;
    out.laps = b4 & 0x0F;
    out.raceType = b4 >> 4;
    out.era = b5 & 0x3F;
    out.screen = b5 >> 6;
    out.course = in.u8();
    const uint8_t carLength = in.u8(), playerLength = in.u8();
    out.colour = in.u8();
    out.rating = in.c.uint16();
    out.syncCounter = in.c.int32();
    out.gameToken = in.c.int32();
    out.halfNonce = in.c.int32();
    out.tokenRequest = in.c.int32();
    if (out.syncState > kMaxSyncState) return in.bad("sync state above 9"), in.finish(true, fault);
    if (out.carSlot >= kNetRaceSlots && out.carSlot != kNoSlot)
        return in.bad("car slot outside 0..3"), in.finish(true, fault);
    if (out.era > kMaxEra) return in.bad("era above 5"), in.finish(true, fault);
    if (out.course >= gaFrontendTables::kTrackCount) return in.bad("course outside the track table"), in.finish(true, fault);
    if (out.colour >= gaCarPaintTable::kColourCount) return in.bad("colour outside the paint table"), in.finish(true, fault);
    // Both lengths are checked together before either name is taken. Added as size_t, two bytes of
    // 255 give 510 with no wrap.
    if (size_t(playerLength) + carLength > in.c.remaining()) return in.bad("names run past the end"), in.finish(true, fault);
    in.name(playerLength, out.playerName, sizeof out.playerName - 1);
    in.name(carLength, out.carName, sizeof out.carName - 1);
    out.answerCount = in.u8();
    out.peerCount = in.u8();
    if (out.answerCount > kNetMaxListed || out.peerCount > kNetMaxListed)
        return in.bad("more than 32 join answers or peers"), in.finish(true, fault);
    // Nine bytes to a join answer and eight to a peer: 2 answers and 3 peers need 18 + 24 = 42
    // bytes. The counts were limited just before, so the loops cannot leave the arrays.
    if (size_t(out.answerCount) * 9 + size_t(out.peerCount) * 8 > in.c.remaining())
        return in.bad("lists run past the end"), in.finish(true, fault);
    for (int32_t i = 0; i < out.answerCount; ++i) {
        out.answers[i].halfNonce = in.c.int32();
        out.answers[i].gameToken = in.c.int32();
        out.answers[i].accepted = in.u8() != 0;
    }
    for (int32_t i = 0; i < out.peerCount; ++i) {
        out.peers[i].halfNonce = in.c.int32();
        out.peers[i].address = in.c.uint32();
    }
    // A sender whose own halfNonce is the game's token is taken as the host, and only then is a
    // race block expected. The rule has to agree with whoever sets `race.present` on the sending
    // side.
    const bool hostRace = (out.syncState == 6 || out.syncState == 7) && out.halfNonce == out.gameToken;
    if (hostRace) {
        out.race.present = true;
        const uint8_t first = in.u8();
        if (first == kRaceBlockSkip) {
            out.race.skip = true;
        } else {
            if (first < 1 || first > kNetRaceSlots) return in.bad("race block players outside 1..4"), in.finish(true, fault);
            out.race.players = first;
            out.race.raceType = in.u8();
            out.race.laps = in.u8();
            for (int32_t j = 0; j < first; ++j) {
                gaNetRaceSlot& s = out.race.slots[j];
                s.nonce = in.c.int32();
                const uint8_t l = in.u8();
                // The extra byte is the colour after the name. failed() is asked first, since a
                // length taken after the cursor ran out says nothing.
                if (in.c.failed() || size_t(l) + 1 > in.c.remaining())
                    return in.bad("race block car name runs past the end"), in.finish(true, fault);
                in.name(l, s.carName, sizeof s.carName - 1);
                s.colour = in.u8();
                if (s.colour >= gaCarPaintTable::kColourCount)
                    return in.bad("race block colour outside the paint table"), in.finish(true, fault);
            }
        }
    }
    voice(in);
    return in.finish(true, fault);
}

bool readRemovalNotice(const uint8_t* p, size_t n, int32_t& halfNonce, const char*& fault) {
    if (!header(p, n, kNetRemovalNotice, 6, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    halfNonce = in.c.int32();
    return in.finish(true, fault);
}

bool readVoiceRelay(const uint8_t* p, size_t n, int32_t& halfNonce, const char*& fault) {
    if (!header(p, n, kNetVoiceRelay, 7, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    halfNonce = in.c.int32();
    voice(in);
    return in.finish(true, fault);
}

bool readFullCarState(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault) {
    // 82 bytes is the whole packet without its contact block; a packet that promises contact but
    // stops short is caught by finish().
    if (!header(p, n, kNetFullCarState, 82, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    out = gaNetCarRecord{};
    out.sequence = in.u8();
    const uint8_t flags = in.u8();
    if ((flags & 0x06) == 0x06) return in.bad("sender both in state 6 and 7"), in.finish(true, fault);
    out.senderState = flags & 0x02 ? 7 : (flags & 0x04 ? 6 : 8);
    // Read from the header byte itself, where unscramblePacket leaves bit 5 as it arrived.
    out.controlFlag = p[0] & 0x20;
    bool finite = true;
    for (float& v : out.position) v = in.f32(finite);
    out.orientation[1] = in.f32(finite);
    out.orientation[2] = in.f32(finite);
    out.orientation[3] = in.f32(finite);
    out.orientation[0] = in.f32(finite);
    out.hasOrientation = true;
    out.steering = float(int8_t(in.u8())) / 126.0f;
    out.throttle = float(int8_t(in.u8())) / 126.0f;
    out.brake = float(int8_t(in.u8())) / 126.0f;
    out.handbrake = float(int8_t(in.u8())) / 126.0f;
    out.hasSteering = out.hasThrottle = out.hasBrake = out.hasHandbrake = true;
    out.gear = in.u8();
    out.hasGear = true;
    // Gear has a whole byte here, so it can exceed 7; in the delta packet three bits make that
    // impossible.
    if (out.gear > kMaxGear) return in.bad("gear above 7"), in.finish(true, fault);
    for (float& v : out.velocity) v = in.f32(finite);
    for (float& v : out.angularVelocity) v = in.f32(finite);
    out.hasVelocity = true;
    for (float& v : out.wheels) v = in.f32(finite);
    out.hasWheels = true;
    out.engine = in.f32(finite);
    out.hasEngine = true;
    if (flags & 0x01) {
        out.contact = true;
        out.contactCar = in.u8();
        if (out.contactCar >= kMaxCars) return in.bad("contact car outside 0..15"), in.finish(true, fault);
        for (float& v : out.contactLinear) v = in.f32(finite);
        for (float& v : out.contactAngular) v = in.f32(finite);
    }
    voice(in);
    return in.finish(finite, fault);
}

bool readDeltaCarState(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault) {
    // 7 is only a floor that covers the flag bytes and the sequence. The true length depends on
    // those flags, so the cursor finds a short packet and finish() reports it.
    if (!header(p, n, kNetDeltaCarState, 7, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    out = gaNetCarRecord{};
    const uint8_t c = in.u8(), d = in.u8(), b = in.u8();
    out.sequence = in.u8();
    if ((c & 0x80) && (d & 0x08)) return in.bad("sender both in state 6 and 7"), in.finish(true, fault);
    out.senderState = c & 0x80 ? 7 : (d & 0x08 ? 6 : 8);
    out.controlFlag = p[0] & 0x20;
    bool finite = true;
    if (c & 0x20) {
        out.compactPosition = true;
        // Three 16-bit steps of 1/24000, so a change reaches about 1.365 on each axis; 12000 reads
        // as 0.5. The caller has to add it to an earlier position.
        for (float& v : out.position) v = float(in.i16be()) / 24000.0f;
    } else {
        out.position[0] = in.f32(finite);
        out.position[2] = in.f32(finite);
        out.position[1] = c & 0x10 ? float(in.i16be()) / 1000.0f : in.f32(finite);
    }
    if (!(c & 0x40)) {
        out.hasOrientation = true;
        for (int i : {1, 2, 3, 0}) out.orientation[i] = float(in.i16be()) / 32760.0f;
    }
    // The presence flags let the user of the record tell a control that was sent as 0 from one
    // that was left out.
    if (b & 0x01) out.hasSteering = true, out.steering = float(int8_t(in.u8())) / 126.0f;
    if (b & 0x20) out.hasThrottle = true, out.throttle = 1.0f;
    else if (b & 0x02) out.hasThrottle = true, out.throttle = float(int8_t(in.u8())) / 126.0f;
    if (b & 0x10) {
        out.hasBrake = out.hasHandbrake = true;
        out.brake = out.handbrake = 0.0f;
    } else {
        if (b & 0x40) out.hasBrake = true, out.brake = 1.0f;
        else if (b & 0x04) out.hasBrake = true, out.brake = float(int8_t(in.u8())) / 126.0f;
        // Without the idle bit a handbrake byte is present, whether the brake came as a flag or as
        // a byte.
        out.hasHandbrake = true;
        out.handbrake = float(int8_t(in.u8())) / 126.0f;
    }
    out.hasGear = true;
    out.gear = d >> 4 & 0x07;
    if (d & 0x04) {
        out.hasVelocity = true;
        const uint8_t codes = in.u8();
        // The inverse of the writer's factors, in code order: code 1 was multiplied by 0.2 and so
        // returns times 5, turning 8000 back into 40000.
        static constexpr float kScale[4] = {1.0f, 5.0f, 0.1f, 0.01f};
        for (int i = 0; i < 3; ++i) out.velocity[i] = float(in.i16be()) * kScale[codes >> (2 * i) & 3];
        for (float& v : out.angularVelocity) v = float(in.i16be()) * (d & 0x80 ? 0.1f : 1.0f);
    }
    if (c & 0x01) {
        out.hasWheels = true;
        int32_t w[4];
        // Undoes the writer's pattern and fills the wheels left out from their equals. Any pattern
        // other than 1, 2, 4 or 6 is read as four separate bytes.
        switch (c >> 1 & 0x07) {
            case 1: w[0] = w[1] = w[2] = w[3] = int8_t(in.u8()); break;
            case 2: w[0] = w[1] = int8_t(in.u8()), w[2] = int8_t(in.u8()), w[3] = int8_t(in.u8()); break;
            case 4: w[0] = int8_t(in.u8()), w[1] = int8_t(in.u8()), w[2] = w[3] = int8_t(in.u8()); break;
            case 6: w[0] = w[1] = int8_t(in.u8()), w[2] = w[3] = int8_t(in.u8()); break;
            default:
                for (int32_t& v : w) v = int8_t(in.u8());
        }
        for (int i = 0; i < 4; ++i) out.wheels[i] = float(w[i]);
    }
    if (d & 0x02) out.hasEngine = true, out.engine = float(in.i16be()) * 0.1f;
    if (b & 0x80) {
        out.contact = true;
        out.contactCar = in.u8();
        if (out.contactCar >= kMaxCars) return in.bad("contact car outside 0..15"), in.finish(true, fault);
        for (float& v : out.contactLinear) v = float(in.i16be()) / 6500.0f;
        for (float& v : out.contactAngular) v = float(in.i16be()) / 6500.0f;
    }
    voice(in);
    return in.finish(finite, fault);
}

bool readPause(const uint8_t* p, size_t n, bool& wanted, const char*& fault) {
    if (!header(p, n, kNetPause, 3, fault)) return false;
    // Read straight from the packet, as header() has already required three bytes. `wanted` keeps
    // its old value when the packet is refused.
    if (p[2] > 1) return fault = "pause byte other than 0 or 1", false;
    wanted = p[2] == 1;
    return true;
}

bool readQuitting(const uint8_t* p, size_t n, const char*& fault) { return header(p, n, kNetQuitting, 2, fault); }

bool readCarPose(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault) {
    if (!header(p, n, kNetCarPose, 21, fault)) return false;
    In in(p, n);
    in.c.skip(2);
    out = gaNetCarRecord{};
    bool finite = true;
    out.raceTime = in.f32(finite);
    out.sequence = in.u8();
    const uint8_t flags = in.u8();
    // The packet carries no state bits; 9 marks the record as a pose, apart from the 6, 7 and 8 of
    // the other two car packets.
    out.senderState = 9;
    if (!(flags & 0x02)) return in.bad("pose without its position"), in.finish(true, fault);
    for (float& v : out.position) v = in.f32(finite);
    if (flags & 0x01) {
        out.hasOrientation = true;
        for (int i : {1, 2, 3, 0}) out.orientation[i] = float(in.i16be()) / 32760.0f;
    }
    voice(in);
    return in.finish(finite, fault);
}

}  // namespace gaNetPacket
