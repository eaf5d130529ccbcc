// The network play session as the race flow and the front end see it: whether a network game runs, the
// car this machine drives, the peers heard from, the host of this machine's game, the last removal
// notice, and the session-info send. The receive thread writes the peers; readers take the engine lock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// One machine heard from, in arrival order; the values of its last session-info packet included.
struct gaNetworkPeer {
    std::string name;
    int32_t carIndex = 0;
    int32_t syncState = 0;
    int32_t syncCounter = 0;  // the sender's "Network/SyncCounter"
    int32_t gameToken = 0;
    int32_t halfNonce = 0;  // identifies the peer; a host's is its game's token
    int32_t gameHost = 0;   // the id of the host of the peer's game
    int32_t rating = -1;    // -1: none
    bool active = false;
    bool connected = false;
    bool left = false;
};

/// The session's network car inputs: what the network writes into the remote cars' controls.
class gaNetworkCarInput {
public:
    static gaNetworkCarInput& instance();
    /// Clears every remote car's input.
    void reset() { ++resets; }
    int32_t resets = 0;
};

class gaNetworkSession {
public:
    static gaNetworkSession& instance();

    /// Clears the per-race network state (the finishes the network reported).
    void resetRace() { ++raceResets; }
    /// Sends this machine's session info ("Network/SyncState", "Network/GameToken", "Network/SyncCounter")
    /// to the peers at once. Without a transport the send is only logged.
    void sendSessionInfo();
    /// Starts the shared network clock of the transport.
    void startClock();

    /// The last session infos sent: sync state, game token and sync counter of each.
    struct SentInfo {
        int32_t syncState, gameToken, syncCounter;
    };

    uint8_t active = 0;      // a network game runs
    int32_t carIndex = 0;    // the car this machine drives
    int32_t raceResets = 0;  // how often the race state was cleared
    int32_t hostId = 0;      // the host of the game this machine takes part in
    int32_t kickToken = 0;   // the game token of the last removal notice to this machine; 0 after 150 frames
    std::vector<gaNetworkPeer> peers;
    std::vector<SentInfo> sent;
    int32_t clockStarts = 0;
};
