// applyCarPaintSets: the paint object's two paint-set properties rewritten from the car paint table.
#include "game/world/applyCarPaintSets.h"

#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "game/ui/gaCarPaintTable.h"

void applyCarPaintSets(enEgg* egg, int32_t colour) {
    gaCarPaintTable& table = gaCarPaintTable::instance();
    if (!egg || colour < 0 || colour >= table.colourCount()) return;
    static const enName kPaintObject("carpaint");
    auto* paint = static_cast<enModelNamedObject*>(
        enGraphicsHooks::instance().draw->findModelNamedObject(egg->part3d(), kPaintObject));
    if (!paint) return;
    enXmlNode* current = paint->propertyNode();
    if (!current) return;
    enPropertyList read(current);
    enString held;
    const bool hasFirst = read.readString("carpaintset", held);
    const bool hasSecond = read.readString("carpaintset2", held);
    if (!hasFirst && !hasSecond) return;

    enXmlNode change(kPaintObject);
    enPropertyList write(&change);
    enName name;
    if (hasFirst && table.paintSetName(colour, 1, name)) write.writeNameText("carpaintset", name);
    if (hasSecond && table.paintSetName(colour, 2, name)) write.writeNameText("carpaintset2", name);
    paint->applyProperties(change);
    // A car already drawn holds its own copy of the paint values: it takes the change too.
    paint->applyInstanceProperties(egg->part3d(), change);
}
