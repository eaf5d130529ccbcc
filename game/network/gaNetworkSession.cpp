// gaNetworkSession: switching on and off, the packet handlers of the receive thread, the per-tick update
// in its fifteen steps, departures and the session-info writer.
#include "game/network/gaNetworkSession.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enRandom.h"
#include "engine/core/wsNetTransport.h"
#include "engine/ui/gaLocal.h"
#include "game/network/gaAiNetworkManager.h"
#include "game/race/gaRaceTextQueue.h"
#include "gaPhysicsManager/gaVehicle.h"

namespace {
constexpr size_t kSentKept = 64;   // the log of session infos is for inspection; old entries go
constexpr size_t kDepartedKept = 64;
constexpr size_t kReportedKept = 256;
// Counted in update ticks. A peer known only from the host's list gets 450 instead of 180, as it
// has yet to make contact itself; 750 is for peers around the start of a race and for those
// sending poses.
constexpr int32_t kTimeout = 180, kStartTimeout = 750, kListedTimeout = 450;
constexpr int32_t kNoticeTicks = 90, kRefusedTicks = 150, kPauseTail = 15;
constexpr int32_t kUdpAllowance = 44;  // the UDP and IP headers a datagram costs
constexpr int32_t kLeftType = 4;       // the player type of a car whose player left
constexpr int32_t kLocalCar = 1, kNetworkCar = 3;  // the vehicle list's controller kinds

enBroker& broker() { return enBroker::instance(); }
wsNetTransport& transport() { return *wsNetTransportHolder::instance().current(); }

const enName kGameToken("Network/GameToken"), kSyncState("Network/SyncState"), kNumPlayers("Network/numPlayers");
const enName kSyncCounter("Network/SyncCounter"), kHalfNonce("Network/HalfNonce"), kCarColour("Network/CarColour");
const enName kTokenRequest("Frontend/Network/TokenRequest"), kLive("Network/XboxLive/Enabled");
const enName kLiveRating("Network/XboxLive/PlayerRating"), kQuitting("Network/Quitting");
const enName kSyncActive("Race/NetworkSyncActive"), kNetPauseMenu("Race/NetworkPauseMenu/Enabled");
const enName kControllerPause("Race/NetworkControllerPause/Enabled"), kNetworkPause("Game/Pause/NetworkPause");
const enName kPauseMenu("Race/PauseMenu/Enabled"), kPauseOwner("Controller/PauseOwner");
const enName kLostHost("Network/LostHost"), kJoinAccept("Frontend/Network/JoinAccept");
const enName kDeclineAccept("Frontend/Network/DeclineAccept"), kNumNetworkPlayers("Race/NumNetworkPlayers");
const enName kSelectedCourse("Frontend/Network/SelectedCourse"), kSelectedType("Frontend/Network/SelectedGameType");
const enName kSelectedEra("Frontend/Network/SelectedEra"), kSelectedScreen("Frontend/Network/SelectedScreen");
const enName kSelectedCar("Frontend/Network/SelectedCar"), kNumLaps("Race/NumLaps"), kBrowse("Network/Browse");
const enName kPlayerName("Settings/Player1Name");

enName carKey(const char* format, int32_t car) {
    char key[64];
    std::snprintf(key, sizeof key, format, car);
    return enName(key);
}
void keep(enName k) { broker().setScope(k, 0); }
void setIntKept(enName k, int32_t v) {
    broker().setInt(k, v);
    keep(k);
}
void setBoolKept(enName k, bool v) {
    broker().setBool(k, v);
    keep(k);
}
// Copies as much of src as fits with its terminator; a longer name is cut.
void copyName(char* dest, size_t capacity, const char* src) {
    if (capacity == 0) return;
    // strnlen reads at most capacity - 1 bytes, and a null src gives an empty name. With capacity
    // 4, "Player" becomes "Pla".
    const size_t n = src ? strnlen(src, capacity - 1) : 0;
    if (n > 0) std::memcpy(dest, src, n);
    dest[n] = '\0';
}
// Takes the first four bytes of the id, highest first: 1, 2, 3, 4 give 0x01020304. The peers know
// each other by this number. The shifts are done unsigned, since a first byte of 128 or more would
// not fit a positive int32_t.
int32_t halfNonceOf(const uint8_t* id) {
    return int32_t(uint32_t(id[0]) << 24 | uint32_t(id[1]) << 16 | uint32_t(id[2]) << 8 | uint32_t(id[3]));
}
void formatIp(uint32_t ip, char* out, size_t size) {
    std::snprintf(out, size, "%u.%u.%u.%u", ip >> 24 & 0xFF, ip >> 16 & 0xFF, ip >> 8 & 0xFF, ip & 0xFF);
}
}  // namespace

/// The packet listener: made at each switch-on, deleted at switch-off.
class gaNetworkSessionListener {
public:
    explicit gaNetworkSessionListener(gaNetworkSession& s) : session(s) {}
    void handle(const uint8_t* data, int32_t length, uint32_t from) { session.handlePacket(data, length, from); }
    gaNetworkSession& session;
};

/// What the transport's thread calls: it takes the lock, checks that its socket is still the session's
/// open one, and only then hands the packet to the listener. Kept for the life of the session, as a
/// receiver thread may still hold it after the switch-off.
class gaNetworkReceiver : public wsNetListener {
public:
    explicit gaNetworkReceiver(gaNetworkSession& s) : session(s) {}
    void dataReceived(const void* data, int32_t length, uint32_t address) override {
        // handlePacket takes the lock again further in, so enEngineLock has to allow nesting on
        // one thread.
        enEngineLock lock;
        // A socket of 0 means setEnabled has not stored the number yet; a receiver left from an
        // earlier switch-on fails the comparison with m_socket.
        if (socket == 0 || session.m_socket != socket || !session.m_listener) return;
        session.m_listener->handle(static_cast<const uint8_t*>(data), length, address);
    }
    gaNetworkSession& session;
    intptr_t socket = 0;
};

// Copies the list into the fixed records and points the table at them; entries beyond kRecords are
// left out.
gaNetworkPeerTable& gaNetworkPeerTable::operator=(const std::vector<gaNetworkPeer>& list) {
    clear();
    for (const gaNetworkPeer& p : list) {
        if (m_handedOut >= kRecords) break;
        m_storage[size_t(m_handedOut)] = p;
        m_table.push_back(&m_storage[size_t(m_handedOut++)]);
    }
    return *this;
}

