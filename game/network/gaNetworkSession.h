// The network play session as the race flow sees it: whether a network game runs and which car is this
// machine's. The session manager with its peers and packets comes with network play; until then no game is
// ever active.
#pragma once
#include <cstdint>

class gaNetworkSession {
public:
    static gaNetworkSession& instance() {
        static gaNetworkSession session;
        return session;
    }

    /// Clears the per-race network state (the finishes the network reported).
    void resetRace() { ++raceResets; }

    uint8_t active = 0;  // a network game runs
    int32_t carIndex = 0;  // the car this machine drives
    int32_t raceResets = 0;  // how often the race state was cleared
};
