// A television camera at the trackside marker nearest the car: pans after it, optionally zooms, lifts
// itself when the car is close, tilts once the car has gone past, and rates itself lower when the car is
// about to cross into the next marker's zone.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"
#include "game/camera/gaCameraBehaviour.h"

class gaTracksideCameraBehaviour : public gaCameraBehaviour {
public:
    gaTracksideCameraBehaviour(enName car, enName markerList);
    void update(gaCamera& camera) override;
    float getRating(gaCamera& camera) override;
    /// Every setting back to its default, the zoom, boom and tilt included.
    void onActivate() override;
    void onDeactivate() override;
    void notify(bool flag) override { holdMarker = flag; }

    enName car;
    enName markerList;
    bool useMarkers = true;
    enVector3 fixedPoint{0, 0, 0};
    int32_t lastMarker = -1;  // index of the marker last chosen
    bool zoom = false;
    float zoomBase = 10.0f, zoomMin = 0.0f, zoomMax = 60.0f;  // degrees
    bool boom = false;
    float tiltAngle = 0.0f;      // radians; 0 no tilt
    float tiltDistance = 1e12f;  // metres
    bool tilted = false;
    bool passed = false;
    enVector3 startDirection{0, 0, 0};
    enVector3 carPosition{0, 0, 0}, carVelocity{0, 0, 0};
    enVector3 cameraPoint{0, 0, 0};
    enVector3 markerPoint{0, 0, 0};  // the chosen marker's point before the boom
    enVector3 lookDirection{0, 0, 0};
    enVector3 previousCarPosition{0, 0, 0};
    float tickLength = 1.0f / 30.0f;
    bool firstUpdate = true;
    float crossingRating = 0.5f;
    float crossingWindow = 1.0f;  // seconds
    bool crossingComputed = false;
    gaCamera* camera = nullptr;
    bool updated = false, markerChanged = false, startDirectionTaken = false;
    float distance = 0.0f;
    bool holdMarker = false;

private:
    /// False when no marker gives a camera point.
    bool chooseMarker();
};
