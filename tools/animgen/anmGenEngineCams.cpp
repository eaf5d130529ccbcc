// anmGenEngineCams: the "enginecams" scene (the sample track, a turning hub carrying the sample car, four
// cameras riding with it, the wind and a 2D panel of the engine's widgets), its banks and its profile.
// Each behaviour's properties are written by the behaviour itself, so names and types match its reader.
#include "tools/animgen/anmGenEngineCams.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/camera/aiCameraAccelerator.h"
#include "engine/camera/aiCameraGeometryIntersector.h"
#include "engine/camera/aiCameraZoom.h"
#include "engine/camera/aiFollowCamera.h"
#include "engine/camera/aiRotateCamera.h"
#include "engine/camera/aiStaticCamera.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/aiShadowBoot.h"
#include "engine/render/aiTrackBoot.h"
#include "engine/ui/aiAttachToEntity.h"
#include "engine/ui/aiEn2dController.h"
#include "engine/ui/aiEn2dManipulator.h"
#include "engine/ui/aiRotator.h"
#include "engine/ui/aiWind.h"
#include "engine/ui/enUIAtoBMover.h"
#include "engine/ui/enUIBrowser.h"
#include "engine/ui/enUIColourChanger.h"
#include "engine/ui/enUIGradientBoxAI.h"
#include "engine/ui/enUIMultiImageAI.h"
#include "engine/ui/enUIScaler.h"
#include "engine/ui/enUITileBox.h"
#include "engine/ui/enUIValue.h"
#include "engine/ui/gaLocal.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenSpelling.h"

namespace anmEngineCams {
// profileText stores these under kListKey, with kIndexKey starting at 0. The first four keep the
// order of the cameras in sceneText, where the marker camera is numbered 1, the rotating one 2 and
// the orbiting one 3, so reordering them breaks that match.
const std::vector<std::string> kCameraNames = {"FOLLOW", "MARKERS", "ROTATE", "ORBIT", "FIXED", "STATIC", "TRACK LINE"};

// Places marker i on an ellipse around the hub, kMarkers equal angles to a full turn, each one
// kMarkerStep higher than the last. Marker 0 lies at kHubX + kMarkerAlongX, level with the hub in
// z. The modulo drops the height back to kMarkerLow after a full round, so i = kMarkers meets
// marker 0 again, apart from rounding.
void marker(int i, float out[3]) {
    const float a = float(i) * 6.2831853f / float(kMarkers);
    out[0] = kHubX + kMarkerAlongX * std::cos(a);
    out[1] = kMarkerLow + kMarkerStep * float(i % kMarkers);
    out[2] = kHubZ + kMarkerAlongZ * std::sin(a);
}
}  // namespace anmEngineCams

using namespace anmEngineCams;

namespace {

const std::string kGraphics = "all/graphics/";

/// A behaviour's class and its own written properties into the slot.
void put(enEggDescriptor* d, int slot, const enAI& behaviour) {
    // The slot takes ownership of the node that writeProperties returns and drops any earlier one.
    // The behaviour itself is not kept, so callers can pass a local or a temporary, but its fields
    // must be set before this call.
    d->behaviours[slot].className = behaviour.className;
    d->behaviours[slot].properties.reset(behaviour.writeProperties());
}

/// A 3D entity at (x, y, z) with identity axes, showing `model` (or none).
enEggDescriptor* addEgg3d(enEggDescriptorList& list, const char* name, int tick, const std::string& model, float x, float y, float z) {
    // The descriptor is built inside the list, and callers go on changing it through the returned
    // pointer, so the list must outlive those changes.
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(tick);
    d->use2d = 0;
    d->flags3d = EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED | EN_EGGD_INTERPOLATED;
    if (!model.empty()) d->model3d = enResourceRef::fromPath(model.c_str());
    d->transform3d.m[3][0] = x, d->transform3d.m[3][1] = y, d->transform3d.m[3][2] = z;
    return d;
}

/// A panel entity: a 2D overlay part at the place showing `index` of `bank` (or no bank).
enEggDescriptor* addEgg2d(enEggDescriptorList& list, const char* name, Place at, const char* bank, int index = 0) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(3);
    d->use2d = 1;
    d->flags3d = 0;
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE;
    // A null bank leaves model2d as constructed. The Value and Browser entities use that, since
    // their behaviours are given a font number instead.
    if (bank) d->model2d = enResourceRef::fromPath(bank);
    d->imageBankIndex = index;
    d->transform2d.m[3][0] = at.x, d->transform2d.m[3][1] = at.y;
    return d;
}

