// gaColourModifierAI: the two paint-set keys of the entity written into its paint block.
#include "game/world/gaColourModifierAI.h"

#include <cstring>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTextureLookup.h"

namespace {
// Carries the paint chosen at race set-up into a car's model. At start two broker keys named after
// the entity give the paint sets, a small change node takes them to the model's paint object, and
// the matching environment maps are requested. The work happens once, in start(), so keys changed
// later have no effect through this behaviour.
void preloadMap(const char* paintSet) {
    const std::string path = std::string("envmaps/carpaint/") + paintSet;
    enResourceServices::instance().textures().heldTexture(enResourceRef::fromPath(path.c_str()));
}
}  // namespace

enXmlNode* gaColourModifierAI::writeProperties() const { return new enXmlNode(className); }

void gaColourModifierAI::start(enEgg* egg) {
    if (!egg) return;
    // Set ahead of the other checks, so the entity is marked even when no paint is applied below.
    egg->flags |= kPaintedFlag;
    const char* name = egg->name().text();
    const std::string entity = name ? name : "";
    enBroker& broker = enBroker::instance();
    const enName firstKey(("CarPaintSet/" + entity).c_str()), secondKey(("CarPaintSet2/" + entity).c_str());
    // Both keys must exist: a car with only one of them keeps the paint it has.
    if (!broker.exists(firstKey) || !broker.exists(secondKey)) return;
    const enString* first = broker.getString(firstKey);
    const enString* second = broker.getString(secondKey);
    const std::string s1 = first && first->text() ? first->text() : "";
    const std::string s2 = second && second->text() ? second->text() : "";
    if (!egg->part3d()) return;
    static const enName kBlock("carpaint");
    auto* paint = static_cast<enModelNamedObject*>(enGraphicsHooks::instance().draw->findModelNamedObject(egg->part3d(), kBlock));
    enXmlNode* current = paint ? paint->propertyNode() : nullptr;
    if (!current) return;
    enPropertyList read(current);
    enString held;
    // The text read into held is not used; the two reads only tell which properties the block has.
    const bool hasFirst = read.readString("carpaintset", held);
    const bool hasSecond = read.readString("carpaintset2", held);
    if (!hasFirst && !hasSecond) return;
    enXmlNode change(kBlock);
    enPropertyList write(&change);
    if (hasFirst) {
        write.writeString("carpaintset", s1.c_str());
        write.writeString("carpaintset2", s2.c_str());
    }
    paint->applyProperties(change);
    preloadMap(s1.c_str());
    if (!s2.empty() && s2 != "Null") preloadMap(s2.c_str());
}
