// The generated physics content: regenerated and compared byte for byte with data/, and read back by the
// engine's own readers into the race keys and descriptors the physics manager builds its cars from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlDataRegistry.h"
#include "game/world/gaDriverPositions.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaRaceCheckPointAI.h"
#include "game/world/gaLimitsAI.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
// Reads a file under data/ whole. An unreadable path gives the marker text "<missing>" instead of
// an empty string, so an absent file cannot compare equal to a generated file that has no text.
std::string dataFile(const std::string& relative) {
    // Binary mode stops the platform from translating line endings, which the byte for byte
    // comparison depends on.
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes ownership of the tree the reader returns. The result may be null, so each test asserts it
// before handing it on.
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}

// A name as the name table spells it: the first spelling interned in the process, whoever gave it.
std::string spelled(const char* name) { return enName(name).text(); }
}  // namespace

// Guards the committed data against a generator changed without its files being written again. The
// expectations do not stop the loop, so one run names each file that differs.
TEST(gaPhysicsContent, RegeneratedFilesEqualTheCommittedOnes) {
    std::vector<gaContentFile> files;
    ASSERT_TRUE(gaPhysicsMakeContent(files));
    // The loop below sees only what the generator made, so a file it stopped making would go
    // unnoticed without this count.
    ASSERT_EQ(files.size(), 13u + size_t(kGaRaceSceneCount));  // the props and world test scenes among them
    // Compared with == inside EXPECT_TRUE so that a mismatch prints the path and the hint, not the
    // full text of both files.
    for (const gaContentFile& f : files) EXPECT_TRUE(dataFile(f.path) == f.text) << f.path << " differs; run sfphysicsgen";
}

// Interning "car0" first sets the trap: a generator that wrote the name table's text instead of
// its own literal would then put "car0" into the race scenes.
TEST(gaPhysicsContent, EachGeneratorWritesCarZeroInItsOwnSpellingWhateverWasInternedFirst) {
    // The race names car 0 "Car0", the showroom "car0": one name, and the table keeps whichever came first.
    (void)enName("car0");
    std::vector<gaContentFile> files;
    ASSERT_TRUE(gaPhysicsMakeContent(files));
    size_t scenesWithCar0 = 0;
    for (const gaContentFile& f : files) {
        if (f.text.find("<Egg Name=\"car0\">") != std::string::npos) ADD_FAILURE() << f.path << " names car 0 \"car0\"";
        // Adds one per file that holds the spelling, however many times it occurs there, so the
        // sum counts scenes and not cars.
        scenesWithCar0 += f.text.find("<Egg Name=\"Car0\">") != std::string::npos;
    }
    EXPECT_GE(scenesWithCar0, 1u + size_t(kGaRaceSceneCount));  // the physics scene and every race scene
    // The showroom made after the race keeps its own spelling as well.
    bool showroom = false;
    // Runs after gaPhysicsMakeContent, so a spelling left behind by the race generator would show
    // up in the showroom.
    for (const anmGenFile& f : anmGenMakeContent()) {
        if (f.path != "pc/scenes/showroom.xml") continue;
        showroom = true;
        const std::string text(f.bytes.begin(), f.bytes.end());
        EXPECT_NE(text.find("<Egg Name=\"car0\">"), std::string::npos);
        EXPECT_EQ(text.find("<Egg Name=\"Car0\">"), std::string::npos);
    }
    // Without this flag, a showroom written under another path would skip the checks in the loop
    // and the test would still pass.
    EXPECT_TRUE(showroom);
}

