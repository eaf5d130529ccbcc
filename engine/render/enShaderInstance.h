// One row of the material table (a shader type with the flags and variant it draws a material
// with) and the draw protocol's operations on it.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enShaderPass.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enShaderType.h"

#include <cstdint>


/// Row flags; the low byte reaches the draw context, where objects may set 0x10 to 0x80.
enum enShaderFlags : int32_t {
    EN_SHADER_BLENDED = 0x1,
    EN_SHADER_CUTOUT = 0x2,
    EN_SHADER_FOG = 0x10,
    EN_SHADER_TWO_SIDED = 0x20,
    EN_SHADER_NO_DEPTH_TEST = 0x40,
    EN_SHADER_NO_DEPTH_WRITE = 0x80,
    EN_SHADER_DECAL = 0x100,
};

struct enShaderInstance : enShaderRowBase {
    int32_t tier = 0;

    enShaderType* shaderType() const { return static_cast<enShaderType*>(type); }
    /// context flags = (row flags & ~flagMask) | (context flags & flagMask); the same for the variant.
    void mergeInto(enPassContext& context, int32_t flagMask, int32_t variantMask) const;
    /// Sets up pass `index` for a draw: programs, declaration, textures, the pass's states when
    /// they changed, its per-draw work, then fog and the object's depth and culling bits.
    void passBegin(size_t index, enPassContext& context, bool statesChanged) const;
    void passEnd(size_t index, enPassContext& context, bool statesChanged) const;
    /// True without a vertex program or when its version is within the device's hardware one.
    bool passInHardware(size_t index) const;
    bool allPassesInHardware() const;
    void createDeviceObjects() const;
};
