// The driver figure's behaviour as the switchable traffic cars see it: an active byte that they clear while
// the car is hidden and set when it shows again. The race world's driver figure builds on it.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaDriver : public enAI {
public:
    gaDriver() : enAI("gaDriver") {}

    enAI* create() const override { return new gaDriver(); }
    virtual void setActive(bool flag) { active = flag ? 1 : 0; }

    /// The entity's first behaviour when it is a driver, else null.
    static gaDriver* of(const enEgg* entity);

    uint8_t active = 1;
};
