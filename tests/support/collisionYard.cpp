// CollisionYard: the in-memory models, entities and bodies of the collision scene.
#include "tests/support/collisionYard.h"

#include <cmath>
#include <cstring>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBlockPools.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enRigidBodySystem.h"
#include "engine/physics/enSurfaceTypeParser.h"

namespace sfTest {

namespace {
// Goes through the same path-to-id step as the references the entities carry, so a name given to
// add() and a reference given to collisionOf() meet on equal ids.
int32_t modelId(const char* model) { return enResourceRef::fromPath(model).id(); }

const enName& surfaceTableKey() {
    static const enName key("Surface/enSurfaceTypeParser");
    return key;
}

// The entity's 3D part placed where the body is (the transform the body publishes).
void placeLikeBody(enEgg* egg, const enRigidBody& b) {
    // Rows 0 to 2 take the body's axes and row 3 its position, with 0, 0, 0, 1 down the last
    // column. The axes are read as they stand, so the body's derived values must be up to date
    // before the call.
    enMatrix44& m = egg->part3d()->transform;
    const enVector3 rows[4] = {b.sideAxis, b.upAxis, b.forwardAxis, b.position};
    for (int r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x;
        m.m[r][1] = rows[r].y;
        m.m[r][2] = rows[r].z;
        m.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
}
}  // namespace

void axisAngle(float angle, const enVector3& axis, float* q) {
    // The axis must have unit length, or the quaternion won't. A half turn about y gives s = 1 and
    // cos = 0, so q = (0, 0, 1, 0).
    const float s = std::sin(angle / 2);
    q[0] = std::cos(angle / 2);
    q[1] = axis.x * s;
    q[2] = axis.y * s;
    q[3] = axis.z * s;
}

Heightfield yardGround() {
    Heightfield g;
    g.cellSize = 8.0f;
    g.nx = 60;
    g.nz = 40;
    // Both loops include the upper bound because heights sit on vertices: 61 by 41 values, pushed
    // row by row in z as Heightfield::at() reads them.
    for (int32_t iz = 0; iz <= g.nz; ++iz)
        for (int32_t ix = 0; ix <= g.nx; ++ix) {
            const float x = float(ix) * g.cellSize, z = float(iz) * g.cellSize;
            float h = 0.0f;
            // The exact comparison holds because 15 cells of 8 m give exactly 120. Only that
            // vertex column is raised, so the ridge climbs from x = 112 and is back at 0 at x =
            // 128. The cosine term starts from 0 there, so the hills join without a step.
            if (x == CollisionYard::kRidgeX) h = CollisionYard::kRidgeHeight;
            else if (x > CollisionYard::kHillsX)
                h = 1.2f * (1.0f - std::cos(0.06f * (x - CollisionYard::kHillsX))) * (0.75f + 0.25f * std::sin(0.05f * z));
            g.heights.push_back(h);
        }
    return g;
}

// --- MemoryModelCache ---

void MemoryModelCache::add(const char* model, std::unique_ptr<enCollisionSet> set, const enVector3& centre, float radius,
                           std::unique_ptr<enLandTriangleGrid> grid) {
    Model m;
    m.id = modelId(model);
    m.set = std::move(set);
    m.centre = centre;
    m.radius = radius;
    m.grid = std::move(grid);
    // A name added twice isn't replaced: find() returns the earlier entry, and the later one shows
    // only after release() removes the first.
    m_models.push_back(std::move(m));
}

void MemoryModelCache::release(const char* model) {
    const int32_t id = modelId(model);
    for (size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i].id == id) {
            // Destroys the set and grid with the entry, so pointers from collisionOf() to this
            // model die here. Those to other models' sets stay good, since each set is held by its
            // own pointer and doesn't move with the vector.
            m_models.erase(m_models.begin() + std::ptrdiff_t(i));
            return;
        }
}

bool MemoryModelCache::has(const char* model) const {
    const int32_t id = modelId(model);
    for (const Model& m : m_models)
        if (m.id == id) return true;
    return false;
}

// The result points into the vector and lasts only until the next add() or release().
MemoryModelCache::Model* MemoryModelCache::find(int32_t id) {
    for (Model& m : m_models)
        if (m.id == id) return &m;
    return nullptr;
}

enCollisionSet* MemoryModelCache::collisionOf(const enResourceRef& model) {
    Model* m = find(model.id());
    return m ? m->set.get() : nullptr;
}

bool MemoryModelCache::boundingSphere(const enResourceRef& model, float* centre, float& radius) {
    Model* m = find(model.id());
    // For an unknown model, centre and radius are left untouched.
    if (!m) return false;
    centre[0] = m->centre.x;
    centre[1] = m->centre.y;
    centre[2] = m->centre.z;
    radius = m->radius;
    return true;
}

void MemoryModelCache::query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    if (!entity || !entity->part3d()) return;
    Model* m = find(entity->part3d()->model().id());
    if (!m || !m->grid) return;
    // Only x and z of the point are used, and they are taken directly as grid coordinates. That
    // fits the landscape, which is hatched at the origin. Hits are appended in the grid's order
    // and nothing already in out is cleared.
    for (const enLandHit& h : m->grid->verticalHits(point.x, point.z)) {
        const enLandTriangle& t = m->grid->triangle(h.triangle);
        enSurfaceHit hit;
        hit.material = t.material;
        for (int i = 0; i < 3; ++i) hit.corners[i] = {t.corner(i)[0], t.corner(i)[1], t.corner(i)[2]};
        out.push_back(hit);
    }
}

