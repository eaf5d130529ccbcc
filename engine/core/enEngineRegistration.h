// The engine's own prototype lists, registered at every full engine reset before the game's.
#pragma once
#include <span>

#include "engine/core/enPrototypeTable.h"

class enAI;
class enXmlData;

/// The engine behaviour classes written so far, at their places in the 47-entry list, rows that later
/// subsystems installed included.
std::span<const enPrototypeRow<enAI>> engineBehaviourTable();
/// The engine data-record classes written so far, at their places in the 6-entry list, rows that
/// later subsystems installed included.
std::span<const enPrototypeRow<enXmlData>> engineXmlDataTable();
/// Enters a behaviour row of a subsystem above the core at its place in the list; a row already at
/// that place is replaced.
void installEngineBehaviourRow(const enPrototypeRow<enAI>& row);
/// Enters a data-record row of a subsystem above the core (which the core cannot name) at its place
/// in the list; a row already at that place is replaced.
void installEngineXmlDataRow(const enPrototypeRow<enXmlData>& row);

/// One prototype per row, in row order, into enAIRegistry; `who` heads the message of a row whose
/// prototype answers another class.
void registerBehaviourRows(std::span<const enPrototypeRow<enAI>> rows, const char* who);
/// The same for data-record rows and enXmlDataRegistry.
void registerXmlDataRows(std::span<const enPrototypeRow<enXmlData>> rows, const char* who);

/// One prototype of each engine behaviour class, in table order, into enAIRegistry.
void registerEngineBehaviours();
/// The same for the data-record classes and enXmlDataRegistry.
void registerEngineXmlData();