// The records keep their old contents; allocate resets each one before handing it out again.
void gaNetworkPeerTable::clear() {
    m_table.clear();
    m_handedOut = 0;
}

// Unused records are handed out first, then vacated ones are reused in place. A record counts as
// vacated only when it is inactive and its half nonce is 0, so code that frees a peer must clear
// both. Returns null when every record is taken, which callers have to test.
gaNetworkPeer* gaNetworkPeerTable::allocate() {
    if (m_handedOut < kRecords) {
        gaNetworkPeer* p = &m_storage[size_t(m_handedOut++)];
        p->reset();
        m_table.push_back(p);
        return p;
    }
    for (gaNetworkPeer* p : m_table)
        if (!p->active && p->halfNonce == 0) {
            p->reset();
            return p;
        }
    return nullptr;
}

gaNetworkSession& gaNetworkSession::instance() {
    static gaNetworkSession* session = new gaNetworkSession();  // kept until exit: receive threads may call it
    return *session;
}

gaNetworkSession::gaNetworkSession() {
    for (enName k : {kGameToken, kSyncState, kNumPlayers, kSyncCounter}) setIntKept(k, 0);
    departed.reserve(kDepartedKept);
    notices.reserve(32);
    m_reported.reserve(kReportedKept);
    gaNetworkPlay::install(this);
}

gaNetworkSession::~gaNetworkSession() { gaNetworkPlay::install(nullptr); }

void gaNetworkSession::makeLocalId() {
    // The engine's draws keep their order (one step each), but machines switched on after the same
    // number of ticks draw the same bytes: each is mixed with a byte of the system's randomness.
    uint8_t noise[8] = {};
    if (getrandom(noise, sizeof noise, 0) != ssize_t(sizeof noise)) {
        for (size_t i = 0; i < sizeof noise; ++i) noise[i] = uint8_t(reinterpret_cast<uintptr_t>(this) >> (i % 4 * 8));
    }
    for (int attempt = 0;; ++attempt) {
        for (int i = 0; i < 8; ++i) {
            const int32_t drawn = enRandom::instance().nextInt(0, 255);
            // A draw of 200 with a noise byte of 100 gives 300 % 255 = 45 on the first attempt and
            // 46 on the second.
            localId[i] = uint8_t((drawn + noise[i] + attempt) % 255);  // still 0..254
        }
        halfNonce = halfNonceOf(localId);
        // 0 marks a vacant peer record, and the receive handlers refuse both 0 and -1 as a sender,
        // so a player with such a number would not be seen.
        if (halfNonce != 0 && halfNonce != -1) break;
    }
    setIntKept(kHalfNonce, halfNonce);
}

// Besides opening or closing the socket, a call that gets past the listener starts afresh: peers,
// course, car and race state are cleared even if networking was already in the state asked for,
// and each call with true draws a new id.
void gaNetworkSession::setEnabled(bool on) {
    enEngineLock lock;
    const bool wasOn = active != 0;
    if (on && !wasOn) {
        transport().start();
        m_listener = std::make_unique<gaNetworkSessionListener>(*this);
        m_receivers.push_back(std::make_unique<gaNetworkReceiver>(*this));
        gaNetworkReceiver* receiver = m_receivers.back().get();
        const intptr_t s = transport().listenUdp(port, receiver);
        if (s <= 0) {
            std::printf("gaNetworkSession: the UDP listener on port %d could not be opened; networking stays off\n", port);
            // active is still 0 here, so a later call with true tries to open the port again. The
            // state cleared further down is left as it was on this path.
            failed = true;
            m_listener.reset();
            return;
        }
        failed = false;
        m_socket = s;
        // Set while the lock is held, so a packet that arrives right after listenUdp waits and
        // then finds both socket numbers in place.
        receiver->socket = s;
        // Remembered so that switching off can put the player's name back if refreshLocalName has
        // marked it as overridden in between.
        const enString* name = broker().getString(kPlayerName);
        m_savedName = name ? name->c_str() : "";
    } else if (!on && wasOn) {
        // Closing under the lock: no handler is running (it would hold the lock) and none starts after.
        const intptr_t s = m_socket;
        m_socket = 0;
        if (s > 0) transport().closeSocket(s);
        m_listener.reset();
        if (m_nameOverride) broker().setString(kPlayerName, m_savedName.c_str());
        m_nameOverride = false;
    }
    active = on ? 1 : 0;
    if (on) makeLocalId();
    else transport().stop();
    m_reported.clear();
    peers.clear();
    players = 0;
    carIndex = -1;
    course = 0;
    carName[0] = 0;
    syncState = 0;
    m_hostTakeover = false;
    resetRace();
}

// Clears what belongs to one race. The peer records, the car index and the sync state stay, so the
// same players can go on to another race.
void gaNetworkSession::resetRace() {
    enEngineLock lock;
    ++raceResets;
    for (int32_t car = 0; car < kNetRaceSlots; ++car) {
        setBoolKept(carKey("Network/Car%d/Finished", car), false);
        broker().setBool(carKey("Race/Car%d/Finished", car), false);
        broker().setBool(carKey("Network/Car%d/Talking", car), false);
    }
    for (gaNetworkPeer& p : peers) p.pause = false;
    departed.clear();
    notices.clear();
    finished = false;
    for (enName k : {kLostHost, kJoinAccept, kDeclineAccept, kQuitting}) broker().setBool(k, false);
    m_joinAccepted = m_joinRefused = m_raceSetUp = m_raceBlock = m_carSetUp = false;
    kickToken = 0;
    refusedCountdown = 0;
    syncCounter = 0;
    tokenRequest = 0;
    m_pauseWanted = networkPauseActive = false;
    pauseTail = 0;
    playerLimit = 4;
    const enString* name = broker().getString(kPlayerName);
    copyName(localName, sizeof localName, name ? name->c_str() : "");
}

// Empties the table without departure records or messages, unlike dropPeer.
void gaNetworkSession::closePeers() {
    enEngineLock lock;
    peers.clear();
}

void gaNetworkSession::refreshLocalName() {
    const enString* name = broker().getString(kPlayerName);
    copyName(localName, sizeof localName, name ? name->c_str() : "");
    m_nameOverride = true;
}

// Reading clears the flag, so one takeover is reported once.
bool gaNetworkSession::takeHostTakeoverFlag() {
    const bool was = m_hostTakeover;
    m_hostTakeover = false;
    return was;
}

