// The computer driver's pedals: full throttle below the target speed, and a brake that grows with the
// excess over the target and margin, eased while steering and held back while sliding.
#pragma once

class gaIContDriver;

class gaIContPedalController {
public:
    float throttle(const gaIContDriver& driver, float target) const;
    float brake(const gaIContDriver& driver, float target, float steering) const;
};
