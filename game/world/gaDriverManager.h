// The race's driver manager: the view flags of the driver figures, set by the cameras and cleared by race set-up.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaDriverManager : public enAI {
public:
    gaDriverManager() : enAI("gaDriverManager") {}
    enAI* create() const override { return new gaDriverManager(); }

    /// Clears the view flag of the driver of every car below "Race/NumCars" (bounded to 0..16).
    virtual void clearDriverViewFlags();
    /// Sets the view flag of the driver figure "Driver%d"; nothing when that entity has no driver.
    virtual void setDriverViewFlag(int32_t car);
};
