// enUIHooks: enters the widget behaviours into the core's registration list.
#include "engine/ui/enUIHooks.h"

#include "engine/core/enEngineRegistration.h"
#include "engine/ui/aiCycleCarColours.h"

namespace {
enAI* makeCycleCarColours() { return new aiCycleCarColours(); }
}  // namespace

void enUIHooks::install() {
    // aiArray is not in the list: only the car boot makes one, by code.
    installEngineBehaviourRow({45, "aiCycleCarColours", makeCycleCarColours});
}
