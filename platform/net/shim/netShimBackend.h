// A back-end over another that spoils the datagrams it sends, from a seed: some are lost, some doubled,
// and each is held back for a time drawn around a mean (so later ones may overtake it) and sent when the
// clock reaches it. Streams pass through untouched.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/netTransportBackend.h"

struct netShimSettings {
    float loss = 0.0f;       // chance that a datagram is dropped
    float duplicate = 0.0f;  // chance that it is sent twice (each copy with its own delay)
    float delayMs = 0.0f;    // mean time a datagram is held back, in milliseconds
    float jitterMs = 0.0f;   // the delay is drawn evenly within mean ± jitter (never below 0)
    uint32_t seed = 1;
    /// Reads "loss=0.1,dup=0.02,delay=60,jitter=30,seed=7" (any subset, any order; delays in milliseconds);
    /// false, with one line, on a field it does not know or a value out of range.
    bool parse(const char* text);
};

class netShimBackend : public netTransportBackend {
public:
    /// The clock in microseconds; the steady clock when none is given.
    using Clock = int64_t (*)();
    /// `inner` is not owned and must outlive the shim.
    netShimBackend(netTransportBackend& inner, const netShimSettings& settings, Clock clock = nullptr);
    ~netShimBackend() override;
    /// Starts a thread that sends each held datagram when the clock reaches its time (a test with a clock of
    /// its own calls `releaseDue` instead).
    void startReleaser();
    /// Sends the held datagrams whose time has come, earliest first; answers how many.
    int32_t releaseDue();
    /// Sends every held datagram now, earliest first.
    void flush();
    /// The datagrams held now.
    size_t heldNow();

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

    struct Counts {
        uint32_t dropped = 0, duplicated = 0, held = 0;
    };
    /// What it has spoilt so far (safe beside the releaser and other senders).
    Counts counts();

private:
    struct Held {
        int64_t due;     // clock time at which it goes
        uint32_t from;   // the sending socket's address: the copy goes from a fresh socket bound to it
        netAddress to;
        std::vector<unsigned char> bytes;
    };
    float draw();
    int64_t now() const;
    /// Queues a copy due after the drawn delay, after every other copy due no later.
    void hold(uint32_t from, const netAddress& to, const void* data, size_t size, float chance);
    void sendHeld(const Held& h);
    int32_t releaseDueLocked();
    void runReleaser();

    netTransportBackend& m_inner;
    netShimSettings m_settings;
    Clock m_clock;
    uint64_t m_state;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Held> m_held;  // by due time
    std::thread m_releaser;
    bool m_stop = false;
    uint32_t m_dropCount = 0, m_duplicateCount = 0, m_heldCount = 0;
};
