// anmGenWidgets: the widgets' fonts at the text table's paths, their button, row, tile, icon, arrow,
// knob and list banks with textures, and the widgets scene (one of each widget, the UI controller and
// the menu list) with its profile of string lists and values.
#include "tools/animgen/anmGenWidgets.h"

#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextWriter.h"
#include "engine/model/enTextureStreamFormat.h"
#include "engine/ui/gaLocal.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/modelgen/mdlGenSpelling.h"

namespace anmWidgets {
const char* const kRowTexts[kRows] = {"QUICK RACE", "CAREER", "ARCADE", "SPLIT SCREEN", "NETWORK", "OPTIONS", "TROPHIES", "CREDITS"};
const std::vector<std::string> kDifficulties = {"EASY", "NORMAL", "HARD"};
const std::vector<std::string> kTracks = {"CANYON", "FOREST", "DESERT", "QUARRY", "COAST", "MOUNTAIN*", "VALLEY", "DOCKS", "RIDGE", "SWAMP"};
const std::vector<std::string> kLapCounts = {"1 LAP", "3 LAPS", "5 LAPS"};
}  // namespace anmWidgets

using namespace anmWidgets;

namespace {

const std::string kGraphics = "all/graphics/";
constexpr int kCell = 8;  // texels of one solid cell

texGenStream single(const texGenImage& image) {
    texGenStream s;
    s.kind = enTextureStreamFormat::kTexture;
    s.images = {image};
    return s;
}

/// Solid cells of 8 by 8 texels side by side.
texGenStream cellTexture(const std::vector<uint32_t>& colours) {
    int32_t w = kCell;
    while (w < int32_t(colours.size()) * kCell) w *= 2;
    texGenImage im;
    im.width = w, im.height = kCell;
    im.pixels.assign(size_t(w) * kCell, 0);
    for (size_t c = 0; c < colours.size(); ++c)
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) im.pixels[size_t(y) * size_t(w) + c * kCell + size_t(x)] = colours[c];
    return single(im);
}

/// Picture `cell` of a cell texture `cells` wide: a w by h rectangle from (x0, y0) (screen rows grow
/// downwards in a bank), sampling one texel inside the cell's edges so filtering never reaches a neighbour.
anmBankPart cellPart(const std::string& texture, int cell, int cells, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    int32_t width = kCell;
    while (width < cells * kCell) width *= 2;
    anmBankPart p;
    p.rect[0] = x0, p.rect[1] = y0, p.rect[2] = x0 + w, p.rect[3] = y0 + h;
    p.tex[0] = float(cell * kCell + 1) / float(width), p.tex[2] = float(cell * kCell + kCell - 1) / float(width);
    p.tex[1] = 1.0f / float(kCell), p.tex[3] = float(kCell - 1) / float(kCell);
    p.texture = texture;
    return p;
}

/// A bank whose code i shows picture i.
anmBankDesc numbered(std::vector<anmBankPart> parts) {
    anmBankDesc d;
    for (size_t i = 0; i < parts.size(); ++i) {
        d.codes.emplace_back(int32_t(i), int32_t(i));
        d.pictures.push_back({parts[i]});
    }
    return d;
}

// The widget fonts' atlas: the sample glyphs in cells of 8 by 10 texels, a blank row above each glyph
// and two below, so that a magnified glyph's filtering at its top and bottom edges meets blank texels
// and never the glyph of the cell above or below.
constexpr int kGlyphCellH = 10;

// The two button symbols the screen helpers print, codes 181 and 182, after the printable glyphs: a filled
// disc and a ring. Rows top first; bit 4 is the leftmost column.
constexpr int kSymbolCodes[2] = {181, 182};
const uint8_t kSymbols[2][7] = {{0x0E, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x0E}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}};
constexpr int kWidgetGlyphs = 95 + 2;
constexpr int kWidgetAtlasHeight = 128;  // seven rows of cells

bool widgetGlyphPixel(int g, int col, int row) {
    if (g < 95) return anmGenGlyphPixel(kAnmFirstGlyph + g, col, row);
    return (kSymbols[g - 95][row] >> (4 - col)) & 1;
}

