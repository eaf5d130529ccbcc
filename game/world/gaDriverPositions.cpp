// gaDriverPositions: one three-float property, and the lookup of the broker's record.
#include "game/world/gaDriverPositions.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// Stores the wheel's offset as a single three-float property and reads it back, replacing unusable
// numbers with zero. The shared record is fetched from the broker by key and class.
enXmlNode* gaDriverPositions::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    list.writeVec3("Default_wheel", defaultWheel);
    return node;
}

void gaDriverPositions::readFields(const enXmlNode* element) {
    float v[3] = {0, 0, 0};
    enPropertyList list(const_cast<enXmlNode*>(element));
    if (!list.readVec3("Default_wheel", v)) v[0] = v[1] = v[2] = 0.0f;
    // Each component is checked alone, so one NaN or infinity becomes 0 and the other two survive.
    for (int i = 0; i < 3; ++i) defaultWheel[i] = std::isfinite(v[i]) ? v[i] : 0.0f;
}

gaDriverPositions* gaDriverPositions::fromBroker() {
    static const enName kKey("DriverPositions"), kClass("gaDriverPositions");
    return dynamic_cast<gaDriverPositions*>(enBroker::instance().getObject(kKey, kClass));
}
