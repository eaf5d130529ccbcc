// gaPhysicsContent: the scene written through the engine's own EGG and marker writers, the profile as property
// elements in a fixed order, both as text by the engine's XML writer, so the bytes never depend on the run.
#include "tools/physicsgen/gaPhysicsContent.h"

#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextWriter.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "tools/modelgen/mdlGenSpelling.h"

namespace {
// The centre of mass of the default car rests 0.75 m up (wheel radius 0.5 plus the 0.25 m offset); the cars
// start 0.3 m above that and settle.
constexpr float kStartHeight = 1.05f;
constexpr float kCrateHeight = 1.0f;  // a 1 m crate's centre half a metre above the ground

enMatrix44 at(float x, float y, float z) {
    enMatrix44 m = enMatrix44::identity();
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

std::string carName(int32_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "Car%d", int(i));
    return name;
}

struct Egg {
    std::string name;
    const char* model = nullptr;
    bool hitable = true;
    int32_t tickPriority = 3;
    enMatrix44 transform = enMatrix44::identity();
    const char* behaviours[4] = {nullptr, nullptr, nullptr, nullptr};
};

void addEgg(enEggDescriptorList& list, const Egg& e) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(e.name.c_str());
    if (e.model) d->model3d = enResourceRef::fromPath(e.model);
    d->entityFlags = uint8_t(EN_EGGD_FREEZABLE | (e.hitable ? EN_EGGD_HITABLE : 0));
    d->setTickPriority(e.tickPriority);
    d->transform3d = e.transform;
    for (int32_t s = 0; s < 4; ++s)
        if (e.behaviours[s]) d->behaviours[s].className = enName(e.behaviours[s]);
}

std::string text(const enXmlNode* root) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    if (!enXmlTextWriter::write(root, bytes, length)) return std::string();
    return std::string(bytes.get(), length);
}

// One profile value element; the key is written as given, whatever spelling its name was first interned with.
enXmlNode* value(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "F");
    return v;
}

enXmlNode* intValue(const char* key, int32_t n) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", int(n));
    return value(key, "I", t);
}

enXmlNode* matrixValue(const char* key, const enMatrix44& m) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), "M");
    const char* rows[4] = {"R0", "R1", "R2", "R3"};
    for (int32_t r = 0; r < 4; ++r) {
        char t[160];
        std::snprintf(t, sizeof t, "%.2f %.2f %.2f %.2f", double(m.m[r][0]), double(m.m[r][1]), double(m.m[r][2]),
                      double(m.m[r][3]));
        v->addAttribute(enName(rows[r]), t);
    }
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "F");
    return v;
}
}  // namespace

enMatrix44 gaPhysicsStart(const gaPhysicsLayout& layout, int32_t car) {
    if (car < layout.raceCars)
        return at(layout.originX - 6.0f + 4.0f * float(car % 4), kStartHeight, layout.originZ + 10.0f * float(-(car / 4)));  // int negation: no -0
    const int32_t t = car - layout.raceCars;
    return at(gaPhysicsLane::kX, kStartHeight, gaPhysicsLane::kFirstZ + gaPhysicsLane::kSpacing * float(t));
}

enMatrix44 gaPhysicsCratePlace(int32_t crate) { return at(-30.0f, kCrateHeight, 10.0f + 4.0f * float(crate)); }

