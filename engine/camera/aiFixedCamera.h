// A camera riding on its entity: the eye at a fixed offset in the entity's frame, looking along its
// forward axis (or back), rolling with it; presets derive the offsets from the model's box.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiFixedCamera : public enCameraBehaviour {
public:
    aiFixedCamera() : enCameraBehaviour("aiFixedCamera") {}

    enAI* create() const override { return new aiFixedCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Applies the "Camera Type" preset from the model's box (zero without a model), then updates.
    void start(enEgg* egg) override;

    int32_t cameraType = 0;
    float dist = 4.0f;
    float up = 0.3f;
    float right = 0.0f;
    bool invertLook = false;
    bool flattenDir = false;
    int32_t cameraId = 0;
};