std::string gaNetworkSession::localDisplayName() const {
    char text[96];
    // With the live flag set the rating follows the name, as in "Player (1200)". Text beyond 95
    // characters is cut by snprintf.
    if (broker().getBool(kLive)) std::snprintf(text, sizeof text, "%s (%d)", localName, broker().getInt(kLiveRating));
    else std::snprintf(text, sizeof text, "%s", localName);
    return text;
}

std::string gaNetworkSession::peerDisplayName(const gaNetworkPeer& peer) const {
    char text[96];
    if (broker().getBool(kLive)) std::snprintf(text, sizeof text, "%s (%d)", peer.name.c_str(), peer.rating);
    else std::snprintf(text, sizeof text, "%s", peer.name.c_str());
    return text;
}

void gaNetworkSession::startClock() {
    ++clockStarts;
    transport().restartTimer1();
}

// Sending.

void gaNetworkSession::send(const uint8_t* packet, size_t length, uint32_t to, gaNetworkPeer* peer, bool dropOnFailure) {
    const int32_t sent = transport().sendTo(packet, int32_t(length), to, port);
    bytesSent += int32_t(length) + kUdpAllowance;
    if (peer) peer->bytesSent += int32_t(length) + kUdpAllowance;
    if (sent == int32_t(length) || !peer) return;
    // A peer that cannot be sent the session info is freed at once, without a departure record.
    // For the other packets the timeout is set to 0 instead, so the next update counts it to -1
    // and drops the peer through dropPeer.
    if (dropOnFailure) {
        peer->active = false;
        peer->halfNonce = 0;
        peer->gameToken = 0;
    } else {
        peer->timeout = 0;
    }
}

// connected comes from markRace, so a peer that has the right game token but is still in the lobby
// does not pass.
bool gaNetworkSession::inGameRace(const gaNetworkPeer& p) const {
    return p.active && p.connected && p.gameToken == hostId;
}

// Ties the peers to the car slots of a race block. `own` is true when the host takes the block it
// is about to send; a received block also leaves the nonces and the player's own car for the next
// update to put in the broker.
void gaNetworkSession::markRace(const gaNetRaceBlock& block, bool own) {
    // Cleared first, so a peer the new block no longer lists drops out of the race.
    for (gaNetworkPeer& p : peers) p.connected = false;
    for (int32_t j = 0; j < block.players && j < kNetRaceSlots; ++j) {
        const gaNetRaceSlot& s = block.slots[j];
        if (!own) m_raceNonces[j] = s.nonce;
        if (s.nonce == halfNonce) {
            carIndex = j;
            if (!own) {
                copyName(m_rxCarName, sizeof m_rxCarName, s.carName);
                m_rxColour = s.colour;
                m_carSetUp = true;
            }
        }
        for (gaNetworkPeer& p : peers) {
            if (!p.active || p.halfNonce != s.nonce) continue;
            p.connected = true;
            p.left = false;
            p.carName = s.carName;
            p.colour = s.colour;
            p.carIndex = j;
        }
        // A player not known here gets an empty name, which the loop below replaces if a peer
        // matches. A name from an earlier race therefore does not stay in the slot.
        broker().setString(carKey("Network/Car%d/Name", j), s.nonce == halfNonce ? localName : "");
        for (gaNetworkPeer& p : peers)
            if (p.active && p.halfNonce == s.nonce) broker().setString(carKey("Network/Car%d/Name", j), p.name.c_str());
    }
}

// Fills and writes one session info, changing state on the way: the lobby state may switch between
// 1 and 4, and for the host in state 6 or 7 a packet that is not a reply marks the race. Returns
// the length written; callers send nothing on 0.
size_t gaNetworkSession::buildSessionInfo(uint8_t* buffer, bool reply) {
    gaNetSessionInfo s;
    const bool host = halfNonce == hostId;
    if (syncState == 1 || syncState == 4) {
        // The own player counts as one: with a limit of 4, three peers in the game make 4 and the
        // state becomes 4; with two peers it is 1.
        int32_t inGame = 1;
        for (const gaNetworkPeer& p : peers)
            if (p.active && p.gameToken == halfNonce) ++inGame;
        syncState = inGame < playerLimit ? 1 : 4;
        // Written back because update reads syncState from the broker and would otherwise undo the
        // change.
        broker().setInt(kSyncState, syncState);
        for (const gaNetworkPeer& p : peers) {
            if (!p.active || p.tokenRequest != hostId || s.answerCount >= kNetMaxListed) continue;
            bool accepted = p.gameToken == hostId;
            // A promise takes its place at once: with three of 4 places filled and two new
            // requests, the first is accepted and the second refused. A peer already in the game
            // is accepted again, so a lost answer gets repeated.
            if (!accepted && inGame < playerLimit) accepted = true, ++inGame;
            s.answers[s.answerCount++] = {p.halfNonce, hostId, accepted};
        }
        for (const gaNetworkPeer& p : peers)
            if (p.active && p.gameToken == halfNonce && s.peerCount < kNetMaxListed)
                s.peers[s.peerCount++] = {p.halfNonce, p.address};
    }
    s.replyRequest = 0;
    s.syncState = uint8_t(syncState < 0 || syncState > 9 ? 0 : syncState);
    // 15 says that the sender has no car slot; onSessionInfo turns a slot outside the race slots
    // into -1.
    s.carSlot = uint8_t(carIndex >= 0 && carIndex < kNetRaceSlots ? carIndex : 15);
    // Cut to the width kept for each field: 4 bits for laps and race type, 6 for the era, 2 for
    // the screen. 17 laps would go out as 1.
    s.laps = uint8_t(laps & 0x0F);
    s.raceType = uint8_t(raceType & 0x0F);
    s.era = uint8_t(era & 0x3F);
    s.screen = uint8_t(screen & 0x03);
    s.course = uint8_t(course);
    s.colour = uint8_t(colour);
    s.rating = uint16_t(rating);
    s.syncCounter = syncCounter;
    s.gameToken = hostId;
    s.halfNonce = halfNonce;
    s.tokenRequest = tokenRequest;
    copyName(s.playerName, sizeof s.playerName, localName);
    copyName(s.carName, sizeof s.carName, carName);
    if ((syncState == 6 || syncState == 7) && host) {
        s.race.present = true;
        // A reply has no block contents; the receiver tests skip and leaves its race data alone.
        s.race.skip = reply;
        if (!reply) {
            const int32_t n = broker().getInt(kNumPlayers);
            s.race.players = uint8_t(n < 1 ? 1 : (n > kNetRaceSlots ? kNetRaceSlots : n));
            s.race.raceType = uint8_t(raceType);
            s.race.laps = uint8_t(laps);
            for (int32_t j = 0; j < s.race.players; ++j) {
                gaNetRaceSlot& slot = s.race.slots[j];
                slot.nonce = broker().getInt(carKey("Network/Car%d/RaceNonce", j));
                const enString* car = broker().getString(carKey("Network/Car%d/ConfirmedRaceCar", j));
                copyName(slot.carName, sizeof slot.carName, car ? car->c_str() : "");
                const int32_t c = broker().getInt(carKey("Network/Car%d/ConfirmedRaceCarColour", j));
                slot.colour = uint8_t(c < 0 || c > 255 ? 0 : c);
            }
            // The host takes its own race block as its clients do: its peers are in the race, with slots.
            markRace(s.race, true);
        }
    }
    return gaNetPacket::writeSessionInfo(buffer, kNetPacketBytes, s);
}

