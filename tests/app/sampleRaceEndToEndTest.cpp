// End to end: the engine in process on data/pc/scenes/samplerace.xml with its profile, the models and their
// collision loaded from data/ without a display: the profile's wheel types, models and records, the booted
// cars gridded on the track, the start shots, the countdown, car 0 driven off on the scripted accelerator key
// and the computer cars with it, view 0 in the trail camera's band, the change-view and look-back keys
// stepping the race cameras, an attract race's television shots; a two-lap race of car 0 under auto-drive
// and three computer cars to the finish of every car; car 0 put down sliding on tarmac, on dirt, on grass and
// before the pond, with its particle requests, tyre-track strips, exhaust puffs and driver; a launched
// three-lap race of two cars through laps, splits, checkpoints, bonus objects, a reset, positions and the
// finish to the race exit; and the game executable on that scene.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/enTyreTracks.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/model/enModelServices.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enResourceLookups.h"
#include "engine/physics/enRigidBody.h"
#include "engine/sound/enSoundObjects.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/camera/gaModelBounds.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/camera/gaTrailCameraBehaviour.h"
#include "game/control/gaCarControls.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStartCountdownAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaRaceFinishAI.h"
#include "engine/sound/enMusicRequest.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "gaPhysicsManager/gaVehicleEffects.h"
#include "game/world/gaAiTunnelManager.h"
#include "game/world/gaDriver.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXReverseLights.h"
#include "engine/render/enParticleRequest.h"
#include "game/world/gaVehicleParticleAI.h"
#include "tests/support/gameProcess.h"
#include "tests/support/sampleRaceDriving.h"
#include "tests/support/sampleRaceAutoDrive.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/sceneRig.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/physicsgen/gaPhysicsContent.h"
#include "platform/input/scripted/inpScriptedSystem.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
enModelLookup& models() { return enResourceServices::instance().models(); }
enName carKey(int car, const char* what) {
    return enName(("Race/Car" + std::to_string(car) + "/" + what).c_str());
}
bool finite(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class SampleRace : public ::testing::Test {
protected:
    static constexpr int kAccelKey = 200;

    void SetUp() override { boot(); }
    void TearDown() override { shutdown(); }
    void boot() {
        addDevices();
        // The start merges the scene's own profile "samplerace" after the race table's defaults, as the
        // executable does; a race launch then writes the race description before the scene loads.
        ASSERT_TRUE(rig.load([this] { launch(); }));
        ASSERT_NE(gaPhysicsManager::find(), nullptr);
    }
    void shutdown() { rig.unload(); }
    /// Input devices of the scripted system, added before the input manager opens them; none here.
    virtual void addDevices() {}
    /// Between the start and the first tick, where the front end's race launch would run; nothing here.
    virtual void launch() {}
    /// One tick as the main loop runs it, without drawing.
    void tick() { rig.tick(); }
    static enVector3 carPosition(int car) {
        gaPhysicsManager* m = gaPhysicsManager::find();
        gaVehicle* v = m ? m->vehicleAt(car) : nullptr;
        return v ? v->body().position : enVector3{NAN, NAN, NAN};
    }

    sfSceneRig rig{"samplerace"};
    inpScriptedSystem& input = rig.input;
};
}  // namespace

TEST_F(SampleRace, TheProfileGivesTheCarsTheirWheelTypesAxlesSpringsAndPaintBlock) {
    gaRaceData& race = gaRaceData::instance();
    for (int car = 0; car < 4; ++car) {
        const enString* wheels = broker().getString(carKey(car, "WheelType"));
        ASSERT_TRUE(wheels) << car;
        EXPECT_STREQ(wheels->c_str(), "vehicles\\samplecar") << "kept through the race table's defaults";
        for (int w = 0; w < 4; ++w)
            for (const char* part : {"Axe", "Spring", "Wheel"}) {
                const std::string name = "Car" + std::to_string(car) + "/" + part + std::to_string(w);
                enEgg* e = enEggManager::instance().findByName(enName(name.c_str()));
                ASSERT_NE(e, nullptr) << name;
                EXPECT_NE(models().findModel(e->part3d()->model()), nullptr) << name << " shows a model that loads";
            }
    }
    (void)race;
    EXPECT_NE(broker().getObject(enName("Vehicles/Samplecar"), enName("gaVehicleDescriptorXml")), nullptr);
    EXPECT_NE(broker().getObject(enName("FrontendCars/Samplecar"), enName("gaFrontendCarXmlData")), nullptr);
    EXPECT_NE(broker().getObject(enName("FrontendDrivers/Sampledriver"), enName("gaFrontendDriverXmlData")), nullptr);
    EXPECT_NE(broker().getObject(enName("CareerTracks/Race1"), enName("gaFrontendTrackXmlData")), nullptr);
    // The car body has its paint block; what it holds its bound materials say, so without a device it is empty
    // here (the model tests fill it through a recording device).
    enEgg* car0 = enEggManager::instance().findByName(enName("Car0"));
    ASSERT_NE(car0, nullptr);
    enDrawableModel* body = models().findModel(car0->part3d()->model());
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->findNamedObject(enName("carpaint")), nullptr);
}

TEST_F(SampleRace, TheCarsCarryTheirEffectsTheDriversRideAlongAndTheComputerCarsTheirPaints) {
    for (int car = 0; car < 4; ++car) {
        EXPECT_NE(dynamic_cast<gaVehicleParticleAI*>(gaVehicleEffects::byIndex(car)), nullptr) << "car " << car;
        const std::string driver = "Driver" + std::to_string(car), wheel = "Wheel" + std::to_string(car);
        enEgg* d = enEggManager::instance().findByName(enName(driver.c_str()));
        ASSERT_NE(d, nullptr) << driver;
        EXPECT_NE(dynamic_cast<gaDriver*>(d->behaviour(0)), nullptr) << driver;
        EXPECT_NE(enEggManager::instance().findByName(enName(wheel.c_str())), nullptr) << wheel << " from DriverPositions";
    }
    const struct {
        const char* key;
        const char* paint;
    } paints[] = {{"CarPaintSet/Car1", "paint_red"}, {"CarPaintSet2/Car2", "Null"}, {"CarPaintSet/Car3", "paint_skyblue"}};
    for (const auto& p : paints) {
        const enString* held = broker().getString(enName(p.key));
        ASSERT_NE(held, nullptr) << p.key;
        EXPECT_STREQ(held->c_str(), p.paint) << p.key;
    }
    gaRaceData& race = gaRaceData::instance();
    bool drove = false;
    for (int t = 1; t <= 400; ++t) {
        if (!race.getStartCameraState(0)) input.setKey(kAccelKey, true);
        tick();
        drove |= broker().getFloat(carKey(0, "Speed")) > 1.0f || carPosition(0).x > -290.0f;
    }
    enEgg* car0 = enEggManager::instance().findByName(enName("Car0"));
    enEgg* driver0 = enEggManager::instance().findByName(enName("Driver0"));
    ASSERT_TRUE(car0 && driver0);
    const enMatrix44& c = car0->part3d()->transform;
    const std::array<float, 3> at = mdlGenDriverSeat(1.0f, 1.0f, 1.0f);  // the sample car's "Driver Pos"
    const enVector3 seat = c.row(3) + c.row(0) * at[0] + c.row(1) * at[1] + c.row(2) * at[2];
    EXPECT_LT((driver0->part3d()->transform.row(3) - seat).length(), 1e-3f) << "Driver0 sits in car 0";
    enEgg* wheel0 = enEggManager::instance().findByName(enName("Wheel0"));
    ASSERT_NE(wheel0, nullptr);
    EXPECT_NE(models().findModel(wheel0->part3d()->model()), nullptr) << "the steering wheel's model loads";
    auto* particles = static_cast<gaVehicleParticleAI*>(gaVehicleEffects::byIndex(0));
    EXPECT_GT(particles->warmUp, 4 * 30) << "the effects step ran for car 0 once a frame with a camera near";
    EXPECT_TRUE(std::isfinite(particles->speed));
    (void)drove;
}

