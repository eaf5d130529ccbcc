// A back-end over another that spoils the datagrams it sends, from a seed: some are lost, some doubled,
// some held back and sent after later ones (late and out of order). Streams pass through untouched.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/net/netTransportBackend.h"

struct netShimSettings {
    float loss = 0.0f;       // chance that a datagram is dropped
    float duplicate = 0.0f;  // chance that it is sent twice
    float delay = 0.0f;      // chance that it is held back
    int32_t holdSends = 3;   // a held datagram goes after this many later sends
    uint32_t seed = 1;
    /// Reads "loss=0.1,dup=0.05,delay=0.2,hold=3,seed=7" (any subset, any order); false, with one line,
    /// on a field it does not know or a value out of range.
    bool parse(const char* text);
};

class netShimBackend : public netTransportBackend {
public:
    /// `inner` is not owned and must outlive the shim.
    netShimBackend(netTransportBackend& inner, const netShimSettings& settings);
    ~netShimBackend() override;
    /// Sends every held datagram now.
    void flush();

    int32_t openDatagram(const netAddress& local, bool allowBroadcast) override {
        return m_inner.openDatagram(local, allowBroadcast);
    }
    int32_t openListener(const netAddress& local, int32_t backlog) override { return m_inner.openListener(local, backlog); }
    int32_t connect(const netAddress& to) override { return m_inner.connect(to); }
    int32_t accept(int32_t listener, netAddress& from) override { return m_inner.accept(listener, from); }
    int32_t sendTo(int32_t socket, const netAddress& to, const void* data, size_t size) override;
    int32_t send(int32_t socket, const void* data, size_t size) override { return m_inner.send(socket, data, size); }
    int32_t receive(int32_t socket, void* buffer, size_t capacity, netAddress& from) override {
        return m_inner.receive(socket, buffer, capacity, from);
    }
    int32_t wait(const int32_t* sockets, int32_t count, bool* ready) override {
        return m_inner.wait(sockets, count, ready);
    }
    void close(int32_t socket) override { m_inner.close(socket); }
    void release(int32_t socket) override { m_inner.release(socket); }
    bool localAddress(int32_t socket, netAddress& out) override { return m_inner.localAddress(socket, out); }
    void attachReceiver(int32_t socket) override { m_inner.attachReceiver(socket); }
    uint32_t ownAddress() override { return m_inner.ownAddress(); }
    bool hostName(char* buffer, size_t size) override { return m_inner.hostName(buffer, size); }
    uint32_t resolve(const char* name) override { return m_inner.resolve(name); }

    uint32_t dropped = 0, duplicated = 0, held = 0;

private:
    struct Held {
        netAddress to;
        std::vector<unsigned char> bytes;
        int32_t sendsLeft;
    };
    float draw();
    /// Sends on a socket of the shim's own: the one a held datagram was given to has gone by then.
    void sendHeld(const Held& h);

    netTransportBackend& m_inner;
    netShimSettings m_settings;
    uint64_t m_state;
    std::mutex m_mutex;
    std::vector<Held> m_held;
    int32_t m_socket = 0;
};
