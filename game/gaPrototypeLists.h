// The game's behaviour and data-record prototype lists, registered after the engine's at every full reset.
#pragma once
#include <span>

#include "engine/core/enPrototypeTable.h"

class enAI;
class enXmlData;

/// The game behaviour classes written so far, at their places in the 156-entry list.
std::span<const enPrototypeRow<enAI>> gameBehaviourTable();
/// The game data-record classes written so far, at their places in the 10-entry list.
std::span<const enPrototypeRow<enXmlData>> gameXmlDataTable();
