// The driver figure and turning steering wheel in a racing car: both placed every tick from the car's matrix,
// the wheel turned by the steering, the figure's body animations blended for steering, gear changes and knocks.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enVector3.h"
#include "game/world/gaDriverAnimationPlayer.h"
#include "gaPhysicsManager/gaDriverShownSwitch.h"

class enAnimChannelSet;
class enMatrix44;

class gaDriver : public enAI, public gaDriverShownSwitch {
public:
    static constexpr int8_t kDrawPriority = 3;
    static constexpr float kDefaultSteeringScale = 1.0f / 35000.0f;
    static constexpr float kSteeringInputUnits = 32700.0f;  // the steering input's full lock
    static constexpr const char* kDefaultModel = "Drivers/Driver/Driver";

    gaDriver() : enAI("gaDriver") {}
    enAI* create() const override { return new gaDriver(); }
    /// "Driver": the car index served.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Killed for an index outside the race's cars or a missing car; with "DriverPositions", makes "Wheel%d".
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;
    void setShown(bool flag) override { shown = flag; }
    void setViewFlag(bool flag) { viewFlag = flag; }

    /// The knock speed of two acceleration changes (0 when neither exceeds 4).
    static float knockSpeed(float da, float db);
    /// The car's matrix moved by the offset along its own axes.
    static void placeAt(const enMatrix44& car, const enVector3& offset, enMatrix44& out);
    /// The steering wheel's matrix: placed, turned by value x 90 degrees about the car's third axis, then by
    /// -10 degrees about its first axis, re-orthonormalised.
    static void placeWheel(const enMatrix44& car, const enVector3& offset, float value, enMatrix44& out);

    int32_t driver = 0;
    int32_t car = 0;
    enName carEntity, finishedKey, controllerKey;
    enEggHandle self, wheel, carEgg;
    enVector3 seatOffset{0, 0, 0};
    enVector3 wheelPosition{0, 0, 0};
    float steeringScale = kDefaultSteeringScale;
    float steeringValue = 0.0f;
    bool nameTest = false;
    bool shown = true;  // the switchable cars clear it while their car is hidden
    int8_t appliedVisible = -1;
    bool viewFlag = false, appliedView = false;
    bool cheerStarted = false, knockPlaying = false, gearPlaying = false;
    bool noGearAnimation = false;
    int32_t lastGear = 1;
    float lastAcceleration[2] = {0, 0};
    bool firstUpdate = true;
    enResourceRef model, staticModel;
    gaDriverAnimationPlayer player;

private:
    void resetAnimationState();
    void animationRules(enEgg* egg);
    void setPartsVisible(enEgg* egg, bool visible);
    enAnimChannelSet* channels = nullptr;  // owned by the figure's 3D part
};