namespace {
// The physics scene's entities and traffic lane, then whatever `more` adds to the entities and marker lists.
std::string physicsSceneText(const gaPhysicsLayout& layout, void (*more)(enEggDescriptorList&, enXmlNode*)) {
    enEggDescriptorList eggs;
    Egg landscape;
    landscape.name = "landscape";
    landscape.model = gaPhysicsModels::kTrack;
    landscape.tickPriority = 6;  // hatched first: the physics manager binds it at its start
    addEgg(eggs, landscape);

    const int32_t cars = layout.raceCars + layout.trafficCars;
    for (int32_t i = 0; i < cars; ++i) {
        Egg car;
        car.name = carName(i);
        car.model = gaPhysicsModels::kCar;
        car.tickPriority = 4;
        enMatrix44 origin = gaPhysicsStart(layout, i);
        origin.m[3][1] -= 0.25f;  // the entity's origin lies below the centre of mass
        car.transform = origin;
        car.behaviours[0] = "AISimulateeTransform";
        if (i >= layout.raceCars) car.behaviours[1] = "gaSwitchableLODVehicle";
        car.behaviours[2] = "gaPhysicsImpact";  // as the car boot gives every car: its body's impacts on its model
        addEgg(eggs, car);
        const char* parts[3] = {"Axe", "Spring", "Wheel"};
        for (int32_t w = 0; w < 4; ++w)
            for (const char* part : parts) {
                Egg e;
                e.name = car.name + "/" + part + std::to_string(w);
                const bool wheel = part[0] == 'W';
                e.model = wheel ? gaPhysicsModels::kWheel : nullptr;
                e.hitable = wheel;
                e.tickPriority = 4;
                e.transform = origin;
                e.behaviours[0] = "AISimulateeTransform";
                addEgg(eggs, e);
            }
    }
    for (int32_t c = 0; c < layout.crates; ++c) {
        Egg crate;
        crate.name = "Crate" + std::to_string(c);
        crate.model = gaPhysicsModels::kCrate;
        crate.tickPriority = 3;
        crate.transform = gaPhysicsCratePlace(c);
        crate.behaviours[0] = "AISimulateeTransform";
        addEgg(eggs, crate);
    }
    // Hatched after the cars (priorities are hatched from 6 down): the manager finds every car at its start.
    Egg manager;
    manager.name = "gaPhysicsManager";
    manager.hitable = false;
    manager.tickPriority = 2;
    manager.behaviours[0] = "gaPhysicsManager";
    addEgg(eggs, manager);
    // Updated before the cars, so that a grant holds from the car's own update of the same tick.
    Egg switcher;
    switcher.name = "PhysicsSwitchManager";
    switcher.hitable = false;
    switcher.tickPriority = 5;
    switcher.behaviours[0] = "gaPhysicsSwitchManager";
    addEgg(eggs, switcher);
    // The cars' sounds (made at the sound manager's start, one per car) and the race music.
    Egg sound;
    sound.name = "RaceSound";
    sound.hitable = false;
    sound.tickPriority = 2;
    sound.behaviours[0] = "gaAiSoundManager";
    addEgg(eggs, sound);
    Egg music;
    music.name = "MusicPlayer";
    music.hitable = false;
    music.tickPriority = 2;
    music.behaviours[0] = "gaAiRaceMusicPlayer";
    addEgg(eggs, music);

    enMarkerList lane;
    for (int32_t m = 0; m < gaPhysicsLane::kMarkers; ++m)
        lane.append(enMarker{gaPhysicsLane::kX, 0.0f, gaPhysicsLane::kFirstZ + gaPhysicsLane::kSpacing * float(m), 0.0f,
                             0.0f, 1.0f});

    std::unique_ptr<enXmlNode> markers(new enXmlNode(enName("MarkerLists")));
    markers->appendChild(enMarkerListXml::writeList(enName("TrafficLane"), lane));
    if (more) more(eggs, markers.get());

    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Scene")));
    enXmlNode* lists = root->appendChild(new enXmlNode(enName("EggLists_Version4")));
    lists->appendChild(mdlSpelledEggList(enName("Main"), eggs));
    root->appendChild(markers.release());
    return text(root.get());
}

// The props scene's cacti along a 12-marker race line in front of car 0 (on the start straight, facing +z
// across the road onto the flat verge), and three barrels beside the grid.
void addProps(enEggDescriptorList& eggs, enXmlNode* markers) {
    enEggDescriptor* cacti = enEggDescriptor::constructInList(eggs);
    cacti->name = mdlSpelledName("Cacti");
    cacti->entityFlags = uint8_t(EN_EGGD_FREEZABLE);
    cacti->setTickPriority(1);
    cacti->behaviours[0].className = enName("gaPhysObjectCactusAI");
    cacti->behaviours[0].properties = std::make_unique<enXmlNode>(enName("gaPhysObjectCactusAI"));

    enEggDescriptor* barrels = enEggDescriptor::constructInList(eggs);
    barrels->name = mdlSpelledName("Barrels");
    barrels->entityFlags = uint8_t(EN_EGGD_FREEZABLE);
    barrels->setTickPriority(1);
    barrels->behaviours[0].className = enName("gaPhysObjectSpawner");
    barrels->behaviours[0].properties = std::make_unique<enXmlNode>(enName("gaPhysObjectSpawner"));
    enPropertyList p(barrels->behaviours[0].properties.get());
    p.writeNameText("markerListName", enName("Barrels"));
    p.writeFloat("Mass", 20.0f);
    p.writeText("Model", "Misc/barrel/barrel");
    const float inertia[3] = {1.2f, 0.9f, 1.2f};  // a 20 kg solid cylinder 0.6 m across, 0.9 m tall
    p.writeVec3("Inertia", inertia);

    enMarkerList line;
    const gaPhysicsLayout layout = gaPropsSampleLayout();
    const float x = layout.originX - 6.0f, z = layout.originZ;
    for (int32_t m = 0; m < 12; ++m) line.append(enMarker{x, 0.0f, z + 8.0f + 1.5f * float(m), 0.0f, 0.0f, 0.0f});
    markers->appendChild(enMarkerListXml::writeList(enName("RaceLine"), line));
    enMarkerList row;
    for (int32_t m = 0; m < 3; ++m) row.append(enMarker{x - 8.0f, 0.5f, z + 4.0f + 2.0f * float(m), 0.0f, 30.0f * float(m), 0.0f});
    markers->appendChild(enMarkerListXml::writeList(enName("Barrels"), row));
}

// A behaviour entity of the test scenes: never hit, drawn only when it has a model.
enEggDescriptor* testEgg(enEggDescriptorList& eggs, const char* name, const char* model, float x, float z) {
    enEggDescriptor* d = enEggDescriptor::constructInList(eggs);
    d->name = mdlSpelledName(name);
    if (model) d->model3d = enResourceRef::fromPath(model);
    d->entityFlags = uint8_t(EN_EGGD_FREEZABLE);
    d->setTickPriority(1);
    d->transform3d = at(x, 0.0f, z);
    return d;
}

enXmlNode* behaviour(enEggDescriptor* d, int32_t slot, const char* className) {
    d->behaviours[slot].className = enName(className);
    d->behaviours[slot].properties = std::make_unique<enXmlNode>(enName(className));
    return d->behaviours[slot].properties.get();
}

// The world tests: the six developer behaviours that work on a scene, beside the grid and off the road, a
// three-marker emission list and a "CentreLine" along the start straight.
void addWorldTests(enEggDescriptorList& eggs, enXmlNode* markers) {
    const gaPhysicsLayout layout = gaWorldTestsLayout();
    const float x = layout.originX - 14.0f, z = layout.originZ;
    behaviour(testEgg(eggs, "TestClipping", nullptr, x, z), 0, "gaTestEn2dClippingAi");
    behaviour(testEgg(eggs, "TestReflection", nullptr, x, z), 0, "gaTestReflectionSwitcherAi");
    behaviour(testEgg(eggs, "TestRenamer", gaPhysicsModels::kCompleteCar, x, z + 6.0f), 0, "gaTestModelRenamerAi");
    enEggDescriptor* switches = testEgg(eggs, "TestSwitches", gaPhysicsModels::kCar, x, z + 12.0f);
    behaviour(switches, 0, "gaTestSwitchesAi");
    behaviour(switches, 1, "gaTestMaterialManipulatorAi");
    // A key's press goes to the first behaviour that asks for it: the particle source, updated before the
    // renamer, takes "M" (its "m") for continuous emission.
    enEggDescriptor* particles = testEgg(eggs, "TestParticles", nullptr, x, z);
    particles->setTickPriority(2);
    enPropertyList p(behaviour(particles, 0, "gaTestParticleAI"));
    p.writeFloat("Density", 0.25f);
    p.writeText("Type", "particle/demo_steam");
    p.writeNameText("PosList", enName("TestParticlePoints"));
    const float up[3] = {0.0f, 2.0f, 0.0f}, spread[3] = {0.5f, 0.5f, 0.5f};
    p.writeVec3("Vel", up);
    p.writeVec3("DVel", spread);
    p.writeFloat("Intensity", 1.0f);
    p.writeFloat("Min", 1.0f);
    p.writeFloat("Max", 2.0f);
    p.writeFloat("DeathSphere", 16.0f);

    enMarkerList points;
    for (int32_t m = 0; m < 3; ++m) points.append(enMarker{x, 0.5f, z + 3.0f * float(m), 0.0f, 1.0f, 0.0f});
    markers->appendChild(enMarkerListXml::writeList(enName("TestParticlePoints"), points));
    enMarkerList centre;
    for (int32_t m = 0; m < 8; ++m) centre.append(enMarker{layout.originX - 6.0f, 0.0f, z + 10.0f * float(m), 0.0f, 0.0f, 1.0f});
    markers->appendChild(enMarkerListXml::writeList(enName("CentreLine"), centre));
}
}  // namespace

