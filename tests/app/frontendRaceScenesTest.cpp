// End to end: the front end's race scenes from data/ as a launch from the front end loads them: every
// front-end car and a police car booted on each course with its own model, wheels and handling, standing on
// the road after the drop; and the keys a race hands back to the front end surviving the race's reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/model/enModelServices.h"
#include "engine/render/enResourceLookups.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaRaceCarSetup.h"
#include "tests/support/sceneRig.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }

/// The race scene's name from its file below data/: "pc/scenes/Race/track_1.xml" is "Race/track_1".
std::string sceneName(const char* path) {
    std::string s = path;
    s = s.substr(std::string("pc/scenes/").size());
    return s.substr(0, s.size() - 4);
}

/// A launch from the front end of the test mode with eight cars, then the seven front-end cars in slots 0
/// to 6 and era 0's police car in slot 7, each set up as the launch sets up its cars.
void launchEveryCar(const std::string& scene) {
    broker().setInt(enName("Frontend/MaxCars_PC"), 8);
    broker().setInt(enName("Debug/NumCars"), 8);
    gaFrontendData::instance().setActive(true);
    gaFrontendData::instance().setMode(13);
    race().setRaceName(enString(scene.c_str()));
    race().setCarName(0, enString("Junior"));
    ASSERT_TRUE(setupRaceFromFrontend());
    ASSERT_EQ(race().getTotalNumCars(), 8);
    const gaFrontendTables& tables = gaFrontendTables::instance();
    for (int i = 0; i < 8; ++i) {
        race().setCarName(i, i < 7 ? tables.carName(i) : enString("CopCar0"));
        gaRaceCarSetup::instance().setupCar(i, true, i == 0);
    }
}

