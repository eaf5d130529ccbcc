// The network back-end with no network.
#include "platform/net/null/netNullTransport.h"

// Refuses each operation without touching a network, and needs no open before the other calls.
bool netNullTransport::open(const netAddress& local, bool allowBroadcast) {
    (void)local;
    (void)allowBroadcast;
    return false;
}

void netNullTransport::close() {}

bool netNullTransport::send(const netAddress& to, const void* data, size_t size) {
    (void)to;
    (void)data;
    (void)size;
    return false;
}

bool netNullTransport::receive(void* buffer, size_t capacity, size_t& received, netAddress& from) {
    (void)buffer;
    (void)capacity;
    // Both outputs are reset, so a caller that reads them after false finds no stale length or
    // sender.
    received = 0;
    from = netAddress{};
    return false;
}
