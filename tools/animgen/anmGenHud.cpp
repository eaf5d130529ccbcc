// anmGenHud: the HUD's fonts, instrument banks and scene groups: "Race/RaceCommon", the common layer, the
// one-player dials in km/h and mph, the split screen, the replay and attract titles and the empty pause
// screen group.
#include "tools/animgen/anmGenHud.h"

#include <cstdio>
#include <string>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenHudMap.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlGenSpelling.h"

using namespace anmHud;

namespace {
const std::string kGraphics = "all/graphics/";

// The HUD's fonts by text-table id, with the size of their glyphs over the sample font's 6 by 8.
struct HudFont {
    int32_t id;
    const char* path;
    int32_t scale;
};
const HudFont kFonts[] = {
    {101, "fonts/HUD_Bonus/bonus", 3},
    {102, "fonts/HUD_Position/numbe", 4},
    {106, "fonts/HUD_Timers/HUD_Timers", 2},
    {109, "fonts/HUD_Font_Generic_Speed/HUD_Font_Generic_Speed", 4},
    {110, "fonts/HUD_Font_Generic_Gear/HUD_Font_Generic_Gear", 5},
    {120, "fonts/SornFont/SornFont", 3},
};
constexpr int32_t kTimerFont = 106, kSpeedFont = 109, kGearFont = 110, kNoticeFont = 120, kPositionFont = 102;

/// The sample glyphs `scale` times their size, standing up from the pen.
anmBankDesc scaledFont(const std::string& texture, int32_t scale) {
    anmBankDesc d = anmGenFontBank(texture);
    for (auto& picture : d.pictures)
        for (anmBankPart& p : picture) p.rect[0] = 0, p.rect[1] = -kAnmGlyphHeight * scale, p.rect[2] = kAnmGlyphWidth * scale, p.rect[3] = 0;
    return d;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }
std::string leafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

using Egg = anmEgg;

/// A HUD entity: a screen-space 2D part at (x, y) in a HUD group, showing `index` of `bank` or nothing.
Egg addEgg(enEggDescriptorList& list, const char* name, int32_t group, Place at, const char* bank = nullptr, int32_t index = 0) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(0);  // after the race rules and the cars, which the HUD reads
    d->setGroup(group);
    d->setDrawPriority(2);
    d->use2d = 1;
    d->flags3d = 0;
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE;  // over every view
    if (bank) d->model2d = enResourceRef::fromPath(bank);
    d->imageBankIndex = index;
    d->transform2d.m[3][0] = at.x, d->transform2d.m[3][1] = at.y;
    return {d};
}

void writeText(Egg e, int32_t font, const char* text, float justifyX = 0.0f) {
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", font);
    p.writeText("Text", text);
    p.writeInt("TextNo", 0);
    const float white[3] = {1, 1, 1};
    p.writeVec3("Colour", white);
    p.writeFloat("JustifyX", justifyX);
    p.writeFloat("JustifyY", 0);
    p.writeFloat("Scale", 1);
    p.writeBool("Eol at space?", false);
    p.writeInt("Eol Space No", 1);
    p.writeText("Display Hotkey", "");
}

/// A text entity with the HUD behaviour in slot 1 (none for null); answers the behaviour's property list.
enPropertyList addText(enEggDescriptorList& eggs, const char* name, int32_t group, Place at, int32_t font, const char* className,
                       float justifyX = 0.0f) {
    Egg e = addEgg(eggs, name, group, at);
    writeText(e, font, "", justifyX);
    return className ? e.behaviour(1, className) : enPropertyList();
}

void raceCommon(enEggDescriptorList& eggs) {
    enPropertyList c = addText(eggs, "CheckPointText", 10, {230, 290}, kNoticeFont, "gaHudAiCheckPoints");
    c.writeText("Audio Sound", "");
    enPropertyList b = addText(eggs, "BonusText", 10, {400, 250}, 101, "gaHudAiBonus");
    b.writeText("Audio Sound", "");
    b.writeInt("BonusNumber", 0);
}