// Follows the profile from XML through makeGame into the broker, then from the broker's keys
// through applyCarVehicleDescriptor into the parameters of each of the six cars.
TEST(gaPhysicsContent, TheProfileGivesTheRaceKeysAndADescriptorPerCar) {
    enXmlDataRegistry& records = enXmlDataRegistry::instance();
    // The registry is shared by the whole process and other tests here add the same class. Looking
    // first lets the tests run alone or in any order without adding it twice. It must be there
    // before makeGame reads the records.
    if (!records.findPrototype(enName("gaVehicleDescriptorXml"))) records.add(new gaVehicleDescriptorXml());
    auto tree = parse(dataFile("pc/config/physics.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enGameXml::makeGame(tree.get(), enName("physics"), false));
    enBroker& broker = enBroker::instance();
    EXPECT_EQ(broker.getInt(enName("Race/TotalNumCars")), 6) << "one key whatever its capitals";
    EXPECT_EQ(broker.getInt(enName("Race/NumCars")), 4);
    EXPECT_TRUE(broker.getBool(enName("Replay/ReallyStartReplay")));
    // The expected PlayerType by car index: car 0 has 1, cars 1 to 3 have 0, cars 4 and 5 have 5.
    const int types[6] = {1, 0, 0, 0, 5, 5};
    const gaVehicleParams defaults = gaVehicleParams::makeDefault("Default");
    for (int i = 0; i < 6; ++i) {
        const std::string car = "Race/Car" + std::to_string(i);
        EXPECT_EQ(broker.getInt(enName((car + "/PlayerType").c_str())), types[i]) << i;
        EXPECT_TRUE(broker.getMatrix(enName((car + "/Transform").c_str()))) << i;
        // A new object for each car, so values applied for the car before cannot stand in for a
        // descriptor that is missing.
        gaVehicleParams p;
        ASSERT_TRUE(applyCarVehicleDescriptor(i, p)) << i;
        EXPECT_FLOAT_EQ(p.TotalMass, defaults.TotalMass);
        EXPECT_EQ(p.engine.Gears, defaults.engine.Gears);
    }
}

// Reads the physics scene into the two registries and checks the entities by count and by a sample
// of names. The count comes to 1 + 78 + 2 + 4 = 85, so an extra entity fails as surely as a lost
// one.
TEST(gaPhysicsContent, TheSceneHoldsTheCarsTheirPartsTheCratesAndTheManagers) {
    // Both registries are process-wide and may still hold another test's scene, which would upset
    // the counts. An ASSERT that fails leaves a test before its closing clears, so clearing at the
    // start is needed too.
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/physics.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    std::vector<std::string> names;
    // A slot may have no list and is then passed over. The names come out slot by slot, in list
    // order within each slot.
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list) names.push_back(d->name.text());
    // landscape, 6 cars with 12 parts each, 2 crates, the two physics managers, the race sound and the music player.
    EXPECT_EQ(names.size(), 1u + 6u * 13u + 2u + 4u);
    // Looked up through spelled(), because the descriptors give back the name table's text and an
    // earlier test may have interned another capitalisation, such as "car0".
    for (const char* n : {"landscape", "Car0", "Car3/Axe2", "Car3/Spring2", "Car3/Wheel2", "Car4", "Car5", "Crate1",
                          "gaPhysicsManager", "PhysicsSwitchManager", "RaceSound", "MusicPlayer"})
        EXPECT_NE(std::find(names.begin(), names.end(), spelled(n)), names.end()) << n;
    const enMarkerList* lane = enMarkerListRegistry::instance().find(enName("TrafficLane"));
    ASSERT_TRUE(lane);
    // Compared with the generator's own constant, so changing the marker count there needs no edit
    // here.
    EXPECT_EQ(int(lane->size()), gaPhysicsLane::kMarkers);
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}

// Works in the ground plane of x and z. The straight runs along x, so distances along the course
// show in x and the offset across the road in z.
TEST(gaPhysicsContent, CourseSixIsASprintFromTheGridToAFinishArea400MetresDownTheStraight) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/Race/track_7.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    std::vector<std::string> names;
    float car0x = 0, car0z = 0;
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list) {
                names.push_back(d->name.text());
                // Row 3 of the transform holds the translation: element 0 is x and element 2 is z.
                if (d->name == enName("Car0")) car0x = d->transform3d.m[3][0], car0z = d->transform3d.m[3][2];
            }
    const auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has("RaceFinishArea") && has("RaceCentreLine") && has("RaceFinish"));
    EXPECT_FALSE(has("CheckPoint0") || has("RaceBonus")) << "a sprint has no checkpoints or bonus";
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    const enMarkerList* area = lists.find(enName("FinishArea"));
    const enMarkerList* start = lists.find(enName("StartArea"));
    const enMarkerList* line = lists.find(enName("CentreLine"));
    ASSERT_TRUE(area && start && line);
    ASSERT_EQ(area->size(), 4u);
    // Both ends of the start line are indexed just below, so a list of another size has to stop
    // the test here.
    ASSERT_EQ(start->size(), 2u);
    const float startX = (start->markers[0].x + start->markers[1].x) * 0.5f;
    const float startZ = (start->markers[0].z + start->markers[1].z) * 0.5f;
    float ax = 0, az = 0;
    // The mean of the four corners, a quarter of each. Corners at x 396, 396, 404 and 404 give a
    // centre at 400.
    for (const enMarker& m : area->markers) ax += m.x * 0.25f, az += m.z * 0.25f;
    EXPECT_NEAR(std::hypot(ax - startX, az - startZ), 400.0f, 4.0f) << "the finish 400 m down the straight";
    EXPECT_NEAR(az, startZ, 0.5f) << "on the straight";
    // Car 0 may stand to one side of the start line's middle, hence a wider tolerance across the
    // road than the finish area gets.
    EXPECT_NEAR(car0z, startZ, 3.5f);
    EXPECT_LE(car0x, startX + 1.0f) << "car 0 on the grid at the line";
    // Together with the line above this allows car 0 from 12 m behind the line to 1 m past it.
    // With the line at x = 100, that is above 88 and up to 101.
    EXPECT_GT(car0x, startX - 12.0f);
    // Open: the line runs from behind the grid past the finish and never comes back to its start.
    const enMarker& first = line->markers[0];
    const enMarker& last = line->markers.back();
    // With the start at x = 0 and the finish at 400, the first marker has to lie below -40 and the
    // last above 500, so the two ends cannot meet as they would on a circuit.
    EXPECT_LT(first.x, startX - 40.0f);
    EXPECT_GT(last.x, ax + 100.0f);
    for (const enMarker& m : line->markers) EXPECT_NEAR(m.z, startZ, 1.0f) << "along the straight";
}