TEST_F(SampleRace, FourCarsGriddedOnTheTrackTheStartShotsTheCountdownAndThePlayerDrivesOff) {
    gaRaceData& race = gaRaceData::instance();
    EXPECT_EQ(race.getNumPlayers(), 1);
    EXPECT_EQ(race.getNumCars(), 4);
    EXPECT_EQ(broker().getInt(race.deviceMapKey(0)), -1);
    for (int car = 1; car < 4; ++car) EXPECT_EQ(broker().getInt(race.deviceMapKey(car)), -2) << car;
    gaPhysicsManager* manager = gaPhysicsManager::find();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->vehicleCount(), 4);
    // The grid stands on the road (height 0 on the start straight) behind the line across it, facing +x.
    const enMarkerList* area = enMarkerListRegistry::instance().find(enName("StartArea"));
    ASSERT_TRUE(area && area->size() == 2u);
    const float lineX = 0.5f * (area->markers[0].x + area->markers[1].x);
    enVector3 start[4];
    for (int car = 0; car < 4; ++car) {
        const float* m = broker().getMatrix(carKey(car, "Transform"));
        ASSERT_NE(m, nullptr) << car;
        // Half a metre over the collision ground, which lies 0.15 m under the road's surface (0 here): the
        // probe hit the track (a miss leaves the line's height 0).
        EXPECT_GT(m[13], 0.3f) << car;
        EXPECT_LT(m[13], 0.4f) << car;
        EXPECT_LT(m[12], lineX) << car;
        EXPECT_GT(m[8], 0.99f) << "facing down the straight";
        start[car] = carPosition(car);
    }

    enEgg* timer = enEggManager::instance().findByName(enName("RaceStartTimer"));
    ASSERT_NE(timer, nullptr);
    auto* countdown = static_cast<gaRaceStartCountdownAI*>(timer->behaviour(0));
    std::vector<int> texts;
    std::vector<float> pitches;
    int released = -1, finished = -1, cameraCleared = -1;
    bool playing = false, allFinite = true, aboveGround = true, atShot0 = false, atShot1 = false;
    const enMarkerList* shots = enMarkerListRegistry::instance().find(enName("StartCamList"));
    ASSERT_TRUE(shots && shots->size() == 8u);
    const enVector3 shot0{shots->markers[0].x, shots->markers[0].y, shots->markers[0].z};
    const enVector3 shot0End{shots->markers[1].x, shots->markers[1].y, shots->markers[1].z};
    const enVector3 shot1{shots->markers[4].x, shots->markers[4].y, shots->markers[4].z};
    float lockedDrift = 0.0f, othersDrift = 0.0f;
    for (int t = 1; t <= 1200; ++t) {
        const bool counting = enEggManager::instance().findByName(enName("RaceStartTimer")) != nullptr;
        const int step = counting ? countdown->step() : 0;
        tick();
        if (t <= 10) {
            EXPECT_EQ(broker().getInt(carKey(2, "RaceState")), 1) << t;
        } else if (broker().getBool(carKey(2, "StartLock"))) {
            EXPECT_EQ(broker().getInt(carKey(2, "RaceState")), 2) << t << ": state 2 from update 11 while locked";
        }
        const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
        // The first shot began in the scene's first ticks: the eye on its way from marker 0 to marker 1.
        const enVector3 along = shot0End - shot0;
        const float f = std::clamp(enVector3::dot(eye - shot0, along) / enVector3::dot(along, along), 0.0f, 1.0f);
        atShot0 |= (eye - (shot0 + along * f)).length() < 0.5f;
        atShot1 |= (eye - shot1).length() < 0.5f;
        if (cameraCleared < 0 && !race.getStartCameraState(0)) {
            cameraCleared = t;
            // Held from the countdown on (the throttle would skip the start shots): the lock holds the car.
            input.setKey(kAccelKey, true);
        }
        if (finished < 0 && broker().getBool(enName("Race/CountdownFinished"))) finished = t;
        if (finished < 0 && counting) {
            if (countdown->step() != step && countdown->step() < 4) texts.push_back(t);
            if (countdown->beep()->playing && !playing) pitches.push_back(countdown->beep()->frequency);
            playing = countdown->beep()->playing != 0;
        }
        if (released < 0 && !broker().getBool(carKey(0, "StartLock"))) released = t;
        for (int car = 0; car < 4; ++car) {
            const enVector3 p = carPosition(car);
            allFinite &= finite(p);
            aboveGround &= p.y > 0.0f;
            const float moved = std::fabs(p.x - start[car].x) + std::fabs(p.z - start[car].z);
            if (car == 0 && released < 0) lockedDrift = std::max(lockedDrift, moved);
            // The computer drivers rev their cars on the grid: the start lock holds them too.
            if (car != 0 && released < 0) othersDrift = std::max(othersDrift, moved);
        }
        if (finished >= 0 && t > finished && (carPosition(0).x - start[0].x > 10.0f || t > released + 150)) break;
    }
    EXPECT_TRUE(allFinite);
    EXPECT_TRUE(aboveGround) << "no car sinks through the road";
    EXPECT_TRUE(atShot0) << "view 0 shows the first start shot";
    EXPECT_TRUE(atShot1) << "and the second";
    EXPECT_GT(cameraCleared, 202) << "two shots of 100 ticks, then the fly-in, hand over to the countdown";
    ASSERT_EQ(texts.size(), 4u) << "first at " << (texts.empty() ? -1 : texts[0]) << ", camera " << cameraCleared;
    EXPECT_GT(texts[0], cameraCleared) << "the countdown runs after the start camera";
    EXPECT_EQ(texts, (std::vector<int>{texts[0], texts[0] + 34, texts[0] + 68, texts[0] + 102}));
    EXPECT_EQ(pitches, (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(released, texts[0] + 103);
    EXPECT_EQ(finished, texts[0] + 170);
    EXPECT_EQ(enEggManager::instance().findByName(enName("CountdownTimer")), nullptr);
    EXPECT_LT(lockedDrift, 0.1f) << "car 0 stands until the release";
    EXPECT_LT(othersDrift, 0.1f) << "the computer cars stand until the release";
    for (int car = 1; car < 4; ++car)
        EXPECT_GT(carPosition(car).x - start[car].x, 5.0f) << "computer car " << car << " drives off at the release";
    const enVector3 end = carPosition(0);
    EXPECT_GT(end.x - start[0].x, 10.0f) << "car 0 drives off down the straight on the accelerator key";
    EXPECT_LT(std::fabs(end.z - start[0].z), 3.0f) << "and stays on the road";
    // The track receives tyre tracks, and every tick the car's track effect hands each wheel's
    // renderer a point or the end of its trail.
    const auto* ground = dynamic_cast<const enTyreTracks*>(enEggManager::instance().findByName(enName("landscape"))->part3d()->trackSettings());
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->receivesTracks);
    EXPECT_FALSE(ground->producesTracks);
    for (int w = 0; w < 4; ++w) {
        const std::string name = "Car0/Wheel" + std::to_string(w);
        enEgg* wheel = enEggManager::instance().findByName(enName(name.c_str()));
        ASSERT_NE(wheel, nullptr) << name;
        const auto* tracks = dynamic_cast<const enTyreTracks*>(wheel->part3d()->trackSettings());
        ASSERT_NE(tracks, nullptr) << name;
        EXPECT_TRUE(tracks->producesTracks);
        EXPECT_GT(tracks->pointCounter, 100) << name << ": a point or an end every tick of the race";
    }
}

