// netPosixBackend: sockets, poll with a wake descriptor, EINTR retried everywhere.
#include "platform/net/posix/netPosixBackend.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
// netAddress holds host order and the kernel wants network order, so addresses cross through this
// function and fromSockaddr. Without the swap, port 80 (0x0050) would become 20480 (0x5000) on a
// little-endian machine.
sockaddr_in toSockaddr(const netAddress& a) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_addr.s_addr = htonl(a.ip);
    s.sin_port = htons(a.port);
    return s;
}
netAddress fromSockaddr(const sockaddr_in& s) { return {ntohl(s.sin_addr.s_addr), ntohs(s.sin_port)}; }

// Repeats a system call that a signal cut short. `f` must not change errno after the call, and the
// call must be one that may be started over, which connect and close are not.
template <typename F> auto retry(F f) {
    auto r = f();
    while (r < 0 && errno == EINTR) r = f();
    return r;
}

void closeFd(int fd) {
    if (fd >= 0) ::close(fd);  // never retried: Linux frees the descriptor even when close is interrupted
}
}  // namespace

netPosixBackend::~netPosixBackend() {
    for (auto& [id, e] : m_entries) {
        closeFd(e.fd);
        closeFd(e.wake);
    }
}

int32_t netPosixBackend::add(int fd, bool stream) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t id = m_nextId;
    m_nextId = m_nextId == INT32_MAX ? 1 : m_nextId + 1;
    m_entries[id] = {fd, -1, false, stream};  // the wake descriptor comes with the first wait
    return id;
}

// The caller holds m_mutex and may use the pointer only while holding it, since release erases
// entries.
netPosixBackend::Entry* netPosixBackend::find(int32_t socket) {
    const auto it = m_entries.find(socket);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Callers use the descriptor after the lock is gone, so release must not run while another call on
// the same socket is under way.
int netPosixBackend::descriptor(int32_t socket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Entry* e = find(socket);
    return !e || e->closed ? -1 : e->fd;
}

int32_t netPosixBackend::openDatagram(const netAddress& local, bool allowBroadcast) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int one = 1;
    // Linux refuses a send to the broadcast address from a socket without this option, so failing
    // to set it fails the open.
    if (allowBroadcast && setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        closeFd(fd);
        return 0;
    }
    // Bound even to every interface and any port, so that a listener asked for port 0 has one to name.
    const sockaddr_in s = toSockaddr(local);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) != 0) {
        closeFd(fd);
        return 0;
    }
    return add(fd, false);
}

int32_t netPosixBackend::openListener(const netAddress& local, int32_t backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int one = 1;
    // Lets a restarted server bind its port while old connections sit in TIME_WAIT. The result is
    // not checked: without the option, bind itself still decides.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in s = toSockaddr(local);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) != 0 || listen(fd, backlog) != 0) {
        closeFd(fd);
        return 0;
    }
    return add(fd, true);
}

int32_t netPosixBackend::connect(const netAddress& to) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const sockaddr_in s = toSockaddr(to);
    int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s);
    // Not put through retry: a second connect on the same socket would report that one is already
    // under way, not the outcome.
    if (r != 0 && errno == EINTR) {
        // An interrupted connect goes on in the background: wait for its outcome.
        pollfd p{fd, POLLOUT, 0};
        retry([&] { return poll(&p, 1, -1); });
        int err = 0;
        socklen_t len = sizeof err;
        // Being writable does not mean success: a refused connection also ends the poll and leaves
        // its error in SO_ERROR.
        r = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0 ? 0 : -1;
    }
    if (r != 0) {
        closeFd(fd);
        return 0;
    }
    return add(fd, true);
}

int32_t netPosixBackend::accept(int32_t listener, netAddress& from) {
    const int fd = descriptor(listener);
    if (fd < 0) return 0;
    sockaddr_in s{};
    socklen_t len = sizeof s;
    const int client = retry([&] { return ::accept4(fd, reinterpret_cast<sockaddr*>(&s), &len, SOCK_CLOEXEC); });
    if (client < 0) return 0;
    from = fromSockaddr(s);
    return add(client, true);
}

int32_t netPosixBackend::sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) {
    const int fd = descriptor(socket);
    if (fd < 0 || !data) return -1;
    const sockaddr_in s = toSockaddr(to);
    const ssize_t n = retry([&] {
        return ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s), sizeof s);
    });
    return n < 0 ? -1 : int32_t(n);
}

// The descriptor never enters m_entries, so no id is used up and no other call can reach it, and
// it is closed on success and failure alike.
int32_t netPosixBackend::sendFresh(const netAddress& local, bool allowBroadcast, const netAddress& to,
                                   const void* data, size_t size) {
    if (!data) return -1;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int one = 1;
    bool ok = !allowBroadcast || setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) == 0;
    if (ok && (local.ip != 0 || local.port != 0)) {
        const sockaddr_in s = toSockaddr(local);
        ok = bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0;
    }
    ssize_t n = -1;
    if (ok) {
        const sockaddr_in s = toSockaddr(to);
        n = retry([&] { return ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s), sizeof s); });
    }
    closeFd(fd);
    return n < 0 ? -1 : int32_t(n);
}

