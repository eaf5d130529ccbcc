// gaRaceTrackContent: the front end's race scenes (seven courses and the attract race, each the sample race
// with eight cars) and the "vehicles" profile the Game profile names: every front-end car's and police car's
// descriptor made to fit its model, the cars' front-end records and the computer drivers' tuning.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enXmlNode.h"
#include "engine/data/enXmlTextWriter.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendTables.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
enXmlNode* profileValue(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "F");
    return v;
}

enXmlNode* recordValue(const char* key, const enXmlData& record) {
    enXmlNode* v = profileValue(key, "XD", record.typeName.text());
    if (enXmlNode* fields = record.writeFields()) v->appendChild(fields);
    return v;
}

const mdlGenCarVariant* variantOf(const char* name) {
    for (const mdlGenCarVariant& v : kMdlGenCarVariants)
        if (std::string(v.name) == name) return &v;
    return nullptr;
}

void appendDescriptors(enXmlNode* broker, const char* name) {
    const gaVehicleParams params = gaCarVariantParams(name);
    const mdlGenCarVariant* v = variantOf(name);
    const std::array<float, 3> seat = v ? v->driverSeat() : mdlGenDriverSeat(1.0f, 1.0f, 1.0f);
    for (const char* suffix : {"", "_Xbox"}) {
        const std::string key = std::string("Vehicles/") + name + suffix;
        gaVehicleDescriptorXml descriptor;
        descriptor.fillFrom(params);
        descriptor.setVec3("Driver Pos", seat.data());
        broker->appendChild(recordValue(key.c_str(), descriptor));
    }
}

std::string text(const enXmlNode* root) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    if (!enXmlTextWriter::write(root, bytes, length)) return std::string();
    return std::string(bytes.get(), length);
}

constexpr int32_t kCrazyBugEra = 2;  // the sample car itself, between the Bull and the Redneck
}  // namespace

gaVehicleParams gaCarVariantParams(const char* name) {
    gaVehicleParams p = gaVehicleParams::makeDefault(name);
    // The sample car's wheels hang below its origin, where the model puts them.
    p.frontAxle.RideHeight = p.rearAxle.RideHeight = kMdlGenWheelDrop;
    const mdlGenCarVariant* v = variantOf(name);
    if (!v) return p;
    p.Length *= v->scaleZ, p.Width *= v->scaleX, p.Height *= v->scaleY;
    p.WheelBase *= v->scaleZ;
    p.TrackWidthFront *= v->scaleX, p.TrackWidthRear *= v->scaleX;
    p.WheelRadiusFront = p.WheelRadiusRear = v->wheelRadius;
    p.frontAxle.RideHeight = p.rearAxle.RideHeight = v->wheelDrop();
    p.TotalMass *= v->massScale;
    p.engine.PeakTorque *= v->torqueScale;
    p.frontAxle.SpringRate *= v->springScale, p.rearAxle.SpringRate *= v->springScale;
    return p;
}

void gaRaceSessionProfileValues(enXmlNode* broker) {
    const gaFrontendTables& tables = gaFrontendTables::instance();
    for (int i = 0; i < tables.carCount(); ++i) appendDescriptors(broker, tables.carName(i).c_str());
}

std::string gaVehiclesProfileText() {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    gaRaceSessionProfileValues(broker);
    // The police cars, which the front end's table does not list.
    for (const mdlGenCarVariant& v : kMdlGenCarVariants)
        if (gaFrontendTables::instance().carIndexByName(v.name) < 0) appendDescriptors(broker, v.name);
    const gaFrontendTables& tables = gaFrontendTables::instance();
    for (int i = 0; i < tables.carCount(); ++i) {
        const enString name = tables.carName(i);
        const mdlGenCarVariant* v = variantOf(name.c_str());
        gaFrontendCarXmlData record;
        record.carName = enName(name.c_str());
        record.carEra = v ? v->era : kCrazyBugEra;
        record.unlocked = true;
        broker->appendChild(recordValue((std::string("FrontendCars/") + name.c_str()).c_str(), record));
    }
    gaDriverPositionsRecord(broker);
    gaSampleDriverRecord(broker);
    gaRaceDriverTuning(broker);
    return text(root.get());
}

const gaRaceScene kGaRaceScenes[] = {
    // The seven courses, the computer drivers a little keener on each; the last a sprint that a held
    // throttle finishes.
    {"pc/scenes/Race/track_1.xml", 8, 0.40f}, {"pc/scenes/Race/track_2.xml", 8, 0.45f},
    {"pc/scenes/Race/track_3.xml", 8, 0.50f}, {"pc/scenes/Race/track_4.xml", 8, 0.55f},
    {"pc/scenes/Race/track_5.xml", 8, 0.60f}, {"pc/scenes/Race/track_6.xml", 8, 0.65f},
    {"pc/scenes/Race/track_7.xml", 8, 0.70f, true},
    // The attract race.
    {"pc/scenes/Race/truck-stop_cf1.xml", 8, 0.50f},
};
const int kGaRaceSceneCount = int(sizeof kGaRaceScenes / sizeof kGaRaceScenes[0]);