texGenStream widgetFontTexture() {
    texGenImage im;
    im.width = kAnmAtlasWidth, im.height = kWidgetAtlasHeight;
    im.pixels.assign(size_t(im.width) * size_t(im.height), 0x00FFFFFF);
    for (int g = 0; g < kWidgetGlyphs; ++g) {
        const int cx = (g % 16) * kAnmCell, cy = (g / 16) * kGlyphCellH;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (widgetGlyphPixel(g, col, row))
                    im.pixels[size_t(cy + 1 + row) * size_t(im.width) + size_t(cx + col)] = 0xFFFFFFFF;
    }
    return single(im);
}

/// The glyphs `scale` times their 6 by 8 size, each standing up from the pen.
anmBankDesc fontBank(const std::string& texture, int32_t scale) {
    anmBankDesc d = anmGenFontBank(texture);
    for (int k = 0; k < 2; ++k) {
        d.codes.emplace_back(kSymbolCodes[k], 95 + k);
        d.pictures.push_back(d.pictures.front());
    }
    for (size_t g = 0; g < d.pictures.size(); ++g)
        for (anmBankPart& p : d.pictures[g]) {
            p.rect[0] = 0, p.rect[1] = -kAnmGlyphHeight * scale;
            p.rect[2] = kAnmGlyphWidth * scale, p.rect[3] = 0;
            const int cx = int(g % 16) * kAnmCell, cy = int(g / 16) * kGlyphCellH + 1;
            p.tex[0] = float(cx) / float(kAnmAtlasWidth), p.tex[2] = float(cx + kAnmGlyphWidth) / float(kAnmAtlasWidth);
            p.tex[1] = float(cy) / float(kWidgetAtlasHeight), p.tex[3] = float(cy + kAnmGlyphHeight) / float(kWidgetAtlasHeight);
        }
    return d;
}

// Arrows: white triangles in cells of 16 texels, pointing left, right, up and down.
constexpr int kArrowCell = 16;

texGenStream arrowTexture() {
    texGenImage im;
    im.width = 4 * kArrowCell, im.height = kArrowCell;
    // Clear texels are black too: the list arrows are drawn additively, where only colour counts.
    im.pixels.assign(size_t(im.width) * kArrowCell, 0x00000000);
    for (int dir = 0; dir < 4; ++dir)
        for (int y = 0; y < kArrowCell; ++y)
            for (int x = 0; x < kArrowCell; ++x) {
                // Along the arrow a from its tail (0) to its tip (13), across it b from the middle.
                const int u = 2 * x - (kArrowCell - 1), v = 2 * y - (kArrowCell - 1);  // odd, -15..15
                int a = 0, b = 0;
                switch (dir) {
                case 0: a = -u, b = v; break;
                case 1: a = u, b = v; break;
                case 2: a = -v, b = u; break;  // texel rows run down the picture: up points to row 0
                default: a = v, b = u; break;
                }
                const int along = a + 13;  // 0 at the tail, 26 at the tip
                if (along < 0 || along > 26) continue;
                if ((b < 0 ? -b : b) <= 26 - along) im.pixels[size_t(y) * size_t(im.width) + size_t(dir * kArrowCell + x)] = 0xFFFFFFFF;
            }
    return single(im);
}

anmBankPart arrowPart(const std::string& texture, int dir, int32_t size) {
    anmBankPart p;
    p.rect[0] = 0, p.rect[1] = -size, p.rect[2] = size, p.rect[3] = 0;
    p.tex[0] = float(dir * kArrowCell) / float(4 * kArrowCell), p.tex[2] = float(dir * kArrowCell + kArrowCell) / float(4 * kArrowCell);
    p.tex[1] = 0.0f, p.tex[3] = 1.0f;
    p.texture = texture;
    return p;
}

/// `count` arrows of one size, three to a direction (left, right, up, down).
anmBankDesc arrowsByThrees(const std::string& texture, int count, int32_t size) {
    std::vector<anmBankPart> parts;
    for (int i = 0; i < count; ++i) parts.push_back(arrowPart(texture, i / 3 < 4 ? i / 3 : 3, size));
    return numbered(parts);
}

