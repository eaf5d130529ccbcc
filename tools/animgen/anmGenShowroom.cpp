// anmGenShowroom: the showroom scene (the turning car with its wheels, axles, driver and showroom camera, a
// hidden colour clone), its hint list, and its profile of keys, car descriptor, driver positions and the fog
// cloud's particle record; the driver figure's model, its steering wheel and animation set.
#include "tools/animgen/anmGenShowroom.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enParticleRecordsXml.h"
#include "engine/render/enParticleRecord.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/world/gaDriverPositions.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenMesh.h"
#include "tools/modelgen/mdlGenSpelling.h"

using namespace anmShowroom;

namespace {

using Egg = anmEgg;

/// A 3D entity at the origin showing the model (none: nothing drawn).
Egg addEgg(enEggDescriptorList& list, const char* name, int32_t tickPriority, const char* model, bool visible = true) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(tickPriority);
    d->use2d = 0;
    d->flags3d = EN_EGGD_ZBUFFERED | EN_EGGD_INTERPOLATED | (visible ? EN_EGGD_VISIBLE : 0);
    if (model) d->model3d = enResourceRef::fromPath(model);
    return {d};
}

/// A front-end entity: a 2D overlay part (draw mode 2, gliding between ticks) at (x, y) showing `index` of
/// `bank`, or no bank.
std::string showroomScene() {
    enEggDescriptorList eggs;
    // The car turns first, so that what follows it (camera, wheels, driver) sees this tick's place.
    Egg car = addEgg(eggs, "car0", 6, nullptr);
    {
        enPropertyList p = car.behaviour(0, "gaFrontendCarMoverAI");
        p.writeText("Model Name", kCarKey);
        p.writeBool("Rotate", true);
        p.writeFloat("Rotation Speed", kTurnPerTick);
        p.writeBool("Clockwise", true);
        p.writeBool("Reflection", false);
        p.writeBool("Shiny Floor", false);
        p.writeText("Force Update*", kForceKey);
        p.writeBool("Use Complete Model", true);
        enPropertyList c = car.behaviour(1, "aiShowRoomCamera3");
        c.writeFloat("Screen x offset", 0.0f);
        c.writeFloat("Screen y offset", 0.0f);
    }
    const std::string wheel = std::string("vehicles\\") + "crazybug\\wheel", axe = std::string("vehicles\\") + "crazybug\\axe";
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Wheel%d", i);
        addEgg(eggs, name, 3, wheel.c_str());
        std::snprintf(name, sizeof name, "Axe%d", i);
        addEgg(eggs, name, 3, axe.c_str());
    }
    Egg driver = addEgg(eggs, "Driver", 4, nullptr);
    driver.behaviour(0, "gaFrontendDriverAI").writeText("Driver Model", kDriverKey);
    // The mirrored car under a shiny floor keeps the chosen colour; the floor is not drawn here, so it stays hidden.
    Egg reflection = addEgg(eggs, "ReflectionModel", 3, "vehicles\\crazybug\\car", false);
    reflection.d->transform3d.m[1][1] = -1.0f;
    reflection.behaviour(0, "gaFrontendCarColourCloneAI");

    // The prompt line at the foot of the screen: it slides down out of sight and back when its type changes.
    {
        enEggDescriptor* d = enEggDescriptor::constructInList(eggs);
        d->name = mdlSpelledName("ScreenHelper");
        d->entityFlags = EN_EGGD_FREEZABLE;
        d->setTickPriority(3);
        d->use2d = 1;
        d->flags3d = 0;
        d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE | EN_EGGD_INTERPOLATED;
        d->transform2d.m[3][0] = float(kHelperX), d->transform2d.m[3][1] = float(kHelperY);
        Egg helper{d};
        enPropertyList p = helper.behaviour(0, "enUIScreenHelperAI");
        p.writeInt("Font ID#", kHelperFont);
        p.writeText("Helper Type*", kHelperTypeKey);
        p.writeInt("Justification", 1);
        p.writeText("Change Enabled*", "Showroom/Helper/ChangeEnabled");
        p.writeText("Change Occurred*", "Showroom/Helper/ChangeOccurred");
        p.writeText("Change Instantly*", "Showroom/Helper/ChangeInstantly");
        p.writeInt("Y Offset", 0);
        p.writeBool("Drop Shadow", true);
        enPropertyList m = helper.behaviour(1, "enUIScreenHelperMovementAI");
        m.writeText("Change Enabled*", "Showroom/Helper/ChangeEnabled");
        m.writeText("Change Occurred*", "Showroom/Helper/ChangeOccurred");
        m.writeInt("X Distance", 0);
        m.writeFloat("X Speed", 0.0f);
        m.writeInt("Y Distance", kHelperDrop);
        m.writeFloat("Y Speed", kHelperSpeed);
        m.writeText("Change Instantly*", "Showroom/Helper/ChangeInstantly");
    }

    // A slider of ten cells with its two arrows, a second button below it, and one title for each.
    Egg controller = anmAdd2d(eggs, "Controller", 6, 0, 0, nullptr);
    controller.d->use2d = 0;
    controller.behaviour(0, "enUIController").writeInt("First active", kSliderButton);
    Egg slider = anmAdd2d(eggs, "Slider", 4, kSliderX, kSliderY, "frontend\\tiles\\tile");
    {
        enPropertyList p = slider.behaviour(0, "enUISimpleSliderAI");
        p.writeInt("Button ID", kSliderButton);
        p.writeInt("Max Entries", kSliderCells);
        p.writeFloat("Min Value", 0.0f);
        p.writeFloat("Max Value", 1.0f);
        p.writeText("Value*", kSliderKey);
        p.writeInt("Spacing", kSliderSpacing);
        p.writeText("Force Update*", "Null");
        const float on[4] = {1.0f, 0.8f, 0.2f, 1.0f}, off[4] = {0.3f, 0.3f, 0.3f, 1.0f};
        p.writeVec4("On Colour", on);
        p.writeVec4("Off Colour", off);
        p.writeVec4("Clamp Colour", off);
        const float shadow[2] = {0.0f, 0.0f};
        p.writeVec2("Drop Shadow Offset", shadow);
        p.writeFloat("Min Clamp", 0.0f);
        p.writeFloat("Max Clamp", 1.0f);
        p.writeText("Entity To Follow*", "Null");
        enPropertyList e = slider.behaviour(1, "gaFrontendEnabledButtonAI");
        e.writeInt("Button ID", kSliderButton);
        e.writeInt("Up Path", 0);
        e.writeInt("Right Path", 0);
        e.writeInt("Down Path", kOtherButton);
        e.writeInt("Left Path", 0);
    }
    for (int side = 0; side < 2; ++side) {
        Egg arrow = anmAdd2d(eggs, side == 0 ? "SliderLeft" : "SliderRight", 3,
                          side == 0 ? kSliderX - 24 : kSliderX + kSliderCells * kSliderSpacing + 8, kSliderY, "frontend\\arrows\\newarrows");
        enPropertyList p = arrow.behaviour(0, "gaFrontendArrowAI");
        p.writeText("Arrow Status*", side == 0 ? "Arrows/Slider_ArrowLeft" : "Arrows/Slider_ArrowRight");
        p.writeInt("Arrow Type", side);
        p.writeInt("Button ID", kSliderButton);
        p.writeText("Group Visibility*", "Null");
        p.writeText("Entity To Follow", "Null");
    }
    // No picture of its own, but a 2D part: the enabled button acts through it.
    Egg other = anmAdd2d(eggs, "OtherButton", 4, 0, 0, nullptr);
    {
        enPropertyList e = other.behaviour(0, "gaFrontendEnabledButtonAI");
        e.writeInt("Button ID", kOtherButton);
        e.writeInt("Up Path", kSliderButton);
        e.writeInt("Right Path", 0);
        e.writeInt("Down Path", 0);
        e.writeInt("Left Path", 0);
    }
    for (int t = 0; t < 2; ++t) {
        Egg title = anmAdd2d(eggs, t == 0 ? "SliderTitle" : "OtherTitle", 3, kTitleX, kTitleY, "frontend\\buttons\\button", t);
        enPropertyList p = title.behaviour(0, "gaFrontendTitleAI");
        p.writeText("Image*", "UI/Active");
        p.writeInt("Image ID", t == 0 ? kSliderButton : kOtherButton);
    }

    return anmGenSceneText(eggs);
}

