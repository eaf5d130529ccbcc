// An image bank or font as the 2D drawing reads it: glyph ids to images, each image a size and
// textured sub-images. The image-bank issue loads them; tests build small ones.
#pragma once
#include "engine/core/enResourceRef.h"

#include <cstdint>
#include <vector>

class enDrawTexture;

/// One textured rectangle of an image: corner offsets from the pen (x right, y down) and texture
/// coordinates, corners in strip order top-left, top-right, bottom-left, bottom-right.
struct enImagePart {
    enDrawTexture* texture = nullptr;  // not owned
    float corners[4][2] = {};
    float uv[4][2] = {};
    /// Cuts the part to the texture-coordinate range u0..u1, v0..v1 of its image (a fraction of
    /// the whole picture); false when nothing is left.
    bool clip(float u0, float u1, float v0, float v1, enImagePart& out) const;
};

struct enBankImage {
    int32_t width = 0, height = 0;
    std::vector<enImagePart> parts;
};

class enImageBank {
public:
    virtual ~enImageBank() = default;
    /// Fills the glyph map from the loaded images; called once by the cache after a load.
    virtual void buildGlyphTable() {}
    /// The image a glyph id maps to, or null (an unmapped id, or an index past the images).
    const enBankImage* imageFor(uint16_t glyph) const;

    std::vector<int32_t> glyphMap;  // glyph id to image index; -1 or past the end: none
    std::vector<enBankImage> images;
};
