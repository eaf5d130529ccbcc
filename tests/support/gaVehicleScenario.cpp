// gaVehicleScenario: the test ground's geometry, the car's box hull, and the car stepped frame by frame.
#include "tests/support/gaVehicleScenario.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSegmentQuery.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/physics/enPhysicsMath.h"
#include "game/control/gaCarControls.h"
#include "gaPhysicsManager/gaNetworkPlay.h"
#include "gaPhysicsManager/gaTyreDescriptorXml.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"

#ifndef SF_SUPPORT_SOURCE_DIR
#define SF_SUPPORT_SOURCE_DIR "."
#endif

namespace {
const char* const kFullTable[] = {"tarmac", "grass",    "gravel", "harddirt", "harddirt2",     "mud",
                                  "metal",  "rubber",   "rock",   "hay",      "water",         "sands",
                                  "shortcut_dirt", "shortcut_grass"};
constexpr int32_t kTableSize = 16;
// Friction of each full-table entry (metal, rubber and hay as a contact would feel them).
constexpr float kFriction[] = {1.0f, 0.7f, 0.8f, 0.9f, 0.85f, 0.5f, 0.4f, 1.2f, 0.9f, 0.6f, 0.1f, 0.6f, 0.85f, 0.65f};

std::string wholeTypeName(const std::string& shortName) { return "$surfacetype(" + shortName + ")"; }

using P = gaScenarioPlaces;
}  // namespace

// --- surface table ---

gaTestSurfaceTable::gaTestSurfaceTable()
    : gaTestSurfaceTable(std::vector<std::string>(std::begin(kFullTable), std::end(kFullTable))) {}

gaTestSurfaceTable::gaTestSurfaceTable(const std::vector<std::string>& shortNames) : enXmlData("enSurfaceTypeParser") {
    for (int32_t i = 0; i < kTableSize; ++i) {
        const bool named = size_t(i) < shortNames.size();
        names.push_back(named ? wholeTypeName(shortNames[size_t(i)]) : "No surface");
        friction.push_back(named && i < 14 ? kFriction[i] : 1.0f);
        restitution.push_back(i == gaTestSurface::METAL ? 0.3f : 0.2f);
    }
}

int32_t gaTestSurfaceTable::findSurfaceIndex(const char* name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (name && names[i] == name) return int32_t(i);
    return -1;
}

float gaTestSurfaceTable::frictionByName(const char* name) const {
    const int32_t i = findSurfaceIndex(name);
    return friction[size_t(i < 0 ? 0 : i)];
}

float gaTestSurfaceTable::restitutionByName(const char* name) const {
    const int32_t i = findSurfaceIndex(name);
    return restitution[size_t(i < 0 ? 0 : i)];
}

void gaTestSurfaceTable::store() const {
    enBroker::instance().setObject(enName("Surface/enSurfaceTypeParser"), new gaTestSurfaceTable(*this));
}

// --- ground ---

gaScenarioGround::gaScenarioGround() {
    using namespace gaTestSurface;
    m_regions = {
        {P::kPoolX0, P::kPoolX1, P::kPoolZ0, P::kPoolZ1, P::kPoolBed, 0.0f, MUD},
        {P::kSlopeX0, P::kSlopeX1, P::kSlopeZ0, P::kSlopeZ1, 0.0f, P::kSlopeGrade, TARMAC},
        {P::kRockX0, P::kRockX1, P::kStripZ0, P::kStripZ1, 0.0f, 0.0f, ROCK},
        {P::kGrassX0, P::kGrassX1, P::kStripZ0, P::kStripZ1, 0.0f, 0.0f, GRASS},
        {P::kSandX0, P::kSandX1, P::kSandZ0, P::kSandZ1, 0.0f, 0.0f, SANDS},
        {-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 0.0f, TARMAC},
        {-8.0f, 8.0f, 50.0f, P::kStraightEndZ, 0.0f, 0.0f, TARMAC},
        {-10000.0f, 10000.0f, -10000.0f, 10000.0f, 0.0f, 0.0f, GRASS},
    };
}

const gaScenarioGround::Region& gaScenarioGround::regionAt(float x, float z) const {
    for (const Region& r : m_regions)
        if (x >= r.x0 && x < r.x1 && z >= r.z0 && z < r.z1) return r;
    return m_regions.back();
}

void gaScenarioGround::firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) {
    (void)entity;
    for (enSegmentQuery& q : records) firstHit(q);
}