// --- the scene ---

using Egg = anmEgg;

/// A front-end entity: a 2D overlay part (draw mode 2, gliding between ticks) at (x, y) showing
/// `index` of `bank`, or no bank.
Egg addEgg(enEggDescriptorList& list, const char* name, int32_t tickPriority, Place at, const char* bank = nullptr, int32_t index = 0) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(tickPriority);
    d->use2d = 1;
    d->flags3d = 0;
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE | EN_EGGD_INTERPOLATED;
    if (bank) d->model2d = enResourceRef::fromPath(bank);
    d->imageBankIndex = index;
    d->transform2d.m[3][0] = at.x, d->transform2d.m[3][1] = at.y;
    return {d};
}

void writeColour(enPropertyList& p, const char* name, float r, float g, float b) {
    const float c[3] = {r, g, b};
    p.writeVec3(name, c);
}

void writeColour4(enPropertyList& p, const char* name, float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    p.writeVec4(name, c);
}

/// The label properties the text, menu and tiled buttons share.
void writeLabel(enPropertyList& p, const char* fontKey, int font, const char* key, const char* text) {
    p.writeInt(fontKey, font);
    p.writeText("Text*", key ? key : "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", text);
    p.writeInt("Text OffsetX", 0);
    p.writeInt("Text OffsetY", 0);
    p.writeInt("HJustification", 1);
    p.writeInt("VJustification", 1);
}

void writeTextButton(Egg e, const char* text, int icon) {
    enPropertyList p = e.behaviour(0, "enUITextButtonAI");
    writeLabel(p, "Font ID#", kLargeFont, nullptr, text);
    p.writeInt("Icon", icon);
    p.writeBool("Drop Shadow", true);
}

void writeTiled(Egg e, const char* key, const char* text, int width) {
    enPropertyList p = e.behaviour(0, "gaFrontendTextButtonTiledAI");
    writeLabel(p, "Font ID#", kLargeFont, key, text);
    p.writeInt("Width", width);
    p.writeInt("Height", kTiledHeight);
    p.writeInt("Box HJustification", 1);
    p.writeBool("Pulse", false);
    p.writeBool("Drop Shadow", false);
}

void writePaths(enPropertyList& p, int id, int up, int right, int down, int left) {
    p.writeInt("Button ID", id);
    p.writeInt("Up Path", up);
    p.writeInt("Right Path", right);
    p.writeInt("Down Path", down);
    p.writeInt("Left Path", left);
}

void writeStandard(Egg e, int id, int up, int right, int down, int left, bool enabled) {
    enPropertyList p = e.behaviour(1, "gaFrontendStandardButtonAI");
    writePaths(p, id, up, right, down, left);
    p.writeBool("Enabled", enabled);
    p.writeBool("Force Visibility", false);
    p.writeFloat("Selected Scale", 1.0f);
    p.writeBool("Alternate Image Order", false);
    p.writeBool("Bypass Controller Removal", false);
    p.writeBool("Active Colour", true);
    p.writeBool("Disable Colour", false);
}

void writeEnabled(Egg e, int slot, int id, int up, int right, int down, int left) {
    enPropertyList p = e.behaviour(slot, "gaFrontendEnabledButtonAI");
    writePaths(p, id, up, right, down, left);
}

void writeFormatted(enPropertyList& p, int font, const char* key, const char* text, int width) {
    p.writeInt("Font#", font);
    p.writeText("Text*", key ? key : "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", text);
    const float zero[3] = {0, 0, 0};
    p.writeVec3("Offset", zero);
    p.writeInt("Horizontal Justification", 0);
    p.writeInt("Vertical Justification", 0);
    p.writeInt("Max. Width", width);
}

void writeFormattedTail(enPropertyList& p, bool shadow) {
    p.writeInt("Max. Height", 0);
    writeColour4(p, "Colour", 1, 1, 1, 1);
    p.writeBool("Drop Shadow", shadow);
    const float shadowOffset[2] = {2, -2}, zero[3] = {0, 0, 0};
    p.writeVec2("Drop Shadow Offset", shadowOffset);
    p.writeText("Entity To Follow", "");
    p.writeVec3("Follow Offset", zero);
    p.writeBool("Use Follow Alpha", true);
    p.writeInt("Line Spacing", 0);
    p.writeFloat("Scale", 1.0f);
}

