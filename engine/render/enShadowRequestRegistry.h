// The projected-shadow casters and the drawing of their shadows onto one receiver. Do-nothing
// until projected shadows are built.
#pragma once

class enEgg;
class enDrawableModel;

class enShadowRequestRegistry {
public:
    virtual ~enShadowRequestRegistry() = default;
    /// Draws the casters' shadows onto the receiver's model.
    virtual void drawForReceiver(enDrawableModel* model, enEgg* egg, float interpolation) { (void)model, (void)egg, (void)interpolation; }
};