namespace {
gaCameraManager* directorManager(int view) {
    enEgg* e = enEggManager::instance().findByName(enName(("CameraDirector" + std::to_string(view)).c_str()));
    auto* d = e ? dynamic_cast<gaCameraDirectorAI*>(e->behaviour(0)) : nullptr;
    return d ? d->manager() : nullptr;
}
enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }
}  // namespace

TEST_F(SampleRace, WhileCar0DrivesViewZeroStaysInTheTrailCamerasBandWithTheCarInTheViewport) {
    auto* cameras = dynamic_cast<gaRaceCameraManager*>(directorManager(0));
    ASSERT_NE(cameras, nullptr) << "the race cameras follow the player in view 0";
    ASSERT_EQ(cameras->cameras.size(), 5u);
    auto* trail = dynamic_cast<gaTrailCameraBehaviour*>(cameras->cameras[0]->behaviour());
    ASSERT_NE(trail, nullptr);
    // The car's width (of its loaded model; none loads here without a device) and 6 m.
    const gaModelBounds box = gaModelBoundsSource::of(egg("Car0"));
    EXPECT_FLOAT_EQ(trail->distance, std::fabs(box.maximum.x - box.minimum.x) + 6.0f);
    // Car 0 runs straight on from its slot and off the straight: without the track limits no reset puts it
    // back while the camera is followed.
    ASSERT_NE(egg("Limits"), nullptr);
    egg("Limits")->kill();
    int released = -1;
    for (int t = 1; t <= 900 && released < 0; ++t) {
        if (!gaRaceData::instance().getStartCameraState(0)) input.setKey(kAccelKey, true);
        tick();
        if (!broker().getBool(carKey(0, "StartLock"))) released = t;
    }
    ASSERT_GT(released, 0) << "the countdown released the cars";
    for (int t = 0; t < 40; ++t) tick();  // the blend from the start camera is long over; car 0 is under way
    EXPECT_EQ(cameras->previousIndex, 0);
    const enView& view = enViewSet::instance().view(0);
    float travelled = 0.0f;
    enVector3 last = egg("Car0")->part3d()->transform.row(3);
    for (int t = 0; t < 150; ++t) {
        tick();
        const enMatrix44& m = egg("Car0")->part3d()->transform;
        const enVector3 car = m.row(3), eye = view.transform.row(3);
        travelled += (car - last).length();
        last = car;
        // The trail camera's point sits the trail distance from the car, lifted into its height band (the
        // band holds the tether's height at the distance; renormalised the eye comes a little lower).
        EXPECT_NEAR((eye - car).length(), trail->distance, 0.35f) << t;
        EXPECT_GT(eye.y - car.y, 0.9f * trail->minHeight) << t;
        EXPECT_LT(eye.y - car.y, trail->maxHeight) << t;
        EXPECT_LT(enVector3::dot(eye - car, m.row(2)), 0.0f) << "behind the car " << t;
        float px[2];
        ASSERT_TRUE(view.projectToScreen(car, px)) << t;
        EXPECT_GT(px[0], 0.0f) << t;
        EXPECT_LT(px[0], float(view.viewport[2])) << t;
        EXPECT_GT(px[1], 0.0f) << t;
        EXPECT_LT(px[1], float(view.viewport[3])) << t;
    }
    EXPECT_GT(travelled, 10.0f) << "car 0 drove while it was followed";
}

TEST_F(SampleRace, ChangeViewStepsThroughTheFiveCamerasAndLookBackShowsTheRearCamera) {
    constexpr int kChangeView = 211, kLookBack = 210;
    broker().setBool(enName("Race/SkipStartCam"), true);
    for (int t = 0; t < 10; ++t) tick();
    ASSERT_FALSE(gaRaceData::instance().getStartCameraState(0));
    auto* cameras = dynamic_cast<gaRaceCameraManager*>(directorManager(0));
    ASSERT_NE(cameras, nullptr);
    for (int t = 0; t < 40; ++t) tick();
    ASSERT_EQ(cameras->previousIndex, 0);
    enEgg* car = egg("Car0");
    ASSERT_NE(car, nullptr);
    struct Step {
        int32_t shown;
        bool bumper;  // "Race/Car0/BumperCam", and car 0 hidden in view 0
    };
    const Step steps[] = {{1, false}, {2, false}, {3, true}, {4, true}, {0, false}};
    for (const Step& s : steps) {
        input.setKey(kChangeView, true);
        tick();
        input.setKey(kChangeView, false);
        for (int t = 0; t < 3; ++t) tick();
        EXPECT_EQ(cameras->previousIndex, s.shown) << "one press, one step";
        EXPECT_EQ(broker().getBool(carKey(0, "BumperCam")), s.bumper) << s.shown;
        EXPECT_EQ(car->getHiddenView() == 0, s.bumper) << s.shown;
        EXPECT_EQ(broker().getInt(enName("Camera0/CameraSelected")), s.shown);
    }
    // Looking back shows the rear camera, whose view looks back along the car: its back row is the car's
    // forward axis; letting go shows the selected camera again.
    input.setKey(kLookBack, true);
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(cameras->previousIndex, gaRaceCameraManager::kRear);
    const enVector3 back = enViewSet::instance().view(0).transform.row(2), forward = car->part3d()->transform.row(2);
    EXPECT_GT(enVector3::dot(back, forward), 0.99f);
    input.setKey(kLookBack, false);
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(cameras->previousIndex, 0);
}

