// The byte offsets of the members of a fixed-function vertex format (255 where a member is absent).
#pragma once
#include <cstdint>

struct enFvfLayout {
    static constexpr uint8_t kAbsent = 255;

    uint32_t fvf = 0;
    uint32_t vertexSize = 0;
    uint32_t texCoordCount = 0;
    uint8_t rhw = kAbsent;
    uint8_t blendWeights[4] = {kAbsent, kAbsent, kAbsent, kAbsent};
    uint8_t blendIndices[4] = {kAbsent, kAbsent, kAbsent, kAbsent};
    bool packedIndices = false;  // the last blend weight holds packed indices
    uint8_t normal = kAbsent;
    uint8_t pointSize = kAbsent;
    uint8_t diffuse = kAbsent;
    uint8_t specular = kAbsent;
    uint8_t texCoords[8] = {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    uint8_t extraBlock = kAbsent;  // 24 bytes of the renderer's own after the texture sets

    /// False for formats without position, with five weights or XYZW, a normal with RHW, or more than 8 sets.
    bool decode(uint32_t fvf, bool extraBlock);
    void clear();
};