void writeUIText(Egg e, int font, const char* text, const char* key, float justifyX) {
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", font);
    p.writeText("Text", text);
    p.writeInt("TextNo", 0);
    if (key) p.writeText("Text*", key);
    writeColour(p, "Colour", 1, 1, 1);
    p.writeFloat("JustifyX", justifyX);
    p.writeFloat("JustifyY", 0);
    p.writeFloat("Scale", 1);
    p.writeBool("Eol at space?", false);
    p.writeInt("Eol Space No", 1);
    p.writeText("Display Hotkey", "");
}

std::string xmlText(const enXmlNode* root) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    if (!enXmlTextWriter::write(root, bytes, length)) return std::string();
    return std::string(bytes.get(), length);
}

std::string widgetsScene() {
    enEggDescriptorList eggs;
    // The controller makes the tick's code before any widget reads it.
    Egg controller = addEgg(eggs, "Controller", 6, {0, 0});
    controller.d->use2d = 0;
    controller.behaviour(0, "enUIController").writeInt("First active", 1);
    Egg manager = addEgg(eggs, "ButtonManager", 4, {0, 0});
    manager.d->use2d = 0;
    manager.behaviour(0, "gaFrontendMenuButtonManagerAI");

    // The menu rows, hidden until a screen's start hands them to the list.
    for (int i = 0; i < kRows; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Row%d", i + 1);
        Egg row = addEgg(eggs, name, 3, {120, 240}, kRowBank);
        enPropertyList p = row.behaviour(0, "gaFrontendMenuButtonAI");
        writeLabel(p, "Font ID#", kLargeFont, nullptr, kRowTexts[i]);
        p.writeBool("Drop Shadow", true);
        p.writeBool("Enabled", i + 1 != kDisabledRow);
    }

    // Behind everything on the right, so that black frames and shadows show.
    addEgg(eggs, "Backdrop", 3, kBackdrop, kBackdropBank).d->setDrawPriority(6);
    Egg start = addEgg(eggs, "StartButton", 3, kStart, kButtonBank);
    writeTextButton(start, "START", 1);
    writeStandard(start, kStartId, 0, kBackId, kDifficultyId, 0, true);
    Egg back = addEgg(eggs, "BackButton", 3, kBack, kButtonBank);
    writeTextButton(back, "BACK", 0);
    writeEnabled(back, 1, kBackId, 0, kLockedId, kDifficultyId, kStartId);
    Egg locked = addEgg(eggs, "LockedButton", 3, kLocked, kButtonBank);
    writeTextButton(locked, "LOCKED", 0);
    writeStandard(locked, kLockedId, kBackId, 0, kDifficultyId, 0, false);
    Egg replay = addEgg(eggs, "ReplayIcon", 3, kReplayIcon, kIconBank, 2);
    replay.behaviour(0, "gaFrontendReplayButtonAI").writeInt("Button ID", kStartId);  // flashes while START is highlighted

    Egg tile = addEgg(eggs, "TileBox", 3, kTileBox, kTileBank);
    writeTiled(tile, nullptr, "TILE", kTiledWidth);
    {
        enPropertyList p = tile.behaviour(1, "gaFrontendStandardTileAI");
        p.writeInt("Image ID", 0);
        p.writeInt("Button ID", kBackId);  // lit while BACK is highlighted
        p.writeInt("Active AI", 0);
    }

    Egg difficulty = addEgg(eggs, "Difficulty", 3, kDifficulty, kTileBank);
    writeTiled(difficulty, "Widgets/DifficultyText", "", kDifficultyWidth);
    {
        enPropertyList p = difficulty.behaviour(1, "gaFrontendMultistateAI");
        p.writeInt("Button ID", kDifficultyId);
        p.writeBool("Enabled", true);
        p.writeInt("Up Path", kStartId);
        p.writeInt("Down Path", kTrackId);
        p.writeText("StringList*", "Widgets/Difficulty");
        p.writeText("Value*", "Widgets/DifficultyIndex");
        p.writeText("CurrentText*", "Widgets/DifficultyText");
        p.writeText("ForceUpdate*", "Widgets/DifficultyRefresh");
        p.writeText("Lock Movement*", "Widgets/DifficultyLocked");
        p.writeBool("Highlight Change", true);
        p.writeBool("Clear Control", true);
    }

    Egg popupButton = addEgg(eggs, "PopupButton", 3, kPopupButton, kTileBank);
    writeTiled(popupButton, nullptr, "TRACK", kTiledWidth);
    Egg tiles = addEgg(eggs, "PopupTiles", 3, kPopupTiles, kListBank);
    tiles.d->flags2d = uint8_t(tiles.d->flags2d & ~EN_EGGD_VISIBLE);  // shown while the list is open
    tiles.d->setDrawPriority(4);
    // A move along the closed popup's paths leaves the code in "UI/Control": the popup ticks after the
    // other widgets, so the button it moves to does not act on the same code in the same tick.
    Egg popup = addEgg(eggs, "TrackPopup", 2, kPopupTiles);
    {
        enPropertyList p = popup.behaviour(0, "gaFrontendPopupAI");
        p.writeInt("Button ID", kTrackId);
        p.writeText("Enabled*", "Widgets/TrackOpen");
        p.writeInt("Up Path", kDifficultyId);
        p.writeInt("Down Path", kSliderId);
        p.writeText("StringList*", "Widgets/Tracks");
        p.writeText("Value*", "Widgets/TrackIndex");
        p.writeText("CurrentText*", "Widgets/TrackText");
        p.writeText("Tiles", "PopupTiles");
        p.writeInt("Font", kLargeFont);
        p.writeText("FlashTrigger*", "Widgets/TrackFlash");
        p.writeText("ButtonEgg", "PopupButton");
        p.writeInt("Height", kPopupRows);
        p.writeFloat("Arrow X Offset", 0);
        p.writeFloat("Up Arrow Y Offset", kUpArrowOffset);
        p.writeFloat("Down Arrow Y Offset", kDownArrowOffset);
        p.writeBool("ShowSelected", true);
    }

    Egg groove = addEgg(eggs, "SliderTrack", 3, kSliderTrack, kTrackBank);
    groove.d->setDrawPriority(4);
    Egg knob = addEgg(eggs, "VolumeKnob", 3, {float(kSliderMin), kSliderTrack.y}, kKnobBank);
    {
        enPropertyList p = knob.behaviour(0, "enUISliderAI");
        p.writeInt("Button ID", kSliderId);
        p.writeText("Slider Value*", "Widgets/SliderValue");
        p.writeInt("Step Size", kSliderStep);
        p.writeInt("Min Coord", kSliderMin);
        p.writeInt("Max Coord", kSliderMax);
        p.writeInt("X Offset", 0);
        p.writeInt("Y Offset", 0);
        p.writeText("Min Value*", "Widgets/SliderLow");
        p.writeText("Max Value*", "Widgets/SliderHigh");
        p.writeText("Real Value*", "Widgets/SliderReal");
    }
    writeEnabled(knob, 1, kSliderId, kTrackId, 0, kLapsId, 0);  // moves on up and down, dims the knob

    Egg laps = addEgg(eggs, "Laps", 3, kLaps);
    {
        enPropertyList p = laps.behaviour(0, "enUIFormattedTextAI");
        writeFormatted(p, kLargeFont, "Widgets/LapsText", "", 0);
        writeFormattedTail(p, false);
        enPropertyList m = laps.behaviour(1, "gaFrontendSimpleMultistateAI");
        m.writeInt("Button ID", kLapsId);
        m.writeBool("Left-Right Multistate", true);
        m.writeText("StringList*", "Widgets/Laps");
        m.writeText("Value*", "Widgets/LapIndex");
        m.writeText("CurrentText*", "Widgets/LapsText");
        m.writeBool("Carousel", true);
    }
    writeEnabled(laps, 2, kLapsId, kSliderId, 0, 0, 0);

    Egg paragraph = addEgg(eggs, "Paragraph", 3, kParagraph);
    {
        enPropertyList p = paragraph.behaviour(0, "enUIFormattedTextAI");
        writeFormatted(p, kSmallFont, nullptr, kParagraphText, kParagraphWidth);
        writeFormattedTail(p, true);
    }
    Egg shortened = addEgg(eggs, "Shortened", 3, kShortened);
    {
        enPropertyList p = shortened.behaviour(0, "enUIFormattedTextAI2");
        writeFormatted(p, kSmallFont, nullptr, kLongName, 0);
        p.writeInt("Max. String Width", kShortenedWidth);
        writeFormattedTail(p, false);
    }
    writeUIText(addEgg(eggs, "Title", 3, kTitle), kLargeFont, "WIDGETS", nullptr, 0.5f);
    writeUIText(addEgg(eggs, "ActiveText", 3, kActive), kSmallFont, "HIGHLIGHTED BUTTON ", "UI/Active", 0.0f);

    return anmGenSceneText(eggs);
}

