// netLoopbackHub: datagrams copied from socket to socket under one mutex; broadcasts reach every socket
// on the port, unicasts the sockets bound to the address (or to every interface).
#include "platform/net/loopback/netLoopbackHub.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstring>

// Carries datagrams between simulated machines in one process: a send copies the bytes into the
// queue of each open socket it reaches, and receive takes them off again. The back-ends on a hub
// share its socket table, port counter and condition variable under one mutex, which the methods
// ending in Locked expect to be held. Ids are table positions plus one and stay valid because
// entries are never erased. A receiver calls attachReceiver, then alternates wait and receive;
// waitIdle relies on it coming back to wait.
bool netLoopbackHub::idleLocked() const {
    for (const Socket& s : m_sockets)
        if (s.watched && !s.closed && (s.handling || !s.queue.empty())) return false;
    return true;
}

bool netLoopbackHub::waitIdle(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested once more at the deadline, so a change that can make the hub idle
    // has to notify m_changed or the caller sits out the full timeout.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return idleLocked(); });
}

uint64_t netLoopbackHub::delivered() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delivered;
}

int32_t netLoopbackBackend::openDatagram(const netAddress& local, bool allowBroadcast) {
    (void)allowBroadcast;
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    netAddress at{local.ip ? local.ip : m_ownIp, local.port};
    if (at.port != 0) {
        // An address stays taken until release, not just close. Ip 0 on either side overlaps with
        // every address on that port, while two machines with different addresses can both hold
        // the same port.
        for (const netLoopbackHub::Socket& s : m_hub.m_sockets)
            if (!s.released && s.local.port == at.port && (s.local.ip == at.ip || s.local.ip == 0 || at.ip == 0))
                return 0;  // the address is taken
    } else {
        at.port = m_hub.m_nextPort++;
        // Port 65535 plus one wraps the 16-bit counter to 0, which stands for "any port", so
        // counting starts again at 49152.
        if (m_hub.m_nextPort == 0) m_hub.m_nextPort = 49152;
    }
    netLoopbackHub::Socket s;
    s.local = at;
    m_hub.m_sockets.push_back(std::move(s));
    return int32_t(m_hub.m_sockets.size());
}

int32_t netLoopbackBackend::sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) {
    if (!data) return -1;
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket < 1 || size_t(socket) > m_hub.m_sockets.size()) return -1;
    const netLoopbackHub::Socket& from = m_hub.m_sockets[size_t(socket) - 1];
    if (from.closed) return -1;
    return m_hub.deliverLocked(from.local, to, data, size);
}

// A datagram that reaches no socket is dropped and still answers its size, as with UDP. The
// sender's own socket gets a copy too when it matches.
int32_t netLoopbackHub::deliverLocked(const netAddress& from, const netAddress& to, const void* data, size_t size) {
    if (size > 65507) return -1;  // the largest UDP payload
    const bool all = to.ip == kNetBroadcastIp;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (Socket& s : m_sockets) {
        if (s.closed || s.local.port != to.port) continue;
        if (!all && s.local.ip != to.ip && s.local.ip != 0) continue;
        s.queue.push_back({from, std::vector<unsigned char>(bytes, bytes + size)});
        // Counts copies, not sends: a broadcast that reaches three sockets adds 3.
        ++m_delivered;
    }
    m_changed.notify_all();
    return int32_t(size);
}

int32_t netLoopbackBackend::sendFresh(const netAddress& local, bool allowBroadcast, const netAddress& to,
                                      const void* data, size_t size) {
    (void)allowBroadcast;
    if (!data) return -1;
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    netAddress at{local.ip ? local.ip : m_ownIp, local.port};
    if (at.port != 0) {
        for (const netLoopbackHub::Socket& s : m_hub.m_sockets)
            if (!s.released && s.local.port == at.port && (s.local.ip == at.ip || s.local.ip == 0 || at.ip == 0))
                return -1;  // the address is taken: no socket could be bound to it
    } else {
        at.port = m_hub.m_nextPort++;
        if (m_hub.m_nextPort == 0) m_hub.m_nextPort = 49152;
    }
    return m_hub.deliverLocked(at, to, data, size);
}