enXmlNode* intValue(const char* key, int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", n);
    return anmGenProfileValue(key, "I", t);
}

enXmlNode* record(const char* key, const enXmlData& data) {
    enXmlNode* v = anmGenProfileValue(key, "XD", data.typeName.text());
    if (enXmlNode* fields = data.writeFields()) v->appendChild(fields);
    return v;
}

/// A faint cloud: big soft puffs of the steam picture, barely there, drifting and fading slowly.
enParticleRecord fogCloud() {
    enParticleRecord r;
    r.name = enName("particle/fogcloud");
    r.textureName = enResourceRef::fromPath("particles\\steam");
    r.visualType = enName("Blend");
    r.localGravity[1] = 0.0f;
    r.friction = 0.2f;
    r.intensityInitial = 0.06f;
    r.intensityEntropy = 0.2f;
    r.sizeInitial = 2.5f;
    r.sizeScale = 1.5f;
    r.speedInitial = 1.5f;
    r.birthDecayP = 0.1f;
    return r;
}

std::string showroomProfile() {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    broker->appendChild(anmGenProfileValue(kCarKey, "S", kCarName));
    broker->appendChild(intValue("Frontend/LastUsedVehicleID", kCarRow));
    broker->appendChild(intValue(kColourKey, kColour));
    broker->appendChild(anmGenProfileValue("Frontend/Misc/CarDisabled", "S", "Locked"));
    broker->appendChild(anmGenProfileValue(kDriverKey, "S", kDriverModel));
    broker->appendChild(anmGenProfileValue(kForceKey, "B", "F"));
    broker->appendChild(intValue(kHelperTypeKey, 1));
    broker->appendChild(anmGenProfileValue(kSliderKey, "FL", "0.50000"));

    gaVehicleParams params = gaVehicleParams::makeDefault(kCarName);
    params.WheelBase = kWheelBase, params.WheelBaseOffset = 0.0f;
    params.TrackWidthFront = params.TrackWidthRear = kTrack;
    params.TrackWidthFrontOffset = params.TrackWidthRearOffset = 0.0f;
    params.frontAxle.RideHeight = params.rearAxle.RideHeight = kRideHeight;
    gaVehicleDescriptorXml descriptor;
    descriptor.fillFrom(params);
    descriptor.setVec3("Driver Pos", kDriverPos);
    // The plain key for the handling modes above 0, "_Xbox" for mode 0.
    broker->appendChild(record("Vehicles/CrazyBug", descriptor));
    broker->appendChild(record("Vehicles/CrazyBug_Xbox", descriptor));
    gaDriverPositions positions;
    for (int i = 0; i < 3; ++i) positions.defaultWheel[i] = kDefaultWheel[i];
    broker->appendChild(record("DriverPositions", positions));

    enXmlNode* particles = root->appendChild(new enXmlNode(enName("ParticleRecords")));
    particles->appendChild(enParticleRecordsXml::writeRecord(fogCloud()));
    return anmGenXmlText(root.get());
}