// The segment is cut where it crosses a region's edge; within each piece the ground is one plane. A piece that
// starts under its ground after a piece that ended above its own has met a step's wall.
void gaScenarioGround::firstHit(enSegmentQuery& q) const {
    ++const_cast<gaScenarioGround*>(this)->segmentQueries;
    const enVector3 a = q.firstPoint, b = q.lastPoint, d = b - a;
    float cuts[64];
    int32_t n = 0;
    cuts[n++] = 0.0f;
    for (const Region& r : m_regions) {
        const float edges[4][2] = {{r.x0, d.x}, {r.x1, d.x}, {r.z0, d.z}, {r.z1, d.z}};
        for (int32_t e = 0; e < 4 && n < 62; ++e) {
            if (edges[e][1] == 0.0f) continue;
            const float start = e < 2 ? a.x : a.z;
            const float t = (edges[e][0] - start) / edges[e][1];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.0f;
    for (int32_t i = 1; i < n; ++i)  // insertion sort: a handful of cuts
        for (int32_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    float previousAbove = 1.0f;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const float t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        const enVector3 mid = a + d * (0.5f * (t0 + t1));
        const Region& r = regionAt(mid.x, mid.z);
        const enVector3 p0 = a + d * t0, p1 = a + d * t1;
        const float f0 = p0.y - heightOf(r, p0.z), f1 = p1.y - heightOf(r, p1.z);
        const float len = std::sqrt(1.0f + r.grade * r.grade);
        const enVector3 up{0.0f, 1.0f / len, -r.grade / len};
        if (f0 <= 0.0f) {
            q.hit = 1;
            q.hitPoint = p0;
            q.faceId = r.surface;
            const enVector3 across{d.x, 0.0f, d.z};
            const float l = enLength(across);
            q.hitNormal = (i > 0 && previousAbove > 0.0f && l > 0.0f) ? across * (-1.0f / l) : up;
            return;
        }
        if (f1 <= 0.0f) {
            q.hit = 1;
            q.hitPoint = p0 + (p1 - p0) * (f0 / (f0 - f1));
            q.hitNormal = up;
            q.faceId = r.surface;
            return;
        }
        previousAbove = f1;
    }
    q.clearHit();
}

void gaScenarioGround::probe(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    (void)entity;
    out.clear();
    const Region& r = regionAt(point.x, point.z);
    // The region's rectangle as two up-facing triangles; the one under the point answers.
    const float x0 = r.x0 < -1000.0f ? point.x - 10.0f : r.x0, x1 = r.x1 > 1000.0f ? point.x + 10.0f : r.x1;
    const float z0 = r.z0 < -1000.0f ? point.z - 10.0f : r.z0, z1 = r.z1 > 1000.0f ? point.z + 10.0f : r.z1;
    const auto corner = [&](float x, float z) { return enVector3{x, heightOf(r, z), z}; };
    enSurfaceHit hit;
    hit.surfaceIndex = r.surface;
    const bool lower = (point.x - x0) * (z1 - z0) < (x1 - x0) * (z1 - point.z);
    if (lower) {
        hit.corners[0] = corner(x0, z0), hit.corners[1] = corner(x0, z1), hit.corners[2] = corner(x1, z0);
    } else {
        hit.corners[0] = corner(x1, z0), hit.corners[1] = corner(x0, z1), hit.corners[2] = corner(x1, z1);
    }
    out.push_back(hit);
    if (&r == &m_regions.front()) {  // the pool: its water lies over the bed
        enSurfaceHit water;
        water.surfaceIndex = gaTestSurface::WATER;
        water.corners[0] = {P::kPoolX0, P::kPoolWater, P::kPoolZ0};
        water.corners[1] = {P::kPoolX0, P::kPoolWater, P::kPoolZ1};
        water.corners[2] = {P::kPoolX1, P::kPoolWater, P::kPoolZ0};
        if (!lower) {
            water.corners[0] = {P::kPoolX1, P::kPoolWater, P::kPoolZ0};
            water.corners[2] = {P::kPoolX1, P::kPoolWater, P::kPoolZ1};
        }
        out.insert(out.begin(), water);  // nearer to height 0
    }
}

void gaScenarioGround::boxCorners(enVector3 out[8]) const {
    const enRigidBody& b = *m_carBody;
    const enVector3 origin = b.position - enMul(b.rotation, b.centreOfMassOffset);
    for (int32_t i = 0; i < 8; ++i) {
        const enVector3 local{i & 1 ? kHalfWidth : -kHalfWidth, i & 2 ? kTop : kBottom, i & 4 ? kHalfLength : -kHalfLength};
        out[i] = origin + enMul(b.rotation, local);
    }
}

bool gaScenarioGround::crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) {
    if (!m_carBody || entity != m_carEntity) return false;
    enVector3 c[8];
    boxCorners(c);
    static const int32_t edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const size_t before = out.size();
    for (const auto& e : edges) {
        const float fa = enDot(normal, c[e[0]]) + d, fb = enDot(normal, c[e[1]]) + d;
        if ((fa < 0.0f) == (fb < 0.0f)) continue;
        out.push_back(c[e[0]] + (c[e[1]] - c[e[0]]) * (fa / (fa - fb)));
    }
    if (out.size() - before >= 3) return true;
    out.resize(before);
    return false;
}

// The car's collision is this ground's own box: the handle is the ground itself.
enEntityCollision* gaScenarioGround::entityCollision(enEgg* entity) {
    return m_carBody && entity == m_carEntity ? reinterpret_cast<enEntityCollision*>(this) : nullptr;
}

const enRigidBody* gaScenarioGround::updateSecondHull(enEntityCollision* collision) {
    return collision == reinterpret_cast<enEntityCollision*>(this) ? m_carBody : nullptr;
}

int32_t gaScenarioGround::faceCount(const enEntityCollision* collision) const {
    return collision == reinterpret_cast<const enEntityCollision*>(this) && m_carBody ? 6 : 0;
}

void gaScenarioGround::face(const enEntityCollision* collision, int32_t i, enVector3& centre, enVector3& normal,
                            float& weight) const {
    (void)collision;
    const enRigidBody& b = *m_carBody;
    const enVector3 axes[3] = {b.sideAxis, b.upAxis, b.forwardAxis};
    const float sign = i % 2 ? 1.0f : -1.0f;
    const enVector3 origin = b.position - enMul(b.rotation, b.centreOfMassOffset);
    const float middle = 0.5f * (kTop + kBottom), half[3] = {kHalfWidth, 0.5f * (kTop - kBottom), kHalfLength};
    normal = axes[i / 2] * sign;
    centre = origin + b.upAxis * middle + normal * half[i / 2];
    weight = 1.0f;
}

float gaScenarioGround::sphereRadius(const enEntityCollision* collision) const {
    (void)collision;
    const float h = 0.5f * (kTop - kBottom);
    return std::sqrt(kHalfWidth * kHalfWidth + h * h + kHalfLength * kHalfLength);
}

// --- scenario ---

bool gaVehicleScenario::loadDataProfile(const char* relativePath, const char* profile) {
    enXmlDataRegistry& registry = enXmlDataRegistry::instance();
    if (!registry.findPrototype(enName("gaTyreDescriptorXml"))) registry.add(new gaTyreDescriptorXml());
    const std::string path = std::string(SF_SUPPORT_SOURCE_DIR) + "/" + relativePath;
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty()) {
        std::printf("gaVehicleScenario: %s does not read\n", path.c_str());
        return false;
    }
    enXmlTextReader reader;
    std::unique_ptr<enXmlNode> tree(reader.parse(text.data(), text.size()));
    return tree && enGameXml::makeGame(tree.get(), enName(profile), false);
}

