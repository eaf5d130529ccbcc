// PhysicsScene: the track's collision sets, the scene hatched from generated text, and the parts of the
// subsystems that are not built yet (race start, traffic, props) played from here.
#include "tests/support/physicsScene.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBlockPools.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSurfaceProbe.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "tests/support/gaVehicleScenario.h"

namespace sfTest {

namespace {
// Puts flat ground, a car box, a wheel and a crate into an in-memory model cache and points the
// engine's probe, model cache and scene query at them, then turns generated profile and scene text
// into entities. Everything afterwards finds those entities by name: race cars are "Car0" upwards
// and traffic cars follow on from layout.raceCars. Props, traffic and controls therefore have
// something to act on only once the scene has hatched. Controls are written before a world update,
// and the state hash is read from the manager's lists afterwards.
constexpr float kWheelRadius = 0.5f;
constexpr float kWheelWidth = 0.3f;
constexpr float kCrateMass = 10.0f;
constexpr float kTrafficHeight = 0.5f;  // a placed car's origin: its wheels' centres over the ground

enEgg* lookUp(const std::string& name) { return enEggManager::instance().findByName(enName(name.c_str())); }

std::string carName(int32_t i) { return "Car" + std::to_string(i); }

// The two names are function statics, built on first use, so the returned reference stays valid
// after the call.
const enName& material(bool road) {
    static const enName tarmac("road$surfacetype(tarmac)"), grass("verge$surfacetype(grass)");
    return road ? tarmac : grass;
}

bool onRoad(float x, float z) { return std::fabs(x) < 100.0f && z > -240.0f && z < 1000.0f; }

// Copies the ground's triangles, gives them a surface and sorts them into 16 m cells. The sample
// ground of 64 by 160 squares of 8 m needs 64 * 8 / 16 = 32 by 160 * 8 / 16 = 80 cells.
std::unique_ptr<enLandTriangleGrid> trackGrid(const Heightfield& g) {
    std::vector<enLandTriangle> triangles = groundTriangles(g, {});
    for (enLandTriangle& t : triangles) {
        // The surface is chosen at the centroid, so a triangle crossing the road's edge at x = 100
        // is wholly tarmac or wholly grass.
        const float cx = (t.corner(0)[0] + t.corner(1)[0] + t.corner(2)[0]) / 3.0f;
        const float cz = (t.corner(0)[2] + t.corner(1)[2] + t.corner(2)[2]) / 3.0f;
        t.material = material(onRoad(cx, cz));
    }
    const float origin[3] = {g.x0, 0.0f, g.z0};
    const float cell = 16.0f;
    // Rounded up so that a ground whose size is not a multiple of 16 m is still covered to its far
    // edge.
    const int32_t nx = int32_t(std::ceil(float(g.nx) * g.cellSize / cell));
    const int32_t nz = int32_t(std::ceil(float(g.nz) * g.cellSize / cell));
    return enLandTriangleGrid::build(cell, nx, nz, origin, std::move(triangles));
}

// Adds a prototype only when the registry has none of that name, so a second scene in the same
// process does not register it twice.
template <typename T> void addBehaviour(const char* name) {
    enAIRegistry& r = enAIRegistry::instance();
    if (!r.findPrototype(enName(name))) r.add(new T());
}

// One FNV-1a run that continues from h: xor the byte, then multiply, wrapping at 64 bits. The
// result depends on the order of calls as well as on the bytes, and floats are compared by bit
// pattern, so 0.0 and -0.0 differ.
void hashBytes(uint64_t& h, const void* data, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
}
}  // namespace

Heightfield physicsTrackGround() {
    Heightfield g = flatGround(64, 160, 8.0f, 0.0f);
    g.x0 = -256.0f;
    g.z0 = -256.0f;
    return g;
}

// Fills the model cache first and hooks up the singletons last. They receive the addresses of the
// members models and manager, so this object must stay where it is while it is in use.
PhysicsTrack::PhysicsTrack() : ground(physicsTrackGround()) {
    auto track = std::make_unique<enCollisionSet>();
    // The collision tree and the grid below come from the same ground, so body contacts and
    // surface probes see the same heights.
    track->nodeTree = loadTree(groundTreeSpec(ground));
    // With 512 by 1280 m the centre comes to (0, 0, 384) and the radius, half the diagonal, to
    // about 689 m.
    const float sizeX = float(ground.nx) * ground.cellSize, sizeZ = float(ground.nz) * ground.cellSize;
    models.add(gaPhysicsModels::kTrack, std::move(track), {ground.x0 + sizeX / 2, 0, ground.z0 + sizeZ / 2},
               0.5f * std::hypot(sizeX, sizeZ), trackGrid(ground));

    using H = PhysicsCarHull;
    auto car = std::make_unique<enCollisionSet>();
    // The box is not centred on the centre of mass: from -0.3 to 1.0 its middle lies 0.35 up, with
    // a half height of 0.65.
    const enVector3 centre{0.0f, 0.5f * (H::kTop + H::kBottom), 0.0f};
    const enVector3 half{H::kHalfWidth, 0.5f * (H::kTop - H::kBottom), H::kHalfLength};
    // The outer hull is 5 cm larger on each side. The sphere shares its centre, and the factor
    // 1.001 puts the radius just beyond the outer hull's corners, about 2.56 m away.
    const enVector3 grown{half.x + 0.05f, half.y + 0.05f, half.z + 0.05f};
    const float sphereCentre[3] = {centre.x, centre.y, centre.z};
    car->entityCollision =
        enEntityCollision::make(boxHull(centre, half), boxHull(centre, grown), sphereCentre, grown.length() * 1.001f);
    models.add(gaPhysicsModels::kCar, std::move(car), centre, grown.length());

    auto wheel = std::make_unique<enCollisionSet>();
    wheel->entityVolume = std::make_unique<enEntityVolume>();
    wheel->entityVolume->radius = kWheelRadius;
    wheel->entityVolume->length = kWheelWidth;
    // The bounding radius reaches the rim's edge from the wheel's centre: hypot(0.5, 0.15), about
    // 0.52 m.
    models.add(gaPhysicsModels::kWheel, std::move(wheel), {0, 0, 0}, std::hypot(kWheelRadius, kWheelWidth / 2));

    auto crate = std::make_unique<enCollisionSet>();
    crate->entityCollision = boxCollision({0.5f, 0.5f, 0.5f}, 0.05f);
    // Half the space diagonal of a 1 m cube, about 0.87 m.
    models.add(gaPhysicsModels::kCrate, std::move(crate), {0, 0, 0}, std::sqrt(0.75f));

    enSurfaceProbe::instance().clearCache();
    enSurfaceProbe::instance().setQuery(&models);
    enCollisionModelCache::install(&models);
    enCollisionQuery::instance().sceneQuery = &manager;
}

// The members models and manager are destroyed right after this body, so their addresses are taken
// out of the singletons here. Without this, the next query would go through a dangling pointer.
PhysicsTrack::~PhysicsTrack() {
    enCollisionQuery::instance().sceneQuery = enCollisionQuery::instance().defaultSceneQuery;
    enCollisionModelCache::install(nullptr);
    enSurfaceProbe::instance().setQuery(nullptr);
    enSurfaceProbe::instance().clearCache();
}

// Behaviours and data records live in separate registries, hence the separate test for the record.
// Calling this repeatedly is harmless to entries already present.
void PhysicsScene::registerPrototypes() {
    addBehaviour<AISimulateeTransform>("AISimulateeTransform");
    addBehaviour<gaPhysicsManager>(gaPhysicsManager::kClassName);
    addBehaviour<gaPhysicsSwitchManager>(gaPhysicsSwitchManager::kClassName);
    addBehaviour<gaSwitchableLODVehicle>(gaSwitchableLODVehicle::kClassName);
    enXmlDataRegistry& records = enXmlDataRegistry::instance();
    if (!records.findPrototype(enName("gaVehicleDescriptorXml"))) records.add(new gaVehicleDescriptorXml());
}

// Prototypes are registered before the text is read, so a caller may use this without a
// PhysicsScene. Text that does not parse gives a null tree and so false.
bool PhysicsScene::applyProfile(const std::string& text) {
    registerPrototypes();
    std::unique_ptr<enXmlNode> tree(enXmlTextReader().parse(text.data(), text.size()));
    return tree && enGameXml::makeGame(tree.get(), enName("physics"), false);
}

// Clears what an earlier scene left, loads the tables, applies the profile and only then hatches
// the scene. A step that fails returns early and leaves m_ready false, while the object itself is
// still constructed.
PhysicsScene::PhysicsScene(const gaPhysicsLayout& l) : layout(l) {
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    const bool tables = gaVehicleScenario::loadSurfaceTable() &&
                        gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres");
    // Released after the tyre records are loaded, so a library made for an earlier scene is not
    // carried over.
    gaTyreLibrary::release();
    gaRaceData::instance();  // made first: its first use writes every race key's default
    if (!tables || !applyProfile(gaPhysicsProfileText(layout))) return;
    const std::string scene = gaPhysicsSceneText(layout);
    std::unique_ptr<enXmlNode> tree(enXmlTextReader().parse(scene.data(), scene.size()));
    if (!tree || !enSceneXml::apply(tree.get())) return;
    // The parsed tree can go now: hatching works from the egg lists that apply() filled.
    tree.reset();
    enEggListRegistry::instance().hatchAll();
    m_ready = manager() != nullptr;
}

// The body pointers are dropped before the entities are cleared. The member track is destroyed
// only after this body, so the collision models and the scene query still exist while the entities
// go.
PhysicsScene::~PhysicsScene() {
    crates.clear();
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    gaTyreLibrary::release();
}

gaPhysicsManager* PhysicsScene::manager() const { return gaPhysicsManager::find(); }

gaPhysicsSwitchManager* PhysicsScene::switchManager() const {
    enEgg* egg = entity("PhysicsSwitchManager");
    return egg ? dynamic_cast<gaPhysicsSwitchManager*>(egg->behaviour(0)) : nullptr;
}

enEgg* PhysicsScene::entity(const char* name) const { return lookUp(name); }

void PhysicsScene::tick() { enEggManager::instance().update(); }

// Traffic numbers continue after the race cars: with 16 of those, traffic car 2 is "Car18". The
// behaviour is taken from slot 1, and another type in that slot gives null.
gaSwitchableLODVehicle* physicsSwitchable(const gaPhysicsLayout& layout, int32_t t) {
    enEgg* egg = lookUp(carName(layout.raceCars + t));
    return egg ? dynamic_cast<gaSwitchableLODVehicle*>(egg->behaviour(1)) : nullptr;
}

// A crate that gets no body is skipped, so the list can be shorter than layout.crates and its
// index need not be the crate's number.
std::vector<enRigidBody*> startPhysicsProps(const gaPhysicsLayout& layout) {
    std::vector<enRigidBody*> crates;
    gaPhysicsManager* m = gaPhysicsManager::find();
    if (!m) return crates;
    for (int32_t c = 0; c < layout.crates; ++c) {
        const std::string name = "Crate" + std::to_string(c);
        enRigidBody* b = m->createBodyForEntity(lookUp(name));
        if (!b) continue;
        // A solid 1 m cube of 10 kg.
        const float i = kCrateMass / 6.0f;
        b->mass = b->savedMass = kCrateMass;
        b->inverseMass = b->savedInverseMass = 1.0f / kCrateMass;
        // A solid cube's inertia about each axis is m * a * a / 6: 10 / 6 is about 1.67 kg m²,
        // with 0.6 as its inverse. The two matrices must be changed together.
        b->bodyInertia = enMatrix33{{i, 0, 0, 0, i, 0, 0, 0, i}};
        b->bodyInverseInertia = enMatrix33{{1 / i, 0, 0, 0, 1 / i, 0, 0, 0, 1 / i}};
        // Called after mass and inertia are written, so that what it derives uses the new values.
        b->updateDerived();
        b->restitution = 0.1f;
        b->friction = 0.8f;
        crates.push_back(b);
    }
    return crates;
}

void startPhysicsTraffic(const gaPhysicsLayout& layout) {
    enEgg* managerEgg = lookUp("PhysicsSwitchManager");
    gaPhysicsSwitchManager* sm = managerEgg ? dynamic_cast<gaPhysicsSwitchManager*>(managerEgg->behaviour(0)) : nullptr;
    for (int32_t t = 0; t < layout.trafficCars; ++t) {
        enEgg* egg = lookUp(carName(layout.raceCars + t));
        gaSwitchableLODVehicle* s = physicsSwitchable(layout, t);
        if (!egg || !s) continue;
        // Without a switch manager the car is still enabled and placed, just not registered.
        if (sm) sm->add(egg, s);
        s->enabled = true;
        if (t == 0) {
            s->placeAt(gaPhysicsLane::kX, kTrafficHeight, gaPhysicsLane::kFirstZ);
        } else {
            // The second traffic car stands 8 m to the +x side of the last race car, level with it
            // in z. Further ones line up 10 m apart: t = 3 is 20 m ahead.
            const enMatrix44 last = gaPhysicsStart(layout, layout.raceCars - 1);
            s->placeAt(last.m[3][0] + 8.0f, kTrafficHeight, last.m[3][2] + float(t - 1) * 10.0f);
        }
        s->placeAtDirection({0, 0, 1});
    }
}

// The inputs depend only on the car's number and t, so two runs given the same ticks get the same
// controls. Cars that cannot be found are passed over.
void scriptPhysicsControls(const gaPhysicsLayout& layout, int32_t t) {
    gaPhysicsManager* m = gaPhysicsManager::find();
    if (!m) return;
    for (int32_t i = 0; i < layout.raceCars; ++i) {
        gaVehicle* car = m->findVehicleForEntity(lookUp(carName(i)));
        if (!car) continue;
        gaCarControls& c = *car->controlState->controls;
        c.setBrake(0.0f);
        if (i == 0) {
            c.setThrottle(1.0f);
            c.setSteering(0.0f);
        } else if (i == 1) {
            c.setThrottle(0.5f);
            // The weave swings between -0.1 and 0.1 and repeats after about 126 ticks (2 pi /
            // 0.05).
            c.setSteering(0.1f * std::sin(float(t) * 0.05f));
        } else {
            c.setThrottle(0.25f);
            c.setSteering(0.0f);
        }
    }
    for (int32_t k = 0; k < layout.trafficCars; ++k)
        if (gaSwitchableLODVehicle* s = physicsSwitchable(layout, k)) s->driveSimple(1.0f, 0.0f, 0.0f);
}

// Walks cars, then bodies, so a change in list order changes the hash as much as a change in
// state. With no manager it returns the starting value, which makes two such runs compare equal.
uint64_t physicsStateHash() {
    uint64_t h = 1469598103934665603ull;
    const gaPhysicsManager* m = gaPhysicsManager::find();
    if (!m) return h;
    for (const auto& v : m->vehicles) {
        float s[13];
        // The buffer is reused below for wheels and drivetrain, where only the first two floats
        // are hashed.
        v->body().getState(s);
        hashBytes(h, s, sizeof s);
        for (const gaVehicleWheel* w : v->wheels) {
            w->getState(s);
            hashBytes(h, s, 2 * sizeof(float));
        }
        v->drivetrain->getState(s);
        hashBytes(h, s, 2 * sizeof(float));
        // A car without an output record adds only its simulation state. From the record, the
        // transform and the gear are hashed.
        if (const gaVehicleOutputData* out = gaVehicleOutputData::find(v->entityName)) {
            hashBytes(h, &out->block.transform, sizeof out->block.transform);
            hashBytes(h, &out->block.gear, sizeof out->block.gear);
        }
    }
    for (const auto& b : m->bodies) {
        float s[13];
        b->getState(s);
        hashBytes(h, s, sizeof s);
    }
    return h;
}

}  // namespace sfTest
