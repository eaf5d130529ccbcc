// The socket transport: the 22 transport operations over a network back-end, with a receive thread for
// each UDP listener, TCP server and TCP client, and a thread for each host look-up.
#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/wsNetTransport.h"
#include "platform/net/netBackendSettings.h"

class netTransportBackend;

class wsWinsockTransport : public wsNetTransport {
public:
    /// `backend` is not owned unless `owned` holds it; the settings give the bind address and the
    /// broadcast targets.
    wsWinsockTransport(netTransportBackend& backend, const netBackendSettings& settings,
                       std::unique_ptr<netTransportBackend> owned = nullptr);
    /// Closes every socket that a thread waits on, then joins the threads. Never under the engine lock:
    /// a receiver may be waiting for it to hand over a packet.
    ~wsWinsockTransport() override;
    /// Marks every thread's socket closed, which wakes and ends its thread.
    void closeAll();

    bool start() override { return false; }
    void stop() override {}
    int32_t sendTo(const void* data, int32_t length, uint32_t address, uint16_t port) override;
    int32_t broadcast(const void* data, int32_t length, uint16_t port) override;
    int32_t tcpSend(const void* data, int32_t length, intptr_t socket) override;
    void tcpConnect(uint32_t address, uint16_t port, wsNetListener* listener) override;
    void closeHandle(intptr_t handle) override;
    intptr_t listenUdp(uint16_t port, wsNetListener* listener) override;
    intptr_t listenTcp(uint16_t port, wsNetListener* listener) override;
    void closeSocket(intptr_t socket) override;
    void lookUpHost(const char* name, wsNetListener* listener) override;
    uint32_t ownAddress() override;
    const char* ownHostName() override;
    void formatAddress(uint32_t address, char* buffer, int32_t size) override;
    void restartTimer1() override { m_timer1 = std::chrono::steady_clock::now(); }
    float timer1Seconds() override { return seconds(m_timer1); }
    void restartTimer2() override { m_timer2 = std::chrono::steady_clock::now(); }
    float timer2Seconds() override { return seconds(m_timer2); }
    bool networkAvailable() override { return true; }

    netTransportBackend& backend() { return m_backend; }
    /// Receive threads that have not ended yet.
    int32_t runningThreads() const;

    static constexpr int32_t kBufferBytes = 4096;
    static constexpr int32_t kReadBytes = 4095;  // one byte spare, as every receiver's buffer has
    static constexpr int32_t kBacklog = 16;
    static constexpr int32_t kServedClients = 63;

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> running{false};
        std::atomic<bool> stop{false};
        std::atomic<int32_t> socket{0};
    };
    enum List { kUdp, kServers, kClients, kLookups, kLists };
    Worker& addWorker(List list);
    void runUdp(Worker& w, wsNetListener* listener);
    void runServer(Worker& w, wsNetListener* listener);
    void runClient(Worker& w, netAddress to, wsNetListener* listener);
    static void raisePriority();
    static float seconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - since).count();
    }

    netTransportBackend& m_backend;
    std::unique_ptr<netTransportBackend> m_owned;
    netBackendSettings m_settings;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_lists[kLists];
    char m_hostName[255] = {};
    std::chrono::steady_clock::time_point m_timer1 = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_timer2 = m_timer1;
};
