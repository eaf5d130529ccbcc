// The packet hot paths: scrambling with the checksum against a plain XOR loop, and the lobby and race
// packets (a session info of four peers with join answers, the race block) written and read.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/network/gaNetPacket.h"
#include "platform/net/loopback/netLoopbackHub.h"
#include "tests/support/netFakePeer.h"

namespace {
void BM_PlainXor(benchmark::State& state) {
    std::vector<uint8_t> b(size_t(state.range(0)), 0x5A);
    static constexpr uint8_t kKey[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (auto _ : state) {
        uint8_t sum = 0;
        // k starts at 2 along with i and wraps at 13, so it equals i % 13 without a division: byte
        // 12 uses kKey[12] and byte 13 uses kKey[0].
        size_t k = 2;
        for (size_t i = 2; i < b.size(); ++i) {
            b[i] = uint8_t(b[i] ^ kKey[k]);
            // The sum is taken over the bytes after the XOR, modulo 256, and stored in byte 1,
            // which the loop skips together with byte 0.
            sum = uint8_t(sum + b[i]);
            if (++k == 13) k = 0;
        }
        b[1] = sum;
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_PlainXor)->Arg(82)->Arg(2048);

void BM_ScramblePacket(benchmark::State& state) {
    std::vector<uint8_t> b(size_t(state.range(0)), 0x5A);
    for (auto _ : state) {
        // Scrambling works in place, so the rest of the buffer carries over from the pass before.
        // Setting byte 0 again gives each call the same packet kind.
        b[0] = kNetFullCarState;
        scramblePacket(b.data(), b.size());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_ScramblePacket)->Arg(82)->Arg(2048);

void BM_UnscramblePacket(benchmark::State& state) {
    std::vector<uint8_t> b(size_t(state.range(0)), 0x5A), out(kNetPacketBytes);
    b[0] = kNetFullCarState;
    // Scrambled once before the timing. The result goes to a separate buffer, so b stays scrambled
    // and each pass decodes the same packet.
    scramblePacket(b.data(), b.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(unscramblePacket(b.data(), b.size(), out.data()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_UnscramblePacket)->Arg(82)->Arg(2048);

/// A host's lobby packet: four peers listed and answered; with `race`, the race block of state 6.
gaNetSessionInfo hostInfo(bool race) {
    // The hub and the host live only inside this function; the caller gets a copy of the host's
    // info, changed below.
    netLoopbackHub hub;
    netFakePeer host(hub, 0x7F000001, 0x0A000001, "Hoster");
    gaNetSessionInfo s = host.info;
    s.syncState = race ? 6 : 1;
    s.gameToken = s.halfNonce;
    std::strcpy(s.carName, "Pickup Truck");
    s.answerCount = s.peerCount = 4;
    for (int i = 0; i < 4; ++i) {
        // Peer i has the same nonce in its answer, its peer entry and, with a race, its slot. The
        // first three answers carry true and the fourth false.
        s.answers[i] = {0x0B000000 + i, s.gameToken, i < 3};
        s.peers[i] = {0x0B000000 + i, 0x7F000010u + uint32_t(i)};
    }
    if (race) {
        s.race.present = true;
        s.race.players = 4;
        for (int j = 0; j < 4; ++j) {
            s.race.slots[j].nonce = 0x0B000000 + j;
            std::strcpy(s.race.slots[j].carName, "Buggy");
            s.race.slots[j].colour = uint8_t(j);
        }
    }
    return s;
}

void BM_WriteSessionInfo(benchmark::State& state) {
    // Argument 0 measures the lobby packet alone, 1 the one with the race block. The info is built
    // before the timing.
    const gaNetSessionInfo s = hostInfo(state.range(0) != 0);
    uint8_t b[kNetPacketBytes];
    for (auto _ : state) benchmark::DoNotOptimize(gaNetPacket::writeSessionInfo(b, sizeof b, s));
}
BENCHMARK(BM_WriteSessionInfo)->Arg(0)->Arg(1);

void BM_ReadSessionInfo(benchmark::State& state) {
    const gaNetSessionInfo s = hostInfo(state.range(0) != 0);
    uint8_t b[kNetPacketBytes];
    // The packet is written once, and its length n bounds each timed read. The target is reused
    // between reads.
    const size_t n = gaNetPacket::writeSessionInfo(b, sizeof b, s);
    gaNetSessionInfo back;
    const char* fault = nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(gaNetPacket::readSessionInfo(b, n, back, fault));
}
BENCHMARK(BM_ReadSessionInfo)->Arg(0)->Arg(1);
}  // namespace
