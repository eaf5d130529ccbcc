// wsWinsockTransport: a fresh socket for every send, receivers that end when their socket is closed.
#include "components/layerws1/wsWinsockTransport.h"

#include <pthread.h>
#include <sched.h>

#include <climits>
#include <cstdio>
#include <new>
#include <string>

#include "platform/net/netTransportBackend.h"

// Moves packets between the network back-end and wsNetListener callbacks. Plain sends go straight
// to the back-end on the caller's thread, while listeners, TCP clients and host look-ups each get
// a Worker with its own thread. A receiving thread blocks in the back-end's wait, hands what
// arrives to its listener, and releases its own socket when it ends. Closing a worker's socket
// makes that wait fail, and this is how threads are told to finish. The Worker lists are shared
// under m_mutex; listener callbacks run on the worker threads without that lock held.
wsWinsockTransport::wsWinsockTransport(netTransportBackend& backend, const netBackendSettings& settings,
                                       std::unique_ptr<netTransportBackend> owned)
    : m_backend(backend), m_owned(std::move(owned)), m_settings(settings) {}

wsWinsockTransport::~wsWinsockTransport() {
    closeAll();
    // The workers are moved out under the lock but joined after it is dropped. Joining with
    // m_mutex held would deadlock with a callback that is just starting another listener or
    // connection through addWorker.
    std::vector<std::unique_ptr<Worker>> all;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& list : m_lists)
            for (auto& w : list) all.push_back(std::move(w));
    }
    for (auto& w : all) {
        if (w->running) w->stop = true;
        if (w->thread.joinable()) w->thread.join();
    }
}

void wsWinsockTransport::closeAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A socket of 0 means nothing to close: a look-up, a client not yet connected or one already
    // finished. The sockets are only closed here; releasing them stays with the thread that uses
    // them.
    for (auto& list : m_lists)
        for (auto& w : list)
            if (const int32_t s = w->socket.load()) m_backend.close(s);
}

int32_t wsWinsockTransport::runningThreads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int32_t n = 0;
    // Look-up threads are counted as well, since all lists are walked.
    for (const auto& list : m_lists)
        for (const auto& w : list) n += w->running ? 1 : 0;
    return n;
}

void wsWinsockTransport::raisePriority() {
    // The highest the process may take: real-time scheduling needs a privilege most users lack, and
    // then the thread keeps the normal one.
    sched_param p{};
    p.sched_priority = sched_get_priority_max(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &p);
}

wsWinsockTransport::Worker& wsWinsockTransport::addWorker(List list) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each Worker is allocated on its own because its thread keeps a reference to it. Growing the
    // vector moves only the pointers, so that reference holds until the destructor, the one place
    // where workers are removed.
    m_lists[list].push_back(std::make_unique<Worker>());
    Worker& w = *m_lists[list].back();
    w.running = true;  // set before the thread starts, so a shutdown right after still joins it
    return w;
}

int32_t wsWinsockTransport::sendTo(const void* data, int32_t length, uint32_t address, uint16_t port) {
    // A length of 0 passes; only a null pointer or a negative length is refused with -1.
    if (!data || length < 0) return -1;
    return m_backend.sendFresh({m_settings.bindIp, 0}, false, {address, port}, data, size_t(length));
}

int32_t wsWinsockTransport::broadcast(const void* data, int32_t length, uint16_t port) {
    if (!data || length < 0) return -1;
    if (m_settings.broadcastTo.empty())
        return m_backend.sendFresh({m_settings.bindIp, 0}, true, {kNetBroadcastIp, port}, data, size_t(length));
    // Sockets bound to 127.0.0.N never see 255.255.255.255: each listed machine gets its own copy.
    const int32_t s = m_backend.openDatagram({m_settings.bindIp, 0}, true);
    if (!s) return -1;
    // The result is the full length only if every target took the whole packet. A failure doesn't
    // stop the loop: with three targets and 100 bytes, a short send to the second still lets the
    // third have its copy, and the call returns -1.
    int32_t sent = length;
    for (uint32_t ip : m_settings.broadcastTo)
        if (m_backend.sendTo(s, {ip, port}, data, size_t(length)) != length) sent = -1;
    m_backend.release(s);
    return sent;
}

