// gaPlayerStateContent: the default player-state profile: every progress flag and every scored race's record,
// each marked for the player-state save so that the saved games carry them.
#include <memory>
#include <string>

#include "engine/core/enXmlNode.h"
#include "engine/data/enXmlTextWriter.h"
#include "game/race/gaProgress.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
// Builds a Game/Broker XML tree in memory and returns it as text, with one V element per stored
// value. Each element starts in stateValue, which sets SPS to "T", where the race profile's own
// values carry "F". The flags helper turns an indexed name table into boolean values that start
// false, and the race loop adds one structured record per race. Only the root is held here, so the
// whole tree is built before the single write at the end.
enXmlNode* stateValue(const std::string& key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key.c_str());
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    v->addAttribute(enName("SO"), "F");
    v->addAttribute(enName("SPS"), "T");
    return v;
}

// Joins prefix and name with no separator, so the prefix must end in its own slash; name is called
// with 0 to count - 1.
void flags(enXmlNode* broker, const char* prefix, const char* (*name)(int), int count) {
    for (int i = 0; i < count; ++i) broker->appendChild(stateValue(std::string(prefix) + name(i), "B", "F"));
}
}  // namespace

std::string gaPlayerStateProfileText() {
    std::unique_ptr<enXmlNode> root(new enXmlNode(enName("Game")));
    enXmlNode* broker = root->appendChild(new enXmlNode(enName("Broker")));
    flags(broker, "Progress/OpenedModes/", gaProgress::modeName, gaProgress::kModeCount);
    flags(broker, "Progress/CompletedModes/", gaProgress::modeName, gaProgress::kModeCount);
    flags(broker, "Progress/Cheats/", gaProgress::cheatName, gaProgress::kCheatCount);
    broker->appendChild(stateValue("Progress/Cheats/CameraCheat", "B", "F"));  // the race cameras' own cheat
    flags(broker, "Progress/BonusFMVUnlocked/", gaProgress::bonusFMVName, gaProgress::kBonusFMVCount);
    flags(broker, "Progress/TrophyWon/", gaProgress::trophyName, gaProgress::kTrophyCount);
    flags(broker, "Progress/TrophyJustWon/", gaProgress::trophyName, gaProgress::kTrophyCount);
    // One default-constructed record serves every race; writeFields is called afresh per race, so
    // each value gets its own child node.
    const gaProgressRaceXmlData record;
    for (int i = 0; i < gaProgress::kRaceCount; ++i) {
        enXmlNode* v = stateValue(std::string("Progress/") + gaProgress::instance().raceKey(i), "XD",
                                  gaProgressRaceXmlData::kClassName);
        // A null result leaves the value without a child, still naming its class.
        if (enXmlNode* fields = record.writeFields()) v->appendChild(fields);
        broker->appendChild(v);
    }
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    // A failed write yields an empty string, which callers can tell from a profile.
    if (!enXmlTextWriter::write(root.get(), bytes, length)) return std::string();
    return std::string(bytes.get(), length);
}