// --- CollisionYard ---

CollisionYard::CollisionYard() : ground(yardGround()) {
    // The managers, probe and holder used here are shared by the whole process, so the yard starts
    // by emptying the entity manager. Only one yard can be alive at a time.
    enEggManager::instance().clear();
    auto* table = new enSurfaceTypeParser();
    table->names[kMetalIndex] = "$surfacetype(metal)";
    table->friction[kMetalIndex] = 0.3f;
    table->restitution[kMetalIndex] = 0.3f;
    table->names[kGrassIndex] = "$surfacetype(grass)";
    table->friction[kGrassIndex] = 0.8f;
    table->restitution[kGrassIndex] = 0.05f;
    enBroker::instance().setObject(surfaceTableKey(), table);
    enSurfaceProbe::instance().clearCache();
    enSurfaceProbe::instance().setQuery(&models);
    enCollisionModelCache::install(&models);
    enCollisionQuery::instance().sceneQuery = &manager;
    addModels();
    // The landscape is hatched under the name the driver was built with, and the world update must
    // take the entity in before the driver binds its bodies.
    landscape = hatch("Ground", kGroundModel, {0, 0, 0});
    enEggManager::instance().update();
    driver.beginFrame();
    driver.bindAll();
}

CollisionYard::~CollisionYard() {
    // The members are destroyed after this body ends, so the shared objects must let go of manager
    // and models here, or they would keep pointers to dead members. The holder returns to its
    // default query, not to whatever was installed before the yard.
    driver.bodies.clear();
    enEggManager::instance().clear();
    enCollisionQuery::instance().sceneQuery = enCollisionQuery::instance().defaultSceneQuery;
    enCollisionModelCache::install(nullptr);
    enSurfaceProbe::instance().setQuery(nullptr);
    enSurfaceProbe::instance().clearCache();
    enBroker::instance().setObject(surfaceTableKey(), nullptr);
    releaseCollisionPools();
}

void CollisionYard::addModels() {
    const std::vector<enName> grass{enName("meadow$surfacetype(grass)")};
    auto groundSet = std::make_unique<enCollisionSet>();
    groundSet->nodeTree = loadTree(groundTreeSpec(ground));
    // The ground spans 480 by 320 m, so its sphere sits at (240, 0, 160) with half the diagonal,
    // about 288 m, as radius.
    const float extentX = float(ground.nx) * ground.cellSize, extentZ = float(ground.nz) * ground.cellSize;
    models.add(kGroundModel, std::move(groundSet), {extentX / 2, 0, extentZ / 2},
               0.5f * std::hypot(extentX, extentZ), groundGrid(ground, 16.0f, grass));

    auto crate = std::make_unique<enCollisionSet>();
    crate->entityCollision = boxCollision(crateHalf, 0.05f);
    // The half sizes' length is the distance from centre to corner, about 0.87 m for the crate.
    models.add(kCrateModel, std::move(crate), {0, 0, 0}, crateHalf.length());

    auto car = std::make_unique<enCollisionSet>();
    car->entityCollision = boxCollision(carHalf, 0.1f);
    models.add(kCarModel, std::move(car), {0, 0, 0}, carHalf.length());

    auto drum = std::make_unique<enCollisionSet>();
    drum->entityVolume = std::make_unique<enEntityVolume>();
    drum->entityVolume->radius = kDrumRadius;
    drum->entityVolume->length = kDrumLength;
    // The farthest points of a cylinder are on its end rims: hypot(0.4, 0.45), about 0.6 m.
    models.add(kDrumModel, std::move(drum), {0, 0, 0}, std::hypot(kDrumRadius, kDrumLength / 2));

    auto wall = std::make_unique<enCollisionSet>();
    std::vector<enBspIndexNode> nodes;
    std::vector<float> planes;
    // The wall's tree is built in world coordinates, which is why addWall() hatches it at the
    // origin and gives its body no position.
    indexBox(wallLow, wallHigh, nodes, planes);
    wall->indexTree = loadIndexTree(nodes, planes);
    models.add(kWallModel, std::move(wall), (wallLow + wallHigh) * 0.5f, (wallHigh - wallLow).length() / 2);
}

enEgg* CollisionYard::hatch(const char* name, const char* model, const enVector3& position, const float* quaternion) {
    enEgg* egg = new enEgg();
    egg->setName(enName(name));
    egg->collisionMask = 1;
    egg->part3d()->setModel(enResourceRef::fromPath(model));
    // A throwaway body turns the quaternion into axes, so entities and real bodies share one
    // conversion. Orientation and position must be set before updateDerived(), and that must run
    // before placeLikeBody().
    enRigidBody pose;
    pose.initialise();
    pose.position = position;
    if (quaternion) pose.orientation = {quaternion[0], quaternion[1], quaternion[2], quaternion[3]};
    pose.updateDerived();
    placeLikeBody(egg, pose);
    egg->setBehaviour(0, new AISimulateeTransform());
    return egg;
}

