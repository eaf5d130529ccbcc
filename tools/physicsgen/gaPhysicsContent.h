// The physics sample content made from code: the scene of race cars, traffic cars and crates on the sample
// track, and the race profile that sizes the race, names the player types and start places, and carries each
// car's descriptor made from the default parameter set. The same layout at other sizes serves benchmarks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMatrix44.h"
#include "tools/modelgen/mdlGenContent.h"

class enXmlNode;

struct gaContentFile {
    std::string path;  // below the data folder, "/" separated
    std::string text;
};

struct gaPhysicsLayout {
    int32_t raceCars = 4;
    int32_t trafficCars = 2;  // numbered after the race cars, player type 5
    int32_t crates = 2;
    float originX = 0.0f;  // where the grid's first slot stands, in x and z
    float originZ = 0.0f;
};

/// The models the scene shows: the sample track, car and wheel, and the demo crate. Until their model files
/// carry collision, tests give these names collision sets of their own.
namespace gaPhysicsModels {
constexpr const char* kTrack = "course\\sampletrack\\sampletrack";
constexpr const char* kCar = "vehicles\\samplecar\\car";
constexpr const char* kCompleteCar = "vehicles\\samplecar\\complete";
constexpr const char* kWheel = "vehicles\\samplecar\\wheel";
constexpr const char* kCrate = "demo\\crate";
}  // namespace gaPhysicsModels

/// The lane the traffic cars are placed on: x of its markers, first z, spacing and count.
struct gaPhysicsLane {
    static constexpr float kX = 40.0f;
    static constexpr float kFirstZ = -100.0f;
    static constexpr float kSpacing = 20.0f;
    static constexpr int32_t kMarkers = 11;
};

/// Car i's start transform (rows: axes, then the centre of mass): race cars four abreast 4 m apart facing +z,
/// traffic cars on the lane.
enMatrix44 gaPhysicsStart(const gaPhysicsLayout& layout, int32_t car);
/// Crate i's place: a row beside the start area, half a metre above the ground.
enMatrix44 gaPhysicsCratePlace(int32_t crate);

/// The scene file's text: "landscape", the cars with their wheel, axle and spring entities, the crates,
/// "gaPhysicsManager", "PhysicsSwitchManager", and the marker list "TrafficLane".
std::string gaPhysicsSceneText(const gaPhysicsLayout& layout);
/// The race profile's text: the car counts, "Replay/ReallyStartReplay", each car's player type, start
/// transform and descriptor.
std::string gaPhysicsProfileText(const gaPhysicsLayout& layout);

