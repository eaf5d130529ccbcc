// enAIRegistry: prototypes in registration order; the first one of a name wins.
#include "engine/core/enAIRegistry.h"

#include <cstdio>

#include "engine/core/enAI.h"

// Creates behaviours by class name: a linear search finds the first matching prototype, which then
// makes the new instance itself. Prototypes are owned here, so pointers from the search die when
// the registry is cleared, while created instances belong to the caller.
enAIRegistry& enAIRegistry::instance() {
    static enAIRegistry* registry = new enAIRegistry();
    return *registry;
}

void enAIRegistry::add(enAI* prototype) {
    if (prototype) m_prototypes.emplace_back(prototype);
}

enAI* enAIRegistry::findPrototype(enName classId) const {
    for (const auto& p : m_prototypes)
        if (p->className == classId) return p.get();
    return nullptr;
}

enAI* enAIRegistry::create(enName classId) const {
    const enAI* prototype = findPrototype(classId);
    if (!prototype) {
        std::printf("enAIRegistry: no behaviour class \"%s\" is registered\n", classId.text() ? classId.text() : "");
        return nullptr;
    }
    return prototype->create();
}

void enAIRegistry::clear() { m_prototypes.clear(); }