// The packet is built anew for each peer, because scramblePacket changes m_send in place.
void gaNetworkSession::sendSessionInfoTo(gaNetworkPeer& peer) {
    const size_t n = buildSessionInfo(m_send, false);
    if (!n) return;
    scramblePacket(m_send, n);
    send(m_send, n, peer.address, &peer, true);
}

void gaNetworkSession::sendSessionInfo() {
    enEngineLock lock;
    // Read first, so the packets and the log entry show the broker's current values rather than
    // those of the last tick. The entry is logged even with networking off.
    syncState = broker().getInt(kSyncState);
    hostId = broker().getInt(kGameToken);
    syncCounter = broker().getInt(kSyncCounter);
    if (sent.size() >= kSentKept) sent.erase(sent.begin());
    sent.push_back({syncState, hostId, syncCounter});
    if (!active) return;
    for (gaNetworkPeer& p : peers)
        if (p.active) sendSessionInfoTo(p);
}

void gaNetworkSession::broadcastDiscovery() {
    if (!active || mode != kLanMode) return;
    gaNetDiscovery d;
    // The answer brings this id back, which is how onDiscoveryAnswer tells answers to its own
    // search from answers to others.
    std::memcpy(d.id, localId, 8);
    const size_t n = gaNetPacket::writeDiscovery(m_send, sizeof m_send, d);
    scramblePacket(m_send, n);
    transport().broadcast(m_send, int32_t(n), port);
    bytesSent += 54;
}

// Queues the notice; update then sends it repeatedly over the next 90 ticks, since a single
// datagram may be lost.
void gaNetworkSession::sendRemoveNotice(int32_t nonce) {
    enEngineLock lock;
    notices.push_back({nonce, kNoticeTicks});
}

// Peers.

gaNetworkPeer* gaNetworkSession::byAddress(uint32_t address) {
    // A vacated record keeps its old address, so a matching address alone is not enough.
    for (gaNetworkPeer& p : peers)
        if (p.address == address && (p.active || p.halfNonce != 0)) return &p;
    return nullptr;
}

gaNetworkPeer* gaNetworkSession::byHalfNonce(int32_t nonce) {
    for (gaNetworkPeer& p : peers)
        if (p.halfNonce == nonce && nonce != 0) return &p;
    return nullptr;
}

// Keeps one record per player: if a player turns up at a new address, the record at the old one is
// freed. Its remaining fields stay until allocate resets the record.
void gaNetworkSession::clearOthersWithHalfNonce(const gaNetworkPeer& keepThis, int32_t nonce) {
    for (gaNetworkPeer& p : peers)
        if (&p != &keepThis && p.halfNonce == nonce) {
            p.active = p.connected = p.left = p.pause = false;
            p.halfNonce = p.gameToken = 0;
            p.timeout = 0;
        }
}

// Frees a record after saving its results in `departed`, where the oldest entry gives way once 64
// are kept. The record stays in the table, so callers may do this while looping over the peers.
void gaNetworkSession::removePeer(gaNetworkPeer& p) {
    if (departed.size() >= kDepartedKept) departed.erase(departed.begin());
    const float raceTime = p.carIndex >= 0 ? broker().getFloat(carKey("Race/Car%d/Time", p.carIndex)) : 0.0f;
    departed.push_back({p.gameToken, p.halfNonce, p.syncState, p.finishTime, p.bestLap, raceTime, p.carIndex, p.name, p.rating});
    // Kept in a local because the next lines zero the field and the search for other records still
    // needs it.
    const int32_t nonce = p.halfNonce;
    p.active = p.connected = p.left = p.pause = false;
    p.gameToken = p.halfNonce = p.timeout = p.syncState = 0;
    p.carIndex = -1;
    if (nonce != 0) clearOthersWithHalfNonce(p, nonce);
}

// `announce` is for a peer that leaves a race: it lowers the player count, marks the car as left
// and queues a message. This has to come before removePeer, which clears the car index and half
// nonce used here.
void gaNetworkSession::dropPeer(gaNetworkPeer& p, bool announce, bool quit) {
    if (announce) {
        const int32_t n = broker().getInt(kNumNetworkPlayers);
        broker().setInt(kNumNetworkPlayers, n > 0 ? n - 1 : 0);
        if (p.carIndex >= 0 && p.carIndex < 16) broker().setInt(carKey("Race/Car%d/PlayerType", p.carIndex), kLeftType);
        const std::string text = peerDisplayName(p) + " " + gaLocal::instance().text(763, quit ? 0 : 1);
        gaRaceTextQueue::queue(text.c_str());
        if (p.carIndex >= 0 && p.carIndex < kNetRaceSlots) {
            setBoolKept(carKey("Network/Car%d/Finished", p.carIndex), false);
            broker().setBool(carKey("Network/Car%d/Talking", p.carIndex), false);
        }
        // The game token is the host's half nonce, so a match means that the host itself has gone.
        // A hostId of 0 stands for no game.
        if (p.halfNonce == hostId && hostId != 0) broker().setBool(kLostHost, true);
    }
    removePeer(p);
}

// The receive side.

