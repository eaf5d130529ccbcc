// The camera scene: bounds by part, the ground's surfaces and solids, the recording HUD, and the set-up and
// clean-up of the engine state the cameras read.
#include "tests/support/cameraScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "engine/render/enRenderLayerList.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/race/gaRaceData.h"

namespace sfTest {

namespace {
// Sets up an engine state in memory that camera code can run against and read results from. A
// scene first resets the engine's singletons, then hooks its own bounds, renderer and ground into
// them by address, so camera queries land in the answers given here. Cars, HUD, driver manager and
// markers are added on top through the engine's own registries. The singletons are shared by the
// whole process, so two scenes must not be alive at once: the second would reset the first.
const enName kSurfaceTable("Surface/enSurfaceTypeParser");
const enName kGrass("field$surfacetype(grass)");
const enName kWater("pond$surfacetype(water)");
const enName kSands("beach$surfacetype(sands)");
// Slots in the parser's name table. The constructor fills exactly these before the surface ids are
// built from it.
constexpr int32_t kGrassIndex = 4, kWaterIndex = 10, kSandsIndex = 11;

// Height is ignored and the edges count as inside, so x = 20 already belongs to the default pond.
bool insideXZ(const enVector3& p, const enVector3& lo, const enVector3& hi) {
    return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

// The triangle is built around the asked point, which lies strictly inside it in x and z, so the
// hit covers that point wherever it is.
enSurfaceHit flatHit(enName material, float x, float z, float y) {
    enSurfaceHit h;
    h.material = material;
    h.corners[0] = {x - 1, y, z - 1};
    h.corners[1] = {x + 1, y, z - 1};
    h.corners[2] = {x, y, z + 1};
    return h;
}

// Runs at both ends of a scene's life. The race defaults are written after the broker is emptied,
// so the clear cannot remove what they put there.
void resetEngineState() {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    gaRaceData::instance().writeDefaults();
    enMarkerListRegistry::instance().clear();
    enViewSet::instance().resetAll();
    enViewSet::instance().activeViews = 1;
    enCollisionQuery::instance().resetToDefaults();
    enGraphicsHooks::instance().resetToDefaults();
    enSurfaceProbe::instance().setQuery(nullptr);
    // Unhooking the query is not enough: the cache goes too, so no hit found through an earlier
    // ground can answer for a later one.
    enSurfaceProbe::instance().clearCache();
    enRenderLayerList::instance().clear();
    enRandom::instance().seed();
    gaModelBoundsSource::install(nullptr);
}
}  // namespace

// Boxes are keyed by the part's address. For a part without a box the answer is false and the
// output is left as it was.
bool CameraBounds::bounds(en3d& part, gaModelBounds& out) const {
    auto at = boxes.find(&part);
    if (at == boxes.end()) return false;
    out = at->second;
    return true;
}

// Hits are appended and the caller's list is not cleared, unlike in allHits. The pond is tested
// first and gives two hits, water before bed: (30, 0) in x and z answers water at 1.5, then grass
// at -1. The point's height plays no part.
void CameraGround::query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    (void)entity;
    ++queries;
    if (insideXZ(point, pondLow, pondHigh)) {
        out.push_back(flatHit(kWater, point.x, point.z, pondLevel));
        out.push_back(flatHit(kGrass, point.x, point.z, pondBed));
    } else if (insideXZ(point, sandLow, sandHigh)) {
        out.push_back(flatHit(kSands, point.x, point.z, sandLevel));
    } else {
        out.push_back(flatHit(kGrass, point.x, point.z, 0.0f));
    }
}

// Only the x and z of the first end are looked at, so the answer is meaningful for vertical
// segments. At most one entry comes back, even when ground and wall are both met, and it carries
// the whole segment rather than a meeting point.
void CameraGround::allHits(const enVector3& first, const enVector3& last, enEgg* entity, std::vector<enSegmentQuery>& out) {
    (void)entity;
    ++segments;
    out.clear();
    // A vertical segment meets the ground when it starts below it, the wall when it passes through the box.
    const bool inWallXZ = insideXZ(first, wallLow, wallHigh);
    // Sorting the ends lets the segment run up or down. At (5, 60.5), going from y = 8 to y = 2
    // meets the wall, whose top is at 5, but not the ground, since 2 is above 0.
    const float lo = std::min(first.y, last.y), hi = std::max(first.y, last.y);
    // The pond is a hole in the ground: there a segment must reach down to the bed at -1, and one
    // ending at -0.5 meets nothing.
    const bool hitsGround = lo <= 0.0f && !insideXZ(first, pondLow, pondHigh);
    const bool hitsBed = insideXZ(first, pondLow, pondHigh) && lo <= pondBed;
    const bool hitsWall = inWallXZ && hi >= wallLow.y && lo <= wallHigh.y;
    if (hitsGround || hitsBed || hitsWall) {
        enSegmentQuery q;
        const float a[3] = {first.x, first.y, first.z}, b[3] = {last.x, last.y, last.z};
        q.set(a, b);
        q.hit = 1;
        out.push_back(q);
    }
}

// A negative player stands for a call without a player number, and the number is then left out of
// the line.
void RecordingHudLayout::add(const char* what, int32_t player, bool on) {
    char line[64];
    if (player < 0) std::snprintf(line, sizeof line, "%s %d", what, on ? 1 : 0);
    else std::snprintf(line, sizeof line, "%s %d %d", what, player, on ? 1 : 0);
    calls.emplace_back(line);
}

CameraScene::CameraScene() {
    resetEngineState();
    auto* table = new enSurfaceTypeParser();
    table->names[kGrassIndex] = "$surfacetype(grass)";
    table->names[kWaterIndex] = "$surfacetype(water)";
    table->names[kSandsIndex] = "$surfacetype(sands)";
    enBroker::instance().setObject(kSurfaceTable, table);
    // Built after the names are set, since it is handed the table at construction.
    m_ids = std::make_unique<gaSurfaceTypeIds>(table);
    // From here on the engine holds the addresses of this scene's members, so the scene must stay
    // where it is. Copying is deleted for that reason.
    gaModelBoundsSource::install(&bounds);
    enGraphicsHooks::instance().draw = &renderer;
    enCollisionQuery::instance().sceneQuery = &ground;
    enSurfaceProbe::instance().setQuery(&ground);
    renderer.record.nearDistance = 0.2f;
}

// The body runs before the members are destroyed, so the hooks have let go of renderer, ground and
// bounds by the time these are gone.
CameraScene::~CameraScene() { resetEngineState(); }

enEgg* CameraScene::addCar(int32_t i, const enVector3& position, const enVector3& forward, int32_t playerType) {
    char name[16];
    std::snprintf(name, sizeof name, "Car%d", i);
    enEgg* egg = new enEgg();
    egg->setName(enName(name));
    place(egg, position, forward);
    gaModelBounds b;
    b.minimum = {-1.0f, 0.0f, -2.25f};
    b.maximum = {1.0f, 1.2f, 2.25f};
    b.sphere.x = 0.0f, b.sphere.y = 0.6f, b.sphere.z = 0.0f;
    b.sphere.radius = 2.5f;
    // Kept by hand beside the radius: 2.5 x 2.5 = 6.25. Change both together.
    b.sphere.radiusSquared = 6.25f;
    bounds.boxes[egg->part3d()] = b;
    gaRaceData& race = gaRaceData::instance();
    race.setCarPlayerType(i, playerType);
    // The count only grows: adding car 3 first makes it 4, and adding car 0 later leaves it at 4.
    if (race.getNumCars() < i + 1) race.setNumCars(i + 1);
    return egg;
}

// Writes the axes as rows 0 to 2 and the position as row 3. Up is fixed at +y, so the forward
// direction must be horizontal or the axes are no longer at right angles. Forward (0, 0, 1) gives
// right = up x forward = (1, 0, 0).
void CameraScene::place(enEgg* car, const enVector3& position, const enVector3& forward) {
    const enVector3 f = enVector3::normalizeOrZero(forward, 0.0);
    const enVector3 up{0, 1, 0};
    const enVector3 right = enVector3::cross(up, f);
    const enVector3 rows[4] = {right, up, f, position};
    enMatrix44& m = car->part3d()->transform;
    for (int r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x, m.m[r][1] = rows[r].y, m.m[r][2] = rows[r].z;
        m.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
}

// Does not need addCar first. A later call for the same index finds the published record again
// instead of making a second one.
gaVehicleOutputData& CameraScene::output(int32_t i) {
    char name[16];
    std::snprintf(name, sizeof name, "Car%d", i);
    if (gaVehicleOutputData* out = gaVehicleOutputData::find(enName(name))) return *out;
    auto* out = new gaVehicleOutputData();
    enBroker::instance().setObject(enName(name), out);
    return *out;
}

RecordingHudLayout& CameraScene::addHud() {
    auto* layout = new RecordingHudLayout();
    enEgg* egg = new enEgg();
    egg->setName(enName("HudManager"));
    egg->setBehaviour(0, layout);
    return *layout;
}

RecordingDriverManager& CameraScene::addDriverManager() {
    auto* drivers = new RecordingDriverManager();
    enEgg* egg = new enEgg();
    egg->setName(enName("DriverManager"));
    egg->setBehaviour(0, drivers);
    return *drivers;
}

// Gives only the entity. The heights and surfaces come from CameraGround, which ignores the entity
// it is passed.
enEgg* CameraScene::addLandscape() {
    enEgg* egg = new enEgg();
    egg->setName(enName("landscape"));
    egg->collisionMask = 1;
    return egg;
}

void CameraScene::addMarkers(const char* list, const std::vector<enVector3>& positions) {
    enMarkerList* l = enMarkerListRegistry::instance().create(enName(list));
    // Whatever the list held is dropped, so it ends up with exactly the positions given.
    l->markers.clear();
    for (const enVector3& p : positions) l->append({p.x, p.y, p.z, 0, 0, 0});
}

}  // namespace sfTest
