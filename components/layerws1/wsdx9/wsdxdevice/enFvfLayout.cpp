// Decoding fixed-function vertex formats into member offsets.
#include "components/layerws1/wsdx9/wsdxdevice/enFvfLayout.h"

#include "platform/gfx/gfxTypes.h"

void enFvfLayout::clear() { *this = enFvfLayout{}; }

bool enFvfLayout::decode(uint32_t format, bool extra) {
    clear();
    fvf = format;
    uint32_t next = 0;
    const uint32_t position = format & GFX_FVF_POSITION_MASK;
    switch (position) {
    case GFX_FVF_XYZ: next = 12; break;
    case GFX_FVF_XYZRHW:
        rhw = 12;
        next = 16;
        break;
    case GFX_FVF_XYZB1: case GFX_FVF_XYZB2: case GFX_FVF_XYZB3: case GFX_FVF_XYZB4: {
        const uint32_t n = (position - GFX_FVF_XYZRHW) / 2;
        for (uint32_t i = 0; i < n; ++i) blendWeights[i] = uint8_t(12 + 4 * i);
        next = 12 + 4 * n;
        for (uint32_t i = 0; i < n; ++i) blendIndices[i] = uint8_t(next++);
        packedIndices = (format & GFX_FVF_LASTBETA_UBYTE4) != 0;
        break;
    }
    default: return false;  // no position, five weights or XYZW
    }
    if (format & GFX_FVF_NORMAL) {
        if (position == GFX_FVF_XYZRHW) return false;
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
    static const uint32_t kFloats[4] = {2, 3, 4, 1};
    for (uint32_t i = 0; i < sets; ++i) {
        texCoords[i] = uint8_t(next);
        next += 4 * kFloats[gfxFvfTexCoordSize(format, i)];
    }
    if (extra) {
        extraBlock = uint8_t(next);
        next += 24;
    }
    vertexSize = next;
    return true;
}
