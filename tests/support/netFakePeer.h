// A fake player on the in-process hub: it writes and scrambles packets of every kind with the game's own
// writers, sends them to a session, and reads back what the session sent it. Shared by the session tests
// and the packet benchmarks.
#pragma once
#include <cstring>
#include <vector>

#include "game/network/gaNetPacket.h"
#include "platform/net/loopback/netLoopbackHub.h"

struct netFakePeer {
    struct Packet {
        std::vector<uint8_t> bytes;  // unscrambled
        uint32_t from;
        int kind() const { return bytes.empty() ? 0 : bytes[0] & 0x1F; }
    };
    netLoopbackBackend backend;
    uint32_t ip;
    uint16_t port;
    int32_t socket;
    gaNetSessionInfo info;  // what session infos from this peer say

    netFakePeer(netLoopbackHub& hub, uint32_t address, int32_t halfNonce, const char* name, uint16_t p = 22227)
        : backend(hub, address), ip(address), port(p), socket(backend.openDatagram({address, p}, true)) {
        info.halfNonce = halfNonce;
        std::snprintf(info.playerName, sizeof info.playerName, "%s", name);
        std::snprintf(info.carName, sizeof info.carName, "Car%s", name);
    }
    ~netFakePeer() { backend.release(socket); }

    /// Scrambles (unless `plain`) and sends `n` bytes of `packet` to `to` (the broadcast address reaches all).
    int32_t send(uint8_t* packet, size_t n, uint32_t to, bool plain = false) {
        if (!plain) scramblePacket(packet, n);
        return backend.sendTo(socket, {to, port}, packet, n);
    }
    int32_t sendRaw(const std::vector<uint8_t>& bytes, uint32_t to) {
        return backend.sendTo(socket, {to, port}, bytes.data(), bytes.size());
    }
    int32_t sendInfo(uint32_t to) {
        uint8_t b[kNetPacketBytes];
        const size_t n = gaNetPacket::writeSessionInfo(b, sizeof b, info);
        return send(b, n, to);
    }
    int32_t sendCar(uint32_t to, uint8_t sequence, const gaNetCarSnapshot& car = {}) {
        uint8_t b[kNetPacketBytes];
        return send(b, gaNetPacket::writeFullCarState(b, sizeof b, sequence, car), to);
    }
    int32_t sendKind(uint32_t to, gaNetKind kind, int32_t value = 0) {
        uint8_t b[kNetPacketBytes];
        size_t n = 0;
        if (kind == kNetPause) n = gaNetPacket::writePause(b, sizeof b, value != 0);
        else if (kind == kNetQuitting) n = gaNetPacket::writeQuitting(b, sizeof b);
        else if (kind == kNetRemovalNotice) n = gaNetPacket::writeRemovalNotice(b, sizeof b, value);
        return send(b, n, to);
    }
    /// Every packet waiting for this peer, unscrambled; those with a bad checksum are left out.
    std::vector<Packet> drain() {
        std::vector<Packet> got;
        uint8_t raw[4096], out[kNetPacketBytes];
        netAddress from;
        for (int32_t n; (n = backend.receive(socket, raw, sizeof raw, from)) > 0;)
            if (unscramblePacket(raw, size_t(n), out)) got.push_back({std::vector<uint8_t>(out, out + n), from.ip});
        return got;
    }
    /// The packets of one kind among those drained.
    static std::vector<Packet> ofKind(const std::vector<Packet>& all, int kind) {
        std::vector<Packet> k;
        for (const Packet& p : all)
            if (p.kind() == kind) k.push_back(p);
        return k;
    }
};
