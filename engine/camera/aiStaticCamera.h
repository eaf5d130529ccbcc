// Cameras with the eye at a point in the world: the static camera at a fixed position, the marker-list
// camera at the marker nearest its entity (cutting at each change), the track-line camera at the nearest
// point of a marker polyline.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiStaticCamera : public enCameraBehaviour {
public:
    aiStaticCamera() : enCameraBehaviour("aiStaticCamera") {}

    enAI* create() const override { return new aiStaticCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Aims only at the first update and when "Position" moved from the shared last placed position.
    void update(enEgg* egg) override;
    void start(enEgg* egg) override { (void)egg; }

    /// The last placed position that every static camera of the program shares (never reset).
    static enVector3& lastPlaced();

    enVector3 position{0, 0, 0};
    enVector3 targetOffset{0, 0, 0};
    enVector3 direction{1, 0, 0};
    bool useEntityAsTarget = true;
    int32_t cameraId = 0;
    uint8_t firstUpdate = 1;
};

class aiMarkerListCamera : public enCameraBehaviour {
public:
    aiMarkerListCamera();

    enAI* create() const override { return new aiMarkerListCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Gives the owned static camera the view index, then updates.
    void start(enEgg* egg) override;

    enName listName;
    int32_t cameraId = 0;
    aiStaticCamera camera;
    enVector3 lastChosen{0, 0, 0};
    bool hasChosen = false;  // none before the first update, which therefore cuts
};

class aiTrackLineCamera : public enCameraBehaviour {
public:
    aiTrackLineCamera();

    enAI* create() const override { return new aiTrackLineCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Gives the owned static camera the view index, then updates.
    void start(enEgg* egg) override;

    enName listName;
    int32_t cameraId = 0;
    aiStaticCamera camera;
};