bool gaNetworkSession::malformed(uint32_t from, int32_t kind, const char* fault) {
    // A pair of address and kind already in the list is not printed again, so a stream of equal
    // bad packets gives one line.
    for (const auto& r : m_reported)
        if (r.first == from && r.second == kind) return false;
    if (m_reported.size() < kReportedKept) m_reported.push_back({from, kind});
    char ip[20];
    formatIp(from, ip, sizeof ip);
    std::printf("gaNetworkSession: packet from %s, kind %d: %s; dropped\n", ip, kind, fault ? fault : "malformed");
    return false;
}

// Called from the transport's thread. The handlers mostly store flags, peer fields and car states;
// update later turns these into broker values, messages and dropped peers.
void gaNetworkSession::handlePacket(const uint8_t* data, int32_t length, uint32_t from) {
    enEngineLock lock;
    if (!active || failed || !data || length < 2) return;
    // The transport delivers up to 4095 bytes; the protocol's packets are never over 2048.
    if (length > kNetPacketBytes) return void(malformed(from, data[0] & 0x1F, "longer than 2048 bytes"));
    if (!unscramblePacket(data, size_t(length), m_received)) return;  // a bad checksum stays silent
    const size_t n = size_t(length);
    // The low five bits of the first byte give the kind. The byte counters start below this point,
    // so a packet with a bad checksum is not counted.
    const int32_t kind = m_received[0] & 0x1F;
    bytesReceived += length + kUdpAllowance;
    const char* fault = nullptr;
    switch (kind) {
        case kNetDiscovery: return onDiscovery(m_received, n, from);
        case kNetDiscoveryAnswer: return onDiscoveryAnswer(m_received, n, from);
        case kNetSessionInfo: return onSessionInfo(m_received, n, from);
        case kNetVoiceRelay: {
            int32_t nonce = 0;
            if (!gaNetPacket::readVoiceRelay(m_received, n, nonce, fault)) return void(malformed(from, kind, fault));
            if (gaNetworkPeer* p = byHalfNonce(nonce)) p->bytesReceived += length + kUdpAllowance;
            return;
        }
        case kNetRemovalNotice: {
            int32_t nonce = 0;
            if (!gaNetPacket::readRemovalNotice(m_received, n, nonce, fault)) return void(malformed(from, kind, fault));
            const gaNetworkPeer* p = byAddress(from);
            if (!p || p->halfNonce != nonce) return;  // only the player at that address may refuse us its game
            // Held for 150 ticks; update then sets it back to 0.
            kickToken = nonce;
            refusedCountdown = kRefusedTicks;
            return;
        }
        case kNetFullCarState:
        case kNetDeltaCarState:
        case kNetCarPose: return onCar(m_received, n, from, kind);
        case kNetPause: {
            bool wanted = false;
            if (!gaNetPacket::readPause(m_received, n, wanted, fault)) return void(malformed(from, kind, fault));
            gaNetworkPeer* p = byAddress(from);
            if (p && inGameRace(*p)) p->pause = true;
            if (p) p->bytesReceived += length + kUdpAllowance;
            return;
        }
        case kNetQuitting: {
            if (!gaNetPacket::readQuitting(m_received, n, fault)) return void(malformed(from, kind, fault));
            gaNetworkPeer* p = byAddress(from);
            // Noted here and acted on in update, which drops the peer while the own state is 6 to
            // 8.
            if (p && inGameRace(*p)) p->left = true;
            return;
        }
        default: return;  // kinds 7, 8 and those without a handler
    }
}

void gaNetworkSession::onDiscovery(const uint8_t* p, size_t n, uint32_t from) {
    gaNetDiscovery d;
    const char* fault = nullptr;
    if (!gaNetPacket::readDiscovery(p, n, d, fault)) return void(malformed(from, kNetDiscovery, fault));
    // A lobby on the local network answers, whether it has room (state 1) or is full (state 4); a
    // full one refuses later through the join answers.
    if (mode != kLanMode || (syncState != 1 && syncState != 4)) return;
    gaNetDiscoveryAnswer a;
    std::memcpy(a.id, d.id, 8);
    a.halfNonce = halfNonce;
    const size_t len = gaNetPacket::writeDiscoveryAnswer(m_replyDiscovery, sizeof m_replyDiscovery, a);
    scramblePacket(m_replyDiscovery, len);
    transport().broadcast(m_replyDiscovery, int32_t(len), port);
    bytesSent += 58;
}

void gaNetworkSession::onDiscoveryAnswer(const uint8_t* p, size_t n, uint32_t from) {
    gaNetDiscoveryAnswer a;
    const char* fault = nullptr;
    if (!gaNetPacket::readDiscoveryAnswer(p, n, a, fault)) return void(malformed(from, kNetDiscoveryAnswer, fault));
    // Accepted while the own state is 0 and the id is the own one. Answers are broadcast, so those
    // meant for other machines arrive here too.
    if (syncState != 0 || std::memcmp(a.id, localId, 8) != 0) return;
    if (a.halfNonce == 0 || a.halfNonce == -1 || a.halfNonce == halfNonce) return;
    gaNetworkPeer* peer = byAddress(from);
    if (!peer) peer = peers.allocate();
    if (!peer) return;  // every record is in use
    clearOthersWithHalfNonce(*peer, a.halfNonce);
    peer->address = from;
    peer->halfNonce = a.halfNonce;
    peer->active = true;
    peer->timeout = kTimeout;
    peer->bytesReceived += int32_t(n) + kUdpAllowance;
    // Sending the session info back makes this machine known to the other side, whose
    // onSessionInfo sets up a record for the sender.
    const size_t len = buildSessionInfo(m_replyInfo, true);
    if (!len) return;
    scramblePacket(m_replyInfo, len);
    send(m_replyInfo, len, from, peer, true);
}

