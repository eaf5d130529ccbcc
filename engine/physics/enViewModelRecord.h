// The record the model-view tool makes in pairs when it shows a model.
#pragma once
#include <cstdint>

#include "engine/core/enResourceRef.h"

struct enViewModelRecord {
    void* object = nullptr;
    int32_t first = 0;
    int32_t second = 0;
    float scale = 1.0f;
    enResourceRef model;  // no name until the tool chooses one
    float further[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};  // the tool sets the third to 0.05 for the shown model
};
