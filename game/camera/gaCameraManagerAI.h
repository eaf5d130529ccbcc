// The camera manager behaviour: at start it hands its entity to a camera director for its view, or
// removes the entity when that view does not exist. It owns, but runs none of, the engine's modifiers.
#pragma once
#include <cstdint>

#include "engine/camera/aiCameraAccelerator.h"
#include "engine/camera/aiCameraGeometryIntersector.h"
#include "engine/camera/aiCameraSmoother.h"
#include "engine/camera/aiCameraZoom.h"
#include "engine/core/enAI.h"

class gaCameraManagerAI : public enAI {
public:
    /// Takes "Camera/SplitSetup" as its set-up key when more than one view is active now.
    gaCameraManagerAI();

    enAI* create() const override { return new gaCameraManagerAI(); }
    /// "Camera ID" and "Car TargetNo" in an element named "gaBootAiGame".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override { (void)egg; }
    /// Tick priority 0, then a director into slot 0 (this behaviour is usually gone after that), or a kill.
    void start(enEgg* egg) override;

    int32_t cameraId = 0;
    int32_t carTargetNo = 0;
    aiCameraGeometryIntersector intersector;
    aiCameraAccelerator accelerator;
    aiCameraZoom zoom;
    aiCameraSmoother smoother;
    enName setupKey;
    enName vehicleOutputKey;
};