// Makes the entity follow `target` with its orientation, `out` along the offset's x. It fills slot
// 0, so an attached entity's other behaviours start at slot 1; putting one in slot 0 afterwards
// would replace the attachment.
void attachTo(enEggDescriptor* d, const char* target, float out) {
    aiAttachToEntity a;
    a.entityName = enName(target);
    a.offsetX = out;
    a.orientation = true;
    put(d, 0, a);
}

// Builds the descriptors first, then the marker list, and turns both into the scene's text at the
// end. Entities refer to each other by name and to the profile's values by key, so a renamed
// entity or key has to change on both sides.
std::string sceneText() {
    enEggDescriptorList eggs;
    const std::string track = std::string("Course\\") + kMdlGenTrackDir + "\\" + kMdlGenTrackModel;
    const std::string car = std::string("vehicles\\") + kMdlGenCarName + "\\car";
    // The landscape is drawn before what stands on it, so the shadows it receives lie under the car.
    enEggDescriptor* land = addEgg3d(eggs, "landscape", 0, track, 0, 0, 0);
    // The follow camera's intersector below names this entity as its obstacle, so the name here
    // and its obstacleName must stay the same.
    land->entityFlags |= EN_EGGD_HITABLE;
    land->setDrawPriority(4);

    // Tick priorities fall along the chain: the hub turns, the rider follows it, the cameras follow the rider.
    enEggDescriptor* hub = addEgg3d(eggs, "Hub", 6, "", kHubX, kHubY, kHubZ);
    {
        aiRotator r;
        r.yawRate = kHubDegreesPerSecond;
        put(hub, 0, r);
    }
    // The start place uses the same kRiderOut as the attachment below, so the car already stands
    // at its offset from the hub before the first tick.
    enEggDescriptor* rider = addEgg3d(eggs, "Rider", 5, car, kHubX + kRiderOut, kHubY, kHubZ);
    attachTo(rider, "Hub", kRiderOut);
    {
        aiShadowBoot s;
        s.castsShadows = true;
        s.maxDistance = 40.0f;
        put(rider, 1, s);
        aiTrackBoot t;
        t.producesTracks = true;
        put(rider, 2, t);
    }

    // The modifiers follow the camera that places their view, in later slots of the same entity.
    enEggDescriptor* follow = addEgg3d(eggs, kCameraEggs[0], 4, "", kHubX + kRiderOut, kHubY, kHubZ);
    // Offset 0 puts the camera's entity at the rider's own place; the distances set on the camera
    // in slot 1 are separate from this attachment.
    attachTo(follow, "Rider", 0);
    {
        aiFollowCamera f;
        f.distBack = 7.0f;
        f.distUp = 2.5f;
        f.distFront = 10.0f;
        put(follow, 1, f);
        aiCameraAccelerator a;
        a.maxDist = 3.0f;
        put(follow, 2, a);
        aiCameraGeometryIntersector g;
        g.obstacleName = enName("landscape");
        put(follow, 3, g);
    }
    enEggDescriptor* markers = addEgg3d(eggs, kCameraEggs[1], 4, "", kHubX + kRiderOut, kHubY, kHubZ);
    attachTo(markers, "Rider", 0);
    {
        aiMarkerListCamera m;
        // This must be the name under which the marker list is handed to anmGenSceneText at the
        // end.
        m.listName = enName("CameraList");
        m.cameraId = 1;
        put(markers, 1, m);
    }
    enEggDescriptor* rotate = addEgg3d(eggs, kCameraEggs[2], 4, "", kHubX + kRiderOut, kHubY, kHubZ);
    attachTo(rotate, "Rider", 0);
    {
        aiRotateCamera r;
        r.cameraNo = 2;
        // 30 times the factor is about 0.01745, one degree in radians, which makes 30 degrees over
        // 30 steps. The field therefore has to be set in the small unit although the file shows
        // degrees.
        r.speed = 30.0f * 0.00058177643f;  // written back in degrees a second
        r.distAway = 9.0f;
        r.distUp = 1.5f;
        put(rotate, 1, r);
        aiCameraZoom z;
        // The zoom carries the same number as the rotating camera in slot 1, so the two must be
        // changed together.
        z.cameraId = 2;
        z.triggerDistance = 30.0f;
        z.minFov = 40.0f;
        z.maxFov = 70.0f;
        z.zoomContinual = true;
        put(rotate, 2, z);
    }
    enEggDescriptor* orbit = addEgg3d(eggs, kCameraEggs[3], 4, "", kHubX + kRiderOut, kHubY, kHubZ);
    attachTo(orbit, "Rider", 0);
    {
        aiOrbitCamera o;
        o.camIndex = 3;
        o.distance = 18.0f;
        put(orbit, 1, o);
    }
    enEggDescriptor* wind = addEgg3d(eggs, "Wind", 3, "", 0, 0, 0);
    put(wind, 0, aiWind());

    // The panel.
    const std::string small = gaLocal::instance().fontPath(anmWidgets::kSmallFont);
    enEggDescriptor* text = addEgg2d(eggs, "Title", kText, small.c_str());
    {
        aiEn2dController c;
        c.useText = true;
        c.string = enName(kTitle);
        c.scale = 1.0f;
        put(text, 0, c);
        aiEn2dManipulator m;
        m.xScrollSpeed = 1.5f;
        put(text, 1, m);
    }
    enEggDescriptor* tiles = addEgg2d(eggs, "TileBox", kTileBox, kTileBank);
    {
        enUITileBox t;
        // The tile box gets the bank as a property as well as on its entity. The frame below sets
        // no such property and has the bank on its entity alone.
        t.imageBank = enResourceRef::fromPath(kTileBank);
        t.width = kTileBoxW;
        t.height = kTileBoxH;
        put(tiles, 0, t);
    }
    enEggDescriptor* frame = addEgg2d(eggs, "Frame", kFrame, kTileBank);
    {
        enUISimpleTileBox t;
        t.width = kFrameW;
        t.height = kFrameH;
        put(frame, 0, t);
    }
    enEggDescriptor* gradient = addEgg2d(eggs, "Gradient", kGradient, kGradientBank);
    {
        enUIGradientBoxAI g;
        // profileText writes the starting value under this key, as it does for the value, image,
        // index and list keys used further down.
        g.valueKey = enName(kLevelKey);
        g.xOffset = kGradientOffsetX;
        g.yOffset = kGradientOffsetY;
        put(gradient, 0, g);
    }
    enEggDescriptor* value = addEgg2d(eggs, "Value", kValue, nullptr);
    {
        enUIValue v;
        v.uiNo = 2;
        v.fontNo = anmWidgets::kSmallFont;
        v.maxValue = 9;
        v.indexKey = enName(kValueKey);
        put(value, 0, v);
    }
    // The entity starts on the first of the two digit banks. anmGenAddEngineCams writes them as
    // "_0" and "_1" with four parts each, which is what imagesPerBank has to say.
    const std::string digit0 = std::string(kDigitBank) + "_0";
    enEggDescriptor* image = addEgg2d(eggs, "Image", kImage, digit0.c_str());
    {
        enUIMultiImageAI m;
        m.imageKey = enName(kImageKey);
        m.individualImages = true;
        m.imagesPerBank = 4;
        put(image, 0, m);
    }
    enEggDescriptor* browser = addEgg2d(eggs, "Browser", kBrowser, nullptr);
    {
        enUIBrowser b;
        b.uiNo = 1;
        b.fontNo = anmWidgets::kSmallFont;
        b.height = kBrowserRows;
        b.indexKey = enName(kIndexKey);
        b.listKey = enName(kListKey);
        b.topDown = true;
        b.dropShadow = true;
        put(browser, 0, b);
    }
    enEggDescriptor* blink = addEgg2d(eggs, "Blink", kBlink, kBlockBank);
    {
        enUIColourChanger c;
        const float from[4] = {1, 0.2f, 0.2f, 1}, to[4] = {0.2f, 0.2f, 1, 1};
        for (int i = 0; i < 4; ++i) c.startColour[i] = from[i], c.finishColour[i] = to[i];
        c.timerMax = 30;
        c.test = true;
        put(blink, 0, c);
    }
    enEggDescriptor* pulse = addEgg2d(eggs, "Pulse", kPulse, kBlockBank);
    {
        enUIScaler s;
        s.scaleFrom = 1.0f;
        s.scaleTo = 1.5f;
        s.finishTime = 15;
        s.test = true;
        put(pulse, 0, s);
    }
    // The mover writes its times back as 0, so its run is written here.
    enEggDescriptor* mover = addEgg2d(eggs, "Mover", kMoverA, kBlockBank);
    {
        mover->behaviours[0].className = enName("enUIAtoBMover");
        mover->behaviours[0].properties = std::make_unique<enXmlNode>(enName("enUIAtoBMover"));
        enPropertyList p(mover->behaviours[0].properties.get());
        const float a[3] = {kMoverA.x, kMoverA.y, 0}, b[3] = {kMoverB.x, kMoverB.y, 0};
        // The other slots get their property names from the class through put; these are spelled
        // by hand, so a property renamed in the mover must be renamed here too.
        p.writeInt("UiNo", 0);
        p.writeBool("Use en Pos as start", false);
        p.writeVec3("Pos A", a);
        p.writeVec3("Pos B", b);
        p.writeFloat("Start Time (Ticks)", 0);
        p.writeFloat("Finish Time (Ticks)", float(kMoverTicks));
        p.writeFloat("fraction", 0.5f);
        p.writeBool("Test", true);
    }

    // The list is passed on by address, so it has to live until the scene text has been made.
    enMarkerList list;
    for (int i = 0; i < kMarkers; ++i) {
        float p[3];
        marker(i, p);
        list.append({p[0], p[1], p[2], 0, 1, 0});
    }
    return anmGenSceneText(eggs, {{"CameraList", &list}});
}