enXmlNode* profileValue(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    if (text) v->addAttribute(enName("V"), text);
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "F");
    return v;
}

enXmlNode* stringList(const char* key, const std::vector<std::string>& entries) {
    enXmlNode* v = profileValue(key, "SL", nullptr);
    for (const std::string& s : entries) {
        enXmlNode* c = new enXmlNode(enName("V"));
        c->addAttribute(enName("T"), "S");
        c->addAttribute(enName("V"), s.c_str());
        v->appendChild(c);
    }
    return v;
}

std::string widgetsProfile() {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    broker->appendChild(stringList("Widgets/Difficulty", kDifficulties));
    broker->appendChild(profileValue("Widgets/DifficultyIndex", "I", "1"));
    broker->appendChild(stringList("Widgets/Tracks", kTracks));
    broker->appendChild(profileValue("Widgets/TrackIndex", "I", "0"));
    broker->appendChild(stringList("Widgets/Laps", kLapCounts));
    broker->appendChild(profileValue("Widgets/LapIndex", "I", "0"));
    broker->appendChild(profileValue("Widgets/SliderValue", "FL", "0.50000"));
    broker->appendChild(profileValue("Widgets/SliderLow", "FL", "0.00000"));
    broker->appendChild(profileValue("Widgets/SliderHigh", "FL", "100.00000"));
    return xmlText(root.get());
}

