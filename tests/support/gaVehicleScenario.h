// One car on a test ground of our own, built and stepped headless by the physics manager: the default car
// with the project's tyre records and the Game profile's surface table, on a ground whose segment queries and
// triangles this file answers (as the scene query and the surface probe's query), with a box collision hull
// of its own. The ground has a tarmac area 100 m across with an 800 m straight, a grass and a rock strip,
// sand, a slope and a pool with water 0.3 m over its bed. Shared by the vehicle tests and the benchmark.
// The driving cases keep this ground of their own, each surface on a patch of its own; cars on the
// sample circuit itself, with its collision manager, are run by tests/support/physicsFixture.h and
// bench/physicsTickBench.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enSurfaceProbe.h"
#include "gaPhysicsManager/gaVehicle.h"

class enEgg;
class gaCarControls;
class gaPhysicsManager;

/// Where things are on the ground (x across, z along the straight; metres).
struct gaScenarioPlaces {
    static constexpr float kStraightX = 0.0f, kStraightStartZ = 55.0f, kStraightEndZ = 850.0f;
    static constexpr float kAreaX = 0.0f, kAreaZ = 0.0f;
    static constexpr float kGrassX0 = 20.0f, kGrassX1 = 35.0f;
    static constexpr float kRockX0 = 35.0f, kRockX1 = 45.0f;
    static constexpr float kStripZ0 = -50.0f, kStripZ1 = 50.0f;
    static constexpr float kPoolX0 = -40.0f, kPoolX1 = -25.0f, kPoolZ0 = -40.0f, kPoolZ1 = -25.0f;
    static constexpr float kPoolBed = -0.6f, kPoolWater = -0.3f;
    static constexpr float kSlopeX0 = -50.0f, kSlopeX1 = -30.0f, kSlopeZ0 = 0.0f, kSlopeZ1 = 40.0f;
    static constexpr float kSlopeGrade = 0.17632698f;  // tan 10°
    static constexpr float kSandX0 = -20.0f, kSandX1 = -5.0f, kSandZ0 = -45.0f, kSandZ1 = -30.0f;
};

/// The ground as the collision queries and the surface probe see it, and the car's box hull.
class gaScenarioGround : public enSceneQuery, public enSurfaceQuery {
public:
    struct Region {
        float x0, x1, z0, z1;
        float base, grade;  // height base + grade * (z - z0)
        enName material;    // "...$surfacetype(name)"
        int32_t surface;    // the table's index for it, reported as the face id of hits
    };

    /// The regions, with the surface indices the broker's surface table gives their materials now.
    gaScenarioGround();

    float heightAt(float x, float z) const { return heightOf(regionAt(x, z), z); }
    int32_t surfaceAt(float x, float z) const { return regionAt(x, z).surface; }
    /// The car whose hull the collision queries answer for; the hull is carried by the body.
    void setCar(enEgg* entity, enRigidBody* body);
    enEntityCollision* carCollision() { return m_carCollision.get(); }

    // The scene query.
    void firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) override;
    bool crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) override;
    enEntityCollision* entityCollision(enEgg* entity) override;
    // The surface probe's triangles.
    void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) override;

    /// The car's box, relative to its entity's origin: half widths x and z, bottom and top in y.
    static constexpr float kHalfWidth = 0.95f, kHalfLength = 2.2f, kBottom = -0.3f, kTop = 1.0f;

    int32_t segmentQueries = 0;  // counted for the benchmark's figures

private:
    const Region& regionAt(float x, float z) const;
    static float heightOf(const Region& r, float z) { return r.base + r.grade * (z - r.z0); }
    void firstHit(enSegmentQuery& q);
    /// True when some region edge lies strictly between low and high (x in [0], z in [1]).
    bool anyEdgeInside(const float low[2], const float high[2]) const;

    std::vector<Region> m_regions;  // first match wins
    std::vector<enVector3> m_ups;   // each region's unit up normal, worked out once
    std::vector<float> m_edgesX, m_edgesZ;  // the regions' x0, x1 and z0, z1 in order, padded to lanes of four
    std::vector<float> m_bounds;            // four regions a group: their x0s, x1s, z0s, z1s
    enName m_water;
    enEgg* m_carEntity = nullptr;
    std::unique_ptr<enEntityCollision> m_carCollision;
};

class gaVehicleScenario {
public:
    /// The broker keys (normal handling, no force feedback), the surface table of data/pc/config/game.xml, the
    /// tyre records of data/pc/config/tyres.xml, the entities "landscape", "Car0" and its wheel, axle and
    /// spring entities, and the entity "gaPhysicsManager" whose manager builds car 0 from `params` (stored as
    /// its descriptor) with its output record.
    explicit gaVehicleScenario(const gaVehicleParams& params = gaVehicleParams::makeDefault("Default"));
    /// Removes the installed queries and every entity.
    ~gaVehicleScenario();
    gaVehicleScenario(const gaVehicleScenario&) = delete;
    gaVehicleScenario& operator=(const gaVehicleScenario&) = delete;

    /// Loads a settings profile of data/ into the broker (merged); false when it does not read.
    static bool loadDataProfile(const char* relativePath, const char* profile);
    /// The Game profile's surface table into the broker, with the surface probe's cache emptied.
    static bool loadSurfaceTable();

    gaVehicle& car() { return *m_car; }
    gaPhysicsManager& manager() { return *m_manager; }
    gaCarControls& controls();
    gaScenarioGround& ground() { return m_ground; }

    /// The car with its centre of mass `lift` above its resting height over the ground at (x, z), heading
    /// turning +z towards +x, rolled about its forward axis.
    void placeCar(float x, float z, float heading = 0.0f, float lift = 0.0f, float roll = 0.0f);
    /// Height of the centre of mass above the ground for a car resting on its wheels with no compression.
    float restHeight() const;

    /// One physics frame of the manager: caches, controls, preparation, two sub-steps, scrub, sleep, fill, publish.
    void tick();
    /// tick() n times.
    void run(int32_t n);

    /// The controls the player's device would give (0..1, steering in road-wheel radians).
    void drive(float throttle, float brake, float steeringRadians = 0.0f);

    /// Speed along the car's forward axis.
    float forwardSpeed() const;
    /// FNV-1a over the car's state after every tick so far (while hashing is on).
    uint64_t hash() const { return m_hash; }
    /// On by default; the benchmark turns it off to time the car's tick alone.
    void setHashing(bool on) { m_hashing = on; }
    /// True while every state value of the car is finite.
    bool finite() const;

private:
    void hashState();

    bool m_tablesLoaded;  // first: the ground reads the surface table when it is made
    gaScenarioGround m_ground;
    gaVehicle* m_car = nullptr;  // the manager's
    enName m_carName;
    enEgg* m_managerEntity = nullptr;
    gaPhysicsManager* m_manager = nullptr;
    uint64_t m_hash = 1469598103934665603ull;
    bool m_hashing = true;
};
