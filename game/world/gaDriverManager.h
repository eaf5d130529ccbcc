// The race's driver manager: the view flags of the driver figures, set by the cameras and cleared by race set-up,
// kept for figures that are made after them.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaDriverManager : public enAI {
public:
    gaDriverManager() : enAI("gaDriverManager") {}
    enAI* create() const override { return new gaDriverManager(); }

    /// Clears the view flag of the driver of every car below "Race/NumCars" (bounded to 0..16).
    virtual void clearDriverViewFlags();
    /// Sets the view flag of the driver figure "Driver%d". The flag is kept, so a figure made later takes it.
    virtual void setDriverViewFlag(int32_t car);
    /// The flag last set or cleared for the car (false for a car outside 0..15).
    bool driverViewFlag(int32_t car) const { return car >= 0 && car < kCars && flags[car]; }
    /// The manager on the entity "DriverManager", or null.
    static gaDriverManager* find();

private:
    static constexpr int32_t kCars = 16;
    void setFlag(int32_t car, bool flag);
    bool flags[kCars] = {};
};
