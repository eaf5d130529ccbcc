// One textured rectangle of a bank picture: its texture, its position and texture rectangles and
// the bounds derived from them.
#pragma once
#include "engine/core/enResourceRef.h"

#include <cstdint>

class enImagePart {
public:
    /// Min x = x0 (u tu0), max x = x0, then widened by x1 (u tu1); the same for y with v.
    void computeBounds();

    // The part's texture: `texture` when code sets one, else the file's `fileTexture`.
    enResourceRef texture;
    enResourceRef fileTexture;
    float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    float uAtMinX = 0, vAtMinY = 0, uAtMaxX = 0, vAtMaxY = 0;
    uint8_t boundsComputed = 0;

    const enResourceRef& drawnTexture() const { return texture.isEmpty() ? fileTexture : texture; }
};
