// The results, retry, reward and upgrade screens' sample scenes, shared by the generator and the tests that
// draw them: where the table's columns stand and the bank of the upgrade parts' pictures.
#pragma once
#include <vector>

struct anmGenFile;

namespace anmFrontendResults {
/// The table's columns: their list keys and left edges, the first row's baseline, the rows' spacing.
struct Column {
    const char* entity;
    const char* listKey;
    float x;
};
extern const Column kColumns[5];
constexpr float kFirstRowY = 360, kRowStep = 18;
constexpr int kRows = 16;
/// Six pictures of upgrade parts, 64 pixels square, distinct solid colours.
constexpr const char* kPartsBank = "frontend\\upgrades\\parts";
constexpr int kParts = 6, kPartSize = 64;
extern const unsigned kPartColours[kParts];
}  // namespace anmFrontendResults

/// The scenes "FrontendScreens/DynamicRaceResults" (over the race), "RaceResults" (in the front end),
/// "RaceRetry", "Unlock", "Trophy", "BonusFMV", "TrophyView", "UpgradeInfo" and "ViewUpgrades", and the
/// upgrade parts' bank.
void anmGenAddFrontendResults(std::vector<anmGenFile>& out);
