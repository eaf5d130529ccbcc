// The draw context a drawer fills for each material and hands to every pass operation.
#pragma once
#include "engine/core/enResourceRef.h"

#include <cstdint>
#include <vector>

class enDeviceState;
class enModelInstance;
class enShaderParams;

struct enPassContext {
    enDeviceState* state = nullptr;
    enModelInstance* owner = nullptr;      // the model instance drawn, or null
    const void* source = nullptr;          // the mesh binding drawn, or null
    enShaderParams* parameters = nullptr;  // the object's record, else the type's default
    /// The object's texture references, or null: then the stages keep what they have bound.
    const std::vector<enResourceRef>* textures = nullptr;
    int32_t flags = 0;    // row flags merged with the object's own bits
    int32_t variant = 0;
};
