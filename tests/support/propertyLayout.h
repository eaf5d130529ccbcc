// The names and type tags a behaviour writes, in order, as "Name:Tag", for checks against the scene format.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enXmlNode.h"

inline std::vector<std::string> propertyLayout(const enAI& behaviour) {
    std::vector<std::string> out;
    std::unique_ptr<enXmlNode> written(behaviour.writeProperties());
    if (!written) return out;
    for (const enXmlNode* e = written->firstChildNode(); e; e = e->nextSiblingNode()) {
        const char* n = e->findAttribute(enName("N"));
        const char* t = e->findAttribute(enName("T"));
        out.push_back(std::string(n ? n : "?") + ":" + (t ? t : "?"));
    }
    return out;
}
