// The graphics options, load and save, developer menu, tool track and car viewer screens' sample scenes
// and the slot border's bank, shared by the generator and the tests that drive and draw them.
#pragma once
#include <vector>

struct anmGenFile;

namespace anmFrontendSystem {
constexpr const char* kBorderBank = "frontend\\tiles\\FileBorder";
constexpr int kBorderW = 240, kBorderH = 48;
constexpr unsigned kBorderColour = 0xFFC07020;
/// Slot n's border stands at (kSlotX, kSlotTopY - n * kSlotStep), y up from the bottom.
constexpr float kSlotX = 300, kSlotTopY = 330, kSlotStep = 64;
}  // namespace anmFrontendSystem

/// The scenes "FrontendScreens/PCGraphicsOptions", "PCLoadSave", "Tool/MainMenu", "Tool/TrackSelect" and
/// "Tool/CarViewer", and the border's bank and texture.
void anmGenAddFrontendSystem(std::vector<anmGenFile>& out);
