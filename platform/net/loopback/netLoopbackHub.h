// The in-process network: datagram sockets of several simulated machines (one back-end each, with its
// own address) exchange datagrams through one hub, and a test can wait until nothing is in flight.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/net/netTransportBackend.h"

class netLoopbackHub {
public:
    /// Blocks until no datagram waits on a socket that a receiver watches and no receiver is handling one;
    /// false when that did not happen within `timeoutMs`.
    bool waitIdle(int32_t timeoutMs = 2000);
    /// Datagrams handed to the hub so far.
    uint64_t delivered() const;

private:
    friend class netLoopbackBackend;
    struct Datagram {
        netAddress from;
        std::vector<unsigned char> bytes;
    };
    struct Socket {
        netAddress local;
        bool closed = false;
        bool released = false;
        bool watched = false;  // a receiver thread takes its datagrams
        bool handling = false;  // that receiver took one and has not come back to wait
        std::deque<Datagram> queue;
    };
    bool idleLocked() const;
    /// Copies the datagram into every socket that `to` reaches; answers the size.
    int32_t deliverLocked(const netAddress& from, const netAddress& to, const void* data, size_t size);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Socket> m_sockets;  // socket id - 1
    uint16_t m_nextPort = 49152;
    uint64_t m_delivered = 0;
};

/// One simulated machine on a hub: its sockets are bound to `ownIp` unless they ask for another address.
/// Streams are not carried (they answer failure).
class netLoopbackBackend : public netTransportBackend {
public:
    netLoopbackBackend(netLoopbackHub& hub, uint32_t ownIp) : m_hub(hub), m_ownIp(ownIp) {}
    int32_t openDatagram(const netAddress& local, bool allowBroadcast) override;
    int32_t openListener(const netAddress&, int32_t) override { return 0; }
    int32_t connect(const netAddress&) override { return 0; }
    int32_t accept(int32_t, netAddress&) override { return 0; }
    int32_t sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) override;
    /// As from a fresh socket on a new port, without keeping a socket record for it: a sender that makes one
    /// per datagram does not grow the hub.
    int32_t sendFresh(const netAddress& local, bool allowBroadcast, const netAddress& to, const void* data,
                      size_t size) override;
    int32_t send(int32_t, const void*, size_t) override { return -1; }
    int32_t receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) override;
    int32_t wait(const int32_t* sockets, int32_t count, bool* ready) override;
    void close(int32_t socket) override;
    void release(int32_t socket) override;
    bool localAddress(int32_t socket, netAddress& out) override;
    void attachReceiver(int32_t socket) override;
    uint32_t ownAddress() override { return m_ownIp; }
    bool hostName(char* buffer, size_t size) override;
    uint32_t resolve(const char* name) override;

private:
    netLoopbackHub& m_hub;
    uint32_t m_ownIp;
};
