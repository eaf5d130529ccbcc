// The network back-end over POSIX sockets: each socket an id with its descriptor and an eventfd that
// closing it signals, so a receiver blocked in poll wakes and stops.
#pragma once
#include <mutex>
#include <unordered_map>

#include "platform/net/netTransportBackend.h"

class netPosixBackend : public netTransportBackend {
public:
    ~netPosixBackend() override;
    int32_t openDatagram(const netAddress& local, bool allowBroadcast) override;
    int32_t openListener(const netAddress& local, int32_t backlog) override;
    int32_t connect(const netAddress& to) override;
    int32_t accept(int32_t listener, netAddress& from) override;
    int32_t sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) override;
    int32_t send(int32_t socket, const void* data, size_t size) override;
    /// Straight to the system: the socket never enters the table.
    int32_t sendFresh(const netAddress& local, bool allowBroadcast, const netAddress& to, const void* data,
                      size_t size) override;
    int32_t receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) override;
    int32_t wait(const int32_t* sockets, int32_t count, bool* ready) override;
    void close(int32_t socket) override;
    void release(int32_t socket) override;
    bool localAddress(int32_t socket, netAddress& out) override;
    uint32_t ownAddress() override;
    bool hostName(char* buffer, size_t size) override;
    uint32_t resolve(const char* name) override;

private:
    struct Entry {
        int fd = -1;
        int wake = -1;
        bool closed = false;
        bool stream = false;
    };
    int32_t add(int fd, bool stream);
    /// The descriptor of an open socket, -1 when the id is unknown, closed or released.
    int descriptor(int32_t socket);
    /// The entry of a socket id not yet released, or null. Under the mutex.
    Entry* find(int32_t socket);

    std::mutex m_mutex;
    std::unordered_map<int32_t, Entry> m_entries;  // released ones are erased; ids only grow
    int32_t m_nextId = 1;
};
