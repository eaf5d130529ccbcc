// The game's prototype tables. A class is added at its place in the list when its subsystem lands.
#include "game/gaPrototypeLists.h"

#include "engine/core/enAI.h"
#include "engine/core/enXmlData.h"

namespace {
// Kept as arrays with a leading unused row so that an empty list is still a valid array.
const enPrototypeRow<enAI> kBehaviours[] = {
    {0, nullptr, nullptr},
};
const enPrototypeRow<enXmlData> kXmlData[] = {
    {0, nullptr, nullptr},
};
}  // namespace

std::span<const enPrototypeRow<enAI>> gameBehaviourTable() { return std::span(kBehaviours).subspan(1); }

std::span<const enPrototypeRow<enXmlData>> gameXmlDataTable() { return std::span(kXmlData).subspan(1); }
