// The engine's chase camera: keeps view 0 behind and above its entity, looking at a point ahead that
// turns with a limited, speed-dependent rate and may follow the entity's pitch.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiFollowCamera : public enCameraBehaviour {
public:
    aiFollowCamera() : enCameraBehaviour("aiFollowCamera") {}

    enAI* create() const override { return new aiFollowCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Snaps at the next update, takes the model's extents when asked, then updates at once.
    void start(enEgg* egg) override;

    float distFront = 12.0f;
    float distBack = 8.0f;
    float distUp = 2.0f;
    float minRot = 0.0017453292f;  // radians a tick
    float maxRot = 0.034906585f;   // radians a tick
    float pitchCos = 0.6427876f;   // cosine of the largest followed tilt
    bool pitchOn = true;
    float smoothMulti = 0.1f;
    float bodyDirInfluence = 0.6f;
    bool useModelExtents = false;

    uint8_t reset = 1;
    enVector3 lastPosition{0, 0, 0};
    enVector3 lastTarget{0, 0, 0};
    enVector3 lastEye{0, 0, 0};
    float lastStep = 0.0f;
    float halfLength = 0.0f;
    float modelHeight = 0.0f;

private:
    void pitch(enVector3& w, const enVector3& P, const enVector3& U) const;
};
