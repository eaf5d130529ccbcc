// The camera smoother: eases a view over two seconds from where it stood at start to where its driving
// camera places it now. Owned by the camera manager behaviour; not in the behaviour list.
#pragma once
#include "engine/camera/enCameraBehaviour.h"
#include "engine/core/enFrameCounters.h"

class aiCameraSmoother : public enCameraBehaviour {
public:
    aiCameraSmoother() : enCameraBehaviour("aiCameraSmoother") {}

    enAI* create() const override { return new aiCameraSmoother(); }
    /// An empty property element: the class has no properties.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override { (void)egg, (void)element; }
    /// One step of the transition; the entity is not used.
    void update(enEgg* egg) override;
    /// Captures the view's direction and eye and restarts the transition.
    void start(enEgg* egg) override;

    /// The easing factor at tick t of a transition of length T (and the direction weight in `weight`).
    static float factor(float t, float T, float* weight = nullptr);

    int32_t viewIndex = 0;
    enFrameCounter counter;  // advanced by the frame-counter list, editors open or not
    float duration = 60.0f;
    enVector3 startDirection{0, 0, 1};
    enVector3 startEye{0, 0, 0};
    uint8_t active = 1;
};
