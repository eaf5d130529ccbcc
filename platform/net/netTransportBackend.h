// The sockets the network transport runs on: datagrams, streams and a wait that closing a socket wakes.
#pragma once
#include <cstddef>
#include <cstdint>

/// An IPv4 address and port, both in host order.
struct netAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
    bool operator==(const netAddress&) const = default;
};

constexpr uint32_t kNetBroadcastIp = 0xFFFFFFFFu;

/// Sockets are ids from 1 (never descriptors); 0 answers a failure to make one. A socket lives from its
/// open until its release; `close` only marks it closed and wakes whoever waits on it, so a receiver
/// never polls a descriptor that another socket has taken over.
class netTransportBackend {
public:
    virtual ~netTransportBackend() = default;
    /// A datagram socket bound to `local` (ip 0: every interface; port 0: any free one).
    virtual int32_t openDatagram(const netAddress& local, bool allowBroadcast) = 0;
    /// A stream socket listening on `local`.
    virtual int32_t openListener(const netAddress& local, int32_t backlog) = 0;
    /// A stream socket connected to `to`; blocks until it connects or fails.
    virtual int32_t connect(const netAddress& to) = 0;
    /// The next waiting connection of a listener, 0 when none.
    virtual int32_t accept(int32_t listener, netAddress& from) = 0;
    /// Answers the bytes sent, or -1.
    virtual int32_t sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) = 0;
    virtual int32_t send(int32_t socket, const void* data, size_t size) = 0;
    /// One datagram from a socket made for it alone, bound to `local`, closed after: the bytes sent or -1.
    virtual int32_t sendFresh(const netAddress& local, bool allowBroadcast, const netAddress& to, const void* data,
                              size_t size) {
        const int32_t s = openDatagram(local, allowBroadcast);
        if (!s) return -1;
        const int32_t sent = sendTo(s, to, data, size);
        release(s);
        return sent;
    }
    /// One waiting datagram or stream chunk of at most `capacity` bytes (a longer datagram is cut):
    /// the bytes taken, 0 when a stream's far end closed, -1 on an error or when nothing waits.
    virtual int32_t receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) = 0;
    /// Blocks until one of the sockets has something to read: marks them in `ready` and answers how many.
    /// Answers -1 once the first socket is closed (or on an error).
    virtual int32_t wait(const int32_t* sockets, int32_t count, bool* ready) = 0;
    /// Marks the socket closed and wakes its waits; reads and writes on it fail from now on.
    virtual void close(int32_t socket) = 0;
    /// Frees a socket for good (closing it first when needed); its id is not handed out again soon.
    virtual void release(int32_t socket) = 0;
    /// Where the socket is bound (its port when 0 was asked for).
    virtual bool localAddress(int32_t socket, netAddress& out) = 0;
    /// A receiver thread is about to wait on the socket (the in-process hub counts it as busy till then).
    virtual void attachReceiver(int32_t socket) { (void)socket; }
    /// The first address of the own host name, host order; 0 when unknown.
    virtual uint32_t ownAddress() = 0;
    /// The own host name, cut to size - 1 characters; false when there is none.
    virtual bool hostName(char* buffer, size_t size) = 0;
    /// A dotted address or a host name looked up; 0 when it cannot be resolved.
    virtual uint32_t resolve(const char* name) = 0;
};
