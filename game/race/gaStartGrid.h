// The start grid: lays the race's cars out in staggered pairs behind the start line and publishes each
// car's start placement, so the vehicles are built standing in their slots.
#pragma once
#include <cstdint>

class gaStartGrid {
public:
    /// The most cars the race key table describes; larger counts are cut to it.
    static constexpr int32_t kMaxCars = 16;

    /// Lays out cars 0 .. cars-1 from the first two markers of "StartArea" ("RollingStartArea" for a
    /// rolling start, when the scene has it). The highest car index takes the first slot. Writes
    /// "Race/Car%d/Transform" and the 3D transform of each entity "Car%d"; answers the cars placed.
    static int32_t layOut(int32_t cars);
};
