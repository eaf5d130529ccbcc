// The draw object of an entity's 2D part: its previous transform and colour, so frames between two
// ticks are drawn interpolated.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"

class en2d;
class gfxQuery;

class enSpriteInstance : public enEggObject {
public:
    /// Starts from the part's current transform and colour.
    explicit enSpriteInstance(const en2d& part);
    ~enSpriteInstance() override;
    /// A device release: the occlusion query goes with the device.
    void reset() override { releaseQuery(); }
    void releaseQuery();
    /// The world update's parts pass: the part's transform and colour become the previous ones.
    void update(enEgg* egg) override;
    /// The world matrix: the blend of the previous and current transforms when the part
    /// interpolates, else the current one.
    void updateWorldMatrix(const en2d& part, float interpolation);

    enMatrix44 world;
    enMatrix44 previous;
    float previousColour[4];
    /// Counts the part's visible pixels while its occlusion flag is set (owned).
    gfxQuery* query = nullptr;
};