int32_t netPosixBackend::send(int32_t socket, const void* data, size_t size) {
    const int fd = descriptor(socket);
    if (fd < 0 || !data) return -1;
    // On a stream the count can be below `size`, and the caller then has to send the rest.
    // MSG_NOSIGNAL turns a write to a closed connection into -1 instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t n = retry([&] { return ::send(fd, data, size, MSG_NOSIGNAL); });
    return n < 0 ? -1 : int32_t(n);
}

int32_t netPosixBackend::receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) {
    const int fd = descriptor(socket);
    if (fd < 0 || !buffer) return -1;
    sockaddr_in s{};
    socklen_t len = sizeof s;
    const ssize_t n = retry([&] {
        return ::recvfrom(fd, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&s), &len);
    });
    if (n < 0) return -1;
    // A connected stream reports no sender, which leaves `len` short; `from` then becomes ip 0,
    // port 0.
    from = len >= sizeof s ? fromSockaddr(s) : netAddress{};
    return int32_t(n);
}

int32_t netPosixBackend::wait(const int32_t* sockets, int32_t count, bool* ready) {
    if (!sockets || !ready || count < 1) return -1;
    pollfd fds[65];
    if (count > 64) count = 64;  // a server watches its listener and at most 63 clients
    int wake = -1;
    {
        // Checking `closed` and creating the wake descriptor under one lock leaves no gap: an
        // earlier close is seen here, and a later one finds the descriptor and writes to it.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int32_t i = 0; i < count; ++i) {
            Entry* e = find(sockets[i]);
            if (i == 0 && (!e || e->closed)) return -1;
            // poll skips a negative descriptor and clears its revents, so an unknown or closed
            // socket after the first reads as not ready.
            fds[i] = {e && !e->closed ? e->fd : -1, POLLIN, 0};
            if (i != 0) continue;
            if (e->wake < 0) e->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            if (e->wake < 0) {
                std::printf("netPosixBackend: no eventfd to wait on (%s)\n", std::strerror(errno));
                return -1;
            }
            wake = e->wake;
        }
    }
    fds[count] = {wake, POLLIN, 0};
    const int r = retry([&] { return poll(fds, nfds_t(count + 1), -1); });
    // The wake counter is never read back, so it stays readable and brings out every thread
    // waiting on this socket, not just one. `ready` is not filled on this path.
    if (r < 0 || (fds[count].revents & POLLIN)) return -1;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Errors and hang-ups count as ready, so that the caller's next read meets them.
        ready[i] = (fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
        n += ready[i];
    }
    if (fds[0].revents & POLLNVAL) return -1;
    return n;
}

// Keeps the descriptor open: were its number freed here, a new socket could receive it while
// another thread still polls the old one.
void netPosixBackend::close(int32_t socket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry* e = find(socket);
    if (!e || e->closed) return;
    e->closed = true;
    if (e->stream) ::shutdown(e->fd, SHUT_RDWR);  // a blocked peer of a stream learns at once
    const uint64_t one = 1;
    if (e->wake >= 0 && ::write(e->wake, &one, sizeof one) < 0) {
        // The counter cannot overflow after one write; nothing else to tell.
    }
}

// Writes to no wake descriptor, so a thread in wait has to be brought out by close and have
// returned before this runs. A second release finds no entry and closes nothing.
void netPosixBackend::release(int32_t socket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(socket);
    if (it == m_entries.end()) return;
    closeFd(it->second.fd);
    closeFd(it->second.wake);
    m_entries.erase(it);
}

bool netPosixBackend::localAddress(int32_t socket, netAddress& out) {
    const int fd = descriptor(socket);
    if (fd < 0) return false;
    sockaddr_in s{};
    socklen_t len = sizeof s;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&s), &len) != 0) return false;
    out = fromSockaddr(s);
    return true;
}

uint32_t netPosixBackend::ownAddress() {
    char name[256];
    if (!hostName(name, sizeof name)) return 0;
    return resolve(name);
}

bool netPosixBackend::hostName(char* buffer, size_t size) {
    if (!buffer || size == 0) return false;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        buffer[0] = 0;
        return false;
    }
    std::snprintf(buffer, size, "%s", name);
    return true;
}

uint32_t netPosixBackend::resolve(const char* name) {
    if (!name || !*name) return 0;
    in_addr dotted{};
    // A dotted address needs no lookup, which could block on a name server.
    if (inet_pton(AF_INET, name, &dotted) == 1) return ntohl(dotted.s_addr);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return 0;
    // The first result is taken, and its value is copied out before the list it lives in is freed.
    uint32_t ip = 0;
    if (found->ai_addr && found->ai_addrlen >= sizeof(sockaddr_in))
        ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return ip;
}
