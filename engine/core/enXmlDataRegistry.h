// One prototype of every data-record class, found by class name; rebuilt at every full engine reset.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enName.h"

class enXmlData;

class enXmlDataRegistry {
public:
    static enXmlDataRegistry& instance();
    /// Appends a prototype; the registry owns it from now on.
    void add(enXmlData* prototype);
    /// The first prototype registered under the type name, or null.
    enXmlData* findPrototype(enName typeId) const;
    /// A new, empty record of the class, or null (with a message) when no prototype matches.
    enXmlData* create(enName typeId) const;
    /// Destroys every prototype.
    void clear();
    const std::vector<std::unique_ptr<enXmlData>>& prototypes() const { return m_prototypes; }

private:
    std::vector<std::unique_ptr<enXmlData>> m_prototypes;
};
