// The widgets' sample content shared by the generator and the tests that draw or drive it: the bank
// paths, the pictures' sizes and colours, and where the widgets scene puts each widget on the 640 by
// 480 screen (y up from the bottom).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enEggDescriptor.h"

struct anmGenFile;
class enMarkerList;

namespace anmWidgets {

// The two glyph fonts: the sample font's 5 by 7 glyphs in 6 by 8 cells, drawn twice their size for
// font 2 and at their size for font 4; a glyph stands up from the pen.
constexpr int kLargeFont = 2, kSmallFont = 4;
constexpr int kLargeGlyphW = 12, kLargeGlyphH = 16;
constexpr int kSmallGlyphW = 6, kSmallGlyphH = 8;

// Banks; every picture stands up and right from the pen unless said otherwise.
constexpr const char* kButtonBank = "frontend\\buttons\\button";  // images 0-3: normal, highlighted, disabled, both
constexpr int kButtonW = 120, kButtonH = 32;
constexpr uint32_t kButtonColours[4] = {0xFF2060A0, 0xFFE09000, 0xFF606060, 0xFF909090};
constexpr const char* kRowBank = "frontend\\menu\\row";  // image 0, the highlighted row's background
constexpr int kRowW = 200, kRowH = 28;
constexpr uint32_t kRowColour = 0xFF1C6C5C;
constexpr const char* kTileBank = "frontend\\tiles\\tile";  // images 0-6, white: corners, edges and the centre
constexpr int kTileCorner = 8, kTileEdge = 16;
constexpr const char* kIconBank = "Frontend\\Icons\\ButtonIcons";  // four 16 by 16 icons
constexpr int kIconSize = 16;
constexpr uint32_t kIconColours[4] = {0xFF30D030, 0xFFD03030, 0xFF3070F0, 0xFFF0F030};
constexpr const char* kTinyArrowBank = "Frontend\\arrows\\tinyarrows";  // 11 arrows of 8: left, right, up, down by threes
constexpr const char* kArrows3Bank = "Frontend\\arrows\\arrows3";      // 5 arrows of 12: left, right, up, down, right
constexpr const char* kNewArrowBank = "frontend\\arrows\\newarrows";   // 12 arrows of 16, by threes
constexpr int kTinyArrow = 8, kArrow3 = 12, kNewArrow = 16;
constexpr const char* kKnobBank = "frontend\\slider\\knob";  // a 16 by 24 knob centred on the pen
constexpr int kKnobW = 16, kKnobH = 24;
constexpr uint32_t kKnobColour = 0xFFF0F0F0;
constexpr const char* kTrackBank = "frontend\\slider\\track";  // the slider's 216 by 6 groove, centred on its pen's y
constexpr int kTrackW = 216, kTrackH = 6;
constexpr const char* kListBank = "frontend\\popup\\listback";  // the open list's background, hanging from 10 above the pen
constexpr int kListW = 150, kListTop = 10, kListBottom = 84;
constexpr uint32_t kListColour = 0xE0182840;
constexpr const char* kBackdropBank = "frontend\\panels\\backdrop";  // the grey panel behind the right half
constexpr int kBackdropW = 312, kBackdropH = 420;
constexpr uint32_t kBackdropColour = 0xFF404850;

// Button ids: the menu rows are 1 to 8 (numbered by the list as a screen adds them), then the rest.
constexpr int kRows = 8;
constexpr int kStartId = 9, kBackId = 10, kDifficultyId = 11, kTrackId = 12, kSliderId = 13, kLapsId = 14, kLockedId = 15;

// Where the scene puts its widgets (2D part positions).
struct Place {
    float x, y;
};
constexpr Place kStart{330, 400}, kBack{460, 400}, kLocked{460, 352}, kReplayIcon{596, 408};
constexpr Place kTileBox{330, 350}, kDifficulty{330, 298}, kPopupButton{330, 246}, kPopupTiles{480, 270};
constexpr Place kBackdrop{324, 30};
constexpr Place kSliderTrack{352, 150}, kLaps{360, 100}, kParagraph{330, 70}, kShortened{20, 44}, kActive{20, 20}, kTitle{320, 452};
constexpr int kSliderMin = 360, kSliderMax = 560, kSliderStep = 5;
constexpr int kTiledWidth = 6, kTiledHeight = 2;       // the tile box's and the popup button's size in tiles
constexpr int kDifficultyWidth = 8;                      // the difficulty box's width in tiles, two high
constexpr int kPopupRows = 4;
constexpr float kUpArrowOffset = 20.0f, kDownArrowOffset = -80.0f;
constexpr int kParagraphWidth = 290, kShortenedWidth = 120;

// The profile's lists and starting values.
extern const char* const kRowTexts[kRows];
constexpr int kDisabledRow = 5;  // "NETWORK" cannot be chosen
extern const std::vector<std::string> kDifficulties, kTracks, kLapCounts;
constexpr const char* kParagraphText = "EVERY WIDGET OF THE FRONT END ON ONE SCREEN.\\nARROWS MOVE, RETURN CHOOSES AND ESCAPE GOES BACK.";
constexpr const char* kLongName = "A NAME MUCH TOO LONG FOR ITS BOX";
// The scene's texts are attribute values, which the XML reader takes up to 100 characters long.
static_assert(std::char_traits<char>::length(kParagraphText) <= 100, "the paragraph must fit an attribute value");

}  // namespace anmWidgets

// Pieces other sample content builds its banks and profiles from.
class enXmlNode;
struct anmBankPart;
struct anmBankDesc;
struct texGenStream;
/// Solid cells of 8 by 8 texels side by side.
texGenStream anmGenCellTexture(const std::vector<uint32_t>& colours);
/// Picture `cell` of a cell texture `cells` wide: a w by h rectangle from (x0, y0), sampled inside the cell.
anmBankPart anmGenCellPart(const std::string& texture, int cell, int cells, int32_t x0, int32_t y0, int32_t w, int32_t h);
/// A bank whose code i shows picture i.
anmBankDesc anmGenNumbered(std::vector<anmBankPart> parts);
/// A font over the widget fonts' atlas, its glyphs `scale` times their 6 by 8 size.
anmBankDesc anmGenWidgetFontBank(const std::string& texture, int32_t scale);
std::string anmGenXmlText(const enXmlNode* root);
/// A scene file's text: the entities as list "Main", and the marker lists given by name (none by default).
std::string anmGenSceneText(const enEggDescriptorList& eggs,
                            const std::vector<std::pair<const char*, const enMarkerList*>>& markerLists = {});
/// A profile's broker value "V" and a string list of "S" entries.
enXmlNode* anmGenProfileValue(const char* key, const char* type, const char* text);
enXmlNode* anmGenStringList(const char* key, const std::vector<std::string>& entries);

/// The fonts, banks and textures, the widgets scene and its profile, in a fixed order.
void anmGenAddWidgets(std::vector<anmGenFile>& out);