/// Lower case with "/" separators, as lookups compare resource names.
std::string lowered(std::string s) {
    for (char& c : s) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

TEST(FrontendRaceScenes, EveryCourseBootsEveryCarWithItsOwnModelWheelsAndHandlingOnTheRoad) {
    for (int k = 0; k < kGaRaceSceneCount; ++k) {
        const std::string scene = sceneName(kGaRaceScenes[k].path);
        SCOPED_TRACE(scene);
        sfSceneRig rig(scene.c_str());
        ASSERT_TRUE(rig.load([&] { launchEveryCar(scene); }));
        gaPhysicsManager* physics = gaPhysicsManager::find();
        ASSERT_NE(physics, nullptr);
        ASSERT_EQ(physics->vehicleCount(), 8);
        enModelLookup& models = enResourceServices::instance().models();
        for (int i = 0; i < 8; ++i) {
            enString name;
            race().getCarName(i, name);
            const std::string car = name.c_str();
            SCOPED_TRACE(car);
            enEgg* egg = sfSceneRig::entity(("Car" + std::to_string(i)).c_str());
            ASSERT_NE(egg, nullptr);
            EXPECT_EQ(lowered(egg->part3d()->model().getName()), "vehicles/" + lowered(car) + "/car");
            EXPECT_NE(models.findModel(egg->part3d()->model()), nullptr) << "the car's model loads";
            for (const char* part : {"Wheel", "Axe", "Spring"}) {
                enEgg* p = sfSceneRig::entity(("Car" + std::to_string(i) + "/" + part + "0").c_str());
                ASSERT_NE(p, nullptr) << part;
                EXPECT_NE(models.findModel(p->part3d()->model()), nullptr) << part << " loads";
            }
            // The handling is the car's own, fitted to its model.
            const gaVehicle* v = physics->vehicleAt(i);
            ASSERT_NE(v, nullptr);
            const gaVehicleParams own = gaCarVariantParams(car.c_str());
            EXPECT_FLOAT_EQ(v->params.WheelRadiusFront, own.WheelRadiusFront);
            EXPECT_FLOAT_EQ(v->params.TotalMass, own.TotalMass);
        }
        float startY[8];
        for (int i = 0; i < 8; ++i) startY[i] = physics->vehicleAt(i)->body().position.y;
        // Two seconds of the grid standing through the countdown: every car settles on its wheels, neither
        // sinking into the road nor thrown off it.
        for (int t = 0; t < 60; ++t) rig.tick();
        for (int i = 0; i < 8; ++i) {
            const enVector3 p = physics->vehicleAt(i)->body().position;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
            EXPECT_NEAR(p.y, startY[i], 0.4f) << "car " << i;
        }
        rig.unload();
    }
}

TEST(FrontendRaceScenes, TheCarVariantsDifferInSizeWheelsPaintAndHandling) {
    // No two cars share their proportions, wheel size, paint and handling.
    for (int a = 0; a < kMdlGenCarVariantCount; ++a)
        for (int b = a + 1; b < kMdlGenCarVariantCount; ++b) {
            const mdlGenCarVariant &x = kMdlGenCarVariants[a], &y = kMdlGenCarVariants[b];
            const bool body = x.scaleX != y.scaleX || x.scaleY != y.scaleY || x.scaleZ != y.scaleZ ||
                              x.wheelRadius != y.wheelRadius;
            const bool paint = x.paintDark != y.paintDark || x.stripe != y.stripe;
            const bool handling = x.massScale != y.massScale || x.torqueScale != y.torqueScale;
            EXPECT_TRUE(body && paint && handling) << x.name << " and " << y.name;
        }
    // Every car stands with its wheels no lower than the start grid's 0.95 m under the body's centre.
    for (const mdlGenCarVariant& v : kMdlGenCarVariants) EXPECT_LE(v.wheelDrop() + v.wheelRadius, 0.96f) << v.name;
}

TEST(FrontendRaceScenes, TheFrontEndKeysACourseHandsBackSurviveTheRaceScenesReset) {
    // Each key as a screen leaves it before a launch; the race scene then loads with its reset, which
    // empties every scope-1 value. The Game profile gives each at scope 0, so each reads back.
    const struct {
        const char* key;
        char type;  // 'I', 'B' or 'S'
        int number;
        const char* text;
    } keys[] = {
        {"Frontend/Active", 'B', 1, nullptr},
        {"Frontend/Running", 'B', 1, nullptr},
        {"Frontend/Mode", 'I', 3, nullptr},
        {"Frontend/ReturnScreen", 'I', 9, nullptr},
        {"Frontend/ReturnScreenQuit", 'I', 7, nullptr},
        {"Frontend/ReturnScreenRaceComplete", 'I', 9, nullptr},
        {"Frontend/ReturnScreenReplay", 'I', 17, nullptr},
        {"Frontend/Replay", 'B', 1, nullptr},
        {"Frontend/ShowDynamicRaceResults", 'B', 1, nullptr},
        {"Frontend/QuickRaceMode/NumLaps", 'I', 2, nullptr},
        {"Frontend/QuickRaceMode/NumOpponents", 'I', 3, nullptr},
        {"Frontend/QuickRaceMode/TrafficNumOpponents", 'I', 1, nullptr},
        {"Frontend/MaxCars_PC", 'I', 4, nullptr},
        {"Settings/Player1Name", 'S', 0, "Ada"},
        {"Settings/Player2Name", 'S', 0, "Bo"},
        {"Settings/Driver1ID", 'I', 5, nullptr},
        {"Settings/Driver2ID", 'I', 6, nullptr},
        {"Settings/Driver1Name", 'S', 0, "Drivers/Driver5"},
        {"Settings/Driver2Name", 'S', 0, "Drivers/Driver6"},
        {"Settings/Gearbox1", 'I', 1, nullptr},
        {"Settings/Gearbox2", 'I', 1, nullptr},
        {"Settings/Difficulty", 'I', 3, nullptr},
        {"Settings/Handling", 'I', 1, nullptr},
        {"Sorn/SpeedUnits", 'I', 1, nullptr},
    };
    sfSceneRig rig("Race/track_1");
    ASSERT_TRUE(rig.load([&] {
        for (const auto& k : keys) {
            const enName key(k.key);
            EXPECT_TRUE(broker().exists(key)) << k.key << " is in the Game profile";
            EXPECT_EQ(broker().value(key).scope(), 0) << k.key;
            if (k.type == 'I') broker().setInt(key, k.number);
            else if (k.type == 'B') broker().setBool(key, k.number != 0);
            else broker().setString(key, k.text);
        }
        // The player's own settings ("Sorn/<name>/...") are made at scope 0 by the front end's tables.
        gaFrontendTables::instance().setBonusScore(1234);
    }));
    for (const auto& k : keys) {
        const enName key(k.key);
        if (k.type == 'I') EXPECT_EQ(broker().getInt(key), k.number) << k.key;
        else if (k.type == 'B') EXPECT_EQ(broker().getBool(key), k.number != 0) << k.key;
        else EXPECT_STREQ(broker().getString(key)->c_str(), k.text) << k.key;
    }
    EXPECT_EQ(gaFrontendTables::instance().bonusScore(), 1234) << "Sorn/Ada/BonusScore";
}
