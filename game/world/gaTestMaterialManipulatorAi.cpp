// gaTestMaterialManipulatorAi: the "carpaint" material's "vertex colour" rewritten from a table of four.
#include "game/world/gaTestMaterialManipulatorAi.h"

#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
const char* const kProperty = "vertex colour";
}

bool gaTestMaterialManipulatorAi::apply(enEgg* egg) const {
    static const enName kMaterial("carpaint");
    if (!egg) return false;
    auto* material =
        static_cast<enModelNamedObject*>(enGraphicsHooks::instance().draw->findModelNamedObject(egg->part3d(), kMaterial));
    enXmlNode* current = material ? material->propertyNode() : nullptr;
    if (!current) return false;
    float held[4];
    if (!enPropertyList(current).readVec4(kProperty, held)) return false;  // absent, or not four values
    enXmlNode change(kMaterial);
    enPropertyList(&change).writeVec4(kProperty, kColours[colourIndex & 3]);
    material->applyProperties(change);
    // A model already drawn holds its own copy of the values: it takes the change too.
    material->applyInstanceProperties(egg->part3d(), change);
    return true;
}

void gaTestMaterialManipulatorAi::update(enEgg* egg) {
    enKeyboard* keys = enInputManager::instance().keyboard;
    if (keys && keys->charPressed('C')) {
        colourIndex = (colourIndex + 1) % 4;
        applied = false;
    }
    if (!applied) applied = apply(egg);
}
