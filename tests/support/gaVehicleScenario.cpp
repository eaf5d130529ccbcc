// gaVehicleScenario: the test ground's geometry, the car's box hull, and the car stepped frame by frame.
#include "tests/support/gaVehicleScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <emmintrin.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "engine/physics/enTreeContactGenerator.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaTyreDescriptorXml.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "game/race/gaRaceData.h"
#include "game/control/gaCarControls.h"
#include "tests/support/collisionFixtures.h"

#ifndef SF_SUPPORT_SOURCE_DIR
#define SF_SUPPORT_SOURCE_DIR "."
#endif

namespace {
using P = gaScenarioPlaces;

// A region's material, as an artist would name it.
enName material(const char* surface) {
    const std::string name = std::string("ground$surfacetype(") + surface + ")";
    return enName(name.c_str());
}

// The keys and tables every scenario starts from.
bool prepareBroker() {
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Replay/ReallyStartReplay"), true);
    // The normal tyre model and no force feedback, whatever an earlier user of the broker left.
    broker.setInt(enName("Settings/Handling"), 0);
    broker.setBool(enName("Race/AttractMode"), false);
    broker.setBool(enName("Race/CountdownFinished"), false);
    // Car 0 is built where the race data's defaults start it (the identity), not where an earlier user of the
    // race data left it: the build's first step runs there, and the wheels keep what it found.
    const enMatrix44 identity = enMatrix44::identity();
    gaRaceData::instance().setCarTransform(0, &identity.m[0][0]);
    const bool surfaces = gaVehicleScenario::loadSurfaceTable();
    const bool tyres = gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres");
    return surfaces && tyres;
}
}  // namespace

// --- ground ---

gaScenarioGround::gaScenarioGround() : m_water(material("water")) {
    m_regions = {
        {P::kPoolX0, P::kPoolX1, P::kPoolZ0, P::kPoolZ1, P::kPoolBed, 0.0f, material("mud"), 0},
        {P::kSlopeX0, P::kSlopeX1, P::kSlopeZ0, P::kSlopeZ1, 0.0f, P::kSlopeGrade, material("tarmac"), 0},
        {P::kRockX0, P::kRockX1, P::kStripZ0, P::kStripZ1, 0.0f, 0.0f, material("rock"), 0},
        {P::kGrassX0, P::kGrassX1, P::kStripZ0, P::kStripZ1, 0.0f, 0.0f, material("grass"), 0},
        {P::kSandX0, P::kSandX1, P::kSandZ0, P::kSandZ1, 0.0f, 0.0f, material("sands"), 0},
        {-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 0.0f, material("tarmac"), 0},
        {-8.0f, 8.0f, 50.0f, P::kStraightEndZ, 0.0f, 0.0f, material("tarmac"), 0},
        {-10000.0f, 10000.0f, -10000.0f, 10000.0f, 0.0f, 0.0f, material("grass"), 0},
    };
    for (Region& r : m_regions) {
        r.surface = surfaceIndexForMaterial(r.material);
        const float len = std::sqrt(1.0f + r.grade * r.grade);
        m_ups.push_back({0.0f, 1.0f / len, -r.grade / len});
    }
    // The edges four to a lane group, padded with an edge no segment ever has strictly inside it and no point
    // lies within (every comparison with NaN is false).
    const float none = std::numeric_limits<float>::quiet_NaN();
    const size_t groups = (m_regions.size() + 1) / 2, regionGroups = (m_regions.size() + 3) / 4;
    m_edgesX.assign(groups * 4, none);
    m_edgesZ.assign(groups * 4, none);
    m_bounds.assign(regionGroups * 16, none);
    for (size_t i = 0; i < m_regions.size(); ++i) {
        const Region& r = m_regions[i];
        m_edgesX[2 * i] = r.x0, m_edgesX[2 * i + 1] = r.x1;
        m_edgesZ[2 * i] = r.z0, m_edgesZ[2 * i + 1] = r.z1;
        float* group = &m_bounds[(i / 4) * 16];
        group[i % 4] = r.x0, group[4 + i % 4] = r.x1, group[8 + i % 4] = r.z0, group[12 + i % 4] = r.z1;
    }
}

bool gaScenarioGround::anyEdgeInside(const float low[2], const float high[2]) const {
    const __m128 lowX = _mm_set1_ps(low[0]), highX = _mm_set1_ps(high[0]);
    const __m128 lowZ = _mm_set1_ps(low[1]), highZ = _mm_set1_ps(high[1]);
    __m128 any = _mm_setzero_ps();
    for (size_t i = 0; i < m_edgesX.size(); i += 4) {
        const __m128 x = _mm_loadu_ps(&m_edgesX[i]), z = _mm_loadu_ps(&m_edgesZ[i]);
        any = _mm_or_ps(any, _mm_and_ps(_mm_cmplt_ps(lowX, x), _mm_cmplt_ps(x, highX)));
        any = _mm_or_ps(any, _mm_and_ps(_mm_cmplt_ps(lowZ, z), _mm_cmplt_ps(z, highZ)));
    }
    return _mm_movemask_ps(any) != 0;
}

