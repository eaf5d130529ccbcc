// The pieces of the generated figure content, each in its own source file: the font, fade blocks
// and gauge; the skinned walker and its animations; the crowd stand; the figures scene and hints.
#pragma once
#include "engine/model/enModelDescription.h"
#include "tools/animgen/anmBankWriter.h"
#include "tools/animgen/anmSetWriter.h"
#include "tools/texgen/texGenStreamWriter.h"

#include <cstdint>
#include <functional>
#include <string>

// The font atlas: printable ASCII from code 32 in cells of 8 by 8 texels, 16 to a row; each glyph
// picture is 6 by 8 pixels (five lit columns at most and one of spacing, seven rows and one).
constexpr int kAnmFirstGlyph = 32;
constexpr int kAnmCell = 8;
constexpr int kAnmAtlasWidth = 128, kAnmAtlasHeight = 64;
constexpr int kAnmGlyphWidth = 6, kAnmGlyphHeight = 8;

/// Whether the glyph of the code lights its column (0 to 4) and row (0 to 6, top first).
bool anmGenGlyphPixel(int code, int column, int row);
texGenStream anmGenFontTexture();
anmBankDesc anmGenFontBank(const std::string& texture);
texGenStream anmGenBlockTexture(uint32_t colour);
anmBankDesc anmGenBlockBank(const std::string& texture);
texGenStream anmGenGaugeTexture();
anmBankDesc anmGenGaugeBank(const std::string& texture);
/// A picture of a red racing car on a road under a blue sky, 128 by 64 texels, and its bank: code 0 shows
/// it 320 by 160 pixels, drawn up and right from the pen.
texGenStream anmGenRacingCarTexture();
anmBankDesc anmGenRacingCarBank(const std::string& texture);

/// The pause menu's sizes: option bars, the confirmation buttons and the backdrop panel.
constexpr int32_t kAnmPauseBarWidth = 290, kAnmPauseBarHeight = 40;
constexpr int32_t kAnmPauseConfirmWidth = 130;
constexpr int32_t kAnmPausePanelWidth = 330, kAnmPausePanelHeight = 200;
texGenStream anmGenBarTexture();
/// The lens glare's banks under "misc/flare/" (the glow, the rays, three flares) and their textures.
void anmGenGlareBanks(const std::function<void(const std::string&, const anmBankDesc&)>& bank,
                      const std::function<void(const std::string&, const texGenStream&)>& texture);
/// The race session's banks and textures, handed to the two writers in a fixed order.
void anmGenSessionBanks(const std::function<void(const std::string&, const anmBankDesc&)>& bank,
                        const std::function<void(const std::string&, const texGenStream&)>& texture);

/// The walker: six bones (hips; spine under it with both arms as siblings below; both legs
/// under the hips after the spine), one skinned mesh of boxes.
enModelDescription anmGenWalker();
/// A second crowd figure: the walker's body and bones in a green shirt, posed by the walker's animations.
enModelDescription anmGenSpectator();
/// "walk" (looping, events "stepL" and "stepR") and "wave" (the right arm alone when layered).
anmSetDesc anmGenWalkerAnimations();
/// The crowd stand: tiered seats under the batch node "StandSeats" and the crowd node "Stand".
enModelDescription anmGenStand();
constexpr int kAnmStandFigures = 24;

std::string anmGenFiguresScene();
std::string anmGenFiguresHints();