/// The font table's path with "/" as the banks' folder separator.
std::string fontFile(int font) { return gaLocal::instance().fontPath(font); }

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

/// A bank's file below the graphics folder: "/" separated and in lower case, so that the banks whose
/// names spell the front-end folder differently share one folder on disk (lookups ignore case).
std::string slashed(const char* bankPath) {
    std::string s = bankPath;
    for (char& c : s) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

void anmGenAddWidgets(std::vector<anmGenFile>& out) {
    const auto bank = [&](const std::string& path, const anmBankDesc& d) { out.push_back({kGraphics + path + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& path, const texGenStream& s) { out.push_back({kGraphics + path + ".dxt", texGenWriteStream(s)}); };
    const auto text = [&](const std::string& path, const std::string& s) { out.push_back({path, std::vector<uint8_t>(s.begin(), s.end())}); };

    // Both fonts live in one folder and share its atlas.
    const std::string large = fontFile(kLargeFont), small = fontFile(kSmallFont);
    texture(folderOf(large) + "glyphs_tex", widgetFontTexture());
    bank(large, fontBank("glyphs_tex", kLargeGlyphH / kAnmGlyphHeight));
    bank(small, fontBank("glyphs_tex", kSmallGlyphH / kAnmGlyphHeight));

    const auto solidBank = [&](const char* path, const std::vector<uint32_t>& colours, const std::vector<anmBankPart>& parts) {
        const std::string p = slashed(path);
        const std::string name = p.substr(p.find_last_of('/') + 1) + "_tex";
        texture(folderOf(p) + name, cellTexture(colours));
        std::vector<anmBankPart> named = parts;
        for (anmBankPart& part : named) part.texture = name;
        bank(p, numbered(named));
    };
    std::vector<anmBankPart> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(cellPart("", i, 4, 0, -kButtonH, kButtonW, kButtonH));
    solidBank(kButtonBank, {kButtonColours, kButtonColours + 4}, parts);
    solidBank(kRowBank, {kRowColour}, {cellPart("", 0, 1, 0, -kRowH, kRowW, kRowH)});
    // Tiles 0 top-left, 1 top edge, 2 top-right, 3 left edge, 4 centre, 5 (unused), 6 bottom-left.
    const int32_t sizes[7][2] = {{kTileCorner, kTileCorner}, {kTileEdge, kTileCorner}, {kTileCorner, kTileCorner}, {kTileCorner, kTileEdge},
                                 {kTileEdge, kTileEdge},     {kTileEdge, kTileEdge},   {kTileCorner, kTileCorner}};
    parts.clear();
    for (const auto& s : sizes) parts.push_back(cellPart("", 0, 1, 0, -s[1], s[0], s[1]));
    solidBank(kTileBank, {0xFFFFFFFF}, parts);
    parts.clear();
    for (int i = 0; i < 4; ++i) parts.push_back(cellPart("", i, 4, 0, -kIconSize, kIconSize, kIconSize));
    solidBank(kIconBank, {kIconColours, kIconColours + 4}, parts);
    solidBank(kKnobBank, {kKnobColour}, {cellPart("", 0, 1, -kKnobW / 2, -kKnobH / 2, kKnobW, kKnobH)});
    solidBank(kTrackBank, {0xFF505860}, {cellPart("", 0, 1, 0, -kTrackH / 2, kTrackW, kTrackH)});
    solidBank(kBackdropBank, {kBackdropColour}, {cellPart("", 0, 1, 0, -kBackdropH, kBackdropW, kBackdropH)});
    solidBank(kListBank, {kListColour}, {cellPart("", 0, 1, 0, -kListTop, kListW, kListTop + kListBottom)});

    // The arrows: one atlas in the arrows folder for all three banks.
    const std::string arrows = folderOf(slashed(kNewArrowBank));
    texture(arrows + "arrows_tex", arrowTexture());
    bank(slashed(kTinyArrowBank), arrowsByThrees("arrows_tex", 11, kTinyArrow));
    bank(slashed(kNewArrowBank), arrowsByThrees("arrows_tex", 12, kNewArrow));
    std::vector<anmBankPart> three;
    for (int dir : {0, 1, 2, 3, 1}) three.push_back(arrowPart("arrows_tex", dir, kArrow3));
    bank(slashed(kArrows3Bank), numbered(three));

    text("pc/scenes/widgets.xml", widgetsScene());
    text("pc/config/widgets.xml", widgetsProfile());
}

texGenStream anmGenCellTexture(const std::vector<uint32_t>& colours) { return cellTexture(colours); }
anmBankPart anmGenCellPart(const std::string& texture, int cell, int cells, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    return cellPart(texture, cell, cells, x0, y0, w, h);
}
anmBankDesc anmGenNumbered(std::vector<anmBankPart> parts) { return numbered(std::move(parts)); }
anmBankDesc anmGenWidgetFontBank(const std::string& texture, int32_t scale) { return fontBank(texture, scale); }
std::string anmGenXmlText(const enXmlNode* root) { return xmlText(root); }
std::string anmGenSceneText(const enEggDescriptorList& eggs,
                            const std::vector<std::pair<const char*, const enMarkerList*>>& markerLists) {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Scene")));
    enXmlNode* lists = root->appendChild(new enXmlNode(enName("EggLists_Version4")));
    lists->appendChild(mdlSpelledEggList(enName("Main"), eggs));
    enXmlNode* markers = root->appendChild(new enXmlNode(enName("MarkerLists")));
    for (const auto& [name, list] : markerLists) markers->appendChild(enMarkerListXml::writeList(enName(name), *list));
    return xmlText(root.get());
}
enXmlNode* anmGenProfileValue(const char* key, const char* type, const char* text) { return profileValue(key, type, text); }
enXmlNode* anmGenStringList(const char* key, const std::vector<std::string>& entries) { return stringList(key, entries); }
