// The byte offsets of the members of a fixed-function vertex format (255 where a member is absent),
// with the renderer's own 24-byte block after the texture sets when asked for.
#pragma once
#include "platform/gfx/gfxFvfLayout.h"

struct enFvfLayout : gfxFvfLayout {
    uint8_t extraBlock = kAbsent;  // 24 bytes of the renderer's own after the texture sets

    /// False for formats without position, with five weights or XYZW, a normal with RHW, or more than 8 sets.
    bool decode(uint32_t fvf, bool extraBlock);
    void clear();
};
