// What the 2D drawing reads of a 2D part's draw object: the world matrix between two ticks, the
// colour of the last tick and the device query it counts visible pixels with. The models
// subsystem's enSpriteInstance is the real one.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"

class en2d;
class gfxQuery;

class enSpriteObject : public enEggObject {
public:
    /// The part's world matrix at the interpolation factor.
    virtual void updateWorldMatrix(const en2d& part, float factor, enMatrix44& out) const = 0;
    /// The part's colour as the last tick left it (4 floats).
    virtual const float* previousColour() const = 0;
    /// The device object (an occlusion query), or null; setting one hands it over.
    virtual gfxQuery* deviceObject() const = 0;
    virtual void setDeviceObject(gfxQuery* query) = 0;
    /// Releases the device object and forgets it.
    virtual void releaseDeviceObjects() = 0;
};
