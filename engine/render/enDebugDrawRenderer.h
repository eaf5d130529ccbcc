// Draws the debug primitives queued this tick over the finished frame, in place of the post-effects:
// the 3D kinds with the current camera and depth test, then the 2D kinds on the 640 by 480 overlay.
#pragma once
#include <cstdint>

#include "engine/core/enMatrix44.h"

class enEgg;
class enView;
struct enDebugPrimitive;

class enDebugDrawRenderer {
public:
    virtual ~enDebugDrawRenderer() = default;
    /// The whole list; nothing when it is empty or no device is started.
    virtual void draw(float interpolation, enView* view);

    /// Alpha in the top byte, then red, green and blue: each component times 255, truncated, modulo 256.
    static uint32_t packDebugColour(float r, float g, float b, float a);
    /// The right-handed orthographic overlay: x 0..639 across, y 0..479 down the screen, z -1..1.
    static enMatrix44 overlayProjection();
    /// The world transform that places a 3D primitive: its entity's (3D part's model instance or
    /// transform, else 2D part's drawn matrix), else its matrix, else identity.
    static enMatrix44 debugAttach(const enDebugPrimitive& primitive, float interpolation);

private:
    void drawDebug3d(float interpolation);
    void setDebugOverlay();
    void drawDebug2d();
};