void gaNetworkSession::onSessionInfo(const uint8_t* p, size_t n, uint32_t from) {
    static gaNetSessionInfo s;  // only the receive thread's handler, under the lock, uses it
    const char* fault = nullptr;
    if (!gaNetPacket::readSessionInfo(p, n, s, fault)) return void(malformed(from, kNetSessionInfo, fault));
    if (s.halfNonce == 0 || s.halfNonce == -1 || s.halfNonce == halfNonce) return;
    gaNetworkPeer* peer = byAddress(from);
    // In state 8, during the race, an unknown address gets no record; peers already in the table
    // are still updated.
    if (!peer && syncState != 8) peer = peers.allocate();
    if (!peer) return;
    clearOthersWithHalfNonce(*peer, s.halfNonce);
    peer->address = from;
    peer->active = true;
    peer->name = s.playerName;
    peer->carName = s.carName;
    const bool racing = syncState >= 6 && syncState <= 9;
    const int32_t slot = s.carSlot < kNetRaceSlots ? s.carSlot : -1;
    // In states 6 to 9 the token and slot change only to values that fit the current race. A
    // packet with another token or without a slot leaves the peer in the game with the car it has.
    if (racing) {
        if (s.gameToken == hostId) peer->gameToken = s.gameToken;
        if (slot >= 0) peer->carIndex = slot;
    } else {
        peer->gameToken = s.gameToken;
        peer->carIndex = slot;
    }
    peer->syncState = s.syncState;
    peer->course = s.course;
    peer->raceType = s.raceType;
    peer->laps = s.laps;
    peer->era = s.era;
    peer->screen = s.screen;
    peer->colour = s.colour;
    peer->rating = s.rating;
    peer->halfNonce = s.halfNonce;
    peer->tokenRequest = s.tokenRequest;
    peer->syncCounter = s.syncCounter;
    const bool startTimeout = s.syncState >= 5 && s.syncState <= 7;
    // In states 7 and 8 a peer that reports no car slot does not renew its timeout here, so it
    // runs out unless car packets arrive from it.
    if (!((syncState == 7 || syncState == 8) && slot < 0)) peer->timeout = startTimeout ? kStartTimeout : kTimeout;

    // Join answers count only from the host asked.
    if (s.halfNonce == tokenRequest && tokenRequest != 0) {
        for (int32_t i = 0; i < s.answerCount; ++i) {
            const gaNetJoinAnswer& a = s.answers[i];
            if (a.halfNonce != halfNonce || a.gameToken != tokenRequest) continue;
            if (a.accepted) m_joinAccepted = true, m_answerEra = s.era;
            else m_joinRefused = true;
        }
    }
    // Peer lists count only from the host of the own game.
    if (hostId != 0 && s.gameToken == hostId && s.halfNonce == hostId && syncState != 8) {
        for (int32_t i = 0; i < s.peerCount; ++i) {
            const gaNetPeerEntry& e = s.peers[i];
            // The own player, unusable numbers and players already known are passed over, so a
            // repeated list adds nobody twice.
            if (e.halfNonce == halfNonce || e.halfNonce == 0 || e.halfNonce == -1 || byHalfNonce(e.halfNonce)) continue;
            gaNetworkPeer* q = peers.allocate();
            if (!q) break;
            q->address = e.address;
            q->halfNonce = e.halfNonce;
            q->active = true;
            q->timeout = kListedTimeout;
            q->gameToken = s.gameToken;
        }
    }
    // The host's choices are only stored here; the next update writes them to the broker. In state
    // 9 they are ignored, so a finished race keeps its settings.
    if ((s.syncState == 1 || s.syncState == 4) && s.halfNonce == hostId && syncState != 9) {
        m_rxCourse = s.course;
        m_rxRaceType = s.raceType;
        m_rxLaps = s.laps;
        m_rxEra = s.era;
        m_raceSetUp = true;
    }
    // A repeated block is applied again, so a client that missed the first one gets its slot from
    // the next.
    if ((s.syncState == 6 || s.syncState == 7) && s.halfNonce == hostId && syncState != 9 && s.race.present &&
        !s.race.skip) {
        m_rxPlayers = s.race.players;
        m_rxCourse = s.course;
        m_rxRaceType = s.race.raceType;
        m_rxLaps = s.race.laps;
        m_rxEra = s.era;
        m_raceBlock = true;
        markRace(s.race, false);
    }
    peer->bytesReceived += int32_t(n) + kUdpAllowance;
    // A reply is built with replyRequest 0 and so does not ask for another one.
    if (s.replyRequest != 0 || syncState == 9) {
        const size_t len = buildSessionInfo(m_replyInfo, true);
        if (!len) return;
        scramblePacket(m_replyInfo, len);
        send(m_replyInfo, len, from, peer, true);
    }
}

void gaNetworkSession::onCar(const uint8_t* p, size_t n, uint32_t from, int32_t kind) {
    gaNetworkPeer* peer = nullptr;
    for (gaNetworkPeer& q : peers)
        if (q.address == from && inGameRace(q)) peer = &q;
    static gaNetCarRecord record;  // the receive thread's, under the lock
    const char* fault = nullptr;
    // Read before the sender is judged, so a malformed packet from an unknown address is reported
    // as well.
    const bool ok = kind == kNetFullCarState ? gaNetPacket::readFullCarState(p, n, record, fault)
                    : kind == kNetDeltaCarState ? gaNetPacket::readDeltaCarState(p, n, record, fault)
                                                : gaNetPacket::readCarPose(p, n, record, fault);
    if (!ok) return void(malformed(from, kind, fault));
    if (!peer) return;  // counted above, ignored
    peer->bytesReceived += int32_t(n) + kUdpAllowance;
    // Renewed before the history looks at the sequence number, so duplicates and stale packets
    // also keep the peer from timing out.
    peer->timeout = kind == kNetCarPose ? kStartTimeout : kTimeout;
    peer->syncState = record.senderState;
    // update copies this time to the broker once the peer's state is 9.
    if (kind == kNetCarPose) peer->finishTime = record.raceTime;
    peer->history.store(record);
}

// The car-state exchange.

void gaNetworkSession::applyRemoteCars(std::vector<gaVehicle*>& vehicles) {
    enEngineLock lock;
    if (!active || failed || broker().getBool(kSyncActive)) return;
    // The order matters: this empties the pending push, the showCar calls below fill it, and
    // applyPush uses it after the last car. Run later, it would wipe pushes already collected.
    carInput.beginTick();
    ++carInput.updates;
    for (gaVehicle* v : vehicles) {
        if (!v || v->PlayerType != kNetworkCar || v->carIndex < 0 || v->carIndex >= kNetRaceSlots) continue;
        if (!gaNetworkCarInput::complete(*v)) continue;
        const int32_t car = v->carIndex;
        gaNetworkPeer* peer = nullptr;
        for (gaNetworkPeer& p : peers)
            if (inGameRace(p) && p.carIndex == car) peer = &p;
        gaNetworkCarInput::Car& c = carInput.cars[car];
        // No peer in the race drives this car, so it is parked again on each tick. If its finished
        // flag is set it stays where it is.
        if (!peer) {
            if (!broker().getBool(c.finishedKey)) gaNetworkCarInput::park(*v);
            continue;
        }
        carInput.showCar(*v, car, peer->history, carIndex);
        // showCar counts hold up and down without a limit; the range 0 to 25 is kept here.
        c.hold = std::clamp(c.hold, 0, gaNetworkCarInput::kHoldMax);
        if (c.settle > 0) {
            // The larger delay used at the start ends with the countdown: the tick that finds
            // settle at 1 puts the delay back to 1.
            if (c.settle == 1) c.delay = 1;
            --c.settle;
        }
    }
    carInput.applyPush(vehicles);
}