/// The common layer of one HUD (the clock, split, position and lag) and player `hud`'s notices.
void commonLayer(enEggDescriptorList& eggs, int32_t hud, float top) {
    char name[32];
    if (hud == 0) {
        addText(eggs, "LapTime", 10, {20, top - 30}, kTimerFont, nullptr);
        addText(eggs, "Lag", 10, {20, top - 84}, kTimerFont, "gaHudAiLag");
        Egg position = addEgg(eggs, "Position", 10, {600, top - 46});
        writeText(position, kPositionFont, "");
        position.behaviour(1, "gaHudAiPosition");
        // The voice lines draw into the entity's own part: no text widget under them.
        enPropertyList v = addEgg(eggs, "Voice", 10, {20, top - 140}).behaviour(0, "gaHudAiVoice");
        v.writeInt("Hud No", 0);
        v.writeInt("Font#", kTimerFont);
        addEgg(eggs, "RaceTimers", 10, {0, 0}).behaviour(1, "gaHudAiRaceTimers").writeInt("Hud No", 0);
    } else {
        addEgg(eggs, "RaceTimers1", 10, {0, 0}).behaviour(1, "gaHudAiRaceTimers").writeInt("Hud No", hud);
    }
    std::snprintf(name, sizeof name, "P%dSplitTime", int(hud + 1));
    addText(eggs, name, 10, {20, top - 57}, kTimerFont, nullptr);
    const int32_t group = 12 + hud;
    std::snprintf(name, sizeof name, "Hud%dMessage", int(hud));
    enPropertyList m = addText(eggs, name, group, {320, top - 140}, kNoticeFont, "gaHudAiMessage", 0.5f);
    m.writeInt("Hud No", hud);
    m.writeText("NoEntryImage", "");
    std::snprintf(name, sizeof name, "Hud%dOffCourse", int(hud));
    addText(eggs, name, group, {320, top - 180}, kNoticeFont, "gaHudAiOffCourse", 0.5f).writeInt("Hud No", hud);
    std::snprintf(name, sizeof name, "Hud%dReset", int(hud));
    addText(eggs, name, group, {320, top - 220}, kNoticeFont, "gaHudResetAi", 0.5f).writeInt("Hud No", hud);
    std::snprintf(name, sizeof name, "Hud%dRacePosition", int(hud));
    addEgg(eggs, name, group, {0, 0}).behaviour(1, "gaHudAiRacePosition").writeInt("Hud No", hud);
}

/// Player `hud`'s instruments in its player layer, `dy` above the one-player places.
void instruments(enEggDescriptorList& eggs, int32_t hud, bool mph, float dy) {
    const int32_t group = 12 + hud;
    const auto at = [&](Place p) { return Place{p.x, p.y + dy}; };
    char name[32];
    const auto named = [&](const char* what) {
        std::snprintf(name, sizeof name, "Hud%d%s", int(hud), what);
        return name;
    };
    Egg dial = addEgg(eggs, named("Dial"), group, at(kDial), "hud/dial", 0);
    dial.d->setDrawPriority(4);  // under the needle and the read-outs
    Egg needle = addEgg(eggs, named("Speedo"), group, at(kNeedle), "hud/needle", 0);
    {
        enPropertyList p = needle.behaviour(0, "gaHudAiAnalogNeedle");
        p.writeInt("Hud No", hud);
        p.writeFloat("Min Angle Offset", kNeedleMinAngle);
        p.writeFloat("Max Angle Offset", kNeedleMaxAngle);
        p.writeFloat("Max Scale 1", mph ? kMphScale : kKmhScale);
        p.writeFloat("Max Scale 2", mph ? kMphScale : kKmhScale);
        p.writeText("Data Source", "SPEED");
        p.writeFloat("Max Needle Movement", 0.2f);
        p.writeBool("Ellipse", false);
    }
    Egg tacho = addEgg(eggs, named("Tacho"), group, at(kTacho));
    {
        enPropertyList p = tacho.behaviour(0, "gaHudAiDigitalTacho");
        p.writeInt("Hud No", hud);
        p.writeFloat("Max Needle Movement", 0.0f);
        p.writeText("ClippedTachoImage", "hud/tacho");
    }
    enPropertyList gear = addText(eggs, named("Gear"), group, at(kGear), kGearFont, "gaHudAiRaceGear");
    gear.writeInt("Hud No", hud);
    gear.writeBool("Blend", false);
    gear.writeBool("LED", false);
    enPropertyList speed = addText(eggs, named("Speed"), group, at(kSpeed), kSpeedFont, "gaHudAiRaceSpeed");
    speed.writeInt("Hud No", hud);
    speed.writeBool("Blend", false);
    speed.writeBool("Pad", true);
    Egg units = addEgg(eggs, named("Units"), group, at(kUnits));
    {
        enPropertyList p = units.behaviour(0, "gaHudAiRaceSpeedUnits");
        p.writeInt("Hud No", hud);
        p.writeText("MPHImage", "hud/units");
        p.writeInt("MPHIndex", 0);
        p.writeText("KMHImage", "hud/units");
        p.writeInt("KMHIndex", 1);
        p.writeBool("Blend", false);
    }
    Egg gearbox = addEgg(eggs, named("Gearbox"), group, at(kGearbox));
    {
        enPropertyList p = gearbox.behaviour(0, "gaHudAiRaceTransmission");
        p.writeInt("Hud No", hud);
        p.writeText("ATImage", "hud/gearbox");
        p.writeInt("ATIndex", 0);
        p.writeText("MTImage", "hud/gearbox");
        p.writeInt("MTIndex", 1);
    }
    Egg aids = addEgg(eggs, named("Aids"), group, at(kAids));
    {
        enPropertyList p = aids.behaviour(0, "gaHudAiCarInfo");
        p.writeInt("Hud No", hud);
        p.writeInt("Type", 0);
        p.writeText("ABSImage", "hud/aids");
        p.writeInt("ABSIndex", 0);
        p.writeText("AHSImage", "hud/aids");
        p.writeInt("AHSIndex", 1);
        p.writeText("ASRImage", "hud/aids");
        p.writeInt("ASRIndex", 2);
        p.writeBool("Blend", false);
    }
}