// Checks the scene's entity list exactly, then the geometry of its marker lists against one
// another: start line, centre line, driver lines and cameras. The centre line is the reference for
// the others, so its own checks come first.
TEST(gaPhysicsContent, TheSampleRaceHasItsStartMarkersCamerasAndACentreLineClosingAlongTheStartStraight) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    std::vector<std::string> names;
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list) names.push_back(d->name.text());
    // The complete list in registry order. An entity added to or moved in the generated scene has
    // to be added or moved here as well.
    std::vector<std::string> expected{"landscape", "Car0", "Car1", "Car2", "Car3", "RaceStarter", "Tunnel0", "Tunnel1", "Tunnel2", "Tunnel3", "Tunnel4",
                                      "HudLoader", "gaPhysicsManager",
                                      "Driver0", "Driver1", "Driver2", "Driver3", "CameraDirector0", "CameraDirector1", "DebugCamera", "ResetManager",
                                      "RaceTimer", "RaceCentreLine", "CheckPoint0", "CheckPoint1", "RaceBonus",
                                      "RaceFinish", "Limits", "PoliceManager", "IContManager", "PauseMenuBarOption0", "PauseMenuBarOption1",
                                      "PauseMenuBarOption2", "PauseMenuBarConfirm0", "PauseMenuBarConfirm1",
                                      "Background", "PauseMenu", "GameController", "AttractMode", "Eject",
                                      "Play", "NextCamera", "NextCar", "Pause", "ChangeCamera",
                                      "ChangeCameraDull", "Balloon", "Tractor", "Train", "UFO", "UFORay", "WCObject", "Sky", "Stand", "StandCrowd"};
    // The vectors are compared as text, so each expected name is first turned into the spelling
    // the name table holds.
    for (std::string& n : expected) n = spelled(n.c_str());
    EXPECT_EQ(names, expected);
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    const enMarkerList* area = lists.find(enName("StartArea"));
    const enMarkerList* shots = lists.find(enName("StartCamList"));
    const enMarkerList* cameras = lists.find(enName("Cameras"));
    const enMarkerList* line = lists.find(enName("CentreLine"));
    ASSERT_TRUE(area && shots && cameras && line);
    ASSERT_EQ(area->size(), 2u);
    EXPECT_EQ(shots->size(), 8u);
    ASSERT_EQ(cameras->size(), 8u);
    // Also keeps size() - 10 further down from wrapping below zero, and keeps the last ten markers
    // clear of marker 0.
    ASSERT_GT(line->size(), 20u);
    // Marker 0 of the centre line lies on the start line, halfway across, and the closing segment runs along
    // the start straight from behind the grid.
    const enMarker& a = area->markers[0];
    const enMarker& b = area->markers[1];
    // The middle of the start line, from its two end markers.
    const float startX = (a.x + b.x) * 0.5f, startZ = (a.z + b.z) * 0.5f;
    const enMarker& first = line->markers[0];
    const enMarker& last = line->markers.back();
    EXPECT_NEAR(first.x, startX, 0.5f);
    EXPECT_NEAR(first.z, startZ, 0.5f);
    EXPECT_NEAR(last.z, startZ, 1.0f);
    EXPECT_LT(last.x, startX - 60.0f) << "the grid stands on the closing segment";
    // Laps count at the line: the closing segment is over 350 m and the last ten markers (the local search's
    // reach at the list's end) lie beyond the full search's 316 m from the line, so a car nearing it leaves them
    // and is matched to marker 0 before it crosses.
    EXPECT_GT(first.x - last.x, 350.0f);
    EXPECT_GT(std::hypot(last.x - first.x, last.z - first.z), 350.0f);
    // Ten markers have nine gaps between them. At 12 to 16.5 m a gap, this covers the last 108 to
    // 148.5 m of the listed line.
    for (size_t k = line->size() - 10; k < line->size(); ++k)
        EXPECT_GT(std::hypot(line->markers[k].x - first.x, line->markers[k].z - first.z), 316.3f) << k;
    // Starts at 1 and pairs each marker with the one before, so the long closing segment from the
    // last marker to marker 0 is left out of the spacing limits.
    for (size_t k = 1; k < line->size(); ++k) {
        const enMarker& p = line->markers[k - 1];
        const enMarker& q = line->markers[k];
        // Four 4 m road samples apart: 16 m of road, a shorter chord in the bends.
        const float spacing = std::hypot(q.x - p.x, q.z - p.z);
        EXPECT_GT(spacing, 12.0f) << "marker " << k;
        EXPECT_LT(spacing, 16.5f) << "marker " << k;
    }
    // The drivers' lines: the road's edges 6 m either side, the racing line on the middle of the road and a
    // speed factor per centre-line marker.
    const enMarkerList* left = lists.find(enName("AILeftLine"));
    const enMarkerList* right = lists.find(enName("AIRightLine"));
    const enMarkerList* raceLine = lists.find(enName("RaceLine"));
    const enMarkerList* speed = lists.find(enName("AISpeedLine"));
    ASSERT_TRUE(left && right && raceLine && speed);
    // The loop below indexes all these lists with the centre line's k, so a shorter one would be
    // read past its end. That is why the sizes are asserted and not just expected.
    ASSERT_EQ(left->size(), line->size());
    ASSERT_EQ(right->size(), line->size());
    ASSERT_EQ(raceLine->size(), line->size());
    ASSERT_EQ(speed->size(), line->size());
    int slower = 0;
    for (size_t k = 0; k < line->size(); ++k) {
        const enMarker& m = line->markers[k];
        const float nx = -m.dz, nz = m.dx;  // the normal the track path model takes across the road
        // The signed distance across the road. For a direction of (1, 0) the normal is (0, 1), and
        // a left marker at z - 6 gives -6. The sign matters: with the two edge lists swapped, both
        // checks fail.
        const float l = (left->markers[k].x - m.x) * nx + (left->markers[k].z - m.z) * nz;
        const float r = (right->markers[k].x - m.x) * nx + (right->markers[k].z - m.z) * nz;
        // Positions and directions are written to two decimals.
        EXPECT_NEAR(l, -6.0f, 0.1f) << k;
        EXPECT_NEAR(r, 6.0f, 0.1f) << k;
        // Exact equality, since the racing line is to carry the very coordinates of the centre
        // line, not merely run close to it.
        EXPECT_EQ(raceLine->markers[k].x, m.x);
        EXPECT_EQ(raceLine->markers[k].z, m.z);
        // The speed list keeps its factor in the marker's x, where the other lists keep a
        // position. It has to be above 0 and at most 1.
        EXPECT_GT(speed->markers[k].x, 0.0f);
        EXPECT_LE(speed->markers[k].x, 1.0f);
        slower += speed->markers[k].x < 1.0f;
    }
    // A list made up of nothing but 1 would pass every check inside the loop, so at least one
    // marker has to be below it.
    EXPECT_GT(slower, 0) << "the cars ease off before the jump";
    // The trackside cameras stand 1 to 3 m above the road beside them, all round the circuit (measured to
    // the centre line's segments, the closing one among them).
    float minX = 1e9f, maxX = -1e9f;
    // Finds, for each camera, the closest point on the closed centre line and the road's height
    // there, then checks the distance and the height against them.
    for (const enMarker& c : cameras->markers) {
        float nearest = 1e9f, roadY = 0.0f;
        for (size_t k = 0; k < line->size(); ++k) {
            const enMarker& p = line->markers[k];
            // The modulo pairs the last marker with marker 0, which brings in the closing segment.
            const enMarker& q = line->markers[(k + 1) % line->size()];
            const float ux = q.x - p.x, uz = q.z - p.z;
            // How far along the segment the closest point lies, clamped to its ends. For p (0, 0),
            // q (16, 0) and a camera at (4, 10), f is 64 / 256 = 0.25 and the distance is 10. Two
            // markers on the same spot would make the divisor zero.
            const float f = std::clamp(((c.x - p.x) * ux + (c.z - p.z) * uz) / (ux * ux + uz * uz), 0.0f, 1.0f);
            const float d = std::hypot(c.x - p.x - ux * f, c.z - p.z - uz * f);
            // The road's height is interpolated with the same f: between heights 2 and 4, an f of
            // 0.25 gives 2.5.
            if (d < nearest) nearest = d, roadY = p.y + (q.y - p.y) * f;
        }
        EXPECT_LT(nearest, 40.0f);
        // A tenth of a metre of slack at either end of the 1 to 3 m range.
        EXPECT_GE(c.y - roadY, 0.9f);
        EXPECT_LE(c.y - roadY, 3.1f);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    }
    // Cameras bunched at one corner would pass the checks above, so their spread along x is tested
    // as well.
    EXPECT_GT(maxX - minX, 500.0f);
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}