std::unique_ptr<enRigidBody> CollisionYard::boxBody(const char* name, const enVector3& centre, const enVector3& half,
                                                    float mass, const float* quaternion, const enVector3& velocity) {
    auto body = std::make_unique<enRigidBody>(enName(name));
    enRigidBody& b = *body;
    b.initialise();
    b.gravity = 9.81f;
    b.mass = b.savedMass = mass;
    // The mass must not be zero. The saved copies are kept equal to the live values.
    b.inverseMass = b.savedInverseMass = 1.0f / mass;
    const float w = 2 * half.x, h = 2 * half.y, d = 2 * half.z;
    // Moments of a solid box about its centre, from full edge lengths. A 10 kg crate with 1 m
    // edges gets 10 / 12 * 2, about 1.67, on each axis; the car gets its smallest, 544, about its
    // long z axis.
    const float ix = mass / 12.0f * (h * h + d * d), iy = mass / 12.0f * (w * w + d * d), iz = mass / 12.0f * (w * w + h * h);
    b.bodyInertia = {{ix, 0, 0, 0, iy, 0, 0, 0, iz}};
    b.bodyInverseInertia = {{1 / ix, 0, 0, 0, 1 / iy, 0, 0, 0, 1 / iz}};
    b.restitution = 0.2f;
    b.friction = 0.5f;
    b.position = centre;
    if (quaternion) b.orientation = {quaternion[0], quaternion[1], quaternion[2], quaternion[3]};
    // Motion is given as momentum, so a 10 kg crate at -6 m/s starts with -60.
    b.linearMomentum = velocity * mass;
    float state[enRigidBody::kStateSize];
    b.getState(state);
    b.setState(state);
    b.createSystem(enRigidBodySystem::RUNGE_KUTTA_4);
    return body;
}

enRigidBody& CollisionYard::addCrate(const char* name, const enVector3& centre, const enVector3& velocity,
                                     const float* quaternion) {
    // Entity and body get the same name and pose, so the model starts where its body is.
    hatch(name, kCrateModel, centre, quaternion);
    return driver.addBody(boxBody(name, centre, crateHalf, 10.0f, quaternion, velocity));
}

enRigidBody& CollisionYard::addCarBody(const char* name, const enVector3& centre, const float* quaternion,
                                       const enVector3& velocity) {
    hatch(name, kCarModel, centre, quaternion);
    auto body = boxBody(name, centre, carHalf, 1200.0f, quaternion, velocity);
    // Picks the metal row that the constructor wrote into the surface table.
    body->surfaceIndex = kMetalIndex;
    return driver.addBody(std::move(body));
}

enRigidBody& CollisionYard::addDrum(const char* name, float x, float z) {
    // Raising the centre by the radius puts the lowest point at y = 0, so x and z should lie on
    // the flat apron.
    const enVector3 centre{x, kDrumRadius, z};
    hatch(name, kDrumModel, centre);
    auto body = std::make_unique<enRigidBody>(enName(name));
    body->initialise();
    body->position = centre;
    body->restitution = 0.3f;
    body->friction = 0.4f;
    body->surfaceIndex = kMetalIndex;
    body->makeImmovable();
    return driver.addBody(std::move(body));
}

enRigidBody& CollisionYard::addWall(const char* name) {
    hatch(name, kWallModel, {0, 0, 0});
    auto body = std::make_unique<enRigidBody>(enName(name));
    body->initialise();
    body->restitution = 0.1f;
    body->friction = 0.6f;
    body->makeImmovable();
    return driver.addBody(std::move(body));
}

void CollisionYard::buildStandardScene() {
    addCrate("Crate0", {20.0f, 3.0f, 20.0f});
    addCrate("Crate1", {30.0f, 0.5f, 20.0f});
    // Crate1 fills y from 0 to 1, so a centre at 1.5 sets this crate exactly on top of it.
    addCrate("Crate2", {30.0f, 1.5f, 20.0f});
    // The crate's near face starts at x = 12 and the wall's face is at x = 11, leaving 1 m to
    // slide, near the middle of the wall's length.
    addCrate("Crate3", {12.5f, 0.5f, 50.0f}, {-6.0f, 0, 0});
    // Starts 5 cm clear of the ground, so it settles first.
    addCarBody("Car1", {60.0f, carHalf.y + 0.05f, 40.0f});
    addDrum("Drum", 40.0f, 30.0f);
    addWall("Wall");
    enEggManager::instance().update();
}

void CollisionYard::tick() {
    // Runs before the physics frame so that entities hatched since the last tick are already in
    // the world.
    enEggManager::instance().update();
    driver.frame();
}

enEgg* CollisionYard::entity(const char* name) const { return enEggManager::instance().findByName(enName(name)); }

}  // namespace sfTest
