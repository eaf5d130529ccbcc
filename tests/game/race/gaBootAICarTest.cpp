// The car and landscape boots: cars from the front end's table and from their own properties, the
// counts and device maps, the model names, the part entities, the quality switches, the behaviour
// array by player type, and the entity names and paths they refuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enBroker.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"
#include "engine/ui/aiArray.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaBootAICar.h"
#include "game/race/gaBootLandscapeAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "tests/support/raceStartScene.h"

namespace {
// Attaches boot behaviours to named placeholder entities and checks what they leave behind:
// models, part entities, the behaviour array, and entries in the race table and the broker. A boot
// does its work inside setBehaviour, so everything it reads has to be in place before that call,
// and most results can be checked without running a tick. The race table, front end data, broker
// and entity manager are shared singletons, which is why the fixture resets them around each test
// and the table-driven tests reset them again for each row that needs a fresh start. Car settings
// come from the race table when the front end is active, and from the placeholder's own properties
// otherwise.
class gaBootAICarTest : public ::testing::Test {
protected:
    void SetUp() override { sfTest::resetRaceStart(); }
    void TearDown() override { sfTest::resetRaceStart(); }

    static enBroker& broker() { return enBroker::instance(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    static enEgg* find(const std::string& name) { return enEggManager::instance().findByName(enName(name.c_str())); }
    // An entity without a model has a null name; the empty string keeps std::string from being
    // built on null and lets the comparison fail readably.
    static std::string modelOf(const enEgg* egg) {
        const char* n = egg->part3d()->model().getName();
        return n ? n : "";
    }
    // Expected paths go through the same conversion as the models, so a test may mix slashes and
    // case, as in "vehicles\\bull\\wheels/axe".
    static std::string path(const char* p) { return enResourceRef::fromPath(p).getName(); }
    static std::string carName(int car) {
        enString s;
        race().getCarName(car, s);
        return s.c_str();
    }
    /// A placeholder entity carrying a car boot in the slot, started with the given settings.
    static enEgg* boot(const char* name, int playerType, int slot = 1, int driverId = 0, const char* model = nullptr) {
        enEgg* egg = new enEgg();
        egg->setName(enName(name));
        if (model) egg->part3d()->setModel(enResourceRef::fromPath(model));
        // A recognisable x position, which the transform stored in the broker can be checked
        // against.
        egg->part3d()->transform.m[3][0] = 11.0f;
        auto* b = new gaBootAICar();
        b->playerType = playerType;
        b->driverId = driverId;
        // This call runs the boot, so the name, model, position and settings above must all be set
        // first. With the default slot 1 the boot doesn't sit where the transform (slot 0) or the
        // effects array (slot 2) will go.
        egg->setBehaviour(slot, b);
        return egg;
    }
    // Lists the class names in slot 2's array in order, so comparing the result checks order as
    // well as content. No array gives an empty list, the same as an array with nothing in it.
    static std::vector<std::string> effects(const enEgg* car) {
        std::vector<std::string> out;
        const auto* array = dynamic_cast<const aiArray*>(car->behaviour(2));
        if (!array) return out;
        for (size_t i = 0; i < array->size(); ++i) out.push_back(array->at(i)->className.text());
        return out;
    }
};
}  // namespace

TEST_F(gaBootAICarTest, WithTheFrontEndCarsComeFromTheRaceTableAndExtraCarsGo) {
    gaFrontendData::instance().setActive(true);
    // Valid car numbers are 0 to 3, so of the five cars booted below Car4 is the one removed.
    race().setTotalNumCars(4);
    race().setCarName(2, enString("Bull"));
    race().setCarPlayerType(2, 2);
    race().setWheelType(2, enString("vehicles\\bull\\wheels"));
    enEgg* cars[5];
    for (int i = 0; i < 5; ++i) cars[i] = boot(("Car" + std::to_string(i)).c_str(), 1);
    EXPECT_TRUE(cars[4]->isDead());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(cars[i]->isDead()) << i;
    // The placeholder has no model of its own; the path is built from the table's name "Bull".
    EXPECT_EQ(modelOf(cars[2]), path("vehicles/bull/car"));
    EXPECT_EQ(modelOf(find("Car2/Axe3")), path("vehicles\\bull\\wheels/axe"));
    EXPECT_EQ(effects(cars[2]).size(), 6u);
    EXPECT_EQ(race().getNumCars(), 0) << "the front end's counts are left alone";
    EXPECT_FALSE(broker().exists(enName("Vehicles/Car2")));
}

TEST_F(gaBootAICarTest, WithoutTheFrontEndThePropertiesFillTheRaceTable) {
    // The model must be on the placeholder before the boot runs, because the car name is taken
    // from its directory part. Car1 gets no model and so falls back on the name set by the
    // constructor.
    enEgg* car0 = boot("Car0", 1, 1, 0, "Vehicles/Jump/Car");
    boot("Car1", 2, 1, 7);
    EXPECT_EQ(race().getNumPlayers(), 1);
    EXPECT_EQ(race().getNumCars(), 2);
    EXPECT_EQ(race().getTotalNumCars(), 2);
    // The local player, type 1, is mapped to -1 and the type 2 car to -2.
    EXPECT_EQ(broker().getInt(race().deviceMapKey(0)), -1);
    EXPECT_EQ(broker().getInt(race().deviceMapKey(1)), -2);
    EXPECT_EQ(broker().getInt(enName("Race/Car1/DriverID")), 7);
    EXPECT_EQ(race().getCarPlayerType(1), 2);
    EXPECT_EQ(carName(0), "Jump") << "from the placeholder's model path";
    EXPECT_EQ(carName(1), "Jump") << "the constructor's car name";
    EXPECT_EQ(modelOf(car0), path("vehicles/jump/car"));
    EXPECT_EQ(modelOf(find("Car0/Wheel0")), path("vehicles/jump/wheel"));
    // Element 12 of the flat matrix is row 3, column 0, the x position that boot() set to 11.
    EXPECT_EQ(broker().getMatrix(enName("Race/Car1/Transform"))[12], 11.0f) << "the placeholder's placement";
    const enName stored("Vehicles/Car1");
    ASSERT_NE(broker().getObject(stored, enName()), nullptr);
    EXPECT_EQ(broker().value(stored).scope(), 0) << "kept across the race scene's load";
    EXPECT_GT(broker().getCounter(stored), 0);
}

TEST_F(gaBootAICarTest, CarZeroRestartsTheCountsAndTrafficAndPoliceCountApart) {
    // Stale counts, so the test can tell a restart from a continuation: cars go from 9 to 0 and
    // then 1, and players from 3 to 0 because car 0 is of type 2. Traffic keeps its 1 and the type
    // 5 car makes it 2. Car0 has to be booted first for this to hold.
    race().setNumCars(9);
    race().setNumPlayers(3);
    race().setNumTrafficCars(1);
    boot("Car0", 2);
    boot("Car1", 5);
    boot("Car2", 6);
    EXPECT_EQ(race().getNumPlayers(), 0);
    EXPECT_EQ(race().getNumCars(), 1) << "car 0 starts the count again; traffic and police are not racers";
    EXPECT_EQ(race().getNumTrafficCars(), 2) << "the traffic count goes on from what the broker held";
    EXPECT_EQ(race().getTotalNumCars(), 3);
    EXPECT_EQ(broker().getInt(race().deviceMapKey(2)), -2);
}

TEST_F(gaBootAICarTest, TheBehaviourArrayByPlayerTypeAndQuality) {
    const std::vector<std::string> local = {"gaPhysicsImpact", "gaVehicleParticleAI", "gaSFXTyreTracks", "gaSFXBrakeLights",
                                            "gaSFXReverseLights", "gaColourModifierAI"};
    const struct {
        int type;
        // An absent key must act like a quality that is switched on, which is why -1 leaves the
        // key unwritten instead of storing a number. Only 0 turns particles or tracks off.
        int particles, tracks;  // quality keys; -1 absent
        std::vector<std::string> expected;
    } cases[] = {
        {1, -1, -1, local},
        {2, 1, 2, local},
        {6, -1, -1, {"gaPhysicsImpact", "gaVehicleParticleAI", "gaSFXTyreTracks", "gaSFXBrakeLights", "gaSFXReverseLights",
                     "gaColourModifierAI", "gaSFXCopLights"}},
        {5, -1, -1, {"gaPhysicsImpact", "gaSFXBrakeLights", "gaSFXReverseLights", "gaColourModifierAI", "gaSwitchableLODVehicle"}},
        {1, 0, 0, {"gaPhysicsImpact", "gaSFXBrakeLights", "gaSFXReverseLights", "gaColourModifierAI"}},
    };
    for (const auto& c : cases) {
        // The quality keys stay in the broker, so without this the row with both at 0 would pass
        // its settings on to any row added after it.
        sfTest::resetRaceStart();
        if (c.particles >= 0) broker().setInt(enName("DirectX/Options/ParticleQuality"), c.particles);
        if (c.tracks >= 0) broker().setInt(enName("DirectX/Options/TyretrackQuality"), c.tracks);
        enEgg* car = boot("Car0", c.type);
        EXPECT_EQ(effects(car), c.expected) << "type " << c.type;
        EXPECT_EQ(car->behaviour(0)->className, enName("AISimulateeTransform"));
        EXPECT_EQ(car->tickPriority, 2);
        // Depends on the quality key alone. Traffic, type 5, has no gaSFXTyreTracks in its array,
        // yet its springs still carry track settings when the key is absent.
        EXPECT_EQ(find("Car0/Spring3")->part3d()->trackSettings() != nullptr, c.tracks != 0) << "type " << c.type;
    }
}

TEST_F(gaBootAICarTest, ATrafficCarJoinsTheSwitchManager) {
    enEgg* managerEgg = new enEgg();
    // The car finds its manager while booting, so the manager must already exist under this name
    // before Car3 is made.
    managerEgg->setName(enName("PhysicsSwitchManager"));
    auto* manager = new gaPhysicsSwitchManager();
    managerEgg->setBehaviour(0, manager);
    enEgg* car = boot("Car3", 5);
    ASSERT_EQ(manager->entities.size(), 1u);
    EXPECT_EQ(manager->entities[0].get(), car);
    const auto* array = dynamic_cast<const aiArray*>(car->behaviour(2));
    ASSERT_NE(array, nullptr);
    // The switchable registered is the last entry of the car's array, the place where
    // gaSwitchableLODVehicle stands in the traffic list. Adding an effect after it would break
    // this match.
    EXPECT_EQ(static_cast<const enAI*>(manager->switchables[0]), array->at(array->size() - 1));
}

TEST_F(gaBootAICarTest, WheelAxleAndSpringEntitiesFollowTheirPhysics) {
    race().setWheelType(0, enString("vehicles\\jump\\wheels"));
    boot("Car0", 1);
    const char* kinds[] = {"Wheel", "Axe", "Spring"};
    for (int w = 0; w < 4; ++w)
        for (const char* k : kinds) {
            // Three kinds for each of four wheels make twelve entities, named from "Car0/Wheel0"
            // to "Car0/Spring3". Each has its own transform behaviour and its own track settings.
            enEgg* part = find(std::string("Car0/") + k + std::to_string(w));
            ASSERT_NE(part, nullptr) << k << w;
            EXPECT_EQ(part->tickPriority, 2);
            ASSERT_NE(part->behaviour(0), nullptr);
            EXPECT_EQ(part->behaviour(0)->className, enName("AISimulateeTransform"));
            const auto* tracks = dynamic_cast<const enTyreTracks*>(part->part3d()->trackSettings());
            ASSERT_NE(tracks, nullptr) << "tyre tracks are on without a quality key";
            EXPECT_TRUE(tracks->producesTracks);
            EXPECT_EQ(tracks->capacity, 200);
        }
    // The part's file name is added to the wheel directory from the race table, not to the car's
    // own directory.
    EXPECT_EQ(modelOf(find("Car0/Spring1")), path("vehicles\\jump\\wheels/spring"));
}

TEST_F(gaBootAICarTest, ShadowsFollowTheQualityAndTheProperty) {
    const struct {
        int quality;  // -1 absent
        bool casts;
        bool shadow;
    } cases[] = {{-1, true, true}, {2, true, true}, {0, true, false}, {-1, false, false}};
    for (const auto& c : cases) {
        sfTest::resetRaceStart();
        if (c.quality >= 0) broker().setInt(enName("DirectX/Options/ShadowQuality"), c.quality);
        // Built by hand because boot() has no argument for castsShadow, which must be set before
        // setBehaviour.
        enEgg* egg = new enEgg();
        egg->setName(enName("Car0"));
        auto* b = new gaBootAICar();
        b->castsShadow = c.casts;
        egg->setBehaviour(1, b);
        const auto* shadow = dynamic_cast<const enShadowRequest*>(egg->part3d()->shadow());
        ASSERT_EQ(shadow != nullptr, c.shadow) << c.quality << " " << c.casts;
        if (shadow) {
            EXPECT_EQ(shadow->flags, 3);
            EXPECT_EQ(shadow->receivesShadows, 0);
            EXPECT_EQ(shadow->maxDistance, 5.0f);
            // The texture is named after the entity, so two cars with different names don't draw
            // their shadows into the same one.
            EXPECT_EQ(shadow->textureName, enResourceRef::fromPath("Car0_renderToTexture"));
        }
    }
}

TEST_F(gaBootAICarTest, InTheFirstSlotTheBootHandsItOverSafely) {
    // In slot 0 the boot is replaced by the transform behaviour in the slot it occupies itself,
    // while its own start is still running. Code that runs after that replacement must not rely on
    // the boot still being there.
    enEgg* car = boot("Car0", 1, 0);
    EXPECT_EQ(car->behaviour(0)->className, enName("AISimulateeTransform"));
    EXPECT_EQ(car->behaviour(2)->className, enName("aiArray"));
    // Has no expectation of its own; the tick only has to complete with the replaced behaviours in
    // place.
    enEggManager::instance().update();
}

TEST_F(gaBootAICarTest, HandlingModeZeroTakesTheSampleCarsOtherDescriptor) {
    auto store = [](const char* key, float mass) {
        gaVehicleParams p = gaVehicleParams::makeDefault("Jump");
        // The mass is the mark that tells the two descriptors apart once one of them is stored
        // under the car's own key.
        p.TotalMass = mass;
        auto* d = new gaVehicleDescriptorXml();
        d->fillFrom(p);
        enBroker::instance().setObject(enName(key), d);
    };
    store("Vehicles/Jump", 1100.0f);
    store("Vehicles/Jump_Xbox", 900.0f);
    for (int handling : {0, 1}) {
        broker().setInt(enName("Settings/Handling"), handling);
        // No model is given, so the car name stays the constructor's "Jump" and the lookup uses
        // the keys stored above. Handling 0 picks the "_Xbox" one, at 900. Nothing is reset
        // between the two passes, so the second boot must replace the entry left at
        // "Vehicles/Car0" by the first.
        boot("Car0", 1);
        auto* stored = static_cast<gaVehicleDescriptorXml*>(broker().getObject(enName("Vehicles/Car0"), enName()));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getFloat("TotalMass"), handling == 0 ? 900.0f : 1100.0f) << "handling " << handling;
    }
}

TEST_F(gaBootAICarTest, TheInputTypeReadsBackAsFour) {
    gaBootAICar b;
    b.carName = enName("Bull");
    std::unique_ptr<enXmlNode> written(b.writeProperties());
    int32_t input = 0;
    EXPECT_TRUE(enPropertyList(written.get()).readInt("Race/Car/InputType", input));
    EXPECT_EQ(input, 2);
    gaBootAICar read;
    // Reading doesn't keep the 2 that was written: a boot filled from properties writes 4
    // afterwards, whereas the car name comes back unchanged. A plain round-trip comparison of the
    // two nodes would therefore fail.
    read.readProperties(nullptr, written.get());
    EXPECT_EQ(read.carName, enName("Bull"));
    std::unique_ptr<enXmlNode> again(read.writeProperties());
    EXPECT_TRUE(enPropertyList(again.get()).readInt("Race/Car/InputType", input));
    EXPECT_EQ(input, 4);
}

TEST_F(gaBootAICarTest, EntityNamesAndModelPaths) {
    const struct {
        const char* name;
        bool built;
        const char* message;
    } cases[] = {
        {"Car", true, nullptr},
        {"Car7", true, nullptr},
        {"carthorse", false, nullptr},  // names intern without case, so a fresh text shows the case rule
        {"Truck0", false, nullptr},
        {"Car-1", false, "gaBootAICar: Car-1 is numbered below 0"},
        {"Car99999999999", false, "gaBootAICar: Car99999999999 is numbered past any car"},
        {"Car16", false, "gaBootAICar: Car16 is numbered past car 15"},
    };
    for (const auto& c : cases) {
        sfTest::resetRaceStart();
        testing::internal::CaptureStdout();
        enEgg* egg = boot(c.name, 2);
        const std::string out = testing::internal::GetCapturedStdout();
        // A filled slot 2 is the sign that the boot went through, since that is where it puts the
        // effects array.
        EXPECT_EQ(egg->behaviour(2) != nullptr, c.built) << c.name;
        // A refused placeholder stays alive, unlike a surplus car under the front end, which is
        // removed.
        EXPECT_FALSE(egg->isDead()) << c.name;
        if (c.message) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        } else {
            EXPECT_TRUE(out.empty()) << out;
        }
    }
    // The reset at the top of the loop means this covers the last row only: the refused Car16 must
    // not have been counted.
    EXPECT_EQ(race().getNumCars(), 0);

