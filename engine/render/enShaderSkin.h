// Skinned figures: a vertex program blends each vertex between four bones uploaded from the draw
// owner's skeleton. "shader/crowd_skin" (crowd flag) samples by nearest texel and clamps.
#pragma once
#include "engine/render/enShaderType.h"

struct enShaderDeviceInfo;

class enShaderSkin : public enShaderType {
public:
    enShaderSkin(bool crowd, const enShaderDeviceInfo& device);
    /// The first bone register; each bone takes four.
    static constexpr uint32_t kFirstBoneRegister = 22;
};
