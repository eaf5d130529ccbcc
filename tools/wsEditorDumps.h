// The tool side's debug prints (every entity, every marker list) and the copy of one marker list.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enMarker.h"

class enMarkerList;

/// Prints every entity: the kill list, the new-entity list, then the seven tick-priority lists.
/// Each entity's line has no line break of its own.
void dumpEntities();
/// One "enMarker(Pos [...])" line per marker of every named list that has markers.
void dumpMarkerLists();
/// A new vector of copies of the list's markers, in order (empty for none).
std::unique_ptr<std::vector<enMarker>> copyMarkerList(const enMarkerList* list);
