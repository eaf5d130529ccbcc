// The network play session as the race flow sees it: whether a network game runs. The session manager
// with its peers and packets comes with network play; until then no game is ever active.
#pragma once
#include <cstdint>

class gaNetworkSession {
public:
    static gaNetworkSession& instance() {
        static gaNetworkSession session;
        return session;
    }

    uint8_t active = 0;  // a network game runs
};
