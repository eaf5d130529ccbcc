// The projected-shadow casters and the drawing of their shadows onto one receiver. Do-nothing
// until projected shadows are built.
#pragma once

class enEgg;
class enModel;

class enShadowRequestRegistry {
public:
    virtual ~enShadowRequestRegistry() = default;
    /// Draws the casters' shadows onto the receiver's model.
    virtual void drawForReceiver(enModel* model, enEgg* egg, float interpolation) { (void)model, (void)egg, (void)interpolation; }
};
