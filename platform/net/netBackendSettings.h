// Where the network transport binds and broadcasts, read from the environment like the graphics choice:
// SF_NET_BIND (one address that listeners and send sockets bind), SF_NET_BROADCAST (a comma list of the
// addresses a broadcast goes to) and SF_NET_SHIM (the faults of the shim back-end).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/net/shim/netShimBackend.h"

struct netBackendSettings {
    uint32_t bindIp = 0;                  // 0: every interface
    std::vector<uint32_t> broadcastTo;    // empty: 255.255.255.255
    bool shim = false;
    netShimSettings shimSettings;

    /// Reads the three variables; a malformed one gives one line and is left at its default.
    static netBackendSettings fromEnvironment();
    /// Parses "a.b.c.d"; false when it is not a dotted IPv4 address.
    static bool parseIp(const char* text, uint32_t& out);
};
