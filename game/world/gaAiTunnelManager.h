// The race's tunnels: spheres marked by level designers and the per-car "Race/Car%d/InTunnel" keys they switch.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

struct enVector3;

/// Holds the tunnel spheres and tests every racing car against them each tick.
class gaAiTunnelManager : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;

    gaAiTunnelManager() : enAI("gaAiTunnelManager") {}
    enAI* create() const override { return new gaAiTunnelManager(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Appends a sphere; a centre or radius that is not finite adds none (answers false).
    bool addSphere(const enVector3& centre, float radius);
    /// Strictly inside any sphere: the squared distance below the squared radius.
    bool inside(const enVector3& p) const;

    int32_t sphereCount() const { return int32_t(m_radii.size()); }
    int32_t cars() const { return m_cars; }
    bool inTunnel(int32_t car) const { return car >= 0 && car < m_cars && m_in[car]; }

private:
    int32_t m_cars = 0;
    enName m_output[kMaxCars];
    enName m_key[kMaxCars];
    bool m_in[kMaxCars] = {};
    std::vector<float> m_centres;  // x, y, z per sphere
    std::vector<float> m_radii;    // squared radii
};

/// A tunnel sphere: at its start it registers with the "TunnelManager" entity and dies.
class gaAiTunnel : public enAI {
public:
    static constexpr float kDefaultRadius = 10.0f;

    gaAiTunnel() : enAI("gaAiTunnel") {}
    enAI* create() const override { return new gaAiTunnel(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;

    float radius = kDefaultRadius;
};
