// The front end's count to the start of a network race, as the race start resets it. The count itself
// comes with the network lobby screens; until then a reset has nothing to clear.
#pragma once

class gaNetworkCountdown {
public:
    static gaNetworkCountdown& instance() {
        static gaNetworkCountdown countdown;
        return countdown;
    }
    void reset() { ++resets; }

    int resets = 0;  // how often a race start asked
};
