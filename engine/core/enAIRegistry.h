// One prototype of every behaviour class, found by class name; rebuilt at every full engine reset.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enName.h"

class enAI;

class enAIRegistry {
public:
    static enAIRegistry& instance();
    /// Appends a prototype; the registry owns it from now on.
    void add(enAI* prototype);
    /// The first prototype registered under the class name, or null.
    enAI* findPrototype(enName classId) const;
    /// A fresh instance of the class, or null (with a message) when no prototype matches.
    enAI* create(enName classId) const;
    /// Destroys every prototype.
    void clear();
    const std::vector<std::unique_ptr<enAI>>& prototypes() const { return m_prototypes; }

private:
    std::vector<std::unique_ptr<enAI>> m_prototypes;
};