TEST_F(SampleRace, AnAttractRaceShowsTheDirectorsShotsInTurn) {
    // The attract race: the same scene loaded again with "Race/AttractMode" set.
    broker().setBool(enName("Race/AttractMode"), true);
    enSceneManager::instance().loadSceneDefault(enName("samplerace"));
    gaAttractCameraManager* attract = nullptr;
    for (int t = 0; t < 20 && !attract; ++t) {
        tick();
        attract = dynamic_cast<gaAttractCameraManager*>(directorManager(0));
    }
    ASSERT_NE(attract, nullptr) << "the director of view 0 chose the attract cameras";
    std::vector<int32_t> order;
    bool director = true;
    for (int t = 0; t < 1100 && order.size() < 4; ++t) {
        tick();
        if (order.empty() || order.back() != attract->displayedShot) order.push_back(attract->displayedShot);
        const enString* name = broker().getString(enName("Replay/CameraName"));
        director &= name && name->c_str() && std::string(name->c_str()) == "Director Mode";
        const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
        ASSERT_TRUE(finite(eye)) << t;
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 4, 1, 5}));
    EXPECT_TRUE(director) << "\"Replay/CameraName\" reads \"Director Mode\" every tick";
    broker().setBool(enName("Race/AttractMode"), false);
}

namespace {
// The race launch of a two-lap race that every car finishes (finishing rule 7), the front end inactive, so
// the race stays on the track after its end.
class SampleRaceOfDrivers : public SampleRace {
protected:
    void launch() override { sfTest::twoLapFourCarRace(); }
};

constexpr int kRaceTickBound = 9000;  // five minutes: the countdown, two laps of about two minutes, the run-out
constexpr int kRunOutTicks = 240;     // after the last finisher

struct DriversRace {
    int lapsDone[4] = {};
    int finishedAt[4] = {-1, -1, -1, -1};
    int autoDriveFrom = -1, latchesWhileRacing = 0;
    bool latchedAtFinish[4] = {}, playerDrivenWhileAuto = false, allFinite = true;
    int deviceMapWhileAuto = 0;
    float fastestAfterFinish[4] = {};
    float car0Stood = 1e9f;  // how far car 0 moved over the run-out's last 100 ticks
    uint64_t hash = 1469598103934665603ull;  // FNV-1a of every car's transform and controls, every tick
};

void mixHash(uint64_t& h, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}
}  // namespace

TEST_F(SampleRaceOfDrivers, CarZeroOnAutoDriveAndThreeComputerCarsLapTwiceAndFinishAndTwoRunsMatch) {
    auto run = [this](DriversRace& r) {
        gaRaceData& race = gaRaceData::instance();
        enEgg* egg = enEggManager::instance().findByName(enName("IContManager"));
        ASSERT_NE(egg, nullptr);
        auto* manager = static_cast<gaIContAIManager*>(egg->behaviour(0));
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->drivers().size(), 4u) << "car 0's idle driver and the three computer drivers";
        EXPECT_FLOAT_EQ(race.getDifficulty(), 0.5f) << "1 - the scene's skill";
        const enName autoDrive = carKey(0, "AutoDriveMode");
        bool latched[4] = {};
        int lastFinish = -1;
        enVector3 car0Before{0, 0, 0};
        for (int t = 1; t <= kRaceTickBound; ++t) {
            // The launch hands car 0 to the computer once the countdown has finished (it writes 0 until then).
            if (r.autoDriveFrom < 0 && broker().getBool(enName("Race/CountdownFinished"))) r.autoDriveFrom = t;
            if (r.autoDriveFrom >= 0) broker().setInt(autoDrive, 1);
            tick();
            if (r.autoDriveFrom >= 0 && t > r.autoDriveFrom) {
                r.deviceMapWhileAuto = broker().getInt(race.deviceMapKey(0));
                gaVehicle* v = gaPhysicsManager::find()->vehicleAt(0);
                r.playerDrivenWhileAuto |= v && v->playerDriven != 0;
            }
            for (int car = 0; car < 4; ++car) {
                const gaIContDriver& d = *manager->drivers()[size_t(car)];
                if (d.reverseLatch && !latched[car] && r.finishedAt[car] < 0) ++r.latchesWhileRacing;
                latched[car] = d.reverseLatch;
                r.lapsDone[car] = broker().getInt(carKey(car, "CurrentLap"));
                if (r.finishedAt[car] < 0 && broker().getBool(carKey(car, "Finished"))) {
                    r.finishedAt[car] = t;
                    r.latchedAtFinish[car] = d.reverseLatch;
                }
                if (r.finishedAt[car] >= 0 && t > r.finishedAt[car] + 150)
                    r.fastestAfterFinish[car] = std::max(r.fastestAfterFinish[car], d.speed);
                const gaVehicle* v = gaPhysicsManager::find()->vehicleAt(car);
                const gaCarControls* c = ControllerCarBrokerAccess::find(car);
                if (v) mixHash(r.hash, &v->body().position, sizeof v->body().position);
                if (c) {
                    const float controls[3] = {c->throttleValue, float(c->steering), float(c->brake)};
                    mixHash(r.hash, controls, sizeof controls);
                    for (float x : controls) r.allFinite &= std::isfinite(x);
                }
                r.allFinite &= finite(carPosition(car));
            }
            if (lastFinish < 0 && r.finishedAt[0] >= 0 && r.finishedAt[1] >= 0 && r.finishedAt[2] >= 0 &&
                r.finishedAt[3] >= 0)
                lastFinish = t;
            if (lastFinish >= 0 && t == lastFinish + kRunOutTicks - 100) car0Before = carPosition(0);
            if (lastFinish >= 0 && t >= lastFinish + kRunOutTicks) {
                r.car0Stood = (carPosition(0) - car0Before).length();
                break;
            }
        }
    };
    DriversRace a, b;
    run(a);
    shutdown();
    boot();
    run(b);

    EXPECT_TRUE(a.allFinite);
    EXPECT_GT(a.autoDriveFrom, 0);
    EXPECT_EQ(a.deviceMapWhileAuto, -2) << "auto-drive takes car 0 from its device";
    EXPECT_FALSE(a.playerDrivenWhileAuto);
    for (int car = 0; car < 4; ++car) {
        EXPECT_GE(a.lapsDone[car], 2) << "car " << car;
        EXPECT_GT(a.finishedAt[car], 0) << "car " << car << " finishes within " << kRaceTickBound << " ticks";
        EXPECT_FALSE(a.latchedAtFinish[car]) << "car " << car << ": a reverse latch of the race is released again";
    }
    for (int car = 1; car < 4; ++car)
        EXPECT_LE(a.fastestAfterFinish[car], 40.5f) << "finished computer car " << car << " runs out at 40 m/s at most";
    EXPECT_LT(a.car0Stood, 0.05f) << "car 0 under auto-drive stops after the line";
    std::printf("drivers race: finishes at ticks %d %d %d %d, %d reverse latches while racing\n", a.finishedAt[0],
                a.finishedAt[1], a.finishedAt[2], a.finishedAt[3], a.latchesWhileRacing);
    for (int car = 0; car < 4; ++car) EXPECT_EQ(a.finishedAt[car], b.finishedAt[car]) << car;
    EXPECT_EQ(a.hash, b.hash) << "two runs are bit-identical";
}