gaVehicleScenario::gaVehicleScenario(const gaVehicleParams& params) : m_carName("Car0") {
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Replay/ReallyStartReplay"), true);
    // The normal tyre model and no force feedback, whatever an earlier user of the broker left.
    broker.setInt(enName("Settings/Handling"), 0);
    broker.setBool(enName("Race/AttractMode"), false);
    broker.setBool(enName("Race/CountdownFinished"), false);
    gaTestSurfaceTable().store();
    loadDataProfile("data/pc/config/tyres.xml", "tyres");
    enCollisionQuery::instance().sceneQuery = &m_ground;
    enSurfaceProbe::install(&m_ground);
    enHullView::install(&m_ground);
    gaTyreLibrary::release();  // built again from the records just loaded

    const auto named = [](enName name) {
        enEgg* egg = new enEgg();
        egg->setName(name);
        return egg;
    };
    named(enName("landscape"));
    enEgg* carEgg = named(m_carName);
    for (int32_t w = 0; w < 4; ++w) {
        named(gaVehicle::axleEntityName(m_carName, w));
        named(gaVehicle::springEntityName(m_carName, w));
        named(gaVehicle::wheelEntityName(m_carName, w));
    }

    m_car = gaVehicle::create(0, &m_carName, params, "Vehicles/Car0");
    if (!m_car) return;
    gaVehicle& car = *m_car;
    car.PlayerType = 1;
    car.landscapeName = enName("landscape");
    gaVehicleDynamics::reserveProbeRoom();
    gaVehicleDynamics::registerParts(car);
    car.ensureOutputRecord();
    car.bindOutputRecord();
    enEggManager& eggs = enEggManager::instance();
    for (int32_t w = 0; w < 4; ++w) {
        gaVehicleWheel& wheel = *car.wheels[w];
        const enName names[3] = {gaVehicle::axleEntityName(m_carName, w), gaVehicle::springEntityName(m_carName, w),
                                 gaVehicle::wheelEntityName(m_carName, w)};
        enName* links[3] = {&wheel.axleEntityName, &wheel.springEntityName, &wheel.wheelEntityName};
        enName* keys[3] = {&wheel.axleKey, &wheel.springKey, &wheel.wheelKey};
        for (int32_t k = 0; k < 3; ++k) {
            const enEgg* egg = eggs.findByName(names[k]);
            if (!egg) continue;
            *links[k] = names[k];
            *keys[k] = wheel.transformKey = AISimulateeTransform::makePhysicsTransformKey(egg);
        }
    }
    m_ground.setCar(carEgg, &car.body());
    placeCar(P::kAreaX, P::kAreaZ);
}

