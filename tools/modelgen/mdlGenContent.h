// The sample models made from code: the track, the car and its wheel, the demo props, and the scene
// that puts them together. Fixed seeds and float arithmetic only, so every run writes the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/enModelDescription.h"

struct mdlGenModel {
    std::string name;  // the resource name the game asks for ("Course\\sampletrack\\sampletrack")
    std::string path;  // the file under the data folder, "/" separated
    enModelDescription model;
};

struct mdlGenFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

/// Every generated model, in a fixed order.
std::vector<mdlGenModel> mdlGenModels();
/// Every generated file: the models' files and the sample scene.
std::vector<mdlGenFile> mdlGenMakeContent();

/// The names the scene and the game's boot code use.
extern const char* const kMdlGenTrackDir;    // "sampletrack"
extern const char* const kMdlGenTrackModel;  // "sampletrack"
extern const char* const kMdlGenCarName;     // "buggy"
/// The pond's centre and its water's height, for the track and the scene's "WaterLevel" list.
constexpr float kMdlGenPondX = -390.0f, kMdlGenPondZ = 95.0f, kMdlGenWaterLevel = -0.6f;
/// Where the sample scene's steam jet stands: on the verge ahead of car 0.
constexpr float kMdlGenSteamJet[3] = {-292.0f, 0.0f, -211.0f};
/// The board of the hoarding south of the start grid that hides the sun from every slot: centre and half sizes.
constexpr float kMdlGenHoardingCentre[3] = {-315.0f, 18.5f, -243.5f}, kMdlGenHoardingHalf[3] = {36.0f, 6.5f, 0.3f};
/// How far the car's wheel centres lie below its origin (and its body's centre), in metres.
constexpr float kMdlGenWheelDrop = 0.45f;

/// A point of the circuit's centre line and its unit direction of travel.
struct mdlGenRoadPoint {
    float x, y, z;
    float tx, tz;
};
/// Every `every`-th centre-line sample (4 m apart) in driving order, from the start line under the gantry.
std::vector<mdlGenRoadPoint> mdlGenCentreLine(int every);

/// A traffic lane of the sample circuit: its marker-list name and its points, 10 m apart in its driving order.
struct mdlGenLane {
    std::string name;
    std::vector<mdlGenRoadPoint> points;
};
/// The circuit's traffic lanes: "RightLane0_0" and "RightLane1_0" in the race direction 2 and 5 m to the
/// right of the centre (closed loops), "LeftLane0_0" 3 m to the left against it, and the 300 m lay-by
/// "RightLane2_0" that leaves lane 1 at one of its markers and rejoins it 30 markers on. Right is the side
/// (-tz, tx) of a direction of travel (tx, tz).
std::vector<mdlGenLane> mdlGenTrafficLanes();
/// The marker of "RightLane1_0" where the lay-by leaves it (the lay-by rejoins it 30 markers on).
constexpr int kMdlGenLayByMarker = 120;

/// Where the sample scene puts car 0: a row-vector transform (x, y, z axes, origin).
void mdlGenStartTransform(int car, float out[16]);

/// A track-side entity of the sample scene: its name, model, kind, whether its long axis is turned onto
/// x (the start straight's direction), and its origin.
struct mdlGenProp {
    enum Kind { kWall, kKerb, kFlag, kCrate, kDrum, kCar };
    std::string name;
    std::string model;
    Kind kind;
    bool alongX;
    float x, y, z;
};
/// The sample scene's props after car 0 and its wheels, in scene order.
std::vector<mdlGenProp> mdlGenProps();

// The parts, each in its own source file.
enModelDescription mdlGenTrack();
enModelDescription mdlGenCar();
/// The sample body with its width, height and length (and its hulls) scaled by these; the police variant has
/// the roof lamps.
enModelDescription mdlGenCar(float scaleX, float scaleY, float scaleZ, bool police = false);
enModelDescription mdlGenWheel();
enModelDescription mdlGenWheel(float radius, float halfWidth);
/// A sky dome of that radius round the origin, its picture the texture of that name beside it.
enModelDescription mdlGenSkyDome(float radius = 900.0f, const char* texture = "skydome");
enModelDescription mdlGenAxle();
enModelDescription mdlGenSpring();
enModelDescription mdlGenCrate();
enModelDescription mdlGenDrum();
/// A small purple cube with no collision, the marker that the occlusion test scales up.
enModelDescription mdlGenPurpleMarker();
/// The track-side props that cars knock over: a cactus standing on its origin and a barrel about its centre.
enModelDescription mdlGenCactus();
enModelDescription mdlGenBarrel();
enModelDescription mdlGenFlag();
enModelDescription mdlGenFlagWave();
enModelDescription mdlGenWall();
enModelDescription mdlGenKerb();
enModelDescription mdlGenCarCloth();
enModelDescription mdlGenTrophy();
/// Trophy n (0..30) of the trophy cabinet, or with kMdlGenTrophyNotWon the model of a trophy not yet won.
constexpr int kMdlGenTrophyNotWon = 31;
enModelDescription mdlGenCabinetTrophy(int n);
std::string mdlGenSceneText();
/// The sample race's moving scenery: a balloon (basket on its origin, envelope above) and a tractor facing +z.
enModelDescription mdlGenBalloon();
enModelDescription mdlGenTractor();
/// Appends "Misc\\balloon\\balloon" and "Misc\\tractor\\tractor" with their files.
void mdlGenAddMoverModels(std::vector<mdlGenModel>& out);
/// The scenery that moves by itself: the train, the UFO, its ray and the cabin, appended to the list.
void mdlGenFunObjectModels(std::vector<mdlGenModel>& out);
