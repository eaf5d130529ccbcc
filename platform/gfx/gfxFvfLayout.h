// Where the members of a fixed-function vertex format sit: the one decoding the device back-ends
// and the renderer's buffer code share, so a vertex is read where it was written.
#pragma once
#include <cstdint>

struct gfxFvfLayout {
    static constexpr uint8_t kAbsent = 255;

    uint32_t fvf = 0;
    uint32_t vertexSize = 0;
    uint32_t texCoordCount = 0;
    uint32_t blendCount = 0;  // weights, each followed in turn by its one-byte index after the last weight
    uint8_t rhw = kAbsent;    // also the w of XYZW
    uint8_t blendWeights[4] = {kAbsent, kAbsent, kAbsent, kAbsent};
    uint8_t blendIndices[4] = {kAbsent, kAbsent, kAbsent, kAbsent};
    bool packedIndices = false;  // the last blend weight holds packed indices
    bool pretransformed = false;
    uint8_t normal = kAbsent;
    uint8_t pointSize = kAbsent;
    uint8_t diffuse = kAbsent;
    uint8_t specular = kAbsent;
    uint8_t texCoords[8] = {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    uint8_t texCoordFloats[8] = {};

    /// Positions XYZ, XYZRHW, XYZW and XYZB1 to XYZB4 (n weights at 12 + 4i, then n index bytes);
    /// false for no position, five weights, or more than 8 texture sets.
    bool decode(uint32_t fvf);
};