gaVehicleScenario::~gaVehicleScenario() {
    m_car.reset();
    enCollisionQuery::instance().resetToDefaults();
    enSurfaceProbe::install(nullptr);
    enHullView::install(nullptr);
    gaTyreLibrary::release();
    enEggManager::instance().clear();
}

gaCarControls& gaVehicleScenario::controls() { return *m_car->controlState->controls; }

float gaVehicleScenario::restHeight() const {
    const gaVehicleWheel& w = *m_car->wheels[0];
    return w.radius + m_car->body().centreOfMassOffset.y - w.restCentre.y;
}

void gaVehicleScenario::placeCar(float x, float z, float heading, float lift, float roll) {
    const float ch = std::cos(heading), sh = std::sin(heading), cr = std::cos(roll), sr = std::sin(roll);
    const enVector3 side{ch, 0.0f, -sh}, up{0.0f, 1.0f, 0.0f}, forward{sh, 0.0f, ch};
    const enVector3 x2 = side * cr + up * sr, y2 = up * cr - side * sr;
    const float y = m_ground.heightAt(x, z) + restHeight() + lift;
    enMatrix44 m;
    const enVector3 rows[4] = {x2, y2, forward, {x, y, z}};
    for (int32_t r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x, m.m[r][1] = rows[r].y, m.m[r][2] = rows[r].z;
        m.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    m_car->placeAt(m);
}

void gaVehicleScenario::drive(float throttle, float brake, float steering) {
    gaCarControls& c = controls();
    c.setThrottle(throttle);
    c.setBrake(brake);
    c.setSteering(steering);
}

void gaVehicleScenario::tick() {
    gaVehicle& car = *m_car;
    static std::vector<gaVehicle*> list;
    list.assign(1, &car);
    gaVehicleDynamics::clearFrameCaches(car);
    gaNetworkPlay::instance().applyRemoteCars(list);
    gaVehicleDynamics::applyControls(car);
    gaVehicleDynamics::prepare(car);
    const float dt = (1.0f / 30.0f) * 0.5f;
    for (int32_t s = 0; s < 2; ++s) {
        enRigidBody& b = car.body();
        b.savedPosition = b.position;
        b.savedOrientation = b.orientation;
        b.savedRotation = b.rotation;
        b.savedVelocity = b.velocity;
        b.savedAngularVelocity = b.angularVelocity;
        gaVehicleDynamics::step(car, dt);
    }
    car.chassis->contact = nullptr;  // no contact list without the physics world
    gaVehicleDynamics::postStep(car);
    gaNetworkPlay::instance().sendLocalCars(list);
    gaVehicleDynamics::publish(car);
    hashState();
}

void gaVehicleScenario::run(int32_t n) {
    for (int32_t i = 0; i < n; ++i) tick();
}

float gaVehicleScenario::forwardSpeed() const {
    const enRigidBody& b = m_car->body();
    return enDot(b.forwardAxis, b.velocity);
}

bool gaVehicleScenario::finite() const {
    float s[13];
    m_car->body().getState(s);
    for (float v : s)
        if (!std::isfinite(v)) return false;
    for (const gaVehicleWheel* w : m_car->wheels) {
        w->getState(s);
        if (!std::isfinite(s[0]) || !std::isfinite(s[1]) || !std::isfinite(w->tyreLoad)) return false;
    }
    m_car->drivetrain->getState(s);
    return std::isfinite(s[0]) && std::isfinite(s[1]);
}

void gaVehicleScenario::hashState() {
    float s[13 + 4 * 2 + 2];
    m_car->body().getState(s);
    for (int32_t w = 0; w < 4; ++w) m_car->wheels[w]->getState(s + 13 + 2 * w);
    m_car->drivetrain->getState(s + 21);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(s);
    for (size_t i = 0; i < sizeof s; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull;
    }
}
