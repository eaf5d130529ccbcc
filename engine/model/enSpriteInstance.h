// The draw object of an entity's 2D part: the transform and colour of the last tick, so frames
// between two ticks are drawn interpolated, and the device query that counts its pixels.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/render/enSpriteObject.h"

class en2d;
class enEgg;

class enSpriteInstance : public enSpriteObject {
public:
    /// Identity transform and white, or the part's current transform and colour when given.
    enSpriteInstance();
    explicit enSpriteInstance(const en2d& part);
    /// Releases the device object.
    ~enSpriteInstance() override;

    /// The world update's parts pass: the entity's 2D transform and colour become the previous
    /// ones; nothing when it has no 2D part.
    void takeFromEntity(enEgg* egg);
    void update(enEgg* egg) override { takeFromEntity(egg); }
    /// A device release: the query goes with the device.
    void reset() override { releaseDeviceObjects(); }
    void releaseDeviceObjects() override;

    /// Interpolated parts (flag bit 2): the part's interpolation callback, else the engine's blend
    /// of the previous and the current transform; otherwise the part's transform.
    void updateWorldMatrix(const en2d& part, float factor, enMatrix44& out) const override;
    const float* previousColour() const override { return colour; }
    gfxQuery* deviceObject() const override { return m_query; }
    void setDeviceObject(gfxQuery* query) override;

    enMatrix44 previous = enMatrix44::identity();
    float colour[4] = {1, 1, 1, 1};

private:
    gfxQuery* m_query = nullptr;
};
