// Turns a computer driver's path into a steering value: a look-ahead point blended with the way back to the
// path, a turn toward a local human closing from behind, smoothing, the swing while reversing, and the wheel
// load and side-block corrections.
#pragma once
#include "engine/core/enVector3.h"

class gaIContDriver;

class gaIContSteerController {
public:
    /// Reads "ICont/SteerController/MaxDistanceFromPath" and "ICont/SteerController/MinDistanceFromPath".
    gaIContSteerController();

    void targetDirection(gaIContDriver& driver, enVector3& out) const;
    /// Within -0.8727..0.8727.
    float steering(gaIContDriver& driver, const enVector3& direction) const;
    float correctForLoad(const gaIContDriver& driver, float steering) const;
    float applySideBlock(const gaIContDriver& driver, float steering) const;
    /// The direction swung to the other side of the heading while reversing; moves the reverse counter.
    enVector3 reverseBlend(gaIContDriver& driver, const enVector3& q) const;

    float maxDistance = 0.0f;
    float minDistance = 0.0f;
};
