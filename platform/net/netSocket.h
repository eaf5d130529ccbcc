// The socket interface the network transport sends and receives datagrams through (its first
// operations; it grows with the transport).
#pragma once
#include <cstddef>
#include <cstdint>

/// An IPv4 address and port, both in host order.
struct netAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
    bool operator==(const netAddress&) const = default;
};

class netTransportBackend {
public:
    virtual ~netTransportBackend() = default;
    /// Binds a datagram socket to `local` (ip 0 = every interface); false when it cannot.
    virtual bool open(const netAddress& local, bool allowBroadcast) = 0;
    virtual void close() = 0;
    /// False when the datagram could not be handed to the network.
    virtual bool send(const netAddress& to, const void* data, size_t size) = 0;
    /// Takes one waiting datagram of at most `capacity` bytes without blocking; false when none.
    virtual bool receive(void* buffer, size_t capacity, size_t& received, netAddress& from) = 0;
};
