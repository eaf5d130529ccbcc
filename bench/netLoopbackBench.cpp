// A round trip through the socket transport on 127.0.0.1 (a fresh socket per send, the receive threads
// handing the data over) against a ping-pong of two long-lived sockets with sendto and recvfrom.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "components/layerws1/wsWinsockTransport.h"
#include "platform/net/posix/netPosixBackend.h"

namespace {
constexpr uint32_t kLoopback = 0x7F000001;
constexpr int kTrips = 64;  // round trips per iteration; both sides bounce them without the main thread

void BM_PlainSocketPingPong(benchmark::State& state) {
    const int a = socket(AF_INET, SOCK_DGRAM, 0), b = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{}, sb{};
    sa.sin_family = sb.sin_family = AF_INET;
    sa.sin_addr.s_addr = sb.sin_addr.s_addr = htonl(kLoopback);
    bind(a, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    bind(b, reinterpret_cast<sockaddr*>(&sb), sizeof sb);
    socklen_t len = sizeof sa;
    getsockname(a, reinterpret_cast<sockaddr*>(&sa), &len);
    len = sizeof sb;
    getsockname(b, reinterpret_cast<sockaddr*>(&sb), &len);
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        char buf[4096];
        while (!stop) {
            const ssize_t n = recv(b, buf, sizeof buf, 0);
            if (n > 0) sendto(b, buf, size_t(n), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        }
    });
    char packet[82] = {12}, back[4096];
    for (auto _ : state) {
        for (int i = 0; i < kTrips; ++i) {
            sendto(a, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&sb), sizeof sb);
            recv(a, back, sizeof back, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTrips);
    stop = true;
    sendto(a, packet, 1, 0, reinterpret_cast<sockaddr*>(&sb), sizeof sb);
    echo.join();
    close(a);
    close(b);
}
BENCHMARK(BM_PlainSocketPingPong)->UseRealTime();

struct Echo : wsNetListener {
    wsNetTransport* transport = nullptr;
    uint16_t replyPort = 0;
    void dataReceived(const void* d, int32_t n, uint32_t from) override { transport->sendTo(d, n, from, replyPort); }
};
/// Sends the next ping as each answer arrives, and wakes the main thread after the last of a batch.
struct Arrival : wsNetListener {
    wsNetTransport* transport = nullptr;
    uint16_t echoPort = 0;
    std::mutex m;
    std::condition_variable cv;
    int left = 0;
    void dataReceived(const void* d, int32_t n, uint32_t from) override {
        std::lock_guard<std::mutex> lock(m);
        if (--left > 0) transport->sendTo(d, n, from, echoPort);
        else cv.notify_one();
    }
};

void BM_TransportRoundTrip(benchmark::State& state) {
    Echo echo;
    Arrival arrival;
    netPosixBackend posix;
    netBackendSettings s;
    s.bindIp = state.range(0) ? kLoopback : 0;  // bound as SF_NET_BIND binds, or to any address
    wsWinsockTransport t(posix, s);
    echo.transport = &t;
    const intptr_t ha = t.listenUdp(0, &arrival), hb = t.listenUdp(0, &echo);
    netAddress a, b;
    posix.localAddress(int32_t(ha), a);
    posix.localAddress(int32_t(hb), b);
    echo.replyPort = a.port;
    arrival.transport = &t;
    arrival.echoPort = b.port;
    char packet[82] = {12};
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(arrival.m);
        arrival.left = kTrips;
        t.sendTo(packet, sizeof packet, kLoopback, b.port);
        arrival.cv.wait(lock, [&] { return arrival.left <= 0; });
    }
    state.SetItemsProcessed(state.iterations() * kTrips);
    t.closeAll();
}
BENCHMARK(BM_TransportRoundTrip)->Arg(0)->Arg(1)->UseRealTime();
}  // namespace
