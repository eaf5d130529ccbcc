// The physics scene in process, for tests and benchmarks: the sample track, car, wheel and crate as collision
// sets under the model names the scene file uses (standing in for their model files until those exist), a
// collision manager as the scene query, and a scene of a generated layout hatched from its text with its race
// profile applied. It also plays the parts the race start, the traffic code and the physics props would:
// crates get bodies, traffic cars are registered, placed and driven, and race cars get scripted controls.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/physics/enCollisionManager.h"
#include "tests/support/collisionFixtures.h"
#include "tests/support/collisionYard.h"
#include "tools/physicsgen/gaPhysicsContent.h"

class enEgg;
class enRigidBody;
class gaPhysicsManager;
class gaPhysicsSwitchManager;
class gaSwitchableLODVehicle;
class gaVehicle;

namespace sfTest {

/// The sample track's ground: 512 m across and 1280 m long from (-256, -256) on 8 m cells, flat at y = 0;
/// tarmac for |x| < 100 from z = -240 to 1000, grass around it.
Heightfield physicsTrackGround();

/// The collision models of the physics scene, the surface probe over the track's triangles, and a fresh
/// collision manager as the current scene query; all put back as they were when it goes.
class PhysicsTrack {
public:
    PhysicsTrack();
    ~PhysicsTrack();
    PhysicsTrack(const PhysicsTrack&) = delete;
    PhysicsTrack& operator=(const PhysicsTrack&) = delete;

    Heightfield ground;
    MemoryModelCache models;
    enCollisionManager manager;
};

/// The car's collision box about its centre of mass (the default car rests with it 0.75 m up).
struct PhysicsCarHull {
    static constexpr float kHalfWidth = 0.95f, kHalfLength = 2.2f, kBottom = -0.3f, kTop = 1.0f;
};

/// The physics props' part: a 10 kg body for every crate of the layout; answers the bodies.
std::vector<enRigidBody*> startPhysicsProps(const gaPhysicsLayout& layout);
/// The race start's and traffic code's part: every traffic car registered with the switch manager, enabled
/// and placed. The first goes on the traffic lane; the second, when there is one, beside the last race car,
/// near enough to be granted full dynamics.
void startPhysicsTraffic(const gaPhysicsLayout& layout);
/// Controls of tick t: car 0 full throttle, car 1 half throttle weaving, the others a quarter throttle; the
/// traffic cars full throttle on their kinematic drive.
void scriptPhysicsControls(const gaPhysicsLayout& layout, int32_t tick);
/// The traffic car's behaviour (car raceCars + trafficIndex), or null.
gaSwitchableLODVehicle* physicsSwitchable(const gaPhysicsLayout& layout, int32_t trafficIndex);
/// FNV-1a over the state of every car and body and the output record of every car, in list order.
uint64_t physicsStateHash();

class PhysicsScene {
public:
    /// The Game profile's surface table and the tyre records from data/, the prototypes the scene names, the
    /// layout's profile merged into the broker, then its scene hatched (the physics manager starts).
    explicit PhysicsScene(const gaPhysicsLayout& layout = gaPhysicsLayout());
    /// Every entity destroyed, the registries and the track put back.
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    /// Merges the race profile text into the broker; false when it does not read.
    static bool applyProfile(const std::string& text);
    /// Registers the behaviour and record prototypes a physics scene uses, where the registries lack them.
    static void registerPrototypes();

    void startProps() { crates = startPhysicsProps(layout); }
    void startTraffic() { startPhysicsTraffic(layout); }
    void script(int32_t tick) { scriptPhysicsControls(layout, tick); }
    /// One world update (the physics manager runs in it).
    void tick();

    gaPhysicsManager* manager() const;
    gaPhysicsSwitchManager* switchManager() const;
    gaSwitchableLODVehicle* switchable(int32_t trafficIndex) const { return physicsSwitchable(layout, trafficIndex); }
    enEgg* entity(const char* name) const;
    uint64_t stateHash() const { return physicsStateHash(); }

    gaPhysicsLayout layout;
    PhysicsTrack track;
    std::vector<enRigidBody*> crates;

private:
    bool m_ready = false;
};

}  // namespace sfTest
