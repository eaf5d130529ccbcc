// enXmlDataRegistry: prototypes in registration order; the first one of a name wins.
#include "engine/core/enXmlDataRegistry.h"

#include <cstdio>

#include "engine/core/enXmlData.h"

enXmlDataRegistry& enXmlDataRegistry::instance() {
    static enXmlDataRegistry* registry = new enXmlDataRegistry();
    return *registry;
}

void enXmlDataRegistry::add(enXmlData* prototype) {
    // Null is dropped here, which lets findPrototype dereference each entry without a test.
    if (prototype) m_prototypes.emplace_back(prototype);
}

enXmlData* enXmlDataRegistry::findPrototype(enName typeId) const {
    for (const auto& p : m_prototypes)
        if (p->typeName == typeId) return p.get();
    return nullptr;
}

enXmlData* enXmlDataRegistry::create(enName typeId) const {
    const enXmlData* prototype = findPrototype(typeId);
    if (!prototype) {
        std::printf("enXmlDataRegistry: no data-record class \"%s\" is registered\n",
                    typeId.text() ? typeId.text() : "");
        return nullptr;
    }
    // The virtual create makes the record in the prototype's own class. The registry keeps no
    // pointer to it, so the caller has to delete it.
    return prototype->create();
}

// Pointers obtained from findPrototype dangle after this; records made by create are separate
// objects and live on.
void enXmlDataRegistry::clear() { m_prototypes.clear(); }
