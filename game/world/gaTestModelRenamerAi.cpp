// gaTestModelRenamerAi: "...complete..." in the 3D part's model name becomes "...car", reported in the broker.
#include "game/world/gaTestModelRenamerAi.h"

#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/gaLocal.h"

namespace {
// Rewrites the model path of the entity's 3D part and keeps a broker string in step with it. The
// label is first published at start from the toggle, then again after each successful rename. A
// rename looks only at the current model name, so once "complete" is gone further attempts return
// false and change nothing until such a model is set again.
constexpr int kTextGroup = 11;  // 1 "complete model", 2 "car model"
const char* const kTypeKey = "Test/ModelRenamer/ModelType";
}  // namespace

void gaTestModelRenamerAi::start(enEgg* egg) {
    (void)egg;
    enBroker::instance().setStringByKeyText(kTypeKey, gaLocal::instance().text(kTextGroup, toggle ? 2 : 1));
}

bool gaTestModelRenamerAi::rename(enEgg* egg) {
    en3d* part = egg ? egg->part3d() : nullptr;
    const char* current = part ? part->model().getName() : nullptr;
    if (!current) return false;
    std::string name(current);
    const size_t at = name.find("complete");
    if (at == std::string::npos) return false;
    // The cut runs to the end of the string, so whatever follows the word goes too:
    // "x_complete_low" becomes "x_car".
    name.replace(at, std::string::npos, "car");
    part->setModel(enResourceRef::fromPath(name.c_str()));
    enBroker::instance().setStringByKeyText(kTypeKey, gaLocal::instance().text(kTextGroup, 2));
    return true;
}

void gaTestModelRenamerAi::update(enEgg* egg) {
    if (pending) {
        pending = false;
        rename(egg);
    }
    enKeyboard* keys = enInputManager::instance().keyboard;
    if (keys && keys->charPressed('M')) {
        toggle = !toggle;
        rename(egg);
    }
}
