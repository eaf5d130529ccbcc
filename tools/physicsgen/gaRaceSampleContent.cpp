// gaRaceSampleContent: the sample race on the generated track: its scene (landscape, four booted cars, the
// starter, the physics manager, the driver figures, two camera directors, a debug camera, the race rules, the
// track limits and police manager, the computer drivers' manager, and the start, shot, trackside, centre-line,
// rule, limit and drivers' markers) and its profile (the sample car's descriptors and wheel types, the computer
// cars' paints, the steering wheel's place, the front end's records, the drivers' tuning and records), as
// engine XML text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextWriter.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "game/world/gaDriverPositions.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
constexpr int32_t kTrafficCars = 8;  // "Car4".."Car11"
constexpr int32_t kTrafficPlayerType = 5;
std::string raceSceneText(int32_t cars, float skill, int32_t trafficCars, bool sprint, bool movers = false);
std::string raceProfileText(int32_t trafficCars);

enXmlNode* value(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    return v;
}

enXmlNode* profileValue(const char* key, const char* type, const char* text) {
    enXmlNode* v = value(key, type, text);
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "F");
    return v;
}

enXmlNode* intText(const char* key, int32_t n) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", int(n));
    return value(key, "I", t);
}

std::string text(const enXmlNode* root) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    if (!enXmlTextWriter::write(root, bytes, length)) return std::string();
    return std::string(bytes.get(), length);
}

enEggDescriptor* addEgg(enEggDescriptorList& list, const char* name, int32_t tickPriority, bool hitable) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = uint8_t(EN_EGGD_FREEZABLE | (hitable ? EN_EGGD_HITABLE : 0));
    d->setTickPriority(tickPriority);
    return d;
}

/// A behaviour in the slot with its properties element (named after the class), filled by the caller.
enXmlNode* addBehaviour(enEggDescriptor* d, int32_t slot, const char* className) {
    d->behaviours[slot].className = enName(className);
    d->behaviours[slot].properties = std::make_unique<enXmlNode>(enName(className));
    return d->behaviours[slot].properties.get();
}

void addMarkers(enXmlNode* lists, const char* name, const std::vector<enMarker>& markers) {
    enMarkerList list;
    for (const enMarker& m : markers) list.append(m);
    lists->appendChild(enMarkerListXml::writeList(enName(name), list));
}

constexpr float kHalfRoad = 6.0f;

/// The point `metres` along the dense road line from the start line (wrapped), `left` metres to the left of
/// the driving direction; its direction of travel in tx, tz.
mdlGenRoadPoint alongRoad(const std::vector<mdlGenRoadPoint>& road, float metres, float left) {
    const float spacing = 4.0f;  // the dense line's sample spacing
    const int32_t n = int32_t(road.size());
    int32_t k = int32_t(metres / spacing + 0.5f) % n;
    if (k < 0) k += n;
    mdlGenRoadPoint p = road[size_t(k)];
    p.x += -p.tz * left;
    p.z += p.tx * left;
    return p;
}

float circuitLength(const std::vector<mdlGenRoadPoint>& road) {
    float total = 0.0f;
    for (size_t i = 0; i < road.size(); ++i) {
        const mdlGenRoadPoint& a = road[i];
        const mdlGenRoadPoint& b = road[(i + 1) % road.size()];
        total += std::hypot(b.x - a.x, b.z - a.z);
    }
    return total;
}

enXmlNode* recordValue(const char* key, const enXmlData& record) {
    enXmlNode* v = profileValue(key, "XD", record.typeName.text());
    if (enXmlNode* fields = record.writeFields()) v->appendChild(fields);
    return v;
}

// Where the rules' objects stand, in metres along the road from the start line.
constexpr float kCheckpointAt[2] = {700.0f, 1500.0f};
constexpr float kCheckpointRadius = 12.0f;  // the whole road: either lane passes
constexpr float kBonusAt[5] = {200.0f, 450.0f, 1100.0f, 1800.0f, 2300.0f};
constexpr float kRacingLine = 3.0f;  // car 0's line, left of the centre line

