// The LAN session: finds games, keeps the table of the other players, carries the lobby and the race
// set-up, exchanges finishes, pauses and departures, and hands car states on. Its packet handlers run
// on the transport's receive thread under the engine lock, which the main thread holds for its passes.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gaPhysicsManager/gaNetworkPlay.h"
#include "game/network/gaNetPacket.h"
#include "game/network/gaNetworkCarHistory.h"
#include "game/network/gaNetworkCarInput.h"

/// A name of at most N - 1 characters held in place (nothing is allocated per packet).
template <size_t N> struct gaNetText {
    char text[N] = {};
    gaNetText() = default;
    gaNetText(const char* s) { *this = s; }
    gaNetText& operator=(const char* s) {
        size_t n = 0;
        while (s && s[n] && n < N - 1) text[n] = s[n], ++n;
        text[n] = 0;
        return *this;
    }
    const char* c_str() const { return text; }
    operator std::string() const { return text; }
    bool operator==(const char* s) const { return std::strcmp(text, s ? s : "") == 0; }
};

/// One other player. `name` is the player name (the second of the two name fields), `carIndex` the car
/// slot (-1 none), `connected` in the race, `left` quitting.
struct gaNetworkPeer {
    gaNetText<64> firstName = "-UNINIT";
    gaNetText<64> name = "-UNINIT";
    uint32_t address = 0, secondAddress = 0;  // host order
    int32_t carIndex = -1;
    int32_t syncState = 0, gameToken = 0, halfNonce = 0, syncCounter = 0, tokenRequest = 0;
    int32_t raceType = 0, era = 0, screen = 0, colour = 0;
    int32_t rating = -1;  // -1: none
    float finishTime = 0, bestLap = 0;
    gaNetText<127> carName;  // up to 126 characters, as a session info carries them
    int32_t course = 0, laps = 0;
    int32_t timeout = 0;  // ticks before the peer is dropped
    bool pause = false, left = false, voice = false, active = false, connected = false;
    int32_t bytesReceived = 0, bytesSent = 0;
    gaNetworkCarHistory history;  // the last 16 car states received
    void reset() { *this = gaNetworkPeer(); }
};

/// The peer table: 32 records allocated once and a list of pointers into them, walked as references.
class gaNetworkPeerTable {
public:
    static constexpr int32_t kRecords = 32;
    gaNetworkPeerTable() { m_table.reserve(kRecords); }
    gaNetworkPeerTable(const gaNetworkPeerTable&) = delete;
    gaNetworkPeerTable& operator=(const gaNetworkPeerTable&) = delete;
    /// Fills the table with copies (tests and tools; at most 32).
    gaNetworkPeerTable& operator=(const std::vector<gaNetworkPeer>& peers);

    struct iterator {
        gaNetworkPeer* const* at;
        gaNetworkPeer& operator*() const { return **at; }
        gaNetworkPeer* operator->() const { return *at; }
        iterator& operator++() { return ++at, *this; }
        bool operator!=(const iterator& o) const { return at != o.at; }
        bool operator==(const iterator& o) const { return at == o.at; }
    };
    iterator begin() const { return {m_table.data()}; }
    iterator end() const { return {m_table.data() + m_table.size()}; }
    size_t size() const { return m_table.size(); }
    bool empty() const { return m_table.empty(); }
    gaNetworkPeer& operator[](size_t i) const { return *m_table[i]; }
    /// Empties the table (room for 32) and hands no record out.
    void clear();
    /// The next unused record (reset, appended), else the first that is neither active nor holds a half
    /// nonce (reset in place); null when none is free.
    gaNetworkPeer* allocate();
    int32_t handedOut() const { return m_handedOut; }

private:
    std::array<gaNetworkPeer, kRecords> m_storage;
    std::vector<gaNetworkPeer*> m_table;
    int32_t m_handedOut = 0;
};

class gaNetworkSessionListener;
class gaNetworkReceiver;

class gaNetworkSession : public gaNetworkPlay {
public:
    static gaNetworkSession& instance();
    ~gaNetworkSession() override;

    static constexpr uint16_t kPort = 22227;
    static constexpr int32_t kLanMode = 1;

    /// Switches networking on (transport started, listener opened on the port, a new local id) or off
    /// (the socket closed: no handler starts after it; the listener deleted). Either way the peer table
    /// is emptied and the race state reset.
    void setEnabled(bool on);
    void resetRace();
    void closePeers();
    void refreshLocalName();
    void broadcastDiscovery();
    /// Sends "Network/SyncState", "Network/GameToken" and "Network/SyncCounter" to every active peer.
    void sendSessionInfo();
    void sendRemoveNotice(int32_t halfNonce);
    bool takeHostTakeoverFlag();
    /// Draws a new local id and publishes its half nonce.
    void makeLocalId();
    std::string localDisplayName() const;
    std::string peerDisplayName(const gaNetworkPeer& peer) const;
    /// Starts the shared network clock of the transport.
    void startClock();
    /// The per-tick update.
    void update();

