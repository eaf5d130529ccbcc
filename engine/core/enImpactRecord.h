// One impact on an entity, collected in its 3D part's impact list for the renderer's deformer.
#pragma once
#include <cstdint>

struct enImpactRecord {
    float position[3] = {0, 0, 0};  // in the model's space
    float direction[3] = {0, 0, 0};
    float speed = 0.0f;
    float moveScale = 1.0f;
    int32_t handled = 0;  // records with a nonzero value are ignored
};