void gaScenarioGround::setCar(enEgg* entity, enRigidBody* body) {
    m_carEntity = entity;
    const enVector3 centre{0.0f, 0.5f * (kTop + kBottom), 0.0f};
    const enVector3 half{kHalfWidth, 0.5f * (kTop - kBottom), kHalfLength};
    const enVector3 grown{half.x + 0.05f, half.y + 0.05f, half.z + 0.05f};
    const float sphereCentre[3] = {centre.x, centre.y, centre.z};
    m_carCollision = enEntityCollision::make(sfTest::boxHull(centre, half), sfTest::boxHull(centre, grown),
                                             sphereCentre, grown.length() * 1.001f);
    if (m_carCollision) m_carCollision->setOwner(body);
}

// Four regions at a time; the first whose rectangle holds the point wins, as a walk in order would find it.
const gaScenarioGround::Region& gaScenarioGround::regionAt(float x, float z) const {
    const __m128 px = _mm_set1_ps(x), pz = _mm_set1_ps(z);
    for (size_t g = 0; g < m_bounds.size(); g += 16) {
        const float* b = &m_bounds[g];
        const __m128 inX = _mm_and_ps(_mm_cmpge_ps(px, _mm_loadu_ps(b)), _mm_cmplt_ps(px, _mm_loadu_ps(b + 4)));
        const __m128 inZ = _mm_and_ps(_mm_cmpge_ps(pz, _mm_loadu_ps(b + 8)), _mm_cmplt_ps(pz, _mm_loadu_ps(b + 12)));
        const __m128 in = _mm_and_ps(inX, inZ);
        if (const int mask = _mm_movemask_ps(in)) return m_regions[g / 4 + size_t(__builtin_ctz(unsigned(mask)))];
    }
    return m_regions.back();
}

void gaScenarioGround::firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) {
    (void)entity;
    for (enSegmentQuery& q : records) firstHit(q);
}

// The segment is cut where it crosses a region's edge; within each piece the ground is one plane. A piece that
// starts under its ground after a piece that ended above its own has met a step's wall.
void gaScenarioGround::firstHit(enSegmentQuery& q) {
    ++segmentQueries;
    const enVector3 a{q.first[0], q.first[1], q.first[2]}, b{q.last[0], q.last[1], q.last[2]}, d = b - a;
    const float low[2] = {std::min(a.x, b.x), std::min(a.z, b.z)}, high[2] = {std::max(a.x, b.x), std::max(a.z, b.z)};
    float cuts[64];
    int32_t n = 0;
    cuts[n++] = 0.0f;
    // Only an edge strictly between the segment's ends can cut it: most probes cross none, and skip the walk.
    if (anyEdgeInside(low, high)) {
        for (const Region& r : m_regions) {
            const float edges[4][2] = {{r.x0, d.x}, {r.x1, d.x}, {r.z0, d.z}, {r.z1, d.z}};
            for (int32_t e = 0; e < 4 && n < 62; ++e) {
                if (edges[e][1] == 0.0f) continue;
                // An edge at or beyond either end of the segment gives no t inside (0, 1), whatever the rounding:
                // most edges are far from a probe, and this look spares their division.
                if (!(low[e / 2] < edges[e][0] && edges[e][0] < high[e / 2])) continue;
                const float start = e < 2 ? a.x : a.z;
                const float t = (edges[e][0] - start) / edges[e][1];
                if (t > 0.0f && t < 1.0f) cuts[n++] = t;
            }
        }
    }
    cuts[n++] = 1.0f;
    // Insertion sort: a handful of cuts. The two ends alone are in order already (and the sort's paired loads
    // would wait for their stores).
    for (int32_t i = 1; n > 2 && i < n; ++i)
        for (int32_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    float previousAbove = 1.0f;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const float t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        const enVector3 mid = a + d * (0.5f * (t0 + t1));
        const Region& r = regionAt(mid.x, mid.z);
        const enVector3 p0 = a + d * t0, p1 = a + d * t1;
        const float f0 = p0.y - heightOf(r, p0.z), f1 = p1.y - heightOf(r, p1.z);
        const enVector3& up = m_ups[size_t(&r - m_regions.data())];
        const auto report = [&q, &r](const enVector3& point, const enVector3& normal) {
            q.hit = 1;
            q.hitPoint[0] = point.x, q.hitPoint[1] = point.y, q.hitPoint[2] = point.z;
            q.hitNormal[0] = normal.x, q.hitNormal[1] = normal.y, q.hitNormal[2] = normal.z;
            q.faceId = r.surface;
        };
        if (f0 <= 0.0f) {
            const enVector3 across{d.x, 0.0f, d.z};
            const float l = enLength(across);
            report(p0, (i > 0 && previousAbove > 0.0f && l > 0.0f) ? across * (-1.0f / l) : up);
            return;
        }
        if (f1 <= 0.0f) {
            report(p0 + (p1 - p0) * (f0 / (f0 - f1)), up);
            return;
        }
        previousAbove = f1;
    }
    q.clearHit();
}