int32_t netLoopbackBackend::receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) {
    if (!buffer) return -1;
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket < 1 || size_t(socket) > m_hub.m_sockets.size()) return -1;
    netLoopbackHub::Socket& s = m_hub.m_sockets[size_t(socket) - 1];
    if (s.closed || s.queue.empty()) return -1;
    const netLoopbackHub::Datagram& d = s.queue.front();
    const size_t n = d.bytes.size() < capacity ? d.bytes.size() : capacity;
    if (n) std::memcpy(buffer, d.bytes.data(), n);
    from = d.from;
    // Popping drops whatever did not fit: 100 bytes read into a 40-byte buffer answer 40 and the
    // other 60 are gone. `d` refers into the queue, so its sender is copied out first.
    s.queue.pop_front();
    // Set under the same lock as the pop, so waitIdle cannot take the emptied queue for idle while
    // the datagram is still being worked on.
    if (s.watched) s.handling = true;
    return int32_t(n);
}

int32_t netLoopbackBackend::wait(const int32_t* sockets, int32_t count, bool* ready) {
    if (!sockets || !ready || count < 1) return -1;
    std::unique_lock<std::mutex> lock(m_hub.m_mutex);
    auto& all = m_hub.m_sockets;
    auto valid = [&](int32_t id) { return id >= 1 && size_t(id) <= all.size(); };
    if (!valid(sockets[0])) return -1;
    // Coming back to wait is the sign that the last datagram from the first socket is dealt with;
    // the notify lets waitIdle look again.
    all[size_t(sockets[0]) - 1].handling = false;
    m_hub.m_changed.notify_all();
    for (;;) {
        if (all[size_t(sockets[0]) - 1].closed) return -1;
        int32_t n = 0;
        for (int32_t i = 0; i < count; ++i) {
            // Sockets are looked up by id on every pass because openDatagram may grow the vector,
            // and move its elements, while the wait below has the mutex released.
            ready[i] = valid(sockets[i]) && !all[size_t(sockets[i]) - 1].closed && !all[size_t(sockets[i]) - 1].queue.empty();
            n += ready[i];
        }
        if (n) return n;
        m_hub.m_changed.wait(lock);
    }
}

void netLoopbackBackend::close(int32_t socket) {
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket < 1 || size_t(socket) > m_hub.m_sockets.size()) return;
    netLoopbackHub::Socket& s = m_hub.m_sockets[size_t(socket) - 1];
    s.closed = true;
    s.handling = false;
    s.queue.clear();
    m_hub.m_changed.notify_all();
}

void netLoopbackBackend::release(int32_t socket) {
    // close takes the mutex itself and std::mutex is not recursive, so it has to finish before the
    // lock below.
    close(socket);
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket >= 1 && size_t(socket) <= m_hub.m_sockets.size()) m_hub.m_sockets[size_t(socket) - 1].released = true;
}

bool netLoopbackBackend::localAddress(int32_t socket, netAddress& out) {
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket < 1 || size_t(socket) > m_hub.m_sockets.size()) return false;
    out = m_hub.m_sockets[size_t(socket) - 1].local;
    return true;
}

void netLoopbackBackend::attachReceiver(int32_t socket) {
    std::lock_guard<std::mutex> lock(m_hub.m_mutex);
    if (socket >= 1 && size_t(socket) <= m_hub.m_sockets.size()) m_hub.m_sockets[size_t(socket) - 1].watched = true;
}

bool netLoopbackBackend::hostName(char* buffer, size_t size) {
    if (!buffer || size == 0) return false;
    std::snprintf(buffer, size, "loopback-%u", unsigned(m_ownIp & 0xFF));
    return true;
}

uint32_t netLoopbackBackend::resolve(const char* name) {
    in_addr dotted{};
    // Only dotted addresses are understood; a host name answers 0, as no lookup is made.
    return name && inet_pton(AF_INET, name, &dotted) == 1 ? ntohl(dotted.s_addr) : 0;
}