/// The race-rule entities, in tick order: the reset manager (it takes 4 itself), the timer (2), then the centre
/// line, the checkpoints, the bonus and the finish rules (1). A circuit: no finish area.
void addRaceRules(enEggDescriptorList& eggs) {
    const std::vector<mdlGenRoadPoint> road = gaRaceSampleRoad(1);
    addBehaviour(addEgg(eggs, "ResetManager", 4, false), 0, "gaVehicleResetManager");
    addBehaviour(addEgg(eggs, "RaceTimer", 2, false), 0, "gaRaceTimerAI");
    addBehaviour(addEgg(eggs, "RaceCentreLine", 1, false), 0, "gaRaceCentreLineAI");
    for (int32_t k = 0; k < 2; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "CheckPoint%d", int(k));
        enEggDescriptor* d = addEgg(eggs, name, 1, false);
        d->model3d = enResourceRef::fromPath("Misc\\Checkpoint\\checkpoint");
        d->flags3d = uint8_t(d->flags3d | EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED);
        const mdlGenRoadPoint p = alongRoad(road, kCheckpointAt[k], 0.0f);
        d->transform3d.m[3][0] = p.x, d->transform3d.m[3][1] = p.y, d->transform3d.m[3][2] = p.z;
        enXmlNode* cp = addBehaviour(d, 0, "gaRaceCheckPointAI");
        cp->appendChild(intText("Split Time ID", k));
        cp->appendChild(value("Radius", "FL", "12.00000"));
        cp->appendChild(value("Offset", "FL", "6.00000"));
    }
    addBehaviour(addEgg(eggs, "RaceBonus", 1, false), 0, "gaRaceBonusAI");
    addBehaviour(addEgg(eggs, "RaceFinish", 1, false), 0, "gaRaceFinishAI");
    addBehaviour(addEgg(eggs, "Limits", 1, false), 0, "gaLimitsAI");
    // It removes itself at start: no chase runs, and the police meter stays out.
    addBehaviour(addEgg(eggs, "PoliceManager", 1, false), 0, "gaPoliceManager");
}

// The sprint: from the gantry down the start straight.
constexpr float kSprintFinishAt = 400.0f;
constexpr float kSprintLineBehind = 48.0f;  // the open centre line starts behind the grid's last row
constexpr float kSprintLineLength = 640.0f;  // and runs on past the finish, still on the straight
constexpr float kSprintAreaDepth = 10.0f;

/// The sprint's rules: as the circuit's, without checkpoints and bonus, with the finish area.
void addSprintRules(enEggDescriptorList& eggs) {
    addBehaviour(addEgg(eggs, "ResetManager", 4, false), 0, "gaVehicleResetManager");
    addBehaviour(addEgg(eggs, "RaceTimer", 2, false), 0, "gaRaceTimerAI");
    addBehaviour(addEgg(eggs, "RaceCentreLine", 1, false), 0, "gaRaceCentreLineAI");
    addBehaviour(addEgg(eggs, "RaceFinishArea", 1, false), 0, "gaRaceFinishAreaAI");
    addBehaviour(addEgg(eggs, "RaceFinish", 1, false), 0, "gaRaceFinishAI");
    addBehaviour(addEgg(eggs, "Limits", 1, false), 0, "gaLimitsAI");
    addBehaviour(addEgg(eggs, "PoliceManager", 1, false), 0, "gaPoliceManager");
}

/// The sprint's road from `behind` metres before the gantry, one sample every 16 m, `length` metres long.
std::vector<mdlGenRoadPoint> sprintLine(float behind, float length) {
    const std::vector<mdlGenRoadPoint> dense = mdlGenCentreLine(1);
    const int32_t n = int32_t(dense.size());
    std::vector<mdlGenRoadPoint> out;
    for (int32_t k = -int32_t(behind / 4.0f); k * 4.0f <= length - behind; k += 4) out.push_back(dense[size_t((k % n + n) % n)]);
    return out;
}

