// The LAN protocol's datagrams: the scrambler with its checksum, and a writer and a reader for every
// packet kind. Readers check every size, count, flag and range before a field is used and answer false
// (with the fault in `fault`) for a packet that is to be dropped whole.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kNetPacketBytes = 2048;  // the largest datagram the session takes
constexpr int32_t kNetMaxListed = 32;      // join answers or peer-list entries in one session info
constexpr int32_t kNetRaceSlots = 4;

enum gaNetKind : uint8_t {
    kNetDiscovery = 1,
    kNetDiscoveryAnswer = 2,
    kNetSessionInfo = 3,
    kNetVoiceRelay = 4,
    kNetRemovalNotice = 9,
    kNetFullCarState = 12,
    kNetDeltaCarState = 13,
    kNetPause = 14,
    kNetQuitting = 15,
    kNetCarPose = 16,
};

/// Scrambles bytes 2..n-1 in place with the table the global packet counter chooses, sets bits 7 (and 6)
/// of byte 0 and writes the checksum into byte 1; then steps the counter.
void scramblePacket(uint8_t* packet, size_t length);
/// Checks and unscrambles `length` bytes into `out` (kNetPacketBytes). A packet with bit 7 clear is copied
/// as it stands. False, `out` untouched past `length`, for a checksum mismatch (`badChecksum` set) or a
/// length outside 2..kNetPacketBytes.
bool unscramblePacket(const uint8_t* packet, size_t length, uint8_t* out, bool* badChecksum = nullptr);
/// The global packet counter (odd: the 11-byte table next).
uint32_t& gaNetPacketCounter();
/// The 8-bit sum of bytes 2..n-1.
uint8_t gaNetChecksum(const uint8_t* packet, size_t length);

/// Bytes written from the front of a buffer; a write that does not fit sets `overflow` and writes nothing.
struct gaNetWriter {
    uint8_t* data;
    size_t capacity;
    size_t length = 0;
    bool overflow = false;
    gaNetWriter(uint8_t* d, size_t c) : data(d), capacity(c) {}
    void u8(uint32_t v);
    void u16le(uint32_t v);
    void i32le(int32_t v);
    void u32le(uint32_t v);
    void f32(float v);
    void i16be(int32_t v);
    void bytes(const void* p, size_t n);
};

struct gaNetDiscovery {
    uint8_t id[8];
};
struct gaNetDiscoveryAnswer {
    uint8_t id[8];
    int32_t halfNonce;
};

struct gaNetJoinAnswer {
    int32_t halfNonce;  // the player who asked
    int32_t gameToken;  // the game asked for
    bool accepted;
};
struct gaNetPeerEntry {
    int32_t halfNonce;
    uint32_t address;  // host order
};
struct gaNetRaceSlot {
    int32_t nonce = 0;
    char carName[135] = {};  // cut to 134 characters
    uint8_t colour = 0;
};
/// The host's race block of sync states 6 and 7; a direct reply carries the skip byte instead.
struct gaNetRaceBlock {
    bool present = false;
    bool skip = false;
    uint8_t players = 0, raceType = 0, laps = 0;
    gaNetRaceSlot slots[kNetRaceSlots];
};

struct gaNetSessionInfo {
    uint8_t replyRequest = 0;
    uint8_t syncState = 0;
    uint8_t carSlot = 15;  // 0..3, 15 none
    uint8_t laps = 0, raceType = 0, era = 0, screen = 0, course = 0, colour = 0;
    uint16_t rating = 0;
    int32_t syncCounter = 0, gameToken = 0, halfNonce = 0, tokenRequest = 0;
    char playerName[63] = {};  // cut to 62 characters
    char carName[127] = {};    // cut to 126 characters
    int32_t answerCount = 0, peerCount = 0;
    gaNetJoinAnswer answers[kNetMaxListed] = {};
    gaNetPeerEntry peers[kNetMaxListed] = {};
    gaNetRaceBlock race;
};

