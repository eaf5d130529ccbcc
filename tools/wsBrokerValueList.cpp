// Property nodes and value vectors: each child read through a scratch broker, so the types and tags
// stay the ones of the game's own settings files.
#include "tools/wsBrokerValueList.h"

#include "engine/core/enBroker.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"

std::vector<enBrokerValue> wsReadBrokerValues(const enXmlNode* node) {
    std::vector<enBrokerValue> values;
    if (!node) return values;
    static const enName kN("N");
    enBroker scratch;
    for (const enXmlNode* child = node->firstChildNode(); child; child = child->nextSiblingNode()) {
        const char* name = child->findAttribute(kN);
        if (!name) continue;
        const enName key(name);
        if (!enBrokerXml::readValue(child, scratch, false, enName())) continue;
        enBrokerValue& slot = scratch.value(key);
        if (slot.isEmpty()) continue;
        enBrokerValue v;
        v = std::move(slot);
        v.setKey(key);
        values.push_back(std::move(v));
    }
    return values;
}

enXmlNode* wsWriteBrokerValues(const std::vector<enBrokerValue>& values) {
    enXmlNode* node = new enXmlNode(enName("Broker"));
    for (const enBrokerValue& v : values)
        if (enXmlNode* e = enBrokerXml::writeValue(v)) node->appendChild(e);
    return node;
}
