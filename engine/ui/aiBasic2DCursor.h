// Holds an entity's 3D part at the fixed scale of 320.
#pragma once

#include "engine/core/enAI.h"

class aiBasic2DCursor : public enAI {
public:
    aiBasic2DCursor() : enAI("aiBasic2DCursor") {}

    enAI* create() const override { return new aiBasic2DCursor(); }
    /// The axes become the identity scaled by 320; the position stays.
    void update(enEgg* egg) override;

    static constexpr float kScale = 320.0f;
};
