// A small collision scene built in memory, standing in for a track until track files exist: a model
// cache of collision sets (a ground of flat apron, one ridge and rolling hills as the landscape's world
// tree and grid; a crate, a car body, a drum cylinder, a wall as an indexed tree), the entities that
// show them, the surface table, and the physics driver over the collision manager installed in the
// collision query holder. Shared by tests and benchmarks.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enCollisionManager.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enSurfaceProbe.h"
#include "tests/support/collisionFixtures.h"
#include "tests/support/physicsDriver.h"

class enCollisionSet;
class enEgg;
class enLandTriangleGrid;

namespace sfTest {

/// Collision sets and bounding spheres by model name, and each landscape model's triangle grid for the
/// surface probe (the vertical through a point, nearest first).
class MemoryModelCache : public enCollisionModelCache, public enSurfaceQuery {
public:
    void add(const char* model, std::unique_ptr<enCollisionSet> set, const enVector3& sphereCentre, float sphereRadius,
             std::unique_ptr<enLandTriangleGrid> grid = nullptr);
    /// The model leaves the cache, as a resource group's release would take it: its collision set dies.
    void release(const char* model);
    bool has(const char* model) const;

    enCollisionSet* collisionOf(const enResourceRef& model) override;
    bool boundingSphere(const enResourceRef& model, float* centre, float& radius) override;
    void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) override;

private:
    struct Model {
        int32_t id = 0;
        std::unique_ptr<enCollisionSet> set;
        enVector3 centre{0, 0, 0};
        float radius = 0.0f;
        std::unique_ptr<enLandTriangleGrid> grid;
    };
    Model* find(int32_t id);
    std::vector<Model> m_models;  // in the order added
};

class CollisionYard {
public:
    static constexpr const char* kGroundModel = "yard_ground";
    static constexpr const char* kCrateModel = "yard_crate";
    static constexpr const char* kCarModel = "yard_carbody";
    static constexpr const char* kDrumModel = "yard_drum";
    static constexpr const char* kWallModel = "yard_wall";
    static constexpr int32_t kGrassIndex = 4;
    static constexpr int32_t kMetalIndex = 1;
    // The ground: 8 m cells, 60 by 40; flat (y = 0) for x below 112, a ridge of 2 m along z at x = 120,
    // rolling hills from x = 128.
    static constexpr float kRidgeX = 120.0f;
    static constexpr float kRidgeHeight = 2.0f;
    static constexpr float kHillsX = 128.0f;
    const enVector3 crateHalf{0.5f, 0.5f, 0.5f};
    const enVector3 carHalf{1.0f, 0.6f, 2.25f};  // a car's body, 2.0 x 1.2 x 4.5 m
    static constexpr float kDrumRadius = 0.4f;
    static constexpr float kDrumLength = 0.9f;
    const enVector3 wallLow{10.0f, 0.0f, 40.0f};
    const enVector3 wallHigh{11.0f, 2.0f, 60.0f};

    /// Installs the models, the surface table and probe, a fresh collision manager in the holder, and
    /// hatches the landscape entity "Ground" with the driver's landscape body bound to it.
    CollisionYard();
    /// Destroys every entity and puts the holder, probe, model cache and table back as they were.
    ~CollisionYard();
    CollisionYard(const CollisionYard&) = delete;
    CollisionYard& operator=(const CollisionYard&) = delete;

    /// A new entity showing the model, placed by the transform (rows x, y, z axes, then the position),
    /// following its published transform, with collision mask 1. The world update takes it in.
    enEgg* hatch(const char* name, const char* model, const enVector3& position, const float* quaternion = nullptr);
    /// A 10 kg crate entity and body, upright unless turned.
    enRigidBody& addCrate(const char* name, const enVector3& centre, const enVector3& velocity = {0, 0, 0},
                          const float* quaternion = nullptr);
    /// A 1200 kg car body entity and body.
    enRigidBody& addCarBody(const char* name, const enVector3& centre, const float* quaternion = nullptr,
                            const enVector3& velocity = {0, 0, 0});
    /// The drum lying with its axis along x, its lowest point on the ground at (x, z): immovable.
    enRigidBody& addDrum(const char* name, float x, float z);
    /// The wall standing from wallLow to wallHigh: immovable.
    enRigidBody& addWall(const char* name);
    /// The standard scene: Crate0 dropped from 3 m, Crate1 and Crate2 stacked, Crate3 sliding towards the
    /// wall, Car1 at rest, the drum and the wall.
    void buildStandardScene();

    /// One tick: the world update (deletions, arrivals, entities following their transforms), then the
    /// physics frame.
    void tick();
    enEgg* entity(const char* name) const;

    Heightfield ground;
    enCollisionManager manager;
    MemoryModelCache models;
    PhysicsDriver driver{enName("Ground")};
    enEgg* landscape = nullptr;

private:
    std::unique_ptr<enRigidBody> boxBody(const char* name, const enVector3& centre, const enVector3& half, float mass,
                                         const float* quaternion, const enVector3& velocity);
    void addModels();
};

/// The yard's ground: flat apron, ridge and hills as described above.
Heightfield yardGround();
/// A quaternion (w, x, y, z) turning by the angle about the unit axis.
void axisAngle(float angle, const enVector3& axis, float* quaternion);

}  // namespace sfTest