/// The sample race's scene on the generated track: "landscape" and "Car0".."Car3" booted, "RaceStarter",
/// "gaPhysicsManager", camera directors 0 and 1, "DebugCamera", the race rules, "IContManager", and the
/// marker lists "StartArea", "StartCamList", "Cameras", "CentreLine", "SplitPoints", "CheckPoints",
/// "Bonus0".."Bonus4", "AILeftLine", "AIRightLine", "RaceLine" and "AISpeedLine".
std::string gaRaceSampleSceneText();
/// The sample race's moving scenery, appended after its other entities and marker lists: "Balloon"
/// (gaEntitySpline round "BalloonLoop" while car 0 is near) and "Tractor" (gaEntityFUNCarSpline along
/// "TractorPath", set off from the area "TractorField").
void gaRaceSampleMoverEggs(enEggDescriptorList& eggs);
void gaRaceSampleMoverMarkers(enXmlNode* markerLists);
/// The sample race with road traffic: the sample race's scene plus "PhysicsSwitchManager",
/// "RoadNetworkManager", "TrafficManager", the traffic cars "Car4".."Car11" (player type 5) and the lanes of
/// mdlGenTrafficLanes; its profile is the sample race's with the traffic cars' wheel types and
/// "Race/UsingTraffic".
std::string gaTrafficSampleSceneText();
/// The props scene: the physics scene with car 0 alone, cacti along its "RaceLine" and a row of barrels.
std::string gaPropsSampleSceneText();
/// The props scene's profile: the physics profile of its layout, car 0 on the sample car's wheels.
std::string gaPropsSampleProfileText();
gaPhysicsLayout gaPropsSampleLayout();
/// The world tests: the props scene's track and car 0 with the developer test behaviours beside the grid,
/// their emission points and a "CentreLine"; the layout is the props scene's.
std::string gaWorldTestsSceneText();
gaPhysicsLayout gaWorldTestsLayout();
/// The world tests' profile: the physics profile of their layout, car 0 on the sample car's wheels.
std::string gaWorldTestsProfileText();
/// The occlusion test alone, in group 1, naming "worldtests" and the sample track's model.
std::string gaOcclusionTestSceneText();
std::string gaTrafficSampleProfileText();
/// The race session's entities appended to a race scene's list: "PauseMenuBarOption0".."2",
/// "PauseMenuBarConfirm0" and "1", "Background", "PauseMenu", "GameController", "AttractMode" and the
/// replay icons "Eject", "Play", "NextCamera", "NextCar", "Pause", "ChangeCamera" and "ChangeCameraDull".
void gaRaceSessionEggs(enEggDescriptorList& eggs);
/// The moving scenery appended to a race scene's list: "Train", "UFO", "UFORay" (hidden) and "WCObject".
void gaRaceFunObjectEggs(enEggDescriptorList& eggs);
/// Their marker lists: "TrainLine", "UFOBefore", "UFOAfter" and "WC".
void gaRaceFunObjectMarkers(enXmlNode* markers);
/// The sample race's scenery: "Sky" (gaAiSky with kGaRaceSkyModel) and the crowd stand "Stand" (kGaRaceStandFromRoad
/// north of the start line's road, 30 m past the line) with its set-up "StandCrowd" (two figures, "wave", four
/// cloth colours); none of them hitable.
void gaRaceSceneryEggs(enEggDescriptorList& eggs, float lineX, float lineY, float roadZ);
constexpr const char* kGaRaceSkyModel = "samplesky";  // "Misc/Sky/samplesky"
constexpr float kGaRaceStandFromRoad = 20.0f;
class enXmlNode;
struct gaVehicleParams;
/// Each front-end car's descriptor (gaCarVariantParams) under "Vehicles/" + its name (and "_Xbox"),
/// appended to a profile's broker element.
void gaRaceSessionProfileValues(enXmlNode* broker);
/// The handling of a front-end or police car: the default set fitted to the car's model (its size, wheel
/// base, track, wheel radius and ride height) with its own mass, torque and springs; a name without a
/// variant (the CrazyBug, the sample car) gets the sample car's.
gaVehicleParams gaCarVariantParams(const char* name);
/// The "vehicles" profile the Game profile names: the descriptors of the front-end cars and "CopCar0" to
/// "CopCar4", "FrontendCars/<car>" for the seven cars (era, unlocked), the driver positions and the default
/// driver the driver choice shows, and the computer drivers' tuning.
std::string gaVehiclesProfileText();
/// The computer drivers' tuning: cornering and braking per car era, the difficulty's pull on both, the
/// start's drag-out distance, the steering's return to the path, and "Drivers/Driver0".."Driver9".
void gaRaceDriverTuning(enXmlNode* broker);
/// A race scene the front end launches: the file, how many booted cars ("Car0".."CarN-1") and the computer
/// drivers' skill.
struct gaRaceScene {
    const char* path;
    int32_t cars;
    float skill;
    bool sprint = false;  // the grid, an open centre line and a finish area 400 m down the start straight
};
/// "Race/track_1" to "Race/track_7" and "Race/truck-stop_cf1".
extern const gaRaceScene kGaRaceScenes[];
extern const int kGaRaceSceneCount;
/// The sample race's scene with `cars` booted cars and the computer drivers at `skill`; a sprint starts on the
/// track's own grid under the gantry and ends in a finish area 400 m down the straight.
std::string gaRaceSceneText(int32_t cars, float skill, bool sprint = false);
/// The sample race's profile: each car's wheel type and the sample car's descriptor under its boot keys, the
/// front end's records of the sample car, driver and race, the drivers' "ICont/..." tuning and
/// "Drivers/Driver0".."Driver9".
std::string gaRaceSampleProfileText();
/// Every `every`-th 4 m sample of the circuit's centre in driving order from the sample race's start line,
/// which lies on the start straight 450 m past the gantry.
std::vector<mdlGenRoadPoint> gaRaceSampleRoad(int every);
/// The sample race's "CentreLine": every 16 m from the start line, without the markers within 350 m of it at
/// the lap's end (the closing segment runs along the straight from the last marker to marker 0).
std::vector<mdlGenRoadPoint> gaRaceSampleCentreLine();
/// Appends the records of the sample car ("FrontendCars/Samplecar"), driver ("FrontendDrivers/Sampledriver")
/// and race ("CareerTracks/Race1") to a profile's broker element.
void gaRaceSampleRecords(enXmlNode* broker);
/// "DriverPositions": the steering wheel's place in front of a seated driver.
void gaDriverPositionsRecord(enXmlNode* broker);
/// "FrontendDrivers/Sampledriver", the front end's default driver.
void gaSampleDriverRecord(enXmlNode* broker);

/// The default player-state profile: every "Progress/" flag (false) and a fresh record of every scored race,
/// all marked for the player-state save.
std::string gaPlayerStateProfileText();

/// "pc/scenes/physics.xml" and "pc/config/physics.xml" for the default layout, then the sample race's
/// "pc/scenes/samplerace.xml" and "pc/config/samplerace.xml", "pc/config/playerstate.xml",
/// "pc/config/vehicles.xml", the front end's race scenes (kGaRaceScenes) and the traffic sample's
/// "pc/scenes/sampletraffic.xml" and "pc/config/sampletraffic.xml".
bool gaPhysicsMakeContent(std::vector<gaContentFile>& out);