// Checks the rule entities against a table, then that the checkpoints, the HUD's list and the
// bonus objects agree with the road the model generator lays.
TEST(gaPhysicsContent, TheSampleRaceHasItsRulesSplitsCheckpointsAndBonusObjectsOnTheRoad) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    // The scene reader keeps a behaviour's properties only for a registered class.
    if (!enAIRegistry::instance().findPrototype(enName("gaRaceCheckPointAI"))) enAIRegistry::instance().add(new gaRaceCheckPointAI());
    auto tree = parse(dataFile("pc/scenes/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    // Rule entities in tick order: the reset manager before the physics manager, the timer, then the rules.
    struct Rule {
        const char* entity;
        const char* behaviour;
        int32_t tickPriority;
    };
    const Rule rules[] = {{"ResetManager", "gaVehicleResetManager", 4}, {"RaceTimer", "gaRaceTimerAI", 2},
                          {"RaceCentreLine", "gaRaceCentreLineAI", 1},  {"CheckPoint0", "gaRaceCheckPointAI", 1},
                          {"CheckPoint1", "gaRaceCheckPointAI", 1},    {"RaceBonus", "gaRaceBonusAI", 1},
                          {"RaceFinish", "gaRaceFinishAI", 1}};
    // Filled in table order, so index 0 is CheckPoint0 and index 1 is CheckPoint1. The later loop
    // relies on this when it matches the index to the split id and to the HUD's marker.
    std::vector<const enEggDescriptor*> checkpoints;
    for (const Rule& r : rules) {
        const enEggDescriptor* found = nullptr;
        for (const auto& slot : enEggListRegistry::instance().slots())
            if (slot.list)
                for (const auto& d : *slot.list)
                    if (d->name == enName(r.entity)) found = d.get();
        // Has to be fatal, because the next lines read through the pointer.
        ASSERT_NE(found, nullptr) << r.entity;
        EXPECT_EQ(found->behaviours[0].className, enName(r.behaviour)) << r.entity;
        EXPECT_EQ(int32_t(found->tickPriority), r.tickPriority) << r.entity;
        if (found->behaviours[0].className == enName("gaRaceCheckPointAI")) checkpoints.push_back(found);
    }
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    EXPECT_EQ(lists.find(enName("FinishArea")), nullptr) << "a circuit";
    const enMarkerList* splits = lists.find(enName("SplitPoints"));
    const enMarkerList* shown = lists.find(enName("CheckPoints"));
    ASSERT_TRUE(splits && shown);
    EXPECT_EQ(splits->size(), 3u);
    // Asserted because the checkpoint loop indexes this list, one marker for each checkpoint.
    ASSERT_EQ(shown->size(), 2u);
    // Each checkpoint stands on the road's centre with a radius that takes the whole road, and the HUD's list
    // shows it where it stands.
    const std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    // The distance to the nearest road point, not to the segments between points. A spot on the
    // centre halfway between two points therefore reads as half their gap, and the limits below
    // hold only for objects placed close to a point or straight out from one.
    auto offRoad = [&road](float x, float z) {
        float best = 1e9f;
        for (const mdlGenRoadPoint& p : road) best = std::min(best, std::hypot(x - p.x, z - p.z));
        return best;
    };
    for (size_t k = 0; k < checkpoints.size(); ++k) {
        const float x = checkpoints[k]->transform3d.m[3][0], z = checkpoints[k]->transform3d.m[3][2];
        EXPECT_LT(offRoad(x, z), 0.5f) << k;
        EXPECT_NEAR(shown->markers[k].x, x, 1e-3f);
        EXPECT_NEAR(shown->markers[k].z, z, 1e-3f);
        gaRaceCheckPointAI read;  // as the hatch reads it
        // Zeroed so that the radius check below can pass only on a value read from the scene, not
        // on one the constructor set.
        read.radius = 0.0f;
        read.readProperties(nullptr, checkpoints[k]->behaviours[0].properties.get());
        EXPECT_EQ(read.splitTimeId, int32_t(k));
        // Half the road's width, 6 m, and 3 m more: the radius has to exceed 9 m.
        EXPECT_GT(read.radius, 6.0f + 3.0f) << "a car 3 m off the centre passes";
    }
    // One bonus object of each kind, 3 m off the centre (car 0's line).
    for (int32_t kind = 0; kind < 5; ++kind) {
        const enMarkerList* bonus = lists.find(enName(("Bonus" + std::to_string(kind)).c_str()));
        ASSERT_TRUE(bonus) << kind;
        ASSERT_EQ(bonus->size(), 1u);
        EXPECT_NEAR(offRoad(bonus->markers[0].x, bonus->markers[0].z), 3.0f, 0.3f) << kind;
    }
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}

// Loads the sample race profile and looks its records up again by key and class name. The classes
// are registered before makeGame for that reason.
TEST(gaPhysicsContent, TheSampleRaceProfileCarriesTheFrontEndsCarDriverAndRaceRecords) {
    enXmlDataRegistry& records = enXmlDataRegistry::instance();
    if (!records.findPrototype(enName("gaVehicleDescriptorXml"))) records.add(new gaVehicleDescriptorXml());
    if (!records.findPrototype(enName("gaFrontendCarXmlData"))) records.add(new gaFrontendCarXmlData());
    if (!records.findPrototype(enName("gaFrontendDriverXmlData"))) records.add(new gaFrontendDriverXmlData());
    if (!records.findPrototype(enName("gaFrontendTrackXmlData"))) records.add(new gaFrontendTrackXmlData());
    if (!records.findPrototype(enName(gaIContDriverParams::kClassName))) records.add(new gaIContDriverParams());
    if (!records.findPrototype(enName("gaDriverPositions"))) records.add(new gaDriverPositions());
    auto tree = parse(dataFile("pc/config/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enGameXml::makeGame(tree.get(), enName("samplerace"), false));
    enBroker& broker = enBroker::instance();
    // The cast is unchecked and relies on the class name given to getObject. A null stays null
    // through it, and the ASSERT after the three lookups catches that.
    auto* car = static_cast<gaFrontendCarXmlData*>(broker.getObject(enName("FrontendCars/Samplecar"), enName("gaFrontendCarXmlData")));
    auto* driver = static_cast<gaFrontendDriverXmlData*>(
        broker.getObject(enName("FrontendDrivers/Sampledriver"), enName("gaFrontendDriverXmlData")));
    auto* track = static_cast<gaFrontendTrackXmlData*>(broker.getObject(enName("CareerTracks/Race1"), enName("gaFrontendTrackXmlData")));
    ASSERT_TRUE(car && driver && track);
    EXPECT_EQ(car->carName, enName("Samplecar")) << "the name the boot forms from the model path";
    EXPECT_TRUE(car->unlocked);
    EXPECT_EQ(driver->driverName, enName("Sampledriver"));
    EXPECT_TRUE(driver->enabled) << "listed";
    EXPECT_EQ(track->trackName, enName("samplerace"));
    EXPECT_EQ(track->numLaps, 3);
    EXPECT_FLOAT_EQ(track->difficultyMedium, 0.5f);
    EXPECT_EQ(track->positionToProgress, 3);
    // A range instead of one figure, so small changes to the road's shape do not break the test.
    EXPECT_GT(track->distance, 2400) << "the circuit's length in metres";
    EXPECT_LT(track->distance, 2700);
    // The wheel type names the axle and spring models that the model generator writes.
    const enString* wheels = broker.getString(enName("Race/Car0/WheelType"));
    ASSERT_TRUE(wheels);
    bool axle = false, spring = false;
    // Both models have to exist under the wheel type's own path. For a wheel type "w" they are
    // "w\axe" and "w\spring", joined by a backslash.
    for (const mdlGenModel& m : mdlGenModels()) {
        axle |= m.name == std::string(wheels->c_str()) + "\\axe";
        spring |= m.name == std::string(wheels->c_str()) + "\\spring";
    }
    EXPECT_TRUE(axle && spring) << wheels->c_str();
    // The broker is shared by the process, so its keys are dropped before another test reads it.
    // This comes last because the records and the wheel string were obtained from it.
    broker.clear();
}

// Checks the tuning values by key, then the driver record of each of the ten slots.
TEST(gaPhysicsContent, TheSampleRaceProfileTunesTheComputerDrivers) {
    enXmlDataRegistry& records = enXmlDataRegistry::instance();
    if (!records.findPrototype(enName("gaVehicleDescriptorXml"))) records.add(new gaVehicleDescriptorXml());
    if (!records.findPrototype(enName(gaIContDriverParams::kClassName))) records.add(new gaIContDriverParams());
    if (!records.findPrototype(enName("gaFrontendCarXmlData"))) records.add(new gaFrontendCarXmlData());
    if (!records.findPrototype(enName("gaFrontendDriverXmlData"))) records.add(new gaFrontendDriverXmlData());
    if (!records.findPrototype(enName("gaDriverPositions"))) records.add(new gaDriverPositions());
    if (!records.findPrototype(enName("gaFrontendTrackXmlData"))) records.add(new gaFrontendTrackXmlData());
    auto tree = parse(dataFile("pc/config/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enGameXml::makeGame(tree.get(), enName("samplerace"), false));
    enBroker& broker = enBroker::instance();
    // Seven eras, 0 to 6, all with the same two values. The keys read like
    // ICont/CorneringFactor/Era0, and the deceleration is stored as a negative number.
    for (int era = 0; era <= 6; ++era) {
        const std::string e = std::to_string(era);
        EXPECT_FLOAT_EQ(broker.getFloat(enName(("ICont/CorneringFactor/Era" + e).c_str())), 8.0f) << era;
        EXPECT_FLOAT_EQ(broker.getFloat(enName(("ICont/BrakingDeceleration/Era" + e).c_str())), -7.0f) << era;
    }
    const struct {
        const char* key;
        float value;
    } keys[] = {
        {"ICont/Difficulty/CorneringFactor", 0.2f},         {"ICont/Difficulty/BrakingFactor", 0.1f},
        {"ICont/Difficulty/DragOutDistance", 300.0f},       {"ICont/SteerController/MaxDistanceFromPath", 6.0f},
        {"ICont/SteerController/MinDistanceFromPath", 0.0f},
    };
    for (const auto& k : keys) {
        // Existence is checked on its own, because a value of 0, as expected for
        // MinDistanceFromPath, would not by itself show that the key was written.
        EXPECT_TRUE(broker.exists(enName(k.key))) << k.key;
        EXPECT_FLOAT_EQ(broker.getFloat(enName(k.key)), k.value) << k.key;
    }
    const gaIContDriverParams defaults;
    for (int slot = 0; slot < 10; ++slot) {
        const enName key = gaIContDriverParams::slotKey(slot);
        const gaIContDriverParams& p = gaIContDriverParams::find(key);
        // find returns a reference even for a name without a record. Comparing addresses with such
        // a lookup shows that the slot has a record of its own, which equal values could not show.
        EXPECT_NE(&p, &gaIContDriverParams::find(enName("Drivers/NoSuchDriver"))) << "slot " << slot << " has its record";
        // The margin repeats every five slots: slot 0 has 1.6, slot 4 has 2.4, slot 5 has 1.6
        // again.
        EXPECT_FLOAT_EQ(p.brakeMargin, 1.6f + 0.2f * float(slot % 5)) << slot;
        // Compared with a default-constructed record: this field and the next are to stay at their
        // defaults in every slot.
        EXPECT_FLOAT_EQ(p.minSpeed, defaults.minSpeed) << slot;
        EXPECT_FLOAT_EQ(p.steerOffsetMovement, defaults.steerOffsetMovement) << slot;
        // Odd slots are inverted. Slots five apart share a brake margin but differ here: 2 and 7
        // both have 2.0, yet only 7 is inverted. All ten pairs of settings are thus different.
        EXPECT_EQ(p.steerOffsetInverted, slot % 2 == 1) << slot;
    }
    broker.clear();
}

// Probes the four limit lines with the limits behaviour's own functions at five offsets from each
// road point and counts the wrong answers, allowing a small share of them.
TEST(gaPhysicsContent, TheSampleRacesLimitsHoldTheRoadInsideAndTheRunOffBeyond) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    auto tree = parse(dataFile("pc/scenes/samplerace.xml"));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    // The order carries meaning: 0 and 1 are the inner limits, 2 and 3 the outer, and even indices
    // are left. The probe loop depends on both.
    const enMarkerList* limits[4] = {lists.find(enName("LeftInnerLimit")), lists.find(enName("RightInnerLimit")),
                                     lists.find(enName("LeftOuterLimit")), lists.find(enName("RightOuterLimit"))};
    for (const enMarkerList* l : limits) ASSERT_TRUE(l && l->size() > 100);
    // Round the dense road: on it inside both inner limits, 9 m to either side in the band, 15 m beyond an outer.
    const std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    // The offset curves of the tightest bends cross themselves on their inner side: a few probes there may
    // read wrong, nowhere else.
    int32_t remembered[4] = {0, 0, 0, 0};
    int32_t probes = 0, wrong = 0, roadWrong = 0;
    for (const mdlGenRoadPoint& p : road) {
        // The tangent turned a quarter. For a road heading along +x, (1, 0), left is (0, -1), so a
        // positive offset moves the probe towards -z.
        const float leftX = p.tz, leftZ = -p.tx;  // the side the side test calls left
        struct Probe {
            // Metres from the centre, positive to the left. The two flags after it give the
            // expected answer for the inner and the outer pair.
            float offset;
            bool beyondInner, beyondOuter;
        } cases[] = {{0.0f, false, false}, {9.0f, true, false}, {-9.0f, true, false}, {15.0f, true, true}, {-15.0f, true, true}};
        for (const Probe& q : cases) {
            const enVector3 at{p.x + leftX * q.offset, p.y, p.z + leftZ * q.offset};
            bool beyond[4];
            for (int l = 0; l < 4; ++l) {
                // Each limit keeps its own last marker and passes it to the next search, from
                // probe to probe and point to point. The search has to come before beyond, which
                // takes the marker it found.
                remembered[l] = gaLimitsAI::nearestMarker(*limits[l], at, remembered[l], true);
                beyond[l] = gaLimitsAI::beyond(*limits[l], remembered[l], at.x, at.z, l % 2 == 0);
            }
            // The inner answer has to match in every case. The outer pair is judged only where the
            // probe should be past an inner limit, so for a probe on the centre its result is
            // ignored.
            const bool right = (beyond[0] || beyond[1]) == q.beyondInner && (!q.beyondInner || (beyond[2] || beyond[3]) == q.beyondOuter);
            ++probes;
            wrong += right ? 0 : 1;
            // Errors on the centre are counted a second time by themselves, since they have a
            // tighter limit than the probes as a whole.
            if (q.offset == 0.0f && !right) ++roadWrong;
        }
    }
    // At most one probe in a hundred may be wrong: 3000 probes allow 30. Multiplying instead of
    // dividing keeps the integer test exact.
    EXPECT_LE(wrong * 100, probes) << wrong << " of " << probes << " probes";
    // At most one road point in two hundred: a road of 600 points allows 3.
    EXPECT_LE(roadWrong * 200, int32_t(road.size())) << roadWrong << " road points read off the road";
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
}