namespace {
// Car 0 under scripted controls, put down on each of the sample track's surfaces in turn; every tick its
// particle requests are read and dropped (no renderer takes them here).
struct EffectsDrive {
    std::vector<int32_t> seen = std::vector<int32_t>(gaVehicleParticleAI::kTypeCount, 0);
    float tarmacSmoke = 0.0f;
    std::vector<int32_t> puffedAt;
    bool puffing = false, puffsDone = false;
    float driverOff = 0.0f;

    void read(enEgg* car, const gaVehicleParticleAI& particles) {
        using P = gaVehicleParticleAI;
        std::vector<enParticleRequest> got;
        if (enParticleRequestList* list = enParticleRequestList::of(car)) got.swap(list->requests);
        int32_t pipes = 0;
        for (const enParticleRequest& r : got) {
            const int32_t type = int32_t(std::find(particles.types, particles.types + P::kTypeCount, r.recordIndex) - particles.types);
            if (type >= P::kTypeCount) continue;
            ++seen[size_t(type)];
            if (type == P::kTyreSmoke) tarmacSmoke = std::max(tarmacSmoke, r.intensity);
            pipes += type == P::kPipeSmoke ? 1 : 0;
        }
        const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
        const int32_t counter = out ? out->block.gearChangeCounter : -1;
        if (!puffsDone && pipes > 0) {
            puffing = true;
            puffedAt.push_back(counter);
        }
        if (puffing && counter == 0) puffsDone = true;
        enEgg* driver = enEggManager::instance().findByName(enName("Driver0"));
        if (driver) {
            const enMatrix44& c = car->part3d()->transform;
            const std::array<float, 3> at = mdlGenDriverSeat(1.0f, 1.0f, 1.0f);
            const enVector3 seat = c.row(3) + c.row(0) * at[0] + c.row(1) * at[1] + c.row(2) * at[2];
            driverOff = std::max(driverOff, (driver->part3d()->transform.row(3) - seat).length());
        }
    }
};
using sfTest::behaviourOf;
}  // namespace