void gaNetworkSession::sendLocalCars(const std::vector<gaVehicle*>& vehicles, const enContactList* contacts) {
    enEngineLock lock;
    if (!active || failed) return;
    for (gaVehicle* v : vehicles) {
        if (!v || v->PlayerType != kLocalCar || !gaNetworkCarInput::complete(*v)) continue;
        gaNetworkCarInput::snapshot(*v, vehicles, contacts, m_previousOrientation, m_snapshot);
        m_snapshot.syncState = syncState;
        m_snapshot.raceTime = finishTime;
        // The sequence number moves on once per update, so the peers get the same number for the
        // same snapshot.
        for (gaNetworkPeer& p : peers) {
            if (!inGameRace(p)) continue;
            // Written afresh for each peer: scrambling works in place.
            const size_t n = finished          ? gaNetPacket::writeCarPose(m_send, sizeof m_send, sequence, m_snapshot)
                             : mode == kLanMode ? gaNetPacket::writeFullCarState(m_send, sizeof m_send, sequence, m_snapshot)
                                                : gaNetPacket::writeDeltaCarState(m_send, sizeof m_send, sequence, m_snapshot);
            if (!n) continue;
            scramblePacket(m_send, n);
            send(m_send, n, p.address, &p, false);
        }
    }
}

// The per-tick update.