// Writes the starting values that the panel's behaviours look up by key, under Game and then
// Broker. The numbers are passed as text with their type letter, and each temporary string lasts
// until its statement ends, long enough for the call that takes its pointer.
std::string profileText() {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    broker->appendChild(anmGenStringList(kListKey, kCameraNames));
    broker->appendChild(anmGenProfileValue(kIndexKey, "I", "0"));
    broker->appendChild(anmGenProfileValue(kValueKey, "I", std::to_string(kStartValue).c_str()));
    broker->appendChild(anmGenProfileValue(kLevelKey, "I", std::to_string(kLevel).c_str()));
    broker->appendChild(anmGenProfileValue(kImageKey, "I", std::to_string(kStartImage).c_str()));
    return anmGenXmlText(root.get());
}

/// A bank's file below the graphics folder: "/" separated, lower case.
std::string slashed(const char* bankPath) {
    // Works on a copy and changes just backslashes and the letters A to Z, so "A\B_0" becomes
    // "a/b_0". The scene uses the same bank constants unconverted, which keeps the file's place
    // and the reference to it in step.
    std::string s = bankPath;
    for (char& c : s) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

void anmGenAddEngineCams(std::vector<anmGenFile>& out) {
    const auto bank = [&](const std::string& path, const anmBankDesc& d) { out.push_back({kGraphics + path + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& path, const texGenStream& s) { out.push_back({kGraphics + path + ".dxt", texGenWriteStream(s)}); };
    // Takes the path as it stands, while `bank` and `texture` put theirs below the graphics folder
    // and add the extension.
    const auto text = [&](const std::string& path, const std::string& s) { out.push_back({path, std::vector<uint8_t>(s.begin(), s.end())}); };
    const std::string folder = "enginecams/panel/";

    // One cell texture for every panel bank: the nine tiles, the gradient's background and cells, the
    // digits and the block.
    std::vector<uint32_t> colours(kTileColours, kTileColours + 9);
    colours.push_back(kGradientBackground);
    // One byte rises by 32 a step while the next falls by 32: i = 0 gives 0xFF1FFF00 and i = 7
    // gives 0xFFFF1F00. Both stay within 31 to 255, so neither spills into its neighbour.
    for (int i = 0; i < 8; ++i) colours.push_back(0xFF000000u | uint32_t(32 * i + 31) << 16 | uint32_t(255 - 32 * i) << 8);
    const uint32_t digits[8] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040, 0xFFE040E0, 0xFF40E0E0, 0xFFF0A040, 0xFFA0A0A0};
    colours.insert(colours.end(), digits, digits + 8);
    colours.push_back(0xFFFFFFFF);
    // Counted after the last colour is added, because every part is cut from the texture by its
    // cell number out of this total.
    const int cells = int(colours.size());
    texture(folder + "panel_tex", anmGenCellTexture(colours));
    // The texture name has no folder since a part's texture is relative to its bank's folder, so
    // the bank constants must lead to the same folder as the texture.
    const auto part = [&](int cell, int32_t w, int32_t h) { return anmGenCellPart("panel_tex", cell, cells, 0, -h, w, h); };

    std::vector<anmBankPart> parts;
    for (int i = 0; i < 9; ++i) parts.push_back(part(i, kTile, kTile));
    bank(slashed(kTileBank), anmGenNumbered(parts));
    // The background comes first and the eight cells follow, so cell i of the gradient is entry i
    // + 1 of the list.
    parts = {part(9, kGradientW, kGradientH)};
    for (int i = 0; i < 8; ++i) parts.push_back(part(10 + i, kCellW, kCellH));
    bank(slashed(kGradientBank), anmGenNumbered(parts));
    for (int b = 0; b < 2; ++b) {
        parts.clear();
        // The second bank carries on where the first stops: b = 1 and i = 2 give cell 24, the
        // seventh digit colour.
        for (int i = 0; i < 4; ++i) parts.push_back(part(18 + b * 4 + i, kDigit, kDigit));
        bank(slashed(kDigitBank) + "_" + std::to_string(b), anmGenNumbered(parts));
    }
    bank(slashed(kBlockBank), anmGenNumbered({part(26, kBlock, kBlock)}));

    text("pc/scenes/enginecams.xml", sceneText());
    text("pc/config/enginecams.xml", profileText());
}
