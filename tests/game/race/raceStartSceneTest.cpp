// A race start loaded from a scene file with the game's registered behaviours: four placeholder cars
// booted without the front end, the starter's grid and race-state hold, the camera directors, and the
// countdown's texts, beeps, release and end, tick by tick through the world update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enSoundObjects.h"
#include "game/gaGameHooks.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStartCountdownAI.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/raceStartScene.h"
#include "tests/support/tempFolder.h"

using namespace sfTest;

namespace {
// Scene text of one placeholder car. A higher tickPriority is updated earlier, so 6 puts the cars
// before the starter's 5. Player type 1 is the human's car, 2 a computer car.
std::string bootCar(int index, int playerType) {
    EggText e;
    e.name = "Car" + std::to_string(index);
    e.tickPriority = 6;  // the cars boot before the starter lays out the grid
    e.model3d = "Vehicles/Jump/Car";
    e.aiList = aiXml(1, "gaBootAICar",
                     propertyXml("Car Active", "B", "T") + propertyXml("Race/Car/PlayerType", "I", std::to_string(playerType)) +
                         propertyXml("Race/Car/InputType", "I", "2") + propertyXml("Casts a shadow?", "B", "T") +
                         propertyXml("AI DriverID", "I", std::to_string(index)) + propertyXml("Car Name", "S", "Jump") +
                         propertyXml("Produces tyre tracks?", "B", "T") + propertyXml("AI Level", "I", "0") +
                         propertyXml("Car Class", "I", "0"));
    return eggXml(e);
}
std::string director(int camera) {
    EggText e;
    e.name = "CameraDirector" + std::to_string(camera);
    e.aiList = aiXml(0, "gaCameraDirectorAI", propertyXml("Camera ID", "I", std::to_string(camera)));
    return eggXml(e);
}
std::string raceScene() {
    EggText starter;
    starter.name = "RaceStarter";
    starter.tickPriority = 5;
    starter.aiList = aiXml(0, "gaRaceStarterAI", "", true);
    std::string eggs = bootCar(0, 1) + bootCar(1, 2) + bootCar(2, 2) + bootCar(3, 2) + eggXml(starter) + director(0) + director(1);
    // Two markers 10 m apart on the line z = 0. The grid is laid out from them, so the positions
    // expected in the test depend on these numbers.
    const std::string start = listXml("StartArea", markerXml(0, "-5 1 0", "") + markerXml(1, "5 1 0", ""));
    return sceneXml("<EggLists_Version4>\n" + listXml("Main", eggs) + "</EggLists_Version4>\n<MarkerLists>\n" + start +
                    "</MarkerLists>\n");
}

class RaceStartScene : public ::testing::Test {
protected:
    // The order matters: the path manager must be in place before a file is loaded, and the
    // behaviours and records must be registered before the scene, which refers to them by name.
    // The registries are cleared first so that entries left by another test do not mix in.
    void SetUp() override {
        resetRaceStart();
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enAIRegistry::instance().clear();
        enXmlDataRegistry::instance().clear();
        gaGameHooks::instance().registerBehaviours();
        gaGameHooks::instance().registerDataRecords();
        folder.write("data/pc/scenes/racestart.xml", raceScene());
        enSceneManager::instance().loadScene(enName("racestart"), true, true, 1);
        // The load is worked off through the request queue. The count is asked again after each
        // pass, so requests added while loading are finished too.
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS)) q.process();
        q.deleteFinished();
        // The start cameras hand over at once, so the countdown's ticks are those of a start without shots.
        broker().setBool(enName("Race/SkipStartCam"), true);
    }
    // The scene goes first, and one update follows while the registries and the path manager still
    // exist. The manager's instance pointer is cleared here because paths is destroyed after this
    // method returns and would leave it dangling.
    void TearDown() override {
        enSceneManager::instance().reset();
        enEggManager::instance().update();
        enAIRegistry::instance().clear();
        enXmlDataRegistry::instance().clear();
        enPathManager::setInstance(nullptr);
        resetRaceStart();
    }
    static enBroker& broker() { return enBroker::instance(); }
    static bool locked(int car) { return broker().getBool(enName(("Race/Car" + std::to_string(car) + "/StartLock").c_str())); }
    static int raceState(int car) { return broker().getInt(enName(("Race/Car" + std::to_string(car) + "/RaceState").c_str())); }

    TempFolder folder;
    // Declared after folder and so destroyed before it: the manager goes while its folder still
    // exists.
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(RaceStartScene, FourBootedCarsAreGriddedHeldCountedDownAndReleased) {
    gaRaceData& race = gaRaceData::instance();
    ASSERT_EQ(enSceneManager::instance().currentScene, enName("racestart"));
    EXPECT_EQ(race.getNumPlayers(), 1);
    EXPECT_EQ(race.getNumCars(), 4);
    EXPECT_EQ(race.getTotalNumCars(), 4);
    EXPECT_EQ(broker().getInt(race.deviceMapKey(0)), -1);
    for (int car = 1; car < 4; ++car) EXPECT_EQ(broker().getInt(race.deviceMapKey(car)), -2) << car;
    // The grid over the booted cars: car 0 last, 3 m towards marker 0 and 32.25 m behind the line.
    const float* m0 = broker().getMatrix(enName("Race/Car0/Transform"));
    // Elements 12 to 14 are the translation. The markers' midpoint has x = 0, and 3 m from there
    // towards marker 0 at x = -5 gives -3.
    EXPECT_FLOAT_EQ(m0[12], -3.0f);
    EXPECT_FLOAT_EQ(m0[13], 1.0f);
    EXPECT_FLOAT_EQ(m0[14], -32.25f);
    EXPECT_EQ(enEggManager::instance().findByName(enName("Car0/Spring3")) != nullptr, true);

    enEgg* unseen = enEggManager::instance().findByName(enName("CameraDirector1"));
    ASSERT_NE(unseen, nullptr);
    EXPECT_TRUE(unseen->isDead()) << "one view: the second director removes itself";

    enEgg* timer = enEggManager::instance().findByName(enName("RaceStartTimer"));
    ASSERT_NE(timer, nullptr);
    auto* countdown = static_cast<gaRaceStartCountdownAI*>(timer->behaviour(0));

    std::vector<int> texts, released;
    std::vector<float> pitches;
    bool playing = false;
    int finished = -1;
    // Tick 0 of the countdown is update 12. The end expected at tick 170 is update 182, so the
    // limit of 183 leaves one update to spare.
    for (int update = 1; update <= 12 + 171 && finished < 0; ++update) {
        // Read before the update; a new text shows as a difference across one update.
        const int step = countdown->step();
        enEggManager::instance().update();
        if (update <= 10) {
            EXPECT_EQ(raceState(2), 1) << update;
        }
        // State 1 holds for updates 1 to 10 and state 2 for 11 to 114; update 115 is countdown
        // tick 103, the release.
        if (update > 10 && update < 12 + 103) {
            EXPECT_EQ(raceState(2), 2) << update;
        }
        const int counting = update - 12;
        // Looked for first, and the loop is left at once, so the countdown is not read again after
        // the tick that ends it.
        if (broker().getBool(enName("Race/CountdownFinished"))) {
            finished = counting;
            break;
        }
        if (countdown->step() != step && countdown->step() < 4) texts.push_back(counting);
        // Records the rising edge: a beep that lasts several ticks is listed once, with the
        // frequency it started at.
        if (countdown->beep()->playing && !playing) pitches.push_back(countdown->beep()->frequency);
        playing = countdown->beep()->playing != 0;
        if (released.empty() && !locked(0)) released.push_back(counting);
    }
    // Texts come 34 ticks apart. The cars are released one tick after the fourth text, and the
    // countdown ends two more intervals after that text: 102 + 68 = 170.
    EXPECT_EQ(texts, (std::vector<int>{0, 34, 68, 102}));
    EXPECT_EQ(pitches, (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(released, std::vector<int>{103});
    for (int car = 0; car < 4; ++car) {
        EXPECT_FALSE(locked(car)) << car;
        EXPECT_EQ(raceState(car), 0) << car;
    }
    EXPECT_EQ(finished, 170);
    enEggManager::instance().update();
    EXPECT_EQ(enEggManager::instance().findByName(enName("CountdownTimer")), nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("RaceStarter")), nullptr) << "gone after 25 updates";
}