std::string gaPhysicsSceneText(const gaPhysicsLayout& layout) { return physicsSceneText(layout, nullptr); }

std::string gaPropsSampleSceneText() { return physicsSceneText(gaPropsSampleLayout(), addProps); }

std::string gaWorldTestsSceneText() { return physicsSceneText(gaWorldTestsLayout(), addWorldTests); }

gaPhysicsLayout gaWorldTestsLayout() { return gaPropsSampleLayout(); }

std::string gaOcclusionTestSceneText() {
    enEggDescriptorList eggs;
    // Outside group 0, which the test clears at its second tick, so that it lives on to show the course.
    enEggDescriptor* test = testEgg(eggs, "OcclusionTest", nullptr, 0.0f, 0.0f);
    test->setGroup(1);
    enPropertyList p(behaviour(test, 0, "gaTestOcclusionAi"));
    p.writeText("Race Scene Name", "worldtests");
    p.writeText("Course Model Name", gaPhysicsModels::kTrack);
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Scene")));
    enXmlNode* lists = root->appendChild(new enXmlNode(enName("EggLists_Version4")));
    lists->appendChild(mdlSpelledEggList(enName("Main"), eggs));
    return text(root.get());
}

gaPhysicsLayout gaPropsSampleLayout() {
    gaPhysicsLayout layout;
    layout.raceCars = 1;
    layout.trafficCars = 0;
    layout.crates = 0;
    layout.originX = 153.7f;  // car 0 at x 147.7, as on the sample race's grid
    layout.originZ = -217.0f;
    return layout;
}

