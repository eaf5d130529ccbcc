// Decoding fixed-function vertex formats into member offsets.
#include "platform/gfx/gfxFvfLayout.h"

#include "platform/gfx/gfxTypes.h"

// Turns a vertex format's flags into byte offsets by walking the members in their fixed memory
// order, with next as the running offset. Each member present takes the current offset and moves
// it on, so the order of the blocks is the layout itself. Position, normal and one two-float
// texture set give 12 + 12 + 8 = 32 bytes. On false the object may be partly filled, and
// vertexSize has not been computed.
bool gfxFvfLayout::decode(uint32_t format) {
    *this = gfxFvfLayout{};
    fvf = format;
    uint32_t next = 0;
    const uint32_t position = format & GFX_FVF_POSITION_MASK;
    switch (position) {
    case GFX_FVF_XYZ: next = 12; break;
    case GFX_FVF_XYZRHW:
        rhw = 12;
        pretransformed = true;
        next = 16;
        break;
    case GFX_FVF_XYZW:
        rhw = 12;
        next = 16;
        break;
    case GFX_FVF_XYZB1: case GFX_FVF_XYZB2: case GFX_FVF_XYZB3: case GFX_FVF_XYZB4: {
        // XYZB1 is one step above XYZRHW in the position codes: one weight.
        blendCount = (position - GFX_FVF_XYZRHW) / 2;
        for (uint32_t i = 0; i < blendCount; ++i) blendWeights[i] = uint8_t(12 + 4 * i);
        next = 12 + 4 * blendCount;
        for (uint32_t i = 0; i < blendCount; ++i) blendIndices[i] = uint8_t(next++);
        packedIndices = (format & GFX_FVF_LASTBETA_UBYTE4) != 0;
        break;
    }
    default: return false;  // no position, or five weights
    }
    if (format & GFX_FVF_NORMAL) {
        normal = uint8_t(next);
        next += 12;
    }
    if (format & GFX_FVF_PSIZE) {
        pointSize = uint8_t(next);
        next += 4;
    }
    if (format & GFX_FVF_DIFFUSE) {
        diffuse = uint8_t(next);
        next += 4;
    }
    if (format & GFX_FVF_SPECULAR) {
        specular = uint8_t(next);
        next += 4;
    }
    const uint32_t sets = (format & GFX_FVF_TEXCOUNT_MASK) >> GFX_FVF_TEXCOUNT_SHIFT;
    if (sets > 8) return false;
    texCoordCount = sets;
    // Indexed by the format's size code, which does not rise with the count: code 0 is two floats
    // and code 3 is one.
    static const uint8_t kFloats[4] = {2, 3, 4, 1};
    for (uint32_t i = 0; i < sets; ++i) {
        texCoords[i] = uint8_t(next);
        texCoordFloats[i] = kFloats[gfxFvfTexCoordSize(format, i)];
        next += 4u * texCoordFloats[i];
    }
    vertexSize = next;
    return true;
}