/// The finish area: a loop across the whole road and its verges, kSprintAreaDepth deep, centred 400 m down.
std::vector<enMarker> sprintFinishArea() {
    const mdlGenRoadPoint p = alongRoad(mdlGenCentreLine(1), kSprintFinishAt, 0.0f);
    const float half = kHalfRoad + 6.0f, depth = kSprintAreaDepth * 0.5f;
    const float ax = p.tx, az = p.tz, lx = -p.tz, lz = p.tx;  // along and to the left
    const auto corner = [&](float along, float left) {
        return enMarker{p.x + ax * along + lx * left, p.y, p.z + az * along + lz * left, 0, 0, 0};
    };
    return {corner(-depth, half), corner(depth, half), corner(depth, -half), corner(-depth, -half)};
}

/// The track limits: the inner lists on the road's edges, the outer ones 6 m beyond, a marker every 8 m in
/// driving order; the first two markers again at the end close the loop for the side test. Left is the side
/// the limits' side test calls left, (tz, 0, -tx) of the driving direction.
void addLimitMarkers(enXmlNode* markers) {
    constexpr float kOuterBeyond = 6.0f;
    const std::vector<mdlGenRoadPoint> road = gaRaceSampleRoad(2);
    std::vector<enMarker> lists[4];
    const float offsets[4] = {kHalfRoad, -kHalfRoad, kHalfRoad + kOuterBeyond, -(kHalfRoad + kOuterBeyond)};
    for (size_t k = 0; k < road.size() + 2; ++k) {
        const mdlGenRoadPoint& p = road[k % road.size()];
        for (int l = 0; l < 4; ++l) lists[l].push_back({p.x + p.tz * offsets[l], p.y, p.z - p.tx * offsets[l], p.tx, 0.0f, p.tz});
    }
    addMarkers(markers, "LeftInnerLimit", lists[0]);
    addMarkers(markers, "RightInnerLimit", lists[1]);
    addMarkers(markers, "LeftOuterLimit", lists[2]);
    addMarkers(markers, "RightOuterLimit", lists[3]);
}

/// The rules' marker lists: three split points at the quarters of "CentreLine", the checkpoints the HUD shows,
/// and one bonus object of each kind on car 0's line.
void addRaceRuleMarkers(enXmlNode* markers, const std::vector<enMarker>& centre) {
    const std::vector<mdlGenRoadPoint> road = gaRaceSampleRoad(1);
    const size_t n = centre.size();
    addMarkers(markers, "SplitPoints", {centre[n / 4], centre[n / 2], centre[3 * n / 4]});
    std::vector<enMarker> checkpoints;
    for (float at : kCheckpointAt) {
        const mdlGenRoadPoint p = alongRoad(road, at, 0.0f);
        checkpoints.push_back({p.x, p.y, p.z, 0, 0, 0});
    }
    addMarkers(markers, "CheckPoints", checkpoints);
    for (int32_t k = 0; k < 5; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Bonus%d", int(k));
        const mdlGenRoadPoint p = alongRoad(road, kBonusAt[k], kRacingLine);
        addMarkers(markers, name, {{p.x, p.y + 0.5f, p.z, 0, 0, 0}});
    }
}

// How fast the computer cars take each stretch, as a factor on their target speed: a little slower over
// the 60 m before the jump (at about (-20, 229)), so they fly it straight.
float sampleRaceSpeedFactor(const mdlGenRoadPoint& p) {
    const float dx = p.x + 20.0f, dz = p.z - 229.0f;
    const float along = -(dx * p.tx + dz * p.tz);  // metres before the kicker
    return std::hypot(dx, dz) < 62.0f && along > 0.0f ? 0.85f : 1.0f;
}