namespace {
std::string physicsProfileText(const gaPhysicsLayout& layout, const gaVehicleParams& defaults) {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    const int32_t cars = layout.raceCars + layout.trafficCars;
    broker->appendChild(intValue("Race/TotalnumCars", cars));
    broker->appendChild(intValue("Race/NumCars", layout.raceCars));
    broker->appendChild(value("Replay/ReallyStartReplay", "B", "T"));
    for (int32_t i = 0; i < cars; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "Race/Car%d/PlayerType", int(i));
        broker->appendChild(intValue(key, i == 0 ? 1 : i >= layout.raceCars ? 5 : 0));
        std::snprintf(key, sizeof key, "Race/Car%d/Transform", int(i));
        broker->appendChild(matrixValue(key, gaPhysicsStart(layout, i)));
    }
    for (int32_t i = 0; i < cars; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "Vehicles/Car%d", int(i));
        enXmlNode* v = value(key, "XD", "gaVehicleDescriptorXml");
        gaVehicleDescriptorXml descriptor;
        descriptor.fillFrom(defaults);
        if (enXmlNode* fields = descriptor.writeFields()) v->appendChild(fields);
        broker->appendChild(v);
    }
    return text(root.get());
}
}  // namespace

std::string gaPhysicsProfileText(const gaPhysicsLayout& layout) {
    return physicsProfileText(layout, gaVehicleParams::makeDefault("Default"));
}

namespace {
// The car stands on its wheels, which hang where the sample car's model puts them: with the default set's
// (0.45 m higher) it would rest on its hull, its driven wheels turning in the air.
gaVehicleParams sampleCarOnItsWheels() {
    gaVehicleParams car = gaVehicleParams::makeDefault("Default");
    car.frontAxle.RideHeight = car.rearAxle.RideHeight = kMdlGenWheelDrop;
    return car;
}
}  // namespace

std::string gaPropsSampleProfileText() { return physicsProfileText(gaPropsSampleLayout(), sampleCarOnItsWheels()); }

std::string gaWorldTestsProfileText() { return physicsProfileText(gaWorldTestsLayout(), sampleCarOnItsWheels()); }

bool gaPhysicsMakeContent(std::vector<gaContentFile>& out) {
    const mdlSpellingScope spelling;
    const gaPhysicsLayout layout;
    out.clear();
    out.push_back({"pc/scenes/physics.xml", gaPhysicsSceneText(layout)});
    out.push_back({"pc/config/physics.xml", gaPhysicsProfileText(layout)});
    out.push_back({"pc/scenes/samplerace.xml", gaRaceSampleSceneText()});
    out.push_back({"pc/config/samplerace.xml", gaRaceSampleProfileText()});
    out.push_back({"pc/config/playerstate.xml", gaPlayerStateProfileText()});
    out.push_back({"pc/config/vehicles.xml", gaVehiclesProfileText()});
    for (int i = 0; i < kGaRaceSceneCount; ++i)
        out.push_back({kGaRaceScenes[i].path, gaRaceSceneText(kGaRaceScenes[i].cars, kGaRaceScenes[i].skill, kGaRaceScenes[i].sprint)});
    out.push_back({"pc/scenes/sampletraffic.xml", gaTrafficSampleSceneText()});
    out.push_back({"pc/config/sampletraffic.xml", gaTrafficSampleProfileText()});
    out.push_back({"pc/scenes/sampleprops.xml", gaPropsSampleSceneText()});
    out.push_back({"pc/config/sampleprops.xml", gaPropsSampleProfileText()});
    out.push_back({"pc/scenes/worldtests.xml", gaWorldTestsSceneText()});
    out.push_back({"pc/config/worldtests.xml", gaWorldTestsProfileText()});
    out.push_back({"pc/scenes/occlusiontest.xml", gaOcclusionTestSceneText()});
    for (const gaContentFile& f : out)
        if (f.text.empty()) return false;
    return true;
}
