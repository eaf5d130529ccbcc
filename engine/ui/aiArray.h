// A behaviour that carries further behaviours, so one slot of an entity can hold several.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"

/// Filled only by code: one made from scene data holds nothing (it has no properties).
class aiArray : public enAI {
public:
    aiArray() : enAI("aiArray") {}

    enAI* create() const override { return new aiArray(); }
    /// Every held behaviour in the order they were added.
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Appends a behaviour, which the array owns from now on; null is ignored.
    void add(enAI* behaviour);
    size_t size() const { return m_behaviours.size(); }
    enAI* at(size_t index) const { return index < m_behaviours.size() ? m_behaviours[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<enAI>> m_behaviours;
};