// The paint sets are looked up by name when a colour is chosen, so all twelve are loaded with the scene.
std::string showroomHints() {
    std::string s = "animationset [drivers\\anims\\anims]\n"
                    "Model [vehicles\\crazybug\\car]\n"
                    "Model [vehicles\\crazybug\\wheel]\n"
                    "Model [vehicles\\crazybug\\axe]\n"
                    "Model [drivers\\driver\\driver]\n";
    gaCarPaintTable& paints = gaCarPaintTable::instance();
    for (int i = 0; i < paints.colourCount(); ++i) {
        enName set;
        paints.paintSetName(i, 1, set);
        s += std::string("texture [envmaps\\carpaint\\") + set.text() + "]\n";
    }
    return s;
}

}  // namespace

enModelDescription anmGenSteeringWheel() {
    // A rim of eight dark blocks 0.18 m about the hub in the x/y plane, the hub and a spoke to each side.
    enModelDescription model;
    mdlBeginGeometry(model);
    mdlMeshBuilder wheel(model, "default", {"paint"});  // white, tinted by the vertex colours
    const uint32_t rim = mdlColour(0.12f, 0.12f, 0.14f), metal = mdlColour(0.55f, 0.55f, 0.6f);
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * 0.7853982f;
        wheel.box({0.18f * std::cos(a), 0.18f * std::sin(a), 0.0f}, {0.04f, 0.04f, 0.02f}, rim);
    }
    wheel.box({0, 0, 0}, {0.04f, 0.04f, 0.03f}, metal);
    wheel.box({0, 0, 0}, {0.16f, 0.012f, 0.01f}, metal);
    model.root = mdlGroup({wheel.finish()});  // its texture in slot 0
    mdlSetBounds(model);
    return model;
}

