// What the race rules read of a car's published output record, in one place: the record as the vehicle
// simulation lays it out is mapped here to position, axes, speed, contact and wheel values.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace gaRaceCarOutput {

inline enVector3 position(const gaVehicleOutputData& out) { return out.block.transform.row(3); }
inline enVector3 right(const gaVehicleOutputData& out) { return out.block.transform.row(0); }
inline enVector3 up(const gaVehicleOutputData& out) { return out.block.transform.row(1); }
inline enVector3 forward(const gaVehicleOutputData& out) { return out.block.transform.row(2); }
inline enVector3 velocity(const gaVehicleOutputData& out) { return out.block.velocity; }
/// The car body touches something in this physics step.
inline bool bodyContact(const gaVehicleOutputData& out) { return out.block.inContact; }
/// The car's body has been asleep long enough for the physics manager to keep it at rest.
inline bool atRest(const gaVehicleOutputData& out) { return out.block.asleep != 0; }
/// A wheel touches the ground: its contact value (the ground's surface index) is 0 or more.
inline bool wheelOnGround(const gaVehicleOutputData& out, int wheel) { return out.wheels[size_t(wheel & 3)].surfaceIndex >= 0; }
inline int wheelsOnGround(const gaVehicleOutputData& out) {
    int n = 0;
    for (int w = 0; w < 4; ++w) n += wheelOnGround(out, w) ? 1 : 0;
    return n;
}
inline float meanWaterDepth(const gaVehicleOutputData& out) {
    return (out.wheels[0].waterDepth + out.wheels[1].waterDepth + out.wheels[2].waterDepth + out.wheels[3].waterDepth) *
           0.25f;
}
inline float meanSandDepth(const gaVehicleOutputData& out) {
    return (out.wheels[0].sandDepth + out.wheels[1].sandDepth + out.wheels[2].sandDepth + out.wheels[3].sandDepth) * 0.25f;
}

}  // namespace gaRaceCarOutput
