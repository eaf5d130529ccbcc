// Decoding fixed-function vertex formats into member offsets, through the device's own decoding.
#include "components/layerws1/wsdx9/wsdxdevice/enFvfLayout.h"

#include "platform/gfx/gfxTypes.h"

// Fills the member offsets through the base decoder, always from a cleared state; the formats
// refused up front are still kept in fvf.
void enFvfLayout::clear() { *this = enFvfLayout{}; }

bool enFvfLayout::decode(uint32_t format, bool extra) {
    clear();
    const uint32_t position = format & GFX_FVF_POSITION_MASK;
    if (position == GFX_FVF_XYZW || (position == GFX_FVF_XYZRHW && (format & GFX_FVF_NORMAL))) {
        fvf = format;
        return false;
    }
    if (!gfxFvfLayout::decode(format)) return false;
    if (extra) {
        // The block begins where the decoded vertex ends: a 32-byte vertex gives offset 32 and
        // size 56.
        extraBlock = uint8_t(vertexSize);
        vertexSize += 24;
    }
    return true;
}