TEST_F(SampleRace, Car0SlidesOnTarmacCrossesDirtAndGrassAndEntersThePondWithItsEffects) {
    using P = gaVehicleParticleAI;
    ASSERT_NE(egg("Limits"), nullptr);
    egg("Limits")->kill();  // no reset puts car 0 back on the road
    broker().setBool(enName("Race/SkipStartCam"), true);
    int released = -1;
    for (int t = 1; t <= 900 && released < 0; ++t) {
        tick();
        if (broker().getBool(enName("Race/CountdownFinished"))) released = t;
    }
    ASSERT_GT(released, 0);
    enEgg* car = egg("Car0");
    gaVehicle* vehicle = gaPhysicsManager::find()->vehicleAt(0);
    ASSERT_TRUE(car && vehicle);
    gaSFXBrakeLights* brake = behaviourOf<gaSFXBrakeLights>(car);
    gaSFXReverseLights* reverse = behaviourOf<gaSFXReverseLights>(car);
    ASSERT_TRUE(brake && reverse) << "the car carries its lamps";
    // Without a device the car model keeps no lamp nodes: the lamps are driven in the run with a device.
    EXPECT_FALSE(brake->lamp.found() || reverse->lamp.found());
    auto* particles = dynamic_cast<gaVehicleParticleAI*>(gaVehicleEffects::byIndex(0));
    ASSERT_NE(particles, nullptr);
    EffectsDrive d;
    d.read(car, *particles);
    d.puffedAt.clear();
    d.puffing = false;
    // Through the player's controller: the accelerator key held or let go.
    auto drive = [&](int ticks, bool accelerate) {
        for (int t = 0; t < ticks; ++t) {
            input.setKey(kAccelKey, accelerate);
            tick();
            d.read(car, *particles);
        }
    };
    auto place = [&](float x, float z, float tx, float tz, float y) {
        const float n = std::hypot(tx, tz);
        tx /= n;
        tz /= n;
        enMatrix44 m = car->part3d()->transform;
        const float rows[4][3] = {{tz, 0, -tx}, {0, 1, 0}, {tx, 0, tz}, {x, y, z}};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k) m.m[r][k] = rows[r][k];
        vehicle->placeAt(m);
    };

    // Off the line: the first automatic change up puffs at the pipes.
    drive(150, true);
    EXPECT_EQ(d.puffedAt, (std::vector<int32_t>{9, 7, 5, 3, 1})) << "a timed gear change puffs on odd counts";
    const std::vector<mdlGenRoadPoint> road = gaRaceSampleRoad(1);
    // A slide: put down on the start straight moving sideways at 22 m/s.
    place(road[0].x, road[0].z, road[0].tx, road[0].tz, road[0].y + 1.0f);
    drive(2, false);
    enRigidBody& body = vehicle->body();
    body.linearMomentum = body.sideAxis * (22.0f * body.mass);
    body.updateDerived();
    auto segments = [] {
        int32_t n = 0;
        for (int w = 0; w < 4; ++w) {
            enEgg* wheel = egg(("Car0/Wheel" + std::to_string(w)).c_str());
            const auto* tracks = wheel ? dynamic_cast<const enTyreTracks*>(wheel->part3d()->trackSettings()) : nullptr;
            if (tracks && tracks->mainRing()) n += tracks->mainRing()->used();
        }
        return n;
    };
    const int32_t before = segments();
    drive(30, false);
    EXPECT_GT(segments(), before) << "the slide lays tyre-track strips";
    EXPECT_GT(d.seen[P::kTyreSmoke], 0);
    EXPECT_GT(d.tarmacSmoke, 0.0f) << "the slide shows smoke";
    // Hidden (its 3D visible bit cleared) while it keeps sliding: each strip closes once and gains nothing
    // more; shown again as it slides on, a fresh strip starts where the car now is.
    auto wheelTracks = [](int w) {
        enEgg* wheel = egg(("Car0/Wheel" + std::to_string(w)).c_str());
        return wheel ? dynamic_cast<const enTyreTracks*>(wheel->part3d()->trackSettings()) : nullptr;
    };
    auto made = [&] {
        int32_t n = 0;
        for (int w = 0; w < 4; ++w)
            if (const enTyreTracks* t = wheelTracks(w); t && t->mainRing()) n += t->mainRing()->serial();
        return n;
    };
    // The biggest skid value of car 0's wheels over some ticks.
    auto slide = [&](int ticks) {
        float skid = 0.0f;
        for (int t = 0; t < ticks; ++t) {
            drive(1, false);
            if (const gaVehicleOutputData* o = gaVehicleOutputData::find(car->name()))
                for (const gaVehicleOutputWheel& w : o->wheels) skid = std::max(skid, w.effectIntensity);
        }
        return skid;
    };
    auto open = [&] {
        int32_t n = 0;
        for (int w = 0; w < 4; ++w)
            if (const enTyreTracks* t = wheelTracks(w); t && t->hasLast) ++n;
        return n;
    };
    auto kick = [&] {
        place(road[0].x, road[0].z, road[0].tx, road[0].tz, road[0].y + 1.0f);
        drive(2, false);
        body.linearMomentum = body.sideAxis * (22.0f * body.mass);
        body.updateDerived();
    };
    kick();
    slide(2);
    ASSERT_GT(open(), 0) << "the slide has strips under way";
    uint8_t& flags = car->part3d()->flags3d;
    flags = uint8_t(flags & ~EN3D_VISIBLE);
    slide(1);  // the strips close at the wheels
    EXPECT_EQ(open(), 0) << "hiding the car breaks every strip";
    const int32_t closed = made();
    EXPECT_GT(slide(4), 0.0f) << "the hidden car still slides";
    kick();  // put back on the start straight and slid again, still hidden
    EXPECT_GT(slide(1), 0.0f);
    EXPECT_EQ(made(), closed) << "a hidden car lays no track";
    EXPECT_EQ(open(), 0);
    flags = uint8_t(flags | EN3D_VISIBLE);
    // The first point of each wheel again starts a strip: no piece bridges the gap to where the old one ended.
    int32_t atStart = made(), ticks = 0;
    while (open() == 0 && ticks++ < 10) {
        atStart = made();
        slide(1);
    }
    ASSERT_GT(open(), 0) << "shown again, the slide starts new strips";
    EXPECT_EQ(made(), atStart) << "the new strip is not joined to the old one";
    slide(6);
    EXPECT_GT(made(), closed) << "shown again, the slide lays track";
    // The hard-dirt verge along the back straight: 8.5 m beside a straight stretch north of z 200.
    const mdlGenRoadPoint* back = nullptr;
    for (const mdlGenRoadPoint& p : road)
        if (p.z > 230.0f && std::fabs(p.tz) < 0.05f) back = &p;
    ASSERT_NE(back, nullptr);
    place(back->x - back->tz * 8.5f, back->z + back->tx * 8.5f, back->tx, back->tz, back->y + 1.0f);
    drive(60, true);
    EXPECT_GT(d.seen[P::kDirtDrive], 0) << "dirt at (" << back->x << ", " << back->z << ")";
    // Grass: 30 m off the road at the start.
    place(road[0].x - road[0].tz * 30.0f, road[0].z + road[0].tx * 30.0f, road[0].tx, road[0].tz, road[0].y + 2.0f);
    drive(60, true);
    int32_t grass = 0;
    for (int32_t k : {P::kGrassClump, P::kGrassCurved1, P::kGrassCurved2, P::kGrassStraight}) grass += d.seen[size_t(k)];
    EXPECT_GT(grass, 0) << "grass";
    // The pond: from its western bank, into the water.
    place(kMdlGenPondX - 62.0f, kMdlGenPondZ, 1.0f, 0.0f, 2.0f);
    drive(150, true);
    EXPECT_GT(d.seen[P::kWaterDriveFront] + d.seen[P::kWaterDriveRear], 0) << "water at x " << carPosition(0).x;
    EXPECT_LT(d.driverOff, 1e-3f) << "Driver0 stays in its seat all the way";
}

TEST(GameExecutable, RunsTheSampleRaceHeadlessUntilSigterm) {
    sfTest::expectRunsHeadlessUntilSigterm("samplerace");
}

namespace {
// The race the front end would launch on the sample circuit: two cars (the player's and a computer car), three
// laps, finishing rule 0. Road followers drive both: car 0 3 m left of the centre line on a scripted joystick
// (through the player car controller), car 1 3 m right through its controls record, fast in its first lap and
// slow after. Car 1's computer driver writes the same record at the end of each tick (the drivers' manager runs
// last); the follower's write before the next tick is what the physics reads.
class SampleRaceLaunch : public SampleRace {
protected:
    static constexpr int kLaps = 3;
    static constexpr int kResetPress = 700;  // ticks after the release: on the first lap's long stretch

    struct RaceRecord {
        std::vector<int> crossings;  // ticks car 0 crossed the start line forwards, after the release
        std::vector<int> lapTicks;   // ticks "Race/Car0/CurrentLap" rose
        std::vector<float> lapClock;
        int released = -1, finishedTick = -1, overTick = -1, passTick = -1;
        bool car0WasBehind = false;
        int resetStart = -1, resetEnd = -1;
        float resetJump = 0.0f;  // how far car 0 moved in the tick it was put back
        enVector3 placedAt{0, 0, 0};
        float checkpoint0 = 0, checkpoint1 = 0;
        int score0 = 0, score1 = 0;
        std::vector<float> table;
        float finalTime = 0, length = 0;
        float car1TimeBefore = 0, car1Distance = 0, car1Estimate = 0;
        int car1Lap = 0;
        enName musicTrack, sceneAtEnd, sceneAfterExit;
        int exitType = -1, returnScreen = -1;
        bool onRoad = true;
    };

    /// One joystick for the fixture's life (a second set-up finds it again), centred and let go each time.
    void addDevices() override {
        if (joystick < 0) joystick = input.addJoystick("Scripted wheel");
        sfTest::JoystickRider::rest(input, joystick);
    }

