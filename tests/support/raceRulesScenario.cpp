// The race rules' scenario: clean state, circuits, memory cars, the driving script and the rule entities.
#include "tests/support/raceRulesScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enView.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "game/control/gaCarControls.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/race/gaRaceTextQueue.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceBonusAI.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceCheckPointAI.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceFinishAI.h"
#include "game/race/gaRaceFinishAreaAI.h"
#include "game/race/gaRaceTimerAI.h"
#include "game/race/gaVehicleResetManager.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace sfTest {
namespace {
// Drives cars along a closed loop without physics, so the race rules can be tested on known
// positions. A CircuitPath turns distance along the loop into a place and heading, KinematicDrive
// advances each rider's distance and writes the result through MemoryCar, and the rule entities
// work on that output and the broker's keys. State is global, so resetRaceRules comes first, then
// markers and cars, then rules, and the cars are released last. Distances are in metres, and drive
// speeds in metres per tick.
constexpr float kPi = 3.14159265358979f;
// Lengths along a circuit are measured on the ground plane, so slopes do not stretch them.
enVector3 level(const enVector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

// Outstanding file requests are processed and deleted first, while the entities still exist.
void resetRaceRules() {
    enFileRequestQueue::instance().process();
    enFileRequestQueue::instance().deleteFinished();
    enEggManager::instance().clear();
    enBroker::instance().clear();
    // Must follow the broker's clear(), which would otherwise wipe the defaults again.
    gaRaceData::instance().writeDefaults();
    enMarkerListRegistry::instance().clear();
    enViewSet::instance().resetAll();
    enViewSet::instance().activeViews = 1;
    enCollisionQuery::instance().resetToDefaults();
    gaLapTimeTable::instance().clear();
    gaHudAiVoice::clearQueue();
    gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
    enMusicRequest& music = enMusicRequest::instance();
    music.resettable = 1;
    music.reset();
    music.track = enName();
    enSoundManager::instance().raceOver = 0;
    gaNetworkSession::instance().active = 0;
    gaNetworkSession::instance().carIndex = 0;
    enResourceGroupStack::instance().clear();
}

void setMarkers(const char* name, const std::vector<enVector3>& points) {
    enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
    for (const enVector3& p : points) list->append({p.x, p.y, p.z, 0, 0, 0});
}

// m_start[i] is the distance from the first point to point i. The last point joins back to the
// first, and that closing piece counts in m_total: a square with 10 m sides gives 0, 10, 20, 30
// and a total of 40.
CircuitPath::CircuitPath(std::vector<enVector3> points) : m_points(std::move(points)) {
    m_start.resize(m_points.size());
    float s = 0.0f;
    for (size_t i = 0; i < m_points.size(); ++i) {
        m_start[i] = s;
        s += (level(m_points[(i + 1) % m_points.size()]) - level(m_points[i])).length();
    }
    m_total = s;
}

// Finds the segment holding s, interpolates along it and shifts sideways. Distances beyond the
// loop or below zero wrap round, so callers can let s grow lap after lap.
void CircuitPath::sample(float s, float offset, enVector3& position, enVector3& forward) const {
    const size_t n = m_points.size();
    // Without a usable length there is no direction, so the answer is the only point, or the
    // origin, facing +z. The negated test also catches a NaN length.
    if (n < 2 || !(m_total > 0.0f)) {
        position = n ? m_points[0] : enVector3{0, 0, 0};
        forward = {0, 0, 1};
        return;
    }
    float w = std::fmod(s, m_total);
    // fmod keeps the sign of s: on a 40 m loop, -5 stays -5 and becomes 35 here.
    if (w < 0.0f) w += m_total;
    // The first start greater than w belongs to the following segment, so one is taken off. With
    // starts 0, 10, 20, 30 and w = 12 that is index 2, hence segment 1. Where points coincide this
    // picks the last of them, which skips the zero-length pieces.
    size_t i = size_t(std::upper_bound(m_start.begin(), m_start.end(), w) - m_start.begin());
    i = i == 0 ? 0 : i - 1;
    const enVector3 a = m_points[i], b = m_points[(i + 1) % n];
    const enVector3 d = b - a;
    const float len = level(d).length();
    const float t = len > 0.0f ? (w - m_start[i]) / len : 0.0f;
    forward = len > 0.0f ? level(d) * (1.0f / len) : enVector3{0, 0, 1};
    const enVector3 left{-forward.z, 0.0f, forward.x};  // minus (up x forward)
    // The fraction t comes from the flat length, but a and d keep their heights, so the height is
    // interpolated too. A positive offset moves left: facing +z, an offset of 2 moves x by -2.
    position = a + d * t + left * offset;
}

// Projects p onto each segment on the ground plane and keeps the closest hit, as a distance from
// the first point. Height is ignored, so where a track crosses over itself the levels are not told
// apart.
float CircuitPath::nearest(const enVector3& p) const {
    float best = -1.0f, at = 0.0f;
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const enVector3 a = level(m_points[i]), b = level(m_points[(i + 1) % n]);
        const enVector3 ab = b - a;
        const float len2 = ab.lengthSquared();
        float t = len2 > 0.0f ? enVector3::dot(level(p) - a, ab) / len2 : 0.0f;
        // Clamping keeps the projection inside the segment; beyond an end, the end point itself is
        // measured.
        t = std::clamp(t, 0.0f, 1.0f);
        const float d2 = (a + ab * t - level(p)).lengthSquared();
        // A negative best means nothing has been found yet. The strict comparison keeps the
        // earlier segment on a tie.
        if (best < 0.0f || d2 < best) best = d2, at = m_start[i] + t * std::sqrt(len2);
    }
    return at;
}

// Runs along z = 0 to x = straight, round a half circle, back along z = 2 * radius to x =
// -straight, and round a second half circle to (-straight, 0, 0). The way from there to the first
// marker has no markers and is one long segment. The straight should be a multiple of the spacing,
// or its last marker will not meet the arc.
CircuitPath makeStadium(float straight, float radius, float spacing) {
    std::vector<enVector3> pts;
    const int32_t along = int32_t(std::lround(straight / spacing));
    for (int32_t i = 0; i <= along; ++i) pts.push_back({float(i) * spacing, 0.0f, 0.0f});
    const int32_t arc = std::max(2, int32_t(std::lround(kPi * radius / spacing)));
    // Starts at 1, since step 0 would repeat the last marker of the straight; the loops below do
    // likewise.
    for (int32_t i = 1; i <= arc; ++i) {
        const float a = -kPi / 2 + kPi * float(i) / float(arc);
        pts.push_back({straight + radius * std::cos(a), 0.0f, radius + radius * std::sin(a)});
    }
    const int32_t back = 2 * along;
    for (int32_t i = 1; i <= back; ++i) pts.push_back({straight - float(i) * spacing, 0.0f, 2 * radius});
    for (int32_t i = 1; i <= arc; ++i) {
        const float a = kPi / 2 + kPi * float(i) / float(arc);
        pts.push_back({-straight + radius * std::cos(a), 0.0f, radius + radius * std::sin(a)});
    }
    // The path and the "CentreLine" markers are made from the same points, so the cars follow the
    // line that the markers describe.
    setMarkers("CentreLine", pts);
    return CircuitPath(pts);
}

// Begins at (0, 0, -radius) heading towards +x. Four markers at radius 10 have x, z of (0, -10),
// (10, 0), (0, 10) and (-10, 0).
CircuitPath makeRing(int32_t markers, float radius) {
    std::vector<enVector3> pts;
    for (int32_t i = 0; i < markers; ++i) {
        const float a = 2 * kPi * float(i) / float(markers);
        pts.push_back({radius * std::sin(a), 0.0f, -radius * std::cos(a)});
    }
    setMarkers("CentreLine", pts);
    return CircuitPath(pts);
}

// Writes the pose to the output transform, the output position and the entity's own transform, so
// that readers of any of them agree. The rows are right, up, forward and position.
void MemoryCar::orient(const enVector3& right, const enVector3& up, const enVector3& forward, const enVector3& p) {
    enMatrix44& t = output->block.transform;
    const enVector3 rows[4] = {right, up, forward, p};
    for (int r = 0; r < 4; ++r) {
        t.m[r][0] = rows[r].x;
        t.m[r][1] = rows[r].y;
        t.m[r][2] = rows[r].z;
        t.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    output->block.position = p;
    entity->part3d()->transform = t;
}

// The direction is flattened but not normalised, so it must be a unit vector in the ground plane;
// otherwise the axes and the speed are scaled. Right is up x forward: (0, 0, 1) gives (1, 0, 0).
void MemoryCar::place(const enVector3& p, const enVector3& forward, float speed) {
    const enVector3 f = level(forward);
    orient({f.z, 0.0f, -f.x}, {0, 1, 0}, f, p);
    setVelocity(f * speed);
}

// The forward speed is the velocity along the transform's forward row, so the car has to be
// oriented first.
void MemoryCar::setVelocity(const enVector3& v) {
    output->block.velocity = v;
    output->block.forwardSpeed = enVector3::dot(v, output->block.transform.row(2));
}

// The first n wheels get surface 0 and the rest -1: n = 2 leaves wheels 2 and 3 in the air.
void MemoryCar::setWheelsOnGround(int32_t n) {
    for (int32_t w = 0; w < 4; ++w) output->wheels[size_t(w)].surfaceIndex = w < n ? 0 : -1;
}

void MemoryCar::setBodyContact(bool touching) { output->block.inContact = touching; }

void MemoryCar::setDepths(float water, float sand) {
    for (gaVehicleOutputWheel& w : output->wheels) w.waterDepth = water, w.sandDepth = sand;
}

void MemoryCar::setAtRest(bool rest) { output->block.asleep = rest ? 1 : 0; }

enVector3 MemoryCar::position() const { return output->block.transform.row(3); }

// The entity and its output record share the name "Car<i>", which ties the two together. Cars
// beyond the end of types get player type 1, and the race's car counts are set once all are made.
std::vector<std::unique_ptr<MemoryCar>> makeMemoryCars(int32_t n, const std::vector<int32_t>& types) {
    gaRaceData& race = gaRaceData::instance();
    std::vector<std::unique_ptr<MemoryCar>> cars;
    for (int32_t i = 0; i < n; ++i) {
        auto car = std::make_unique<MemoryCar>();
        car->index = i;
        char name[16];
        std::snprintf(name, sizeof name, "Car%d", i);
        car->entity = new enEgg();
        car->entity->setName(enName(name));
        car->output = new gaVehicleOutputData();
        enBroker::instance().setObject(enName(name), car->output);
        car->controls = std::make_unique<gaCarControls>(i);
        car->setWheelsOnGround(4);
        race.setCarPlayerType(i, size_t(i) < types.size() ? types[size_t(i)] : 1);
        cars.push_back(std::move(car));
    }
    race.setNumCars(n);
    race.setNumRacers(n);
    race.setTotalNumCars(n);
    return cars;
}

// Puts the riders at their starting distances, standing still, without advancing them.
void KinematicDrive::placeAll() {
    for (Rider& r : riders) {
        enVector3 p, f;
        path->sample(r.s, r.offset, p, f);
        r.car->place(p, f, 0.0f);
    }
}

// One call is one tick. A rider either obeys a pending reset or moves forward, not both in the
// same tick.
void KinematicDrive::update(enEgg* egg) {
    (void)egg;
    for (Rider& r : riders) {
        gaCarControls* controls = r.car->controls.get();
        if (controls && controls->reset) {
            // Where the reset manager sends the car; the script carries on along the loop from there.
            const enMatrix44& t = controls->resetTransform;
            r.car->orient(t.row(0), t.row(1), t.row(2), t.row(3));
            r.car->setVelocity({0, 0, 0});
            const float loops = std::floor(r.s / path->length());
            float s = loops * path->length() + path->nearest(t.row(3));
            // Keeps a reset across the start line from adding a lap. On a 100 m loop, a car at 203
            // sent back to 98 would first come out as 298; that is more than half a loop ahead, so
            // it becomes 198.
            if (s > r.s + path->length() * 0.5f) s -= path->length();
            r.s = s;
            // Cleared so that the same request is not carried out again on the next tick.
            controls->setLatchedFlag(gaCarControls::LATCH_RESET, false);
            ++r.resets;
            continue;
        }
        float speed = 0.0f;
        // A brake value of 254 or more holds the car where it is; lighter braking has no effect on
        // the script.
        if (!(controls && controls->brake >= 254)) {
            // Lets the speed vary by lap. floor makes it -1 for a car still behind the line, as at
            // s = -5.
            const int32_t loops = int32_t(std::floor(r.s / path->length()));
            speed = r.speed ? r.speed(loops) : 0.0f;
        }
        r.s += speed;
        enVector3 p, f;
        path->sample(r.s, r.offset, p, f);
        // The step is in metres per tick, and thirty ticks a second turn it into m/s.
        r.car->place(p, f, speed * 30.0f);
    }
}

// Creates only the chosen rules, each as behaviour 0 of its own entity, which is where rulesTick
// looks for it. The priorities are 4 for the reset manager, 2 for the timer and 1 for the others;
// makeBusyRace puts the drive between them at 3.
RuleEntities placeRules(const RuleChoice& choice) {
    RuleEntities e;
    auto make = [](int8_t priority, enAI* behaviour) {
        enEgg* egg = new enEgg();
        egg->tickPriority = priority;
        egg->setBehaviour(0, behaviour);
        return egg;
    };
    if (choice.reset) e.reset = make(4, new gaVehicleResetManager());
    if (choice.timer) e.timer = make(2, new gaRaceTimerAI());
    if (choice.centreLine) e.centreLine = make(1, new gaRaceCentreLineAI());
    for (const RuleChoice::Checkpoint& c : choice.checkpoints) {
        enEgg* egg = new enEgg();
        egg->tickPriority = 1;
        egg->part3d()->transform.m[3][0] = c.position.x;
        egg->part3d()->transform.m[3][1] = c.position.y;
        egg->part3d()->transform.m[3][2] = c.position.z;
        gaRaceCheckPointAI* cp = new gaRaceCheckPointAI();
        cp->splitTimeId = c.id;
        cp->radius = c.radius;
        egg->setBehaviour(0, cp);
        e.checkpoints.push_back(egg);
    }
    if (choice.finishArea) e.finishArea = make(1, new gaRaceFinishAreaAI());
    if (choice.bonus) e.bonus = make(1, new gaRaceBonusAI());
    if (choice.finish) e.finish = make(1, new gaRaceFinishAI());
    return e;
}

// The format needs exactly one %d: "Race/Car%d/StartLock" with 3 gives "Race/Car3/StartLock". Keys
// longer than 95 characters are cut off.
enName carKey(const char* format, int32_t car) {
    char key[96];
    std::snprintf(key, sizeof key, format, car);
    return enName(key);
}
float carFloat(const char* format, int32_t car) { return enBroker::instance().getFloat(carKey(format, car)); }
int32_t carInt(const char* format, int32_t car) { return enBroker::instance().getInt(carKey(format, car)); }
bool carBool(const char* format, int32_t car) { return enBroker::instance().getBool(carKey(format, car)); }
void setCarFloat(const char* format, int32_t car, float v) { enBroker::instance().setFloat(carKey(format, car), v); }
void setCarInt(const char* format, int32_t car, int32_t v) { enBroker::instance().setInt(carKey(format, car), v); }
void setCarBool(const char* format, int32_t car, bool v) { enBroker::instance().setBool(carKey(format, car), v); }
void worldTicks(int32_t n) {
    for (int32_t i = 0; i < n; ++i) enEggManager::instance().update();
}

// Unlocks only the first `cars` cars, so the count should match the number made.
void releaseCars(int32_t cars) {
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Replay/ReallyStartReplay"), true);
    for (int32_t i = 0; i < cars; ++i) {
        broker.setBool(carKey("Race/Car%d/StartLock", i), false);
        gaRaceData::instance().setCarRaceState(i, 0);
    }
}

// Updates the rules directly, in descending priority and without the entity manager. The drive is
// not among them, so the cars stay put. Rules not chosen and entities already dead are skipped.
void BusyRace::rulesTick() {
    auto run = [](enEgg* egg) {
        if (egg && !egg->isDead())
            if (enAI* b = egg->behaviour(0)) b->update(egg);
    };
    run(rules.reset);
    run(rules.timer);
    run(rules.centreLine);
    for (enEgg* c : rules.checkpoints) run(c);
    run(rules.finishArea);
    run(rules.bonus);
    run(rules.finish);
}

// Sets up one player against 15 other cars with the rules in place. The reset has to come first,
// since it clears the broker and the markers that the following steps fill.
std::unique_ptr<BusyRace> makeBusyRace() {
    constexpr int32_t kCars = 16;
    resetRaceRules();
    auto race = std::make_unique<BusyRace>();
    // A stadium of 400 markers: 100 + 51 + 198 + 51, with a closing straight of 990 m.
    race->path = std::make_unique<CircuitPath>(makeStadium(990.0f, 162.34f, 10.0f));
    const std::vector<enVector3>& pts = race->path->points();
    std::vector<enVector3> splits;
    // Markers 10, 30 and so on up to 390, evenly spread over the 400.
    for (int32_t i = 0; i < 20; ++i) splits.push_back(pts[size_t(10 + 20 * i)]);
    setMarkers("SplitPoints", splits);
    setMarkers("StartArea", {pts[0]});
    for (int32_t k = 0; k < 5; ++k) {
        std::vector<enVector3> objects;
        // Fifty objects, eight markers apart, run on from one list to the next: "Bonus0" starts at
        // marker 5 and "Bonus4" ends at 397.
        for (int32_t j = 0; j < 10; ++j) objects.push_back(pts[size_t(5 + 8 * (k * 10 + j)) % pts.size()]);
        char name[16];
        std::snprintf(name, sizeof name, "Bonus%d", k);
        setMarkers(name, objects);
    }
    enEgg* landscape = new enEgg();
    landscape->setName(enName("landscape"));

    std::vector<int32_t> types(kCars, 2);
    types[0] = 1;
    race->cars = makeMemoryCars(kCars, types);
    gaRaceData& data = gaRaceData::instance();
    data.setNumPlayers(1);
    data.setNumLaps(3);
    data.setHudPlayerID(0, 0);
    for (int32_t i = 0; i < kCars; ++i) setCarInt("Race/Car%d/PlayerType", i, types[size_t(i)]);

    RuleChoice choice;
    // Checkpoints 0 to 3 stand at markers 50, 150, 250 and 350.
    for (int32_t c = 0; c < 4; ++c) choice.checkpoints.push_back({pts[size_t(50 + 100 * c)], c, 10.0f});
    race->rules = placeRules(choice);
    race->driveEgg = new enEgg();
    race->driveEgg->tickPriority = 3;
    // The drive keeps a plain pointer to the path. The path has its own heap allocation, so the
    // pointer stays good when the race is handed to the caller.
    race->drive = new KinematicDrive(race->path.get());
    race->driveEgg->setBehaviour(0, race->drive);
    for (int32_t i = 0; i < kCars; ++i) {
        const float speed = 0.8f + 0.03f * float(i);  // 24 to 37.5 m/s
        // The cars line up in pairs behind the line, 6 m between rows and 4 m between neighbours:
        // cars 0 and 1 at -5, cars 14 and 15 at -47. Negative distances wrap onto the long closing
        // straight. The speed is captured by value because the loop variable is gone when the
        // drive calls back.
        race->drive->riders.push_back({race->cars[size_t(i)].get(), -5.0f - 6.0f * float(i / 2),
                                       (i % 2) ? -2.0f : 2.0f, [speed](int32_t) { return speed; }, 0});
    }
    // Comes after all riders are added, so that the cars are in position before they are released.
    race->drive->placeAll();
    releaseCars(kCars);
    return race;
}

}  // namespace sfTest
