// The car-state exchange's hot paths: a full car state (kind 12) from the wire into a peer's history slot, and
// one race tick of the session's two vehicle calls: three network cars shown from their histories and the local
// car encoded and sent to three players over the in-process hub.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "components/layerws1/wsWinsockTransport.h"
#include "engine/core/enBroker.h"
#include "game/network/gaNetPacket.h"
#include "game/network/gaNetworkCarHistory.h"
#include "game/network/gaNetworkSession.h"
#include "platform/net/loopback/netLoopbackHub.h"
#include "tests/support/netCarScenario.h"
#include "tests/support/netFakePeer.h"

namespace {
constexpr uint32_t kSelf = 0x7F000701;
constexpr int32_t kToken = 0x0A000701;

/// 256 scrambled kind 12 packets with consecutive sequence numbers, of a car moving along z.
std::vector<std::vector<uint8_t>> carStream() {
    std::vector<std::vector<uint8_t>> packets;
    for (int s = 0; s < 256; ++s) {
        gaNetCarSnapshot car;
        car.position[2] = 0.4f * float(s);
        car.velocity[2] = 12.0f;
        car.throttle = 0.8f;
        uint8_t b[kNetPacketBytes];
        const size_t n = gaNetPacket::writeFullCarState(b, sizeof b, uint8_t(s), car);
        scramblePacket(b, n);
        packets.emplace_back(b, b + n);
    }
    return packets;
}

void BM_FullCarStateIntoHistorySlot(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> packets = carStream();
    gaNetworkCarHistory history;
    gaNetCarRecord record;
    uint8_t plain[kNetPacketBytes];
    size_t i = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& p = packets[i++ & 255];
        const char* fault = nullptr;
        unscramblePacket(p.data(), p.size(), plain);
        gaNetPacket::readFullCarState(plain, p.size(), record, fault);
        benchmark::DoNotOptimize(history.store(record));
    }
    benchmark::DoNotOptimize(history.usable);
}
BENCHMARK(BM_FullCarStateIntoHistorySlot);

/// The same through the session's packet handler: the lock, the kind dispatch, the peer found by address.
void BM_SessionHandlesFullCarState(benchmark::State& state) {
    netLoopbackHub hub;
    netLoopbackBackend backend(hub, kSelf);
    auto transport = std::make_unique<wsWinsockTransport>(backend, netBackendSettings{});
    wsNetTransportHolder::instance().setCurrent(transport.get());
    gaNetworkSession& session = gaNetworkSession::instance();
    session.setEnabled(true);
    netCarScenario::joinRace(session, kToken, 0, {{0x7F000702, 1}, {0x7F000703, 2}, {0x7F000704, 3}});
    const std::vector<std::vector<uint8_t>> packets = carStream();
    size_t i = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& p = packets[i++ & 255];
        session.handlePacket(p.data(), int32_t(p.size()), 0x7F000704);
    }
    benchmark::DoNotOptimize(session.peers[2].history.usable);
    session.setEnabled(false);
    wsNetTransportHolder::instance().setCurrent(nullptr);
    transport.reset();
    enBroker::instance().clear();
}
BENCHMARK(BM_SessionHandlesFullCarState);

/// One race tick: each of three players' newest car state stored (as the receive thread does), then
/// applyRemoteCars for the three network cars and sendLocalCars with three sends to the hub. The players'
/// sockets are emptied every 64 ticks, inside the timing.
void BM_RemoteAndLocalCarsTick(benchmark::State& state) {
    netLoopbackHub hub;
    netLoopbackBackend backend(hub, kSelf);
    netBackendSettings settings;
    settings.bindIp = kSelf;
    auto transport = std::make_unique<wsWinsockTransport>(backend, settings);
    wsNetTransportHolder::instance().setCurrent(transport.get());
    gaNetworkSession& session = gaNetworkSession::instance();
    session.setEnabled(true);
    {
        const uint32_t ips[3] = {0x7F000702, 0x7F000703, 0x7F000704};
        std::vector<std::unique_ptr<netFakePeer>> players;
        for (int k = 0; k < 3; ++k)
            players.push_back(std::make_unique<netFakePeer>(hub, ips[k], kToken + 1 + k, "Player"));
        netCarScenario::joinRace(session, kToken, 0, {{ips[0], 1}, {ips[1], 2}, {ips[2], 3}});
        netCarScenario cars{1, 3, 3, 3};
        uint8_t sequence = 0;
        int64_t ticks = 0;
        uint8_t raw[4096];
        netAddress from;
        for (auto _ : state) {
            ++sequence;
            for (size_t k = 0; k < 3; ++k) {
                gaNetCarRecord r = netCarScenario::record(sequence, 10.0f * float(k + 1), 1.0f, 0.4f * sequence);
                session.peers[k].history.store(r);
            }
            session.applyRemoteCars(cars.list);
            session.sendLocalCars(cars.list, nullptr);
            if ((++ticks & 63) == 0)
                for (auto& p : players)
                    while (p->backend.receive(p->socket, raw, sizeof raw, from) > 0) {
                    }
        }
        benchmark::DoNotOptimize(cars.car(1).body().position.z);
        state.counters["sends/tick"] = double(hub.delivered()) / double(ticks);
    }
    session.setEnabled(false);
    wsNetTransportHolder::instance().setCurrent(nullptr);
    transport.reset();
    enBroker::instance().clear();
}
BENCHMARK(BM_RemoteAndLocalCarsTick);
}  // namespace
