// The generated physics content: regenerated and compared byte for byte with data/, and read back by the
// engine's own readers into the race keys and descriptors the physics manager builds its cars from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
std::string dataFile(const std::string& relative) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}
}  // namespace

TEST(gaPhysicsContent, RegeneratedFilesEqualTheCommittedOnes) {
    std::vector<gaContentFile> files;
    ASSERT_TRUE(gaPhysicsMakeContent(files));
    ASSERT_EQ(files.size(), 4u);
    for (const gaContentFile& f : files) EXPECT_TRUE(dataFile(f.path) == f.text) << f.path << " differs; run sfphysicsgen";
}

TEST(gaPhysicsContent, TheProfileGivesTheRaceKeysAndADescriptorPerCar) {
    enXmlDataRegistry& records = enXmlDataRegistry::instance();
    if (!records.findPrototype(enName("gaVehicleDescriptorXml"))) records.add(new gaVehicleDescriptorXml());
    auto tree = parse(dataFile("pc/config/physics.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enGameXml::makeGame(tree.get(), enName("physics"), false));
    enBroker& broker = enBroker::instance();
    EXPECT_EQ(broker.getInt(enName("Race/TotalNumCars")), 6) << "one key whatever its capitals";
    EXPECT_EQ(broker.getInt(enName("Race/NumCars")), 4);
    EXPECT_TRUE(broker.getBool(enName("Replay/ReallyStartReplay")));
    const int types[6] = {1, 0, 0, 0, 5, 5};
    const gaVehicleParams defaults = gaVehicleParams::makeDefault("Default");
    for (int i = 0; i < 6; ++i) {
        const std::string car = "Race/Car" + std::to_string(i);
        EXPECT_EQ(broker.getInt(enName((car + "/PlayerType").c_str())), types[i]) << i;
        EXPECT_TRUE(broker.getMatrix(enName((car + "/Transform").c_str()))) << i;
        gaVehicleParams p;
        ASSERT_TRUE(applyCarVehicleDescriptor(i, p)) << i;
        EXPECT_FLOAT_EQ(p.TotalMass, defaults.TotalMass);
        EXPECT_EQ(p.engine.Gears, defaults.engine.Gears);
    }
}

TEST(gaPhysicsContent, TheSceneHoldsTheCarsTheirPartsTheCratesAndTheManagers) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/physics.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    std::vector<std::string> names;
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list) names.push_back(d->name.text());
    // landscape, 6 cars with 12 parts each, 2 crates, the two physics managers, the race sound and the music player.
    EXPECT_EQ(names.size(), 1u + 6u * 13u + 2u + 4u);
    for (const char* n : {"landscape", "Car0", "Car3/Axe2", "Car3/Spring2", "Car3/Wheel2", "Car4", "Car5", "Crate1",
                          "gaPhysicsManager", "PhysicsSwitchManager", "RaceSound", "MusicPlayer"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    const enMarkerList* lane = enMarkerListRegistry::instance().find(enName("TrafficLane"));
    ASSERT_TRUE(lane);
    EXPECT_EQ(int(lane->size()), gaPhysicsLane::kMarkers);
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}

TEST(gaPhysicsContent, TheSampleRaceHasItsStartMarkersCamerasAndACentreLineFromTheStartLine) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    std::vector<std::string> names;
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list) names.push_back(d->name.text());
    EXPECT_EQ(names, (std::vector<std::string>{"landscape", "Car0", "Car1", "Car2", "Car3", "RaceStarter", "gaPhysicsManager",
                                               "CameraDirector0", "CameraDirector1", "DebugCamera",
                                               "PauseMenuBarOption0", "PauseMenuBarOption1", "PauseMenuBarOption2",
                                               "PauseMenuBarConfirm0", "PauseMenuBarConfirm1", "Background", "PauseMenu",
                                               "GameController", "AttractMode"}));
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    const enMarkerList* area = lists.find(enName("StartArea"));
    const enMarkerList* shots = lists.find(enName("StartCamList"));
    const enMarkerList* cameras = lists.find(enName("Cameras"));
    const enMarkerList* line = lists.find(enName("CentreLine"));
    ASSERT_TRUE(area && shots && cameras && line);
    ASSERT_EQ(area->size(), 2u);
    EXPECT_EQ(shots->size(), 8u);
    ASSERT_EQ(cameras->size(), 8u);
    ASSERT_GT(line->size(), 20u);
    // Marker 0 of the centre line lies on the start line, halfway across; the line closes near its start.
    const enMarker& a = area->markers[0];
    const enMarker& b = area->markers[1];
    EXPECT_NEAR(line->markers[0].x, (a.x + b.x) * 0.5f, 0.5f);
    EXPECT_NEAR(line->markers[0].z, (a.z + b.z) * 0.5f, 0.5f);
    const enMarker& last = line->markers.back();
    EXPECT_LT(std::hypot(last.x - line->markers[0].x, last.z - line->markers[0].z), 60.0f);
    // The trackside cameras stand 1 to 3 m above the road beside them, all round the circuit.
    float minX = 1e9f, maxX = -1e9f;
    for (const enMarker& c : cameras->markers) {
        float nearest = 1e9f, roadY = 0.0f;
        for (const enMarker& m : line->markers) {
            const float d = std::hypot(c.x - m.x, c.z - m.z);
            if (d < nearest) nearest = d, roadY = m.y;
        }
        EXPECT_LT(nearest, 40.0f);
        EXPECT_GE(c.y - roadY, 0.9f);
        EXPECT_LE(c.y - roadY, 3.1f);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    }
    EXPECT_GT(maxX - minX, 500.0f);
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}
