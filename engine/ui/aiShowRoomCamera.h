// The engine's showroom cameras for view 0: one looks at its entity from a fixed direction inside a drifting
// fog cloud, the other circles the world origin; both switch the renderer to showroom lighting while alive.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class aiShowRoomCamera : public enAI {
public:
    explicit aiShowRoomCamera(const char* name) : enAI(name) {}
    /// Lighting back to mode 1 (whatever other showroom cameras still live), for a camera that started: a
    /// prototype, never started, leaves the renderer alone when the registry lets it go.
    ~aiShowRoomCamera() override;

    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;

    /// View 0 looks from E at T, turned half way round its up axis and shifted by the screen offsets.
    void placeShowroomView(const enVector3& E, const enVector3& T) const;

    enName editorsKey{"Editing/EditorsOpen"};
    bool firstUpdate = true;
    float yaw = 0.0f, pitch = 0.0f;
    float distance = 0.0f;
    float screenXOffset = 0.0f, screenYOffset = 0.0f;

    static constexpr int32_t kShowroomLighting = 14;
    static constexpr int32_t kNormalLighting = 1;

protected:
    /// Lighting mode 14, the particle table's flag set, the sun straight down.
    void showroomLightingOn();
    static void showroomLightingOff();

    bool lit = false;  // set by the start: only a started camera turns the lighting back
};

class aiShowRoomCamera3 : public aiShowRoomCamera {
public:
    aiShowRoomCamera3() : aiShowRoomCamera("aiShowRoomCamera3") {}

    enAI* create() const override { return new aiShowRoomCamera3(); }
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

private:
    void emitFog(enEgg* egg) const;
};

class aiShowRoomCamera2 : public aiShowRoomCamera {
public:
    aiShowRoomCamera2() : aiShowRoomCamera("aiShowRoomCamera2") {}

    enAI* create() const override { return new aiShowRoomCamera2(); }
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// The orbit angle every instance shares; it lives on across scenes.
    static float& orbitAngle();
};