    void launch() override {
        sfTest::JoystickRider::bind(0);
        broker().setInt(enName("Controller/DeviceMap/Player1"), 2);  // car 0 on the input manager's joystick 0 (maps from 2)
        broker().setScope(enName("Controller/DeviceMap/Player1"), 0);
        gaRaceData& race = gaRaceData::instance();
        gaFrontendData& frontend = gaFrontendData::instance();
        frontend.setActive(true);
        frontend.setMode(0);
        frontend.setReturnScreenRaceComplete(9);
        race.setNumCars(2);
        race.setNumRacers(2);
        race.setTotalNumCars(2);
        race.setNumPlayers(1);
        race.setNumLaps(kLaps);
        race.setFinishingType(0);
        race.setHudPlayerID(0, 0);
        broker().setFloat(enName("Race/RecordLapTime"), 600.0f);
        // Kept through the race scene's reset, as the front end keeps them when it loads the race.
        for (const char* key : {"Frontend/Active", "Frontend/Mode", "Frontend/ReturnScreenRaceComplete", "Race/RecordLapTime"})
            broker().setScope(enName(key), 0);
        for (int car = 0; car < 2; ++car) {
            race.setCarPlayerType(car, car == 0 ? 1 : 2);
            race.setCarName(car, enString("Samplecar"));
            race.setCarAutoGears(car, true);
            if (car > 0) race.setCarDeviceMap(car, 0);  // no device: the test writes its controls record
            gaVehicleParams params = gaVehicleParams::makeDefault("Samplecar");
            applyVehicleDescriptorByName("Samplecar", params);
            storeCarVehicleDescriptor(car, params);
        }
    }

    static std::vector<enVector3> road() {
        std::vector<enVector3> out;
        for (const mdlGenRoadPoint& p : gaRaceSampleRoad(1)) out.push_back({p.x, p.y, p.z});
        return out;
    }

    int joystick = -1;

    RaceRecord runRace() {
        RaceRecord rec;
        gaRaceData& race = gaRaceData::instance();
        const std::vector<mdlGenRoadPoint> line = gaRaceSampleRoad(1);
        const float startX = line[0].x, startZ = line[0].z;
        sfTest::RoadFollower follower[2] = {{road(), 3.0f}, {road(), -3.0f}};
        enEgg* finishEgg = enEggManager::instance().findByName(enName("RaceFinish"));
        if (!finishEgg) {
            ADD_FAILURE() << "no RaceFinish";
            return rec;
        }
        auto* finish = static_cast<gaRaceFinishAI*>(finishEgg->behaviour(0));
        int lap = 0;
        for (int t = 1; t <= 30000 && rec.overTick < 0; ++t) {
            for (int car = 0; car < 2; ++car) {
                gaCarControls* c = ControllerCarBrokerAccess::find(car);
                const gaVehicleOutputData* out = gaVehicleOutputData::find(enName(("Car" + std::to_string(car)).c_str()));
                if (!c || !out) continue;
                const int laps = follower[car].along() < 0.0f ? 0 : int(follower[car].along() / follower[car].roadLength());
                const float top = car == 0 ? 17.0f : laps < 1 ? 24.0f : 10.0f;
                const sfTest::RoadFollower::Command cmd = follower[car].steer(out->block.transform, out->block.forwardSpeed, top);
                if (car == 0) {
                    sfTest::JoystickRider::apply(input, joystick, cmd, *c);
                    sfTest::JoystickRider::pressReset(input, joystick, rec.released >= 0 && t == rec.released + kResetPress);
                    continue;
                }
                c->setSteering(cmd.steering);
                c->setThrottle(cmd.throttle);
                c->setBrake(cmd.brake);
                c->setHandbrake(0.0f);
                c->setLatchedFlag(gaCarControls::LATCH_REVERSE, false);  // whatever the computer driver latched
            }
            const enVector3 before = carPosition(0);
            // The race's end asks for the loading screen's scene, which loads with a reset: the tick that
            // ends the race leaves its file jobs waiting until the race's state has been read.
            rig.tickHoldingFiles();
            const bool ended = finish->over();
            if (!ended) rig.runFiles();
            const enVector3 now = carPosition(0);
            if (rec.released < 0 && !broker().getBool(carKey(0, "StartLock"))) rec.released = t;
            if (rec.released >= 0 && before.x < startX && now.x >= startX && std::fabs(now.z - startZ) < 10.0f)
                rec.crossings.push_back(t);
            if (rec.resetStart < 0 && broker().getBool(carKey(0, "Resetting"))) rec.resetStart = t;
            if (rec.resetStart >= 0 && rec.resetEnd < 0 && !broker().getBool(carKey(0, "Resetting"))) rec.resetEnd = t;
            if (rec.resetStart >= 0 && rec.resetEnd < 0 && (now - before).length() > rec.resetJump) {
                rec.resetJump = (now - before).length();
                rec.placedAt = now;
            }
            for (int car = 0; car < 2; ++car) {
                const enVector3 p = carPosition(car);
                enVector3 q, f;
                follower[car].path().sample(follower[car].path().nearest(p), 0.0f, q, f);
                rec.onRoad &= std::hypot(p.x - q.x, p.z - q.z) < 7.0f || (rec.resetStart >= 0 && rec.resetEnd < 0);
            }
            const int current = broker().getInt(carKey(0, "CurrentLap"));
            if (current != lap) {
                lap = current;
                rec.lapTicks.push_back(t);
                rec.lapClock.push_back(broker().getFloat(carKey(0, "Time")));
            }
            const int p0 = race.getCarPosition(0), p1 = race.getCarPosition(1);
            if (rec.released >= 0 && t > rec.released + 100 && p0 == 2 && p1 == 1) rec.car0WasBehind = true;
            if (rec.car0WasBehind && rec.passTick < 0 && p0 == 1 && p1 == 2) rec.passTick = t;
            if (rec.finishedTick < 0 && broker().getBool(carKey(0, "Finished"))) rec.finishedTick = t;
            if (ended) rec.overTick = t;
        }
        rec.checkpoint0 = broker().getFloat(enName("Race/SplitTime0/Car0"));
        rec.checkpoint1 = broker().getFloat(enName("Race/SplitTime1/Car0"));
        rec.score0 = broker().getInt(carKey(0, "Score"));
        rec.score1 = broker().getInt(carKey(1, "Score"));
        gaLapTimeTable& table = gaLapTimeTable::instance();
        for (int car = 0; car < 2; ++car)
            for (int l = 0; l < kLaps; ++l) {
                rec.table.push_back(table.getLapTime(car, l));
                for (int s = 0; s < table.splits(); ++s) rec.table.push_back(table.getSplitTime(car, l, s));
            }
        rec.finalTime = broker().getFloat(carKey(0, "Time"));
        rec.length = broker().getFloat(enName("Race/TotalDistance"));
        rec.musicTrack = enMusicRequest::instance().track;
        rec.exitType = race.getExitType();
        rec.sceneAtEnd = enSceneManager::instance().requestedScene;
        // The loading screen runs the race exit.
        rec.car1TimeBefore = broker().getFloat(carKey(1, "Time"));
        rec.car1Distance = broker().getFloat(carKey(1, "CarDistanceAroundTrack"));
        rec.car1Lap = broker().getInt(carKey(1, "CurrentLap"));
        gaRaceExit::instance().applyRaceExit();
        rec.car1Estimate = broker().getFloat(carKey(1, "Time"));
        rec.sceneAfterExit = enSceneManager::instance().requestedScene;
        rec.returnScreen = gaFrontendData::instance().getReturnScreen();
        return rec;
    }
};
}  // namespace