/// The computer drivers' lines beside the centre line: the road's edges 6 m either side along the track
/// path model's normal (-tz, tx) ("AILeftLine" on its negative side), the racing line (the middle of the
/// road) and a speed factor per centre-line marker in x.
void addDriverLines(enXmlNode* lists, const std::vector<mdlGenRoadPoint>& line) {
    std::vector<enMarker> left, right, race, speed;
    for (const mdlGenRoadPoint& s : line) {
        const float nx = -s.tz, nz = s.tx;
        left.push_back({s.x - nx * kHalfRoad, s.y, s.z - nz * kHalfRoad, s.tx, 0.0f, s.tz});
        right.push_back({s.x + nx * kHalfRoad, s.y, s.z + nz * kHalfRoad, s.tx, 0.0f, s.tz});
        race.push_back({s.x, s.y, s.z, s.tx, 0.0f, s.tz});
        speed.push_back({sampleRaceSpeedFactor(s), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    }
    addMarkers(lists, "AILeftLine", left);
    addMarkers(lists, "AIRightLine", right);
    addMarkers(lists, "RaceLine", race);
    addMarkers(lists, "AISpeedLine", speed);
}

/// The computer drivers' manager, hatched last (it runs after every other entity of the tick), with its
/// properties as the manager itself writes them.
void addDriverManager(enEggDescriptorList& eggs, float skill) {
    enEggDescriptor* d = addEgg(eggs, "IContManager", 0, false);
    gaIContAIManager manager;
    manager.skill = skill;
    d->behaviours[0].className = enName(gaIContAIManager::kClassName);
    d->behaviours[0].properties.reset(manager.writeProperties());
}

}  // namespace

void gaRaceDriverTuning(enXmlNode* broker) {
    char key[64];
    for (int32_t era = 0; era <= 6; ++era) {
        std::snprintf(key, sizeof key, "ICont/CorneringFactor/Era%d", int(era));
        broker->appendChild(profileValue(key, "FL", "8.00000"));
    }
    for (int32_t era = 0; era <= 6; ++era) {
        std::snprintf(key, sizeof key, "ICont/BrakingDeceleration/Era%d", int(era));
        broker->appendChild(profileValue(key, "FL", "-7.00000"));
    }
    broker->appendChild(profileValue("ICont/Difficulty/CorneringFactor", "FL", "0.20000"));
    broker->appendChild(profileValue("ICont/Difficulty/BrakingFactor", "FL", "0.10000"));
    broker->appendChild(profileValue("ICont/Difficulty/DragOutDistance", "FL", "300.00000"));
    broker->appendChild(profileValue("ICont/SteerController/MaxDistanceFromPath", "FL", "6.00000"));
    broker->appendChild(profileValue("ICont/SteerController/MinDistanceFromPath", "FL", "0.00000"));
    // Ten drivers of slightly different temper: later braking and a wandering probe for some.
    for (int32_t slot = 0; slot < 10; ++slot) {
        gaIContDriverParams params;
        params.brakeMargin = 1.6f + 0.2f * float(slot % 5);
        params.steerOffsetMax = slot % 3 == 0 ? 0.0f : 0.5f * float(slot % 3);
        params.steerOffsetInverted = slot % 2 == 1;
        std::snprintf(key, sizeof key, "Drivers/Driver%d", int(slot));
        enXmlNode* v = profileValue(key, "XD", gaIContDriverParams::kClassName);
        v->appendChild(params.writeFields());
        broker->appendChild(v);
    }
}

std::vector<mdlGenRoadPoint> gaRaceSampleRoad(int every) {
    // 450 m past the gantry: with 580 m of the straight before it, a closing segment over 350 m runs along
    // the road, so the centre line is never far from a car that drives it.
    constexpr size_t kStartSample = 112;
    const std::vector<mdlGenRoadPoint> dense = mdlGenCentreLine(1);
    std::vector<mdlGenRoadPoint> out;
    if (every < 1) every = 1;
    for (size_t k = 0; k < dense.size(); k += size_t(every)) out.push_back(dense[(k + kStartSample) % dense.size()]);
    return out;
}

std::vector<mdlGenRoadPoint> gaRaceSampleCentreLine() {
    // Every fourth 4 m sample: a marker every 16 m of road, about the computer drivers' 15 m path spacing.
    std::vector<mdlGenRoadPoint> line = gaRaceSampleRoad(4);
    // The local search does not wrap at the list's end: a car leaving the last marker is matched to marker 0
    // only by the full search, once 316 m from the last markers. So the markers within 350 m of the start
    // line at the end of the lap are left out, and laps count at the line; the start line lies far enough
    // down the straight that the closing segment runs along it.
    constexpr float kClosingGap = 350.0f;
    while (line.size() > 2 && std::hypot(line.back().x - line[0].x, line.back().z - line[0].z) < kClosingGap) line.pop_back();
    return line;
}

void gaDriverPositionsRecord(enXmlNode* broker) {
    // The steering wheel's place in front of a seated driver, from the figure's origin: at its chest, 0.4 m
    // above the hips, and 0.45 m ahead.
    gaDriverPositions positions;
    positions.defaultWheel[0] = 0.0f, positions.defaultWheel[1] = 1.4f, positions.defaultWheel[2] = 0.45f;
    broker->appendChild(recordValue("DriverPositions", positions));
}

void gaSampleDriverRecord(enXmlNode* broker) {
    gaFrontendDriverXmlData driver;
    driver.driverName = enName("Sampledriver");
    driver.enabled = true;
    broker->appendChild(recordValue("FrontendDrivers/Sampledriver", driver));
}

void gaRaceSampleRecords(enXmlNode* broker) {
    std::string car = kMdlGenCarName;
    car[0] = char(car[0] - 'a' + 'A');
    gaFrontendCarXmlData carRecord;
    carRecord.carName = enName(car.c_str());
    carRecord.carEra = 1;
    carRecord.unlocked = true;
    broker->appendChild(recordValue(("FrontendCars/" + car).c_str(), carRecord));
    gaSampleDriverRecord(broker);
    gaFrontendTrackXmlData track;
    track.trackId = 1;
    track.trackName = enName("samplerace");
    track.numLaps = 3;
    track.distance = int32_t(circuitLength(gaRaceSampleRoad(1)) + 0.5f);
    track.raceEra = 1;
    track.raceId = 1;
    track.positionToProgress = 3;
    broker->appendChild(recordValue("CareerTracks/Race1", track));
}

std::string gaRaceSampleSceneText() { return raceSceneText(4, 0.5f, 0, false, true); }

std::string gaRaceSceneText(int32_t cars, float skill, bool sprint) { return raceSceneText(cars, skill, 0, sprint); }

std::string gaTrafficSampleSceneText() { return raceSceneText(4, 0.5f, kTrafficCars, false); }

namespace {
std::string raceSceneText(int32_t cars, float skill, int32_t trafficCars, bool sprint, bool movers) {
    enEggDescriptorList eggs;
    const std::vector<mdlGenRoadPoint> line = gaRaceSampleRoad(10);
    // The start line: across the road (the race line's first point; the gantry in a sprint), marker 0 on
    // the left of the driving direction (about +x).
    const mdlGenRoadPoint start = sprint ? mdlGenCentreLine(1)[0] : line[0];
    const float kLineX = start.x, kRoadZ = start.z;
    const mdlGenRoadPoint gantry = mdlGenCentreLine(1)[0];

    enEggDescriptor* landscape = addEgg(eggs, "landscape", 6, true);
    // Drawn before the cars: the shadows it receives are laid at the change to their draw priority.
    landscape->setDrawPriority(4);
    enXmlNode* boot = addBehaviour(landscape, 0, "gaBootLandscapeAI");
    boot->appendChild(value("Dir Name", "S", kMdlGenTrackDir));
    boot->appendChild(value("Model Name", "S", kMdlGenTrackModel));
    // The track takes the cars' tyre tracks.
    enXmlNode* tracks = addBehaviour(landscape, 1, "aiTrackBoot");
    tracks->appendChild(value("Produces tracks", "B", "F"));
    tracks->appendChild(value("Receives tracks", "B", "T"));

    // Hatched before the cars: the traffic cars' boot registers each switchable vehicle with it.
    if (trafficCars > 0) addBehaviour(addEgg(eggs, "PhysicsSwitchManager", 6, false), 0, "gaPhysicsSwitchManager");
    // Placeholders booted in index order: car 0 the player's, the others computer cars, then the traffic's.
    const std::string carModel = std::string("vehicles\\") + kMdlGenCarName + "\\car";
    for (int32_t i = 0; i < cars + trafficCars; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Car%d", int(i));
        enEggDescriptor* car = addEgg(eggs, name, 6, true);
        car->model3d = enResourceRef::fromPath(carModel.c_str());
        float place[16];
        mdlGenStartTransform(i, place);
        place[12] += kLineX - gantry.x;  // the track scene's places under the gantry, moved to the race's line
        place[14] += kRoadZ - gantry.z;
        std::copy(place, place + 16, &car->transform3d.m[0][0]);
        enXmlNode* p = addBehaviour(car, 1, "gaBootAICar");
        p->appendChild(value("Car Active", "B", "T"));
        p->appendChild(intText("Race/Car/PlayerType", i == 0 ? 1 : i < cars ? 2 : kTrafficPlayerType));
        p->appendChild(intText("Race/Car/InputType", 2));
        p->appendChild(value("Casts a shadow?", "B", "T"));
        p->appendChild(intText("AI DriverID", i));
        p->appendChild(value("Car Name", "S", "Car Name"));
        p->appendChild(value("Produces tyre tracks?", "B", "T"));
        p->appendChild(intText("AI Level", 0));
        p->appendChild(intText("Car Class", 0));
    }
    addBehaviour(addEgg(eggs, "RaceStarter", 5, false), 0, "gaRaceStarterAI");
    // Hatched after the starter, whose manager they register with: overlapping spheres along the track's
    // tunnel (x 100 to 250 over the road at z -220).
    for (int32_t k = 0; k < 5; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Tunnel%d", int(k));
        enEggDescriptor* d = addEgg(eggs, name, 1, false);
        d->transform3d.m[3][0] = 115.0f + 30.0f * float(k), d->transform3d.m[3][1] = start.y, d->transform3d.m[3][2] = -220.0f;
        addBehaviour(d, 0, "gaAiTunnel")->appendChild(value("Radius", "FL", "16.00000"));
    }
    if (trafficCars > 0) {
        // The lanes are built on the network's first update; the traffic runs before the physics (3).
        addBehaviour(addEgg(eggs, "RoadNetworkManager", 5, false), 0, "gaRoadNetworkManager");
        addBehaviour(addEgg(eggs, "TrafficManager", 4, false), 0, "gaTrafficManager");
    }
    // Loads the HUD groups in a race started from the front end; gone at once otherwise.
    addBehaviour(addEgg(eggs, "HudLoader", 5, false), 0, "gaHudLoader");
    // Hatched after the cars and the starter: the boot and the grid have written every car's keys.
    addBehaviour(addEgg(eggs, "gaPhysicsManager", 2, false), 0, "gaPhysicsManager");
    // A driver figure in each car, placed after the physics has moved the cars.
    for (int32_t i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Driver%d", int(i));
        enEggDescriptor* d = addEgg(eggs, name, 1, false);
        d->flags3d = uint8_t(d->flags3d | EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED);
        addBehaviour(d, 0, "gaDriver")->appendChild(intText("Driver", i));
    }
    // Hatched after the physics manager has loaded the cars: the race cameras take the car's model box.
    for (int32_t camera = 0; camera < 2; ++camera) {
        char name[32];
        std::snprintf(name, sizeof name, "CameraDirector%d", int(camera));
        addBehaviour(addEgg(eggs, name, 1, false), 0, "gaCameraDirectorAI")->appendChild(intText("Camera ID", camera));
    }
    // Behind the grid and above it, looking down the straight: a view looks along minus its z row.
    enEggDescriptor* debug = addEgg(eggs, "DebugCamera", 6, false);
    // At the particle priority, drawn last: the tyre tracks, crowd sprites and particles of the
    // entities before it are drawn when the draw priority changes to it.
    debug->setDrawPriority(0);
    const float camera[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, kLineX - 60.0f, 4.0f, kRoadZ, 1};
    std::copy(camera, camera + 16, &debug->transform3d.m[0][0]);
    enXmlNode* test = addBehaviour(debug, 0, "aiTestCamera");
    test->appendChild(value("Speed", "FL", "0.50000"));
    test->appendChild(value("FOV", "FL", "60.00000"));
    if (sprint) addSprintRules(eggs);
    else addRaceRules(eggs);
    addDriverManager(eggs, skill);
    gaRaceSessionEggs(eggs);
    if (movers) gaRaceSampleMoverEggs(eggs);
    gaRaceFunObjectEggs(eggs);
    gaRaceSceneryEggs(eggs, kLineX, start.y, kRoadZ);

    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Scene")));
    enXmlNode* lists = root->appendChild(new enXmlNode(enName("EggLists_Version4")));
    lists->appendChild(mdlSpelledEggList(enName("Main"), eggs));
    enXmlNode* markers = root->appendChild(new enXmlNode(enName("MarkerLists")));
    const float acrossX = start.tz, acrossZ = -start.tx;  // marker 0 to marker 1, the driving direction's right
    addMarkers(markers, "StartArea", {{kLineX - acrossX * kHalfRoad, start.y, kRoadZ - acrossZ * kHalfRoad, 0, 0, 1},
                                      {kLineX + acrossX * kHalfRoad, start.y, kRoadZ + acrossZ * kHalfRoad, 0, 0, 1}});
    // Two shots along the start straight, each a camera start and end, then a look start and end: past the
    // grid from behind it, then from beyond the line back over the front row.
    addMarkers(markers, "StartCamList",
               {{kLineX - 90.0f, 3.0f, kRoadZ - 12.0f, 0, 0, 1}, {kLineX - 40.0f, 3.0f, kRoadZ - 12.0f, 0, 0, 1},
                {kLineX - 75.0f, 1.0f, kRoadZ, 0, 0, 1}, {kLineX - 30.0f, 1.0f, kRoadZ, 0, 0, 1},
                {kLineX + 10.0f, 6.0f, kRoadZ + 12.0f, 0, 0, 1}, {kLineX - 20.0f, 2.0f, kRoadZ + 6.0f, 0, 0, 1},
                {kLineX - 30.0f, 1.0f, kRoadZ, 0, 0, 1}, {kLineX - 45.0f, 1.0f, kRoadZ, 0, 0, 1}});
    // Eight trackside cameras round the circuit on the verge, 1 to 3 m above the road beside them.
    std::vector<enMarker> trackside;
    for (int32_t k = 0; k < 8; ++k) {
        const mdlGenRoadPoint& s = line[size_t(k) * line.size() / 8];
        const float side = k % 2 == 0 ? 10.0f : -10.0f;  // left, then right of the driving direction
        trackside.push_back({s.x + s.tz * side, s.y + 1.0f + float(k % 3), s.z - s.tx * side, 0, 0, 1});
    }
    addMarkers(markers, "Cameras", trackside);
    const std::vector<mdlGenRoadPoint> measured = sprint ? sprintLine(kSprintLineBehind, kSprintLineLength) : gaRaceSampleCentreLine();
    std::vector<enMarker> centre;
    for (const mdlGenRoadPoint& s : measured) centre.push_back({s.x, s.y, s.z, s.tx, 0.0f, s.tz});
    addMarkers(markers, "CentreLine", centre);
    if (sprint) {
        const size_t n = centre.size();
        addMarkers(markers, "SplitPoints", {centre[n / 4], centre[n / 2], centre[3 * n / 4]});
        const std::vector<enMarker> area = sprintFinishArea();
        addMarkers(markers, "FinishArea", area);
        // The finish area puts its centre here once the race knows its splits.
        addMarkers(markers, "CheckPoints", {area[0]});
    } else {
        addRaceRuleMarkers(markers, centre);
    }
    addLimitMarkers(markers);
    addDriverLines(markers, measured);
    gaRaceFunObjectMarkers(markers);
    if (trafficCars > 0)
        for (const mdlGenLane& lane : mdlGenTrafficLanes()) {
            std::vector<enMarker> m;
            for (const mdlGenRoadPoint& p : lane.points) m.push_back({p.x, p.y, p.z, p.tx, 0.0f, p.tz});
            addMarkers(markers, lane.name.c_str(), m);
        }
    if (movers) gaRaceSampleMoverMarkers(markers);
    return text(root.get());
}
}  // namespace

std::string gaRaceSampleProfileText() { return raceProfileText(0); }

std::string gaTrafficSampleProfileText() { return raceProfileText(kTrafficCars); }

namespace {
std::string raceProfileText(int32_t trafficCars) {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    broker->appendChild(profileValue("Replay/ReallyStartReplay", "B", "T"));
    // The cars lay tyre tracks.
    broker->appendChild(profileValue("DirectX/TyreTracks/NumberOfTriangles", "I", "200"));
    const std::string wheels = std::string("vehicles\\") + kMdlGenCarName;
    for (int32_t i = 0; i < 4 + trafficCars; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "Race/Car%d/WheelType", int(i));
        broker->appendChild(profileValue(key, "S", wheels.c_str()));
    }
    // The boot names the car after its model ("Samplecar") and reads the handling under the plain key or, with the
    // handling setting unset, under "_Xbox": the same descriptor under both.
    std::string name = kMdlGenCarName;
    name[0] = char(name[0] - 'a' + 'A');
    gaVehicleParams defaults = gaVehicleParams::makeDefault(name.c_str());
    // Two exhaust pipes at the back of the body, low on either side.
    const float pipe1[3] = {0.35f, -0.25f, -1.9f}, pipe2[3] = {-0.35f, -0.25f, -1.9f};
    std::copy(pipe1, pipe1 + 3, defaults.PipePos1);
    std::copy(pipe2, pipe2 + 3, defaults.PipePos2);
    // The sample car's wheels hang 0.45 m below its origin, where the model puts them (the default set's
    // wheels sit at the origin, 0.25 m above the model's floor, and would leave the car on its hull).
    defaults.frontAxle.RideHeight = defaults.rearAxle.RideHeight = kMdlGenWheelDrop;
    for (const char* suffix : {"", "_Xbox"}) {
        const std::string key = "Vehicles/" + name + suffix;
        enXmlNode* v = profileValue(key.c_str(), "XD", "gaVehicleDescriptorXml");
        gaVehicleDescriptorXml descriptor;
        descriptor.fillFrom(defaults);
        descriptor.setVec3("Driver Pos", mdlGenDriverSeat(1.0f, 1.0f, 1.0f).data());
        if (enXmlNode* fields = descriptor.writeFields()) v->appendChild(fields);
        broker->appendChild(v);
    }
    // The computer cars wear their own paints; car 0 keeps its model's.
    const char* const paints[3][2] = {{"paint_red", "paint_white"}, {"paint_yellow", "Null"}, {"paint_skyblue", "paint_black"}};
    for (int32_t i = 1; i <= 3; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "CarPaintSet/Car%d", int(i));
        broker->appendChild(profileValue(key, "S", paints[i - 1][0]));
        std::snprintf(key, sizeof key, "CarPaintSet2/Car%d", int(i));
        broker->appendChild(profileValue(key, "S", paints[i - 1][1]));
    }
    gaDriverPositionsRecord(broker);
    gaRaceSampleRecords(broker);
    gaRaceDriverTuning(broker);
    gaRaceSessionProfileValues(broker);
    if (trafficCars > 0) broker->appendChild(profileValue("Race/UsingTraffic", "B", "T"));
    return text(root.get());
}
}  // namespace
