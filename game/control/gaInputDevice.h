// A device adapter as the player car controller sees it: one input snapshot per tick, and the
// four force-feedback values, which only joysticks act on.
#pragma once
#include <cstdint>

/// The driving inputs of one device in one tick.
struct gaInputSnapshot {
    float throttle = 0.0f;  // accelerator minus brake, at least 0
    float steering = 0.0f;  // right minus left
    float brake = 0.0f;
    uint8_t fire = 0;
    uint8_t gearUp = 0;
    uint8_t gearDown = 0;
    uint8_t handbrake = 0;
    uint8_t pause = 0;
    uint8_t changeView = 0;
    uint8_t gearHold = 0;
    uint8_t reset = 0;
    uint8_t lookBack = 0;
    uint8_t reverse = 0;
    uint8_t tractionControl = 0;
    uint8_t spare = 0;
};

/// Analog values apart by more than 0.02, or a button other than handbrake and traction control.
bool inputSnapshotDiffers(const gaInputSnapshot& a, const gaInputSnapshot& b);

class gaInputDevice {
public:
    virtual ~gaInputDevice() = default;
    virtual void snapshot(gaInputSnapshot& out) = 0;
    virtual void vibration(float strength, float frequency) { (void)strength; (void)frequency; }
    virtual void friction(float value) { (void)value; }
    virtual void constantForce(float value) { (void)value; }
    virtual void spring(float value) { (void)value; }
};