int32_t wsWinsockTransport::tcpSend(const void* data, int32_t length, intptr_t socket) {
    // Handles travel as intptr_t but the back-end takes int32_t, so larger values are refused
    // rather than cut down to some other socket's number.
    if (!data || length < 0 || socket <= 0 || socket > INT32_MAX) return -1;
    return m_backend.send(int32_t(socket), data, size_t(length));
}

void wsWinsockTransport::closeHandle(intptr_t handle) {
    if (handle > 0 && handle <= INT32_MAX) m_backend.close(int32_t(handle));
}

void wsWinsockTransport::closeSocket(intptr_t socket) { closeHandle(socket); }

void wsWinsockTransport::runUdp(Worker& w, wsNetListener* listener) {
    raisePriority();
    w.stop = false;
    const int32_t s = w.socket;
    unsigned char* buffer = new (std::nothrow) unsigned char[kBufferBytes];
    if (!buffer) {
        if (listener) listener->outOfMemory();
    } else {
        bool ready = false;
        // The loop ends only when wait fails, as it does once the socket is closed. A receive that
        // yields nothing is skipped, so an empty datagram doesn't end the listener.
        while (m_backend.wait(&s, 1, &ready) > 0) {
            netAddress from;
            const int32_t n = m_backend.receive(s, buffer, kReadBytes, from);
            if (n > 0 && listener) listener->dataReceived(buffer, n, from.ip);
        }
    }
    delete[] buffer;
    m_backend.release(s);
    w.running = false;
}

intptr_t wsWinsockTransport::listenUdp(uint16_t port, wsNetListener* listener) {
    const int32_t s = m_backend.openDatagram({m_settings.bindIp, port}, true);
    if (!s) return 0;
    m_backend.attachReceiver(s);
    Worker& w = addWorker(kUdp);
    // Must be set before the thread starts, because runUdp reads the socket once at its beginning.
    w.socket = s;
    w.thread = std::thread([this, &w, listener] { runUdp(w, listener); });
    return s;
}

void wsWinsockTransport::runServer(Worker& w, wsNetListener* listener) {
    raisePriority();
    w.stop = false;
    const int32_t server = w.socket;
    std::vector<int32_t> clients;   // every accepted client; the first 63 are read
    std::vector<netAddress> where;
    unsigned char* buffer = new (std::nothrow) unsigned char[kBufferBytes];
    if (!buffer && listener) listener->outOfMemory();
    while (buffer) {
        int32_t watch[1 + kServedClients];
        bool ready[1 + kServedClients] = {};
        int32_t n = 1;
        watch[0] = server;
        // Slot 0 is the server and slot i is clients[i - 1]. With 70 clients the first 63 are
        // watched and n is 64; the other 7 stay connected but unread until an earlier one leaves
        // and they move up.
        for (size_t i = 0; i < clients.size() && n < 1 + kServedClients; ++i) watch[n++] = clients[i];
        if (m_backend.wait(watch, n, ready) <= 0) break;
        if (ready[0]) {
            netAddress from;
            if (const int32_t c = m_backend.accept(server, from)) {
                // The listener decides whether a client stays: any answer but 1, or no listener at
                // all, releases the connection at once. A kept client goes to the end of both
                // vectors, so the slots of this round still match.
                if (listener && listener->accept(from.ip, c) == 1) {
                    clients.push_back(c);
                    where.push_back(from);
                } else {
                    m_backend.release(c);
                }
            }
        }
        // Runs from the last slot down, because erasing client k shifts those after it. If slots 2
        // and 5 both end, erasing index 4 first leaves index 1 where slot 2 expects it; going up
        // would hit the wrong client.
        for (int32_t i = n - 1; i >= 1; --i) {
            if (!ready[i]) continue;
            const size_t k = size_t(i - 1);
            netAddress from;
            const int32_t got = m_backend.receive(clients[k], buffer, kReadBytes, from);
            if (got > 0) {
                if (listener) listener->dataReceived(buffer, got, where[k].ip);
                continue;
            }
            // The listener hears of the close before the release, while the number still belongs
            // to this client. The two erases below keep clients and where in step, as both are
            // read by the same index.
            if (listener) listener->closed(clients[k]);
            m_backend.release(clients[k]);
            clients.erase(clients.begin() + std::ptrdiff_t(k));
            where.erase(where.begin() + std::ptrdiff_t(k));
        }
    }
    // Clients left when the server itself ends are released without a closed callback.
    for (int32_t c : clients) m_backend.release(c);
    delete[] buffer;
    m_backend.release(server);
    w.running = false;
}