    const struct {
        const char* path;
        // The name is the directory between "vehicles" and "car", with a capital first letter and
        // the rest in lower case, so "DuneRat" becomes "Dunerat". A path without that middle
        // directory, or one outside "vehicles", gives no name.
        const char* name;  // null: the path gives none
    } paths[] = {{"vehicles\\jump\\car", "Jump"},
                 // A name no other case interns: a name keeps its first spelling.
                 {"Vehicles\\DuneRat\\Car", "Dunerat"},
                 {"vehicles\\car", nullptr},
                 {"vehicles\\c", nullptr},
                 {"props\\crate", nullptr}};
    for (const auto& p : paths) {
        enName got;
        EXPECT_EQ(gaBootAICar::carNameFromModelPath(p.path, got), p.name != nullptr) << p.path;
        if (p.name) {
            // Compared as text because enName ignores case and would accept the wrong capitals.
            EXPECT_STREQ(got.text(), p.name);
        }
    }
}

TEST(gaBootLandscapeAI, TheTrackModelSetAndOverlongPaths) {
    // The longest path accepted is 16 + 111 = 127 characters, or 128 with its terminator; one more
    // letter in the directory must leave the model empty and print a message.
    sfTest::resetRaceStart();
    // "Course\\" + directory + "\\canyon01" is 16 characters and the directory's.
    const std::string longest(111, 'd'), tooLong(112, 'd');
    const struct {
        int modelType;
        std::string dir;
        std::string expected;  // empty: no model
    } cases[] = {
        {1, "Canyon", "Course_XBOX\\Canyon\\canyon01"},
        {0, "Canyon", "Course\\Canyon\\canyon01"},
        {2, "Canyon", "Course\\Canyon\\canyon01"},
        {0, longest, "Course\\" + longest + "\\canyon01"},
        {0, tooLong, ""},
    };
    for (const auto& c : cases) {
        // Set before setBehaviour, which builds the path at once.
        gaFrontendData::instance().setTrackModelType(c.modelType);
        enEgg* egg = new enEgg();
        auto* b = new gaBootLandscapeAI();
        b->dirName = enName(c.dir.c_str());
        b->modelName = enName("canyon01");
        testing::internal::CaptureStdout();
        egg->setBehaviour(0, b);
        const std::string out = testing::internal::GetCapturedStdout();
        const char* model = egg->part3d()->model().getName();
        if (!c.expected.empty()) {
            ASSERT_NE(model, nullptr) << c.dir.size();
            EXPECT_EQ(std::string(model), enResourceRef::fromPath(c.expected.c_str()).getName());
            EXPECT_TRUE(out.empty()) << out;
        } else {
            EXPECT_TRUE(egg->part3d()->model().isEmpty());
            EXPECT_NE(out.find("gaBootLandscapeAI: the model path"), std::string::npos) << out;
        }
    }
    gaBootLandscapeAI written;
    written.dirName = enName("Canyon");
    written.modelName = enName("canyon01");
    std::unique_ptr<enXmlNode> node(written.writeProperties());
    gaBootLandscapeAI read;
    read.readProperties(nullptr, node.get());
    EXPECT_EQ(read.dirName, enName("Canyon"));
    EXPECT_EQ(read.modelName, enName("canyon01"));
    // This is a plain TEST without the fixture, so it has to reset the shared state itself at both
    // ends; otherwise the last track model type could reach later tests.
    sfTest::resetRaceStart();
}