void gaNetworkSession::update() {
    enEngineLock lock;
    if (!active || failed) return;
    enBroker& b = broker();

    // 1. What the receive thread stored.
    if (m_raceSetUp || m_raceBlock) {
        // From here the broker holds the host's choices. In the lobby step 10 reads them back into
        // the session, so the own packets carry them as well.
        setIntKept(kSelectedCourse, m_rxCourse);
        b.setInt(kSelectedType, m_rxRaceType);
        b.setInt(kNumLaps, m_rxLaps);
        setIntKept(kSelectedEra, m_rxEra);
        if (m_raceBlock) {
            setIntKept(kNumPlayers, m_rxPlayers);
            for (int32_t j = 0; j < kNetRaceSlots; ++j) setIntKept(carKey("Network/Car%d/RaceNonce", j), m_raceNonces[j]);
        }
        m_raceSetUp = m_raceBlock = false;
    }
    if (m_carSetUp) {
        b.setString(kSelectedCar, m_rxCarName);
        keep(kSelectedCar);
        setIntKept(kCarColour, m_rxColour);
        m_carSetUp = false;
    }
    // If both kinds of answer arrived since the last tick the acceptance wins, and both flags are
    // cleared below.
    if (m_joinAccepted) {
        b.setBool(kJoinAccept, true);
        setIntKept(kSelectedEra, m_answerEra);
    } else if (m_joinRefused) {
        b.setBool(kDeclineAccept, true);
    }
    m_joinAccepted = m_joinRefused = false;

    // 2. Every 60th tick: discovery while browsing, else the session info.
    if (tick % 60 == 0 && syncState != 8 && syncState != 9) {
        if (mode == kLanMode && syncState == 0) {
            broadcastDiscovery();
        } else {
            for (gaNetworkPeer& p : peers)
                if (p.active && p.syncState != 8 && p.syncState != 9) sendSessionInfoTo(p);
        }
    }

    // 3. The local finish: the own state is 9 for the rest of this tick, the broker's stays 8. The broker is
    // asked too: the own state is a tick old, and a lobby that has just opened after the race (state 1 or 2,
    // the finished flag reset, the race's keys still there) is no finish.
    bool finishedNow = false;
    if (syncState == 8 && b.getInt(kSyncState) == 8 && carIndex >= 0 &&
        b.getInt(carKey("Race/Car%d/RaceState", carIndex)) == 3 && !finished) {
        setIntKept(kSyncState, 8);
        finishTime = b.getFloat(carKey("Race/Car%d/Time", carIndex));
        bestLap = b.getFloat(carKey("Race/Car%d/BestLap", carIndex));
        syncState = 9;
        finished = true;
        // Keeps step 9 from reading the broker's 8 back over the 9 in this tick; `finished` keeps
        // this step from running again on the next.
        finishedNow = true;
    }

    // 4. While finished: a new race set up by the host ends the old game.
    if (finished) {
        bool hostRestarts = false;
        for (const gaNetworkPeer& p : peers)
            if (p.active && p.halfNonce == hostId && (p.syncState == 6 || p.syncState == 7)) hostRestarts = true;
        // The host itself is left out. The peers are dropped before hostId changes, since the loop
        // and dropPeer both compare with the old token; afterwards this player is the host of a
        // game of its own.
        if (hostRestarts && hostId != halfNonce) {
            for (gaNetworkPeer& p : peers)
                if (p.active && p.gameToken == hostId) dropPeer(p, true, false);
            hostId = halfNonce;
            setIntKept(kGameToken, hostId);
            if (b.getBool(kLive)) m_hostTakeover = true;
        }
        // Counted afresh, as dropPeer may have lowered the number in between, and written only if
        // it differs.
        int32_t racing = 0;
        for (const gaNetworkPeer& p : peers) racing += inGameRace(p) ? 1 : 0;
        if (b.getInt(kNumNetworkPlayers) != racing) b.setInt(kNumNetworkPlayers, racing);
    }

    // 5, 6. Timeouts, finishes, pauses and quitting peers.
    b.setBool(kNetworkPause, false);
    // A peer's pause flag is used up within one tick, so the pause lasts only while pause packets
    // keep arriving; step 8 closes it on a tick without one.
    bool pausedNow = false;
    for (gaNetworkPeer& p : peers) {
        if (!p.active) continue;
        const bool ofGame = p.gameToken == hostId;
        if (--p.timeout <= 0) {
            // Worked out before dropPeer clears the fields it uses. A message is due for a racer
            // lost in the own states 6 and 7, or for one still driving (8) during or after the own
            // race; a peer already at 9 goes quietly.
            const bool racingPeer = inGameRace(p) && (((syncState == 8 || syncState == 9) && p.syncState == 8) ||
                                                      syncState == 6 || syncState == 7);
            dropPeer(p, racingPeer, false);
            continue;
        }
        if (inGameRace(p) && p.syncState == 9 && p.carIndex >= 0 && p.carIndex < kNetRaceSlots) {
            setBoolKept(carKey("Network/Car%d/Finished", p.carIndex), true);
            const enName time = carKey("Race/Car%d/Time", p.carIndex), best = carKey("Race/Car%d/BestLap", p.carIndex);
            b.setFloat(time, p.finishTime);
            keep(time);
            b.setFloat(best, p.bestLap);
            keep(best);
        }
        if (ofGame && p.pause) {
            b.setBool(kNetworkPause, true);
            b.setBool(kPauseMenu, true);
            b.setInt(kPauseOwner, carIndex);
            networkPauseActive = true;
            pausedNow = true;
        }
        p.pause = false;
        if (inGameRace(p) && p.left && syncState >= 6 && syncState <= 8) dropPeer(p, true, true);
    }

    // 7. Quitting.
    uint8_t* out = m_send;
    // Sent again on each tick while the flag is set, so one lost datagram does no harm; resetRace
    // clears the flag.
    if (b.getBool(kQuitting)) {
        for (gaNetworkPeer& p : peers)
            if (inGameRace(p)) {
                const size_t n = gaNetPacket::writeQuitting(out, sizeof m_send);  // afresh: scrambling is in place
                scramblePacket(out, n);
                send(out, n, p.address, &p, false);
            }
    }

    // 8. The pause exchange.
    const bool wanted = (b.getBool(kNetPauseMenu) && !networkPauseActive) || b.getBool(kControllerPause);
    // A pause opened by a peer closes on the first tick without a pause packet and with none
    // wanted here. While it is open the own menu flag does not count in `wanted`, so a received
    // pause is not sent back.
    if (networkPauseActive && !pausedNow && !wanted) {
        b.setBool(kNetworkPause, false);
        b.setBool(kPauseMenu, false);
        b.setBool(kNetPauseMenu, false);
        networkPauseActive = false;
    }
    // The change from wanted to not wanted starts the tail: the packet goes to each racing peer
    // for 15 more ticks, now with the value false, as pauseTail runs from 15 to 0.
    if (m_pauseWanted && !wanted) pauseTail = kPauseTail;
    m_pauseWanted = wanted;
    if (wanted || pauseTail != 0) {
        for (gaNetworkPeer& p : peers)
            if (inGameRace(p)) {
                const size_t n = gaNetPacket::writePause(out, sizeof m_send, wanted);  // afresh for each peer
                scramblePacket(out, n);
                send(out, n, p.address, &p, false);
            }
        if (!wanted && pauseTail > 0) --pauseTail;
    }

    // 9. Read back from the broker.
    colour = b.getInt(kCarColour);
    // The broker's values replace the own copies only after the steps above have worked with those
    // of the tick before.
    if (!finishedNow) syncState = b.getInt(kSyncState);
    syncCounter = b.getInt(kSyncCounter);
    hostId = b.getInt(kGameToken);
    tokenRequest = b.getInt(kTokenRequest);
    rating = b.getInt(kLiveRating);
    carInput.mode = mode;

    // 10. The lobby's choices.
    if (syncState == 1 || syncState == 2 || syncState == 4) {
        // Outside states 1, 2 and 4 these are left alone, so the session infos of a race keep the
        // choices it started with.
        const enString* car = b.getString(kSelectedCar);
        copyName(carName, sizeof carName, car ? car->c_str() : "");
        course = b.getInt(kSelectedCourse);
        raceType = b.getInt(kSelectedType);
        laps = b.getInt(kNumLaps);
        era = b.getInt(kSelectedEra);
        screen = b.getInt(kSelectedScreen);
    }

    // 11. Browsing or in a lobby: the session info to every peer.
    if (b.getBool(kBrowse) && (mode == kLanMode || tick % 7 == 0)) {
        // On the local network this runs on each tick, otherwise on every 7th.
        for (gaNetworkPeer& p : peers)
            if (p.active) sendSessionInfoTo(p);
    }

    // 12. Removal notices.
    for (size_t i = 0; i < notices.size();) {
        auto& [nonce, ticks] = notices[i];
        --ticks;
        // Counting down from 90, the local network gets up to 90 notices and other modes the 30
        // whose count divides by 3. The countdown goes on even when the peer is not found.
        if (mode == kLanMode || ticks % 3 == 0) {
            // Carries the own half nonce, not the removed player's: the receiver compares it with
            // the peer it knows at the sender's address.
            const size_t n = gaNetPacket::writeRemovalNotice(out, sizeof m_send, halfNonce);
            gaNetworkPeer* p = byHalfNonce(nonce);
            if (p) {
                scramblePacket(out, n);
                const int32_t sentBytes = transport().sendTo(out, int32_t(n), p->address, port);
                bytesSent += 50;
                // Frees the record, so the remaining rounds of this notice find no peer and send
                // nothing.
                if (sentBytes != int32_t(n)) p->active = false, p->halfNonce = 0, p->gameToken = 0;
            }
        }
        // The later entries move down by one, so i stays put. nonce and ticks refer into the
        // vector and must not be used after the erase.
        if (ticks <= 0) notices.erase(notices.begin() + std::ptrdiff_t(i));
        else ++i;
    }

    // 13. The refused game.
    if (refusedCountdown > 0 && --refusedCountdown == 0) kickToken = 0;

    // 14 has nothing to empty: no voice interface fills the queue. 15.
    ++sequence;
    // tick paces the intervals of 60 and 7 above; it moves on only while networking is on, as
    // update returns early otherwise.
    ++tick;
}

void gaAiNetworkManager::update(enEgg* egg) {
    (void)egg;
    gaNetworkSession::instance().update();
}

void gaAiNetworkManager::start(enEgg* egg) {
    if (!egg) return;
    egg->tickPriority = 6;
    // Takes off just the freezable bit and leaves the other flags. The timeouts and the pause
    // exchange count in update ticks, so they depend on this egg being ticked.
    egg->flags = uint8_t(egg->flags & ~EN_EGG_FREEZABLE);
}