intptr_t wsWinsockTransport::listenTcp(uint16_t port, wsNetListener* listener) {
    const int32_t s = m_backend.openListener({m_settings.bindIp, port}, kBacklog);
    if (!s) return 0;
    m_backend.attachReceiver(s);
    Worker& w = addWorker(kServers);
    w.socket = s;
    w.thread = std::thread([this, &w, listener] { runServer(w, listener); });
    return s;
}

void wsWinsockTransport::runClient(Worker& w, netAddress to, wsNetListener* listener) {
    raisePriority();
    w.stop = false;
    const int32_t s = m_backend.connect(to);
    if (!s) {
        // A failed connection is reported as -2 where a successful one passes the socket number,
        // and no closed callback follows.
        if (listener) listener->connected(-2);
        w.running = false;
        return;
    }
    w.socket = s;
    if (listener) listener->connected(s);
    unsigned char* buffer = new (std::nothrow) unsigned char[kBufferBytes];
    if (!buffer && listener) listener->outOfMemory();
    bool ready = false;
    while (buffer && m_backend.wait(&s, 1, &ready) > 0) {
        netAddress from;
        const int32_t n = m_backend.receive(s, buffer, kReadBytes, from);
        // Zero or less ends the connection and is reported as closed. If wait fails instead, as
        // after closeAll, the loop ends without that callback.
        if (n <= 0) {
            if (listener) listener->closed(s);
            break;
        }
        if (listener) listener->dataReceived(buffer, n, to.ip);
    }
    delete[] buffer;
    // Cleared before the release so that closeAll, which skips 0, doesn't close a number this
    // thread has given back.
    w.socket = 0;
    m_backend.release(s);
    w.running = false;
}

void wsWinsockTransport::tcpConnect(uint32_t address, uint16_t port, wsNetListener* listener) {
    // Returns before the connection is made; the outcome reaches the listener through connected on
    // the worker's thread.
    Worker& w = addWorker(kClients);
    w.thread = std::thread([this, &w, address, port, listener] { runClient(w, {address, port}, listener); });
}

void wsWinsockTransport::lookUpHost(const char* name, wsNetListener* listener) {
    Worker& w = addWorker(kLookups);
    const bool none = !name || !*name;
    // The name is copied because the caller's string may be gone by the time the thread runs. A
    // null or empty name is still answered from the thread, through noHostName, so the listener is
    // called the same way in each case.
    std::string copy = none ? std::string() : std::string(name);
    w.thread = std::thread([this, &w, none, copy, listener] {
        w.stop = false;
        if (none) {
            if (listener) listener->noHostName();
        } else {
            const uint32_t ip = m_backend.resolve(copy.c_str());
            if (listener) listener->hostResolved(ip);
        }
        w.running = false;
    });
}

uint32_t wsWinsockTransport::ownAddress() {
    // An instance bound to one address (several on one machine) is that address to its peers.
    if (m_settings.bindIp) return m_settings.bindIp;
    return m_backend.ownAddress();
}

const char* wsWinsockTransport::ownHostName() {
    // The pointer returned is to the member buffer, so the next call overwrites the text; on
    // failure it is an empty string.
    if (!m_backend.hostName(m_hostName, sizeof m_hostName)) m_hostName[0] = 0;
    return m_hostName;
}

void wsWinsockTransport::formatAddress(uint32_t address, char* buffer, int32_t size) {
    if (!buffer || size <= 0) return;
    // Takes the highest byte first: 0x7F000001 gives 127.0.0.1. The longest result needs 16 bytes
    // with its terminator; a smaller buffer gets a shortened, still terminated text.
    std::snprintf(buffer, size_t(size), "%d.%d.%d.%d", int(address >> 24 & 0xFF), int(address >> 16 & 0xFF),
                  int(address >> 8 & 0xFF), int(address & 0xFF));
}
