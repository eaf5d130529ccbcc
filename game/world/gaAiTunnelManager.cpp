// gaAiTunnelManager and gaAiTunnel: sphere registration, the strict inside test and the change-only key writes.
#include "game/world/gaAiTunnelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enVector3.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

// Tells which cars are inside a tunnel sphere and publishes the answer as one broker flag per car.
// The manager's start() sizes the car list, each tunnel then adds its sphere and kills its own
// entity, and update() tests the cars' positions. The manager must start before the tunnels,
// because its start() drops the spheres already registered.
void gaAiTunnelManager::start(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    m_cars = std::clamp(broker.getInt(enName("Race/NumCars")), 0, kMaxCars);
    char text[64];
    for (int32_t i = 0; i < m_cars; ++i) {
        std::snprintf(text, sizeof text, "Car%d", i);
        m_output[i] = enName(text);
        std::snprintf(text, sizeof text, "Race/Car%d/InTunnel", i);
        m_key[i] = enName(text);
        m_in[i] = false;
        broker.setBool(m_key[i], false);
    }
    // Tunnels register after the manager has started: the lists go with the count.
    m_centres.clear();
    m_radii.clear();
}

bool gaAiTunnelManager::addSphere(const enVector3& centre, float radius) {
    // An infinite radius would put every finite point inside, and a NaN would make the sphere's
    // test false for every point.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) || !std::isfinite(radius))
        return false;
    m_centres.insert(m_centres.end(), {centre.x, centre.y, centre.z});
    // Kept squared so that inside() needs no square root: a radius of 10 is stored as 100.
    m_radii.push_back(radius * radius);
    return true;
}

bool gaAiTunnelManager::inside(const enVector3& p) const {
    const float* c = m_centres.data();
    for (size_t s = 0; s < m_radii.size(); ++s, c += 3) {
        const float dx = p.x - c[0], dy = p.y - c[1], dz = p.z - c[2];
        // A point on the surface is outside: at distance 10 from a radius of 10, 100 < 100 is
        // false.
        if (dx * dx + dy * dy + dz * dz < m_radii[s]) return true;
    }
    return false;
}

void gaAiTunnelManager::update(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    for (int32_t i = 0; i < m_cars; ++i) {
        const gaVehicleOutputData* out = gaVehicleOutputData::find(m_output[i]);
        // A car without output data keeps its last flag and key.
        if (!out) continue;
        const bool in = inside(out->block.transform.row(3));
        // The comparison is sound from the first tick because start() set both the cached flag and
        // the key to false.
        if (in == m_in[i]) continue;
        m_in[i] = in;
        broker.setBool(m_key[i], in);
    }
}

enXmlNode* gaAiTunnel::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Radius", radius);
    return e;
}

void gaAiTunnel::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Radius", radius);
}

void gaAiTunnel::start(enEgg* egg) {
    if (!egg) return;
    if (enEgg* host = enEggManager::instance().findByName(enName("TunnelManager"))) {
        for (int32_t slot = 0; slot < 4; ++slot) {
            // The manager may sit in any of the four slots; the first one found takes the sphere.
            auto* manager = dynamic_cast<gaAiTunnelManager*>(host->behaviour(slot));
            if (!manager) continue;
            if (!manager->addSphere(egg->part3d()->transform.row(3), radius))
                std::printf("gaAiTunnel: %s has a radius or position that is not finite; no sphere added\n",
                            egg->name().isNull() ? "an unnamed tunnel" : egg->name().text());
            break;
        }
    }
    // Reached with or without a manager, so the marker entity does not outlive its start.
    egg->kill();
}