void gaScenarioGround::query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    (void)entity;
    const Region& r = regionAt(point.x, point.z);
    // The region's rectangle as two up-facing triangles; the one under the point answers.
    const float x0 = r.x0 < -1000.0f ? point.x - 10.0f : r.x0, x1 = r.x1 > 1000.0f ? point.x + 10.0f : r.x1;
    const float z0 = r.z0 < -1000.0f ? point.z - 10.0f : r.z0, z1 = r.z1 > 1000.0f ? point.z + 10.0f : r.z1;
    const bool lower = (point.x - x0) * (z1 - z0) < (x1 - x0) * (z1 - point.z);
    const auto triangle = [lower, x0, x1, z0, z1](enSurfaceHit& hit, auto height) {
        if (lower) {
            hit.corners[0] = {x0, height(z0), z0}, hit.corners[1] = {x0, height(z1), z1},
            hit.corners[2] = {x1, height(z0), z0};
        } else {
            hit.corners[0] = {x1, height(z0), z0}, hit.corners[1] = {x0, height(z1), z1},
            hit.corners[2] = {x1, height(z1), z1};
        }
    };
    if (&r == &m_regions.front()) {  // the pool: its water lies over the bed, nearer to height 0
        enSurfaceHit water;
        water.material = m_water;
        triangle(water, [](float) { return P::kPoolWater; });
        out.push_back(water);
    }
    enSurfaceHit ground;
    ground.material = r.material;
    triangle(ground, [&r](float z) { return heightOf(r, z); });
    out.push_back(ground);
}

bool gaScenarioGround::crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) {
    return m_carCollision && entity == m_carEntity && hullCrossSection(*m_carCollision, normal, d, out);
}

enEntityCollision* gaScenarioGround::entityCollision(enEgg* entity) {
    return entity == m_carEntity ? m_carCollision.get() : nullptr;
}

// --- scenario ---

bool gaVehicleScenario::loadDataProfile(const char* relativePath, const char* profile) {
    enXmlDataRegistry& registry = enXmlDataRegistry::instance();
    if (!registry.findPrototype(enName("gaTyreDescriptorXml"))) registry.add(new gaTyreDescriptorXml());
    if (!registry.findPrototype(enName("enSurfaceTypeParser"))) registry.add(makeSurfaceTypeParser());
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

bool gaVehicleScenario::loadSurfaceTable() {
    enSurfaceProbe::instance().clearCache();
    return loadDataProfile("data/pc/config/game.xml", "Game") && getSurfaceTypeParser();
}

gaVehicleScenario::gaVehicleScenario(const gaVehicleParams& params)
    : m_tablesLoaded(prepareBroker()), m_carName("Car0") {
    if (!m_tablesLoaded) std::printf("gaVehicleScenario: the surface table or the tyre records did not load\n");
    enCollisionQuery::instance().sceneQuery = &m_ground;
    enSurfaceProbe::instance().setQuery(&m_ground);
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

    // One car for the manager to build: car 0, driven by the player.
    gaRaceData& race = gaRaceData::instance();
    race.setTotalNumCars(1);
    race.setCarPlayerType(0, 1);
    storeCarVehicleDescriptor(0, params);
    m_managerEntity = named(enName(gaPhysicsManager::kClassName));
    m_managerEntity->setBehaviour(0, new gaPhysicsManager());
    m_manager = gaPhysicsManager::find();
    m_car = m_manager ? m_manager->vehicleAt(0) : nullptr;
    if (!m_car) return;
    m_ground.setCar(carEgg, &m_car->body());
    placeCar(P::kAreaX, P::kAreaZ);
}

gaVehicleScenario::~gaVehicleScenario() {
    m_car = nullptr;
    m_manager = nullptr;
    enEggManager::instance().clear();
    enCollisionQuery::instance().resetToDefaults();
    enSurfaceProbe::instance().setQuery(nullptr);
    gaTyreLibrary::release();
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
    if (!m_manager || !m_car) return;
    // The hull follows the body from its next use on, as the physics world's contact pass would have it.
    if (enEntityCollision* hull = m_ground.carCollision()) hull->setChanged();
    m_manager->update(m_managerEntity);
    if (m_hashing) hashState();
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