/// What a sender knows of its local car in one tick.
struct gaNetCarSnapshot {
    float steering = 0, throttle = 0, brake = 0, handbrake = 0;
    int32_t gear = 0;
    float position[3] = {};
    float orientation[4] = {1, 0, 0, 0};          // the chassis quaternion: w, x, y, z
    float previousOrientation[4] = {1, 0, 0, 0};  // the tick before
    float velocity[3] = {}, angularVelocity[3] = {};
    float wheels[4] = {};
    float engine = 0;
    bool contact = false;  // a contact with another race car this step
    uint8_t contactCar = 0;
    float contactLinear[3] = {}, contactAngular[3] = {};  // the momenta the contact block carries
    int32_t syncState = 8;
    float raceTime = 0;  // the finish time, for the pose packet
};

/// One received car state, as a history slot takes it: fields with their presence.
struct gaNetCarRecord {
    uint8_t sequence = 0;
    int32_t senderState = 8;  // 6, 7, 8 (9 for a pose)
    bool controlFlag = false;
    bool compactPosition = false;  // position is a change since an earlier slot
    float position[3] = {};
    bool hasOrientation = false;
    float orientation[4] = {1, 0, 0, 0};  // w, x, y, z
    bool hasSteering = false, hasThrottle = false, hasBrake = false, hasHandbrake = false;
    float steering = 0, throttle = 0, brake = 0, handbrake = 0;
    bool hasGear = false;
    int32_t gear = 0;
    bool hasVelocity = false;  // linear and angular velocity
    float velocity[3] = {}, angularVelocity[3] = {};
    bool hasWheels = false;
    float wheels[4] = {};
    bool hasEngine = false;
    float engine = 0;
    bool contact = false;
    uint8_t contactCar = 0;
    float contactLinear[3] = {}, contactAngular[3] = {};  // y halved, as sent
    float raceTime = 0;                                   // the pose packet's finish time
};

/// Writers: each answers the packet's length (header included, checksum still 0, not scrambled), or 0 when
/// the buffer is too small.
namespace gaNetPacket {
size_t writeDiscovery(uint8_t* out, size_t capacity, const gaNetDiscovery& p);
size_t writeDiscoveryAnswer(uint8_t* out, size_t capacity, const gaNetDiscoveryAnswer& p);
size_t writeSessionInfo(uint8_t* out, size_t capacity, const gaNetSessionInfo& p);
size_t writeRemovalNotice(uint8_t* out, size_t capacity, int32_t halfNonce);
size_t writeFullCarState(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car);
size_t writeDeltaCarState(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car);
size_t writePause(uint8_t* out, size_t capacity, bool wanted);
size_t writeQuitting(uint8_t* out, size_t capacity);
size_t writeCarPose(uint8_t* out, size_t capacity, uint8_t sequence, const gaNetCarSnapshot& car);
size_t writeVoiceRelay(uint8_t* out, size_t capacity, int32_t halfNonce);

/// Readers of unscrambled packets: false, with `fault` naming what is wrong, when the packet is to be
/// dropped. Names end at a 0 byte and are cut to their fields.
bool readDiscovery(const uint8_t* p, size_t n, gaNetDiscovery& out, const char*& fault);
bool readDiscoveryAnswer(const uint8_t* p, size_t n, gaNetDiscoveryAnswer& out, const char*& fault);
bool readSessionInfo(const uint8_t* p, size_t n, gaNetSessionInfo& out, const char*& fault);
bool readRemovalNotice(const uint8_t* p, size_t n, int32_t& halfNonce, const char*& fault);
bool readFullCarState(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault);
bool readDeltaCarState(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault);
bool readPause(const uint8_t* p, size_t n, bool& wanted, const char*& fault);
bool readQuitting(const uint8_t* p, size_t n, const char*& fault);
bool readCarPose(const uint8_t* p, size_t n, gaNetCarRecord& out, const char*& fault);
bool readVoiceRelay(const uint8_t* p, size_t n, int32_t& halfNonce, const char*& fault);
}  // namespace gaNetPacket
