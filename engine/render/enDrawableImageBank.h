// What the 2D drawing reads of an image bank or font: a code's picture, the picture's glyph size
// and its textured parts, each cropped to a window of the picture. The models subsystem's
// enImageBank is the real one.
#pragma once
#include "engine/core/enResourceRef.h"

#include <cstdint>

/// One textured rectangle ready to draw: corners in the bank's pixel space (x right, y down) and
/// texture coordinates, both in strip order top-left, top-right, bottom-left, bottom-right.
struct enSpriteQuad {
    enResourceRef texture;
    float corners[4][2] = {};
    float uv[4][2] = {};
};

class enDrawableImageBank {
public:
    virtual ~enDrawableImageBank() = default;
    /// The picture the code maps to, or -1 (an unmapped code, or an index past the pictures).
    virtual int32_t pictureFor(uint16_t code) const = 0;
    /// The picture's glyph width and height; false for a picture outside the bank.
    virtual bool pictureSize(int32_t picture, int32_t& width, int32_t& height) const = 0;
    virtual int32_t partCount(int32_t picture) const = 0;
    /// Part `part` of the picture cut to the window of x fractions f0 to f1 and y fractions g0 to
    /// g1 of the picture (0 to 1 both: the whole); false when nothing is left or either is outside.
    virtual bool croppedPart(int32_t picture, int32_t part, float f0, float f1, float g0, float g1, enSpriteQuad& out) const = 0;
};
