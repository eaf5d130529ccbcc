// End to end on data/: the sample race with road traffic, launched with the front end active (one player,
// three computer cars and eight traffic cars, two laps), on the capture sound back-end. The traffic never
// borrows more than six vehicles, activates cars only 337.5 to 450 m from car 0 after its second update, keeps
// its active cars on their lanes, wraps on the loops, sends every second car through the lay-by, hands its
// probes to the centre line every tick for the drivers to empty, and stops with a horn behind a car standing
// in its lane; the HUD reads the player's position of four. Two runs are bit-identical. The game executable
// runs the scene headless until it is told to stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "tests/support/gameProcess.h"
#include "tests/support/sampleTrafficLaunch.h"
#include "tests/support/sceneRig.h"

namespace {

std::shared_ptr<sndCaptureDevice>& capture() {
    static std::shared_ptr<sndCaptureDevice> device;
    return device;
}

gaTrafficManager* traffic() {
    enEgg* e = sfSceneRig::entity("TrafficManager");
    return e ? dynamic_cast<gaTrafficManager*>(e->behaviour(0)) : nullptr;
}

gaPhysicsSwitchManager* switcher() {
    enEgg* e = sfSceneRig::entity("PhysicsSwitchManager");
    return e ? dynamic_cast<gaPhysicsSwitchManager*>(e->behaviour(0)) : nullptr;
}

/// Ground-plane distance from p to the lane's polyline.
float laneDistance(enName lane, const enVector3& p) {
    const enMarkerList* list = enMarkerListRegistry::instance().find(lane);
    if (!list || list->size() < 2) return 1e9f;
    float best = 1e9f;
    for (size_t i = 0; i + 1 < list->size(); ++i) {
        const enMarker &a = list->markers[i], &b = list->markers[i + 1];
        const float ux = b.x - a.x, uz = b.z - a.z, l2 = ux * ux + uz * uz;
        float t = l2 > 0 ? ((p.x - a.x) * ux + (p.z - a.z) * uz) / l2 : 0.0f;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        best = std::min(best, std::hypot(p.x - (a.x + ux * t), p.z - (a.z + uz * t)));
    }
    return best;
}

/// Counts the centre line's traffic records between the traffic's update (4) and the drivers' (0).
class ProbeWatch : public enAI {
public:
    ProbeWatch() : enAI("ProbeWatch") {}
    enAI* create() const override { return new ProbeWatch(); }
    void update(enEgg*) override {
        gaRaceCentreLineAI* c = gaRaceCentreLineAI::current();
        seen = c ? int32_t(c->trafficList().size()) : -1;
    }
    int32_t seen = -1;
};

/// One traffic car as the run watches it.
struct Watched {
    int32_t state = 0;
    enName lane;
    int32_t marker = -1;
    int32_t quietUntil = 0;  // a lane change or junction: off its lane for a while
    int32_t laneChangeTimer = 0;
    int32_t attempts = 0;  // lane-change attempts so far (each flips the junction alternation)
    int32_t arrivals = 0;  // arrivals at the lay-by's entry on lane 1
};

/// A traffic car reaching the lay-by's entry on lane 1: whether it turned in, and what came before.
struct LayByArrival {
    size_t car = 0;
    int32_t ordinal = 0;   // 1 for the car's first arrival
    int32_t attempts = 0;  // lane-change attempts before it
    bool taken = false;
};

struct TrafficRun {
    int32_t ticks = 0;
    int32_t mostTaken = 0;
    int32_t activations = 0, badActivations = 0;
    float worstDeviation = 0.0f;
    int32_t offLane = 0;
    int32_t wraps = 0;
    int32_t layByTaken = 0, layByPassed = 0;
    std::vector<LayByArrival> arrivals;
    int32_t probeTicks = 0, probeMismatches = 0, leftInList = 0;
    int32_t gateOpenedAt = -1;
    std::string position;
    uint64_t hash = 1469598103934665603ull;
};

uint64_t mix(uint64_t h, const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

class SampleTraffic : public ::testing::Test {
protected:
    void SetUp() override {
        capture() = std::make_shared<sndCaptureDevice>();
        capture()->setFramesPerUpdate(1470);
        sndSetDeviceFactory([]() -> std::shared_ptr<sndDevice> { return capture(); });
    }
    void TearDown() override {
        wsDsDevice::instance().shutdown();
        rig.unload();
        wsMoviePlayer::instance().release();
        sndSetDeviceFactory(nullptr);
        capture().reset();
    }

    /// Launches the race as the front end does, then turns cars 4 to 11 into traffic.
    void launch() {
        rig.ready = [] { return sfSceneRig::entity("Hud0Speedo") != nullptr && traffic() != nullptr; };
        rig.maxTicks = 40;
        rig.afterTick = [] { wsDsDevice::instance().update(); };
        testing::internal::CaptureStdout();
        rig.load([] {
            wsDsDevice::instance().start(0);
            sfTest::launchSampleTraffic();
        });
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(traffic(), nullptr) << out;
        watch = new ProbeWatch();
        enEgg* e = new enEgg();
        e->tickPriority = 1;
        e->setBehaviour(0, watch);
    }

    TrafficRun run(int32_t ticks) {
        TrafficRun r;
        gaTrafficManager* m = traffic();
        gaPhysicsSwitchManager* s = switcher();
        std::vector<Watched> seen(m->cars.size());
        const enName lane1("RightLane1_0"), layby("RightLane2_0");
        const enName autoDrive("Race/Car0/AutoDriveMode"), countdownDone("Race/CountdownFinished");
        int32_t activeBefore = 0;  // the cars that drive, and so hand in a probe, in the next update
        for (int32_t t = 0; t < ticks; ++t) {
            // Car 0 goes to the computer once the countdown is over, so the race moves on round the circuit.
            if (enBroker::instance().getBool(countdownDone)) enBroker::instance().setInt(autoDrive, 1);
            rig.tick();
            ++r.ticks;
            if (traffic() != m || switcher() != s) {
                ADD_FAILURE() << "the traffic and switch managers live through the race; tick " << t;
                return r;
            }
            int32_t taken = 0;
            for (size_t i = 0; i < s->switchables.size(); ++i) {
                enEgg* e = i < s->entities.size() ? s->entities[i].get() : nullptr;
                if (e && !e->isDead()) taken += s->switchables[i]->taken ? 1 : 0;
            }
            r.mostTaken = std::max(r.mostTaken, taken);
            int32_t active = 0;
            for (size_t j = 0; j < m->cars.size(); ++j) {
                const gaTrafficCar& c = *m->cars[j];
                Watched& w = seen[j];
                const enMarkerList* list = enMarkerListRegistry::instance().find(c.lane);
                const int32_t count = list ? int32_t(list->size()) : 0;
                if (c.state == gaTrafficCar::kActive) ++active;
                if (c.state == gaTrafficCar::kActive && w.state != gaTrafficCar::kActive && m->tickCount > 2) {
                    ++r.activations;
                    const enVector3 p = c.position(), l = m->leadingCarPosition;
                    const float d = std::hypot(p.x - l.x, p.z - l.z);
                    if (d < 337.5f || d > 450.0f) ++r.badActivations;
                }
                if (w.lane == c.lane && w.marker >= count - 3 && c.currentMarker <= 2 && c.currentMarker >= 0 &&
                    gaRoadNetworkManager::find(m->roadNetwork)->isLoopLane(c.lane))
                    ++r.wraps;
                // A car that turns in stands on the entry marker for one tick before it changes lanes, so it
                // has passed only once it is beyond that marker.
                const bool passed = w.lane == lane1 && w.marker <= kLayBy && c.currentMarker > kLayBy && c.lane == lane1;
                const bool turned = w.lane == lane1 && c.lane == layby;
                r.layByPassed += passed ? 1 : 0;
                r.layByTaken += turned ? 1 : 0;
                if (passed || turned)
                    r.arrivals.push_back({j, ++w.arrivals, w.attempts, turned});
                if (c.laneChangeTimer < w.laneChangeTimer) ++w.attempts;
                w.laneChangeTimer = c.laneChangeTimer;
                if (w.lane != c.lane || c.laneChangeUnderWay) w.quietUntil = t + 90;
                if (c.state == gaTrafficCar::kActive && w.state == gaTrafficCar::kActive && !c.knocked &&
                    t > w.quietUntil && c.currentMarker >= 0) {
                    const float d = laneDistance(c.lane, c.position());
                    r.worstDeviation = std::max(r.worstDeviation, d);
                    if (d > 2.0f) ++r.offLane;
                }
                w.state = c.state, w.lane = c.lane, w.marker = c.currentMarker;
                r.hash = mix(r.hash, &c.state, sizeof c.state);
                r.hash = mix(r.hash, &c.currentMarker, sizeof c.currentMarker);
                const enVector3 p = c.position();
                r.hash = mix(r.hash, &p, sizeof p);
            }
            gaRaceData& race = gaRaceData::instance();
            const bool gateOpen = !race.getStartCameraState(0) && !race.getStartCameraState(1) &&
                                  !enBroker::instance().getBool(enName("Race/Car0/StartLock"));
            if (gateOpen && r.gateOpenedAt < 0) r.gateOpenedAt = t;
            const bool gateWasOpen = r.gateOpenedAt >= 0 && r.gateOpenedAt < t;
            if (m->tickCount > 3 && gateWasOpen) {
                ++r.probeTicks;
                if (watch->seen != activeBefore) ++r.probeMismatches;
                if (gaRaceCentreLineAI* centre = gaRaceCentreLineAI::current())
                    r.leftInList += int32_t(centre->trafficList().size());
            }
            activeBefore = active;
        }
        const enString* shown = enBroker::instance().getString(enName("HUD/Position"));
        r.position = shown && shown->c_str() ? shown->c_str() : "";
        return r;
    }

    static constexpr int32_t kLayBy = 120;
    sfSceneRig rig{"sampletraffic"};
    ProbeWatch* watch = nullptr;
};

TEST_F(SampleTraffic, TrafficRunsOnTheLanesBesideTheRaceAndTwoRunsMatch) {
    TrafficRun runs[2];
    for (TrafficRun& r : runs) {
        launch();
        r = run(1800);
        wsDsDevice::instance().shutdown();
        rig.unload();
    }
    const TrafficRun& r = runs[0];
    EXPECT_GT(r.gateOpenedAt, 0) << "the start holds the traffic";
    EXPECT_LE(r.mostTaken, 6);
    EXPECT_EQ(r.mostTaken, 6) << "all six vehicles out at some time";
    EXPECT_GT(r.activations, 3) << "cars come up ahead of car 0 as it drives";
    EXPECT_EQ(r.badActivations, 0) << "activations after the second update lie 337.5 to 450 m from car 0";
    EXPECT_EQ(r.offLane, 0) << "worst " << r.worstDeviation << " m";
    EXPECT_GT(r.wraps, 0) << "cars wrap from a loop's last markers to its first";
    EXPECT_GT(r.layByPassed, 0);
    EXPECT_GT(r.layByTaken, 0);
    // Car j starts with alternation j mod 2 and the lay-by is lane 1's one optional junction, so a car that never
    // tried a lane change (each try flips the same alternation) turns in on every second arrival, odd cars first.
    int32_t plain = 0, plainTaken = 0;
    for (const LayByArrival& a : r.arrivals) {
        if (a.attempts > 0) continue;
        ++plain;
        plainTaken += a.taken ? 1 : 0;
        EXPECT_EQ(a.taken, (a.car + size_t(a.ordinal)) % 2 == 0) << "car " << a.car << ", arrival " << a.ordinal;
    }
    EXPECT_GT(plain, 8) << "cars reach the lay-by without a lane change";
    EXPECT_LE(std::abs(2 * plainTaken - plain), plain / 4 + 1) << plainTaken << " of " << plain << ": every second car takes the lay-by";
    EXPECT_GT(r.probeTicks, 1000);
    EXPECT_EQ(r.probeMismatches, 0) << "every driving car hands the centre line its probe each tick";
    EXPECT_EQ(r.leftInList, 0) << "the drivers empty the list each tick";
    ASSERT_EQ(r.position.size(), 3u) << r.position;
    EXPECT_TRUE(r.position[0] >= '1' && r.position[0] <= '4' && r.position.substr(1) == "/4") << r.position;
    EXPECT_EQ(runs[1].hash, r.hash) << "two runs are bit-identical";
    EXPECT_EQ(r.hash, 0xe193f20caea66696ull) << std::hex << r.hash;
}

TEST_F(SampleTraffic, ACarStandingInALaneStopsTheTrafficWithAHorn) {
    launch();
    run(700);
    gaTrafficManager* m = traffic();
    ASSERT_NE(m, nullptr);
    // Car 0 back to its player, stood in the lane 40 m ahead of an active traffic car.
    enBroker::instance().setInt(enName("Race/Car0/AutoDriveMode"), 0);
    gaTrafficCar* a = nullptr;
    for (auto& c : m->cars)
        if (c->state == gaTrafficCar::kActive && !c->knocked && c->currentMarker >= 0 && c->speed > 5.0f) a = c.get();
    ASSERT_NE(a, nullptr);
    const enMarkerList* lane = enMarkerListRegistry::instance().find(a->lane);
    ASSERT_NE(lane, nullptr);
    const int32_t n = int32_t(lane->size());
    const int32_t at = (a->currentMarker + 4) % n;
    const enMarker& here = lane->markers[size_t(at)];
    const enMarker& next = lane->markers[size_t((at + 1) % n)];
    enVector3 f{next.x - here.x, 0.0f, next.z - here.z};
    f = enVector3::normalizeOrZero(f, 0.0);
    enMatrix44 place = enMatrix44::identity();
    const float rows[4][3] = {{f.z, 0, -f.x}, {0, 1, 0}, {f.x, 0, f.z}, {here.x, here.y + 1.0f, here.z}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) place.m[i][k] = rows[i][k];
    gaVehicle* car0 = gaPhysicsManager::find()->vehicleAt(0);
    ASSERT_NE(car0, nullptr);
    car0->placeAt(place);
    capture()->clearCalls();
    bool stopped = false, warned = false;
    int32_t hornTick = -1;
    for (int32_t t = 0; t < 240 && !(stopped && hornTick >= 0); ++t) {
        rig.tick();
        warned |= a->obstacleAhead;
        if (a->hornCooldown > 0 && hornTick < 0) hornTick = t;
        if (warned && a->speed < 0.5f) stopped = true;
        ASSERT_EQ(a->state, gaTrafficCar::kActive) << t;
    }
    EXPECT_TRUE(warned) << "the obstacle check sees car 0";
    EXPECT_TRUE(stopped) << "the traffic car brakes to a stop";
    EXPECT_GE(hornTick, 0);
    const enVector3 p = a->position();
    EXPECT_GT(std::hypot(p.x - here.x, p.z - here.z), 2.0f) << "it stops short of car 0";
    // The horn reaches the sound device: a one-shot buffer of the horn's size.
    const std::string horn = sfTest::readWholeFile(std::string(SF_SOURCE_DIR) + "/data/pc/audio/vehicles/horn" +
                                                   (a->number % 2 ? "1" : "2") + "quick.wav");
    ASSERT_GT(horn.size(), 44u);
    const std::string bytes = " bytes " + std::to_string(horn.size() - 44) + " ";
    bool played = false;
    for (const std::string& call : capture()->calls()) played |= call.find(bytes) != std::string::npos;
    EXPECT_TRUE(played) << "no buffer of" << bytes;
}

TEST(SampleTrafficGame, RunsHeadlessUntilSigterm) { sfTest::expectRunsHeadlessUntilSigterm("sampletraffic"); }

}  // namespace
