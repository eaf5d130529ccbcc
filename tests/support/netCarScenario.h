// Cars for the car-state exchange: vehicles of the default set with their controller kinds (1 local, 3 network),
// car-state records at chosen places, and a session put straight into a race with players in given car slots.
// Shared by the network car tests and the car-state benchmark.
#pragma once
#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "game/network/gaNetPacket.h"
#include "game/network/gaNetworkSession.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleParams.h"

struct netCarScenario {
    gaVehicleParams params = gaVehicleParams::makeDefault("Default");
    std::array<enName, 4> names;
    std::vector<std::unique_ptr<gaVehicle>> owned;
    std::vector<gaVehicle*> list;  // as the physics manager hands it on

    /// Car i gets controller kind kinds[i]; each stands at x = 10 i, y 1, z 0, at rest.
    explicit netCarScenario(std::initializer_list<int32_t> kinds) {
        // The controls record keeps steering and throttle only while the race runs.
        enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), true);
        int32_t i = 0;
        for (int32_t kind : kinds) {
            char name[8];
            std::snprintf(name, sizeof name, "Car%d", i);
            names[size_t(i)] = enName(name);
            owned.push_back(std::make_unique<gaVehicle>(i, &names[size_t(i)], params));
            owned.back()->PlayerType = kind;
            owned.back()->body().position = {10.0f * float(i), 1.0f, 0.0f};
            owned.back()->body().updateDerived();
            list.push_back(owned.back().get());
            if (++i == 4) break;
        }
    }
    gaVehicle& car(int32_t i) { return *owned[size_t(i)]; }

    /// A full car state at (x, y, z) with the given controls.
    static gaNetCarRecord record(uint8_t sequence, float x, float y, float z, float throttle = 0.5f) {
        gaNetCarRecord r;
        r.sequence = sequence;
        r.position[0] = x, r.position[1] = y, r.position[2] = z;
        r.hasOrientation = true;
        r.hasSteering = r.hasThrottle = r.hasBrake = r.hasHandbrake = r.hasGear = true;
        r.steering = 0.25f, r.throttle = throttle, r.brake = 0.0f, r.handbrake = 0.0f, r.gear = 2;
        r.hasVelocity = true;
        r.velocity[2] = 12.0f;
        return r;
    }

    /// The session in a race of the game `token` (sync state 8) as car slot `localSlot`, with one active in-race
    /// peer for each (address, car slot) pair.
    static void joinRace(gaNetworkSession& s, int32_t token, int32_t localSlot,
                         std::initializer_list<std::pair<uint32_t, int32_t>> players) {
        std::vector<gaNetworkPeer> peers;
        int32_t nonce = 0x21000000;
        for (const auto& [address, slot] : players) {
            gaNetworkPeer p;
            p.address = address;
            p.carIndex = slot;
            p.halfNonce = ++nonce;
            p.gameToken = token;
            p.active = p.connected = true;
            p.syncState = 8;
            p.timeout = 180;
            peers.push_back(p);
        }
        s.peers = peers;
        s.hostId = token;
        s.carIndex = localSlot;
        s.syncState = 8;
        enBroker& b = enBroker::instance();
        b.setInt(enName("Network/GameToken"), token);
        b.setInt(enName("Network/SyncState"), 8);
        s.carInput.reset();
    }
};