TEST_F(SampleRaceLaunch, ThreeLapsOnTheSampleCircuitFromTheGridToTheFrontEnd) {
    ASSERT_EQ(gaPhysicsManager::find()->vehicleCount(), 2) << "the launch's two cars; Car2 and Car3 are dropped";
    const RaceRecord r = runRace();
    ASSERT_GE(r.released, 0);
    EXPECT_TRUE(r.onRoad) << "both cars keep to the road";
    ASSERT_EQ(r.lapTicks.size(), size_t(kLaps)) << "crossings " << r.crossings.size();
    ASSERT_GE(r.crossings.size(), size_t(kLaps + 1));
    // The first crossing is the start from the grid behind the line; each later one completes a lap.
    EXPECT_LT(r.crossings[0], r.released + 150);
    for (int k = 0; k < kLaps; ++k) EXPECT_EQ(r.lapTicks[size_t(k)], r.crossings[size_t(k) + 1]) << "lap " << k + 1;

    const size_t row = r.table.size() / 2 / kLaps;  // per lap: the lap time, then each split
    ASSERT_EQ(row, 5u) << "three split points and the line";
    float sum = 0.0f;
    for (int l = 0; l < kLaps; ++l) {
        const float lapTime = r.table[size_t(l) * row];
        const float expected = l == 0 ? r.lapClock[0] : r.lapClock[size_t(l)] - r.lapClock[size_t(l - 1)];
        EXPECT_NEAR(lapTime, expected, 2e-3) << "lap " << l << " is the clock difference at the line";
        sum += lapTime;
        for (size_t s = 1; s + 1 < row; ++s) EXPECT_LT(r.table[size_t(l) * row + s], r.table[size_t(l) * row + s + 1]) << l << " " << s;
        EXPECT_EQ(r.table[size_t(l) * row + row - 1], lapTime) << "the line is the last split";
    }
    EXPECT_NEAR(sum, r.finalTime, 2e-3) << "the lap times add up to the race time";
    EXPECT_GT(r.checkpoint0, 0.0f);
    EXPECT_GT(r.checkpoint1, r.checkpoint0);
    EXPECT_LT(r.checkpoint1, r.table[0]) << "both checkpoints in the first lap";

    EXPECT_TRUE(r.car0WasBehind) << "car 1 leads its fast first lap";
    EXPECT_GT(r.passTick, r.lapTicks[0]) << "car 0 passes once car 1 slows";
    EXPECT_GE(r.score0, kLaps * (20 + 100 + 150 + 200 + 500)) << "every bonus object on its line, once a lap";

    EXPECT_EQ(r.resetStart, r.released + kResetPress) << "the press starts a reset";
    EXPECT_EQ(r.resetEnd - r.resetStart, 45) << "one press gives a 45-tick reset";
    EXPECT_GT(r.resetJump, 1.0f) << "the car is put back on a marker";
    const enMarkerList* centre = enMarkerListRegistry::instance().find(enName("CentreLine"));
    ASSERT_TRUE(centre);
    float nearest = 1e9f;
    for (const enMarker& m : centre->markers) nearest = std::min(nearest, std::hypot(m.x - r.placedAt.x, m.z - r.placedAt.z));
    EXPECT_LT(nearest, 1.0f) << "on a centre-line marker";

    EXPECT_EQ(r.finishedTick, r.lapTicks.back()) << "car 0 finishes with lap 3";
    EXPECT_EQ(r.overTick, r.finishedTick) << "rule 0: the only human's finish ends the race";
    EXPECT_EQ(r.musicTrack, enName("Music/Finish"));
    EXPECT_EQ(r.exitType, 2);
    EXPECT_EQ(r.sceneAtEnd, enName("FrontendScreens/LoadingFromGame"));

    ASSERT_GE(r.car1Lap, 1);
    const float d = float(r.car1Lap) * r.length + std::clamp(r.car1Distance, 0.0f, r.length);
    EXPECT_FLOAT_EQ(r.car1Estimate, r.car1TimeBefore + (float(kLaps) * r.length - d) / (d / r.car1TimeBefore))
        << "car 1's estimate over three laps";
    EXPECT_EQ(r.returnScreen, 9);
    EXPECT_EQ(r.sceneAfterExit, enName("Frontend"));

    // The same race again from a fresh engine: bit-identical lap tables.
    TearDown();
    SetUp();
    const RaceRecord again = runRace();
    ASSERT_EQ(again.table.size(), r.table.size());
    EXPECT_EQ(std::memcmp(again.table.data(), r.table.data(), r.table.size() * sizeof(float)), 0);
}

TEST_F(SampleRaceOfDrivers, Car0InTunnelIsTrueExactlyWhileInsideAndWrittenOnEntryAndExit) {
    enEgg* host = enEggManager::instance().findByName(enName("TunnelManager"));
    ASSERT_NE(host, nullptr);
    auto* tunnels = dynamic_cast<gaAiTunnelManager*>(host->behaviour(0));
    ASSERT_NE(tunnels, nullptr);
    EXPECT_EQ(tunnels->sphereCount(), 5) << "the tunnel entities registered after the starter";
    const enEgg* first = egg("Tunnel0");
    EXPECT_TRUE(!first || first->isDead()) << "a tunnel entity dies once registered";
    for (int car = 0; car < 4; ++car) EXPECT_FALSE(broker().getBool(carKey(car, "InTunnel"))) << car;
    const enName key = carKey(0, "InTunnel");
    sfTest::CarZeroAutoDrive autoDrive;
    bool was = false;
    int entries = 0, exits = 0, writes = 0;
    for (int t = 1; t <= 4000 && exits == 0; ++t) {
        autoDrive.beforeTick();
        broker().setInt(key, 7);  // left as it is unless the manager writes
        // The manager ticks before the physics: it tests where the last tick left the car.
        const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
        ASSERT_NE(out, nullptr);
        const bool in = tunnels->inside(out->block.transform.row(3));
        tick();
        const bool written = broker().getInt(key) != 7;
        if (written) ++writes;
        EXPECT_EQ(written, in != was) << t;
        if (written) {
            EXPECT_EQ(broker().getBool(key), in) << t;
        }
        entries += in && !was;
        exits += !in && was;
        was = in;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(writes, 2) << "on entry and on exit only";
}
