// The shared helpers of the graphics records: format sizes, primitive counts, labels, identity.
#include "platform/gfx/gfxDevice.h"

#include <algorithm>
#include <cstdio>

// These helpers depend on nothing but their arguments, apart from this one, which writes the
// resource's own label and cuts it to the buffer's size. The format and primitive lookups answer 0
// for a code they do not know, so callers have to treat 0 as unsupported.
void gfxResource::setLabel(const char* kind, uint32_t number) { std::snprintf(m_label, sizeof m_label, "%s%u", kind, number); }

gfxMatrix gfxMatrix::identity() {
    // The empty braces zero all sixteen values, leaving only the diagonal to set.
    gfxMatrix m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

int gfxFormatBytes(uint32_t format) {
    switch (format) {
    case GFX_FMT_A8R8G8B8: case GFX_FMT_X8R8G8B8: case GFX_FMT_A2R10G10B10: case GFX_FMT_Q8W8V8U8:
    case GFX_FMT_V16U16: case GFX_FMT_D32: case GFX_FMT_D24S8: case GFX_FMT_D24X8: case GFX_FMT_D24X4S4:
        return 4;
    case GFX_FMT_R8G8B8: return 3;
    case GFX_FMT_R5G6B5: case GFX_FMT_X1R5G5B5: case GFX_FMT_A1R5G5B5: case GFX_FMT_A4R4G4B4:
    case GFX_FMT_A8R3G3B2: case GFX_FMT_X4R4G4B4: case GFX_FMT_V8U8: case GFX_FMT_D16: case GFX_FMT_D16_LOCKABLE:
    case GFX_FMT_D15S1:
        return 2;
    case GFX_FMT_A8: case GFX_FMT_R3G3B2: return 1;
    default: return 0;
    }
}

// Relies on the depth codes lying together from 70 to 80; any code in that range counts as depth.
bool gfxIsDepthFormat(uint32_t format) { return format >= GFX_FMT_D16_LOCKABLE && format <= GFX_FMT_D16; }

uint32_t gfxMipLevels(uint32_t width, uint32_t height, uint32_t levels) {
    uint32_t chain = 1;
    while (width > 1 || height > 1) {
        // A side that reaches 1 stays there while the other goes on halving: 256 x 64 has 9
        // levels.
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        ++chain;
    }
    return levels == 0 || levels > chain ? chain : levels;
}

uint32_t gfxPrimitiveVertices(uint32_t type, uint32_t count) {
    // Without this, a strip or fan of no primitives would still count 1 or 2 vertices.
    if (count == 0) return 0;
    switch (type) {
    case GFX_PT_POINTLIST: return count;
    case GFX_PT_LINELIST: return count * 2;
    case GFX_PT_LINESTRIP: return count + 1;
    case GFX_PT_TRIANGLELIST: return count * 3;
    case GFX_PT_TRIANGLESTRIP: case GFX_PT_TRIANGLEFAN: return count + 2;
    default: return 0;
    }
}

