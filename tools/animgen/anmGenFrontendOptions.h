// The options screens' sample content, shared by the generator and the tests that drive or draw it: the
// scenes' places, the banks the screens name and the name screen's word file.
#pragma once
#include <string>
#include <vector>

struct anmGenFile;
struct gaNameWords;

namespace anmFrontendOptions {
/// The buttons' column and rows, from the top (y up from the bottom of the 640 by 480 screen).
constexpr float kColumnX = 260, kTopY = 360, kRowStep = 40;
/// The white square the name screen's box and highlight are made of, and the movie browser's button.
constexpr const char* kWhiteSquareBank = "frontend\\tiles\\whitesquare";
constexpr int kWhiteSquare = 16;
constexpr const char* kMenuButtonBank = "frontend\\buttons\\menubutton";
constexpr int kMenuButtonW = 200, kMenuButtonH = 28;
constexpr unsigned kMenuButtonColour = 0xFF285078;
/// The name screen's letter font (font 5): the widget glyphs three times their size.
constexpr int kLetterFontScale = 3;
/// The slider knobs' travel on the audio screen.
constexpr int kSliderMin = 380, kSliderMax = 560;
/// The seven cheat words in order and the key that scrambles them in the file.
extern const char* const kCheatWords[7];
extern const char* const kWordKey;
}  // namespace anmFrontendOptions

/// The word file's contents.
gaNameWords anmGenNameWords();
/// The scenes "FrontendScreens/Options", "AudioOptions", "GameOptions", "DriverSelect", "Name", "Credits"
/// and "MovieBrowser", the white square and menu button banks, the letter font and the word file.
void anmGenAddFrontendOptions(std::vector<anmGenFile>& out);