std::string titleScene(const char* title) {
    enEggDescriptorList eggs;
    Egg e = addEgg(eggs, "HudTitle", 10, {320, 440});
    writeText(e, kNoticeFont, title, 0.5f);
    return anmGenSceneText(eggs);
}
}  // namespace

void anmGenAddHud(std::vector<anmGenFile>& out) {
    const auto bank = [&](const std::string& path, const anmBankDesc& d) { out.push_back({kGraphics + path + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& path, const texGenStream& s) { out.push_back({kGraphics + path + ".dxt", texGenWriteStream(s)}); };
    const auto text = [&](const std::string& path, const std::string& s) { out.push_back({path, std::vector<uint8_t>(s.begin(), s.end())}); };

    for (const HudFont& f : kFonts) {
        const std::string path = f.path, tex = leafOf(path) + "_tex";
        texture(folderOf(path) + tex, anmGenFontTexture());
        bank(path, scaledFont(tex, f.scale));
    }
    // Solid pictures, each drawn up and right from the pen unless it turns about it.
    const auto solid = [&](const std::string& path, const std::vector<uint32_t>& colours, std::vector<anmBankPart> parts) {
        const std::string tex = leafOf(path) + "_tex";
        texture(folderOf(path) + tex, anmGenCellTexture(colours));
        for (anmBankPart& p : parts) p.texture = tex;
        bank(path, anmGenNumbered(parts));
    };
    solid("hud/dial", {kDialColour}, {anmGenCellPart("", 0, 1, 0, -kDialH, kDialW, kDialH)});
    // The needle points along +x from its pivot at the pen, so its turn is about the pivot.
    solid("hud/needle", {kNeedleColour}, {anmGenCellPart("", 0, 1, 0, -kNeedleWidth / 2, kNeedleLength, kNeedleWidth)});
    solid("hud/tacho", {kTachoColour, kRedColour},
          {anmGenCellPart("", 0, 2, 0, -kTachoH, kTachoW, kTachoH), anmGenCellPart("", 1, 2, 0, -kTachoH, kTachoW, kTachoH)});
    solid("hud/units", {0xFF3060E0, 0xFF30C0E0}, {anmGenCellPart("", 0, 2, 0, -12, 36, 12), anmGenCellPart("", 1, 2, 0, -12, 36, 12)});
    solid("hud/gearbox", {0xFFE0C030, 0xFFE07030}, {anmGenCellPart("", 0, 2, 0, -12, 24, 12), anmGenCellPart("", 1, 2, 0, -12, 24, 12)});
    solid("hud/aids", {0xFF40E040, 0xFF40A0E0, 0xFFE040E0},
          {anmGenCellPart("", 0, 3, 0, -12, 28, 12), anmGenCellPart("", 1, 3, 0, -12, 28, 12), anmGenCellPart("", 2, 3, 0, -12, 28, 12)});
    solid("XboxLive/CommunicatorONInvertedSmall", {0xFFFFFFFF}, {anmGenCellPart("", 0, 1, 0, -12, 12, 12)});

    {
        enEggDescriptorList eggs;
        raceCommon(eggs);
        text("pc/scenes/Race/RaceCommon.xml", anmGenSceneText(eggs));
    }
    {
        enEggDescriptorList eggs;
        commonLayer(eggs, 0, 480);
        anmGenAddHudMapEggs(eggs);
        text("pc/scenes/Hud/HudCommon.xml", anmGenSceneText(eggs));
    }
    for (bool mph : {false, true}) {
        enEggDescriptorList eggs;
        instruments(eggs, 0, mph, 0);
        text(mph ? "pc/scenes/Hud/Hud_mph.xml" : "pc/scenes/Hud/Hud_kph.xml", anmGenSceneText(eggs));
    }
    {
        // Player 0 in the top half, player 1 in the bottom half, in km/h.
        enEggDescriptorList eggs;
        commonLayer(eggs, 0, 480);
        commonLayer(eggs, 1, 240);
        instruments(eggs, 0, false, 240);
        instruments(eggs, 1, false, 0);
        text("pc/scenes/Hud/HudSplitScreen.xml", anmGenSceneText(eggs));
    }
    text("pc/scenes/Hud/Replay.xml", titleScene("REPLAY"));
    text("pc/scenes/Hud/AttractMode.xml", titleScene("DEMO"));
    // The race's pause menu lives in the race scene itself; the group the loader asks for is empty.
    text("pc/scenes/FrontendScreens/PauseScreen.xml", anmGenSceneText(enEggDescriptorList()));
}