    // The vehicle simulation's side.
    bool networking() const override { return active != 0; }
    int32_t localCarIndex() const override { return carIndex >= 0 ? carIndex : 0; }
    /// Drives every network car from its player's history and applies the pushes reported for the local car;
    /// nothing while "Race/NetworkSyncActive" is true or networking is off.
    void applyRemoteCars(std::vector<gaVehicle*>& vehicles) override;
    /// Sends each locally driven car to the peers of the race: kind 12 (13 outside LAN mode), a pose after the
    /// local finish.
    void sendLocalCars(const std::vector<gaVehicle*>& vehicles, const enContactList* contacts) override;

    /// One received datagram (the receive thread, under the engine lock).
    void handlePacket(const uint8_t* data, int32_t length, uint32_t from);

    // What the race flow, the front end and the HUD read.
    uint8_t active = 0;      // networking is on
    int32_t carIndex = -1;   // the local car slot in the race
    int32_t hostId = 0;      // the game token: the host of the game this machine is in
    int32_t kickToken = 0;   // the refused game id, 0 again after 150 ticks
    gaNetworkPeerTable peers;
    int32_t raceResets = 0;  // how often the race state was reset
    int32_t clockStarts = 0;

    /// The last session infos sent (kept for inspection): sync state, game token and sync counter of each.
    struct SentInfo {
        int32_t syncState, gameToken, syncCounter;
    };
    std::vector<SentInfo> sent;

    struct Departed {
        int32_t gameToken, halfNonce, syncState;
        float finishTime, bestLap, raceTime;
        int32_t carSlot;
        gaNetText<64> name;
        int32_t rating;
    };

    // Session state, open for the lobby screens and tests.
    uint8_t localId[8] = {};
    int32_t halfNonce = 0;
    int32_t players = 0, course = 0, colour = 0, syncState = 0, raceType = 0, laps = 0;
    char carName[128] = {};
    bool finished = false;
    float finishTime = 0, bestLap = 0;
    int32_t pauseTail = 0, era = 0, screen = 0, rating = 0;
    uint32_t tick = 0;
    bool failed = false;
    char localName[63] = {};
    int32_t refusedCountdown = 0, syncCounter = 0, tokenRequest = 0;
    uint8_t sequence = 0;
    int32_t mode = kLanMode;
    int32_t bytesSent = 0, bytesReceived = 0;
    int32_t playerLimit = 4;
    uint16_t port = kPort;  // every player listens and sends on it
    std::vector<Departed> departed;
    std::vector<std::pair<int32_t, int32_t>> notices;  // (half nonce, ticks left)
    bool networkPauseActive = false;
    gaNetworkCarInput carInput;
    /// True while the socket is open: a receiver checks it under the lock before it hands a packet on.
    bool socketOpen() const { return m_socket > 0; }

private:
    friend class gaNetworkReceiver;
    gaNetworkSession();
    void send(const uint8_t* packet, size_t length, uint32_t to, gaNetworkPeer* peer, bool dropOnFailure);
    size_t buildSessionInfo(uint8_t* buffer, bool reply);
    void sendSessionInfoTo(gaNetworkPeer& peer);
    void dropPeer(gaNetworkPeer& peer, bool announce, bool quit);
    void removePeer(gaNetworkPeer& peer);
    gaNetworkPeer* byAddress(uint32_t address);
    gaNetworkPeer* byHalfNonce(int32_t halfNonce);
    void clearOthersWithHalfNonce(const gaNetworkPeer& keep, int32_t halfNonce);
    void markRace(const gaNetRaceBlock& block, bool own);
    bool malformed(uint32_t from, int32_t kind, const char* fault);
    void onDiscovery(const uint8_t* p, size_t n, uint32_t from);
    void onDiscoveryAnswer(const uint8_t* p, size_t n, uint32_t from);
    void onSessionInfo(const uint8_t* p, size_t n, uint32_t from);
    void onCar(const uint8_t* p, size_t n, uint32_t from, int32_t kind);
    bool inGameRace(const gaNetworkPeer& peer) const;

    uint8_t m_send[kNetPacketBytes] = {};
    uint8_t m_replyInfo[kNetPacketBytes] = {};
    uint8_t m_replyDiscovery[kNetPacketBytes] = {};
    uint8_t m_received[kNetPacketBytes] = {};
    intptr_t m_socket = 0;
    std::unique_ptr<gaNetworkSessionListener> m_listener;
    std::vector<std::unique_ptr<gaNetworkReceiver>> m_receivers;  // one per switch-on, kept: a late thread may call
    std::vector<std::pair<uint32_t, int32_t>> m_reported;          // (sender, kind) told about while on
    // Received while handling packets, applied by the next update.
    bool m_joinAccepted = false, m_joinRefused = false, m_raceSetUp = false, m_raceBlock = false, m_carSetUp = false;
    int32_t m_rxCourse = 0, m_rxRaceType = 0, m_rxLaps = 0, m_rxPlayers = 0, m_rxEra = 0, m_answerEra = 0;
    int32_t m_raceNonces[kNetRaceSlots] = {};
    char m_rxCarName[135] = {};
    int32_t m_rxColour = 0;
    bool m_pauseWanted = false;
    bool m_nameOverride = false, m_hostTakeover = false;
    gaNetCarSnapshot m_snapshot;                 // the local car of this tick
    float m_previousOrientation[4] = {1, 0, 0, 0};  // its quaternion a tick before
    std::string m_savedName;
};