anmSetDesc anmGenDriverAnimations() {
    anmSetDesc walker = anmGenWalkerAnimations();
    anmSetDesc d;
    d.translations = walker.translations;
    for (const anmTrackSetDesc& t : walker.trackSets)
        if (t.name == "wave") d.trackSets.push_back(t);
    for (const anmEntryDesc& e : walker.entries)
        if (e.name == "wave") d.entries.push_back(e);
    for (anmTrackSetDesc& t : d.trackSets) t.name = "frontwave";
    for (anmEntryDesc& e : d.entries) e.name = "frontwave";
    // The race's seven: the body turned with the wheel, the right arm to the gear stick, the body thrown by
    // knocks from behind and either side, and both arms up in a looped cheer. Each moves one pose from rest
    // and back over 16 frames; the bones are the walker's (hips, spine, armL, armR, legL, legR).
    const auto units = [](double radians) { return int32_t(std::lround(radians / 0.0003834952)); };
    const struct {
        const char* name;
        double spine[3];
        double armL[3];
        double armR[3];
        bool looping;
    } poses[] = {
        {"turnleft", {0, 0.35, 0}, {0, 0, 0.3}, {0, 0, -0.2}, false},
        {"turnright", {0, -0.35, 0}, {0, 0, 0.2}, {0, 0, -0.3}, false},
        {"gearchange", {0, 0, 0}, {0, 0, 0}, {0.6, 0, 0.4}, false},
        {"bangrear", {-0.3, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
        {"bangleft", {0, 0, -0.3}, {0, 0, 0}, {0, 0, 0}, false},
        {"bangright", {0, 0, 0.3}, {0, 0, 0}, {0, 0, 0}, false},
        {"cheer", {0, 0, 0}, {0, 0, 2.6}, {0, 0, -2.6}, true},
    };
    for (const auto& p : poses) {
        anmTrackSetDesc t;
        t.name = p.name;
        t.frameCount = 16;
        t.looping = p.looping ? 1 : 0;
        t.tracks.resize(6);
        const double weights[3] = {0.0, 1.0, 0.0};  // rest, the pose, rest
        for (int k = 0; k < 3; ++k) {
            const uint16_t frame = uint16_t(k == 2 ? 15 : 8 * k);
            for (int b = 0; b < 6; ++b) {
                const double* a = b == 1 ? p.spine : b == 2 ? p.armL : b == 3 ? p.armR : nullptr;
                const double w = weights[k];
                t.tracks[size_t(b)].push_back(a ? enPackedKey::pack(units(a[0] * w), units(a[1] * w), units(a[2] * w), 3, uint16_t(b), frame)
                                                : enPackedKey::pack(0, 0, 0, 3, uint16_t(b), frame));
            }
        }
        // Laid over the steering on a higher channel, an animation moves only the bones its pose turns.
        const std::vector<anmTrackSetDesc::Mask>& walkerBones = walker.trackSets.front().masks;
        for (size_t b = 0; b < walkerBones.size(); ++b) {
            const double* a = b == 1 ? p.spine : b == 2 ? p.armL : b == 3 ? p.armR : nullptr;
            const bool turns = a && (a[0] != 0.0 || a[1] != 0.0 || a[2] != 0.0);
            t.masks.push_back({walkerBones[b].bone, turns ? 1 : 0});
        }
        d.trackSets.push_back(t);
        anmEntryDesc e;
        e.name = p.name;
        e.frameCount = 16;
        e.framesPerSecond = 30;
        d.entries.push_back(e);
    }
    // Seated: both legs (one piece from hip to foot) turned forward at the hips in every key, toward the
    // figure's front (+z, the car's front); a positive second angle turns a bone's -y toward +z.
    const std::vector<anmTrackSetDesc::Mask>& bones = walker.trackSets.front().masks;
    for (anmTrackSetDesc& t : d.trackSets)
        for (size_t b = 0; b < bones.size() && b < t.tracks.size(); ++b) {
            if (bones[b].bone != "legL" && bones[b].bone != "legR") continue;
            for (enPackedKey& k : t.tracks[b])
                k = enPackedKey::pack(k.angle1(), k.angle2() + units(kAnmSeatedLegBend), k.angle3(), k.span(), k.t, k.f);
        }
    return d;
}

void anmGenAddShowroom(std::vector<anmGenFile>& out) {
    const auto text = [&](const std::string& path, const std::string& s) { out.push_back({path, std::vector<uint8_t>(s.begin(), s.end())}); };
    out.push_back({"all/graphics/drivers/driver/driver.dx", mdlWriteModelFile(anmGenWalker())});
    out.push_back({"all/graphics/drivers/driver/driver_static.dx", mdlWriteModelFile(anmGenSteeringWheel())});
    out.push_back({"all/graphics/drivers/anims/anims.dxa", anmWriteSetFile(anmGenDriverAnimations())});
    text("pc/scenes/showroom.xml", showroomScene());
    text("pc/scenes/showroom.hnt", showroomHints());
    text("pc/config/showroom.xml", showroomProfile());
}
