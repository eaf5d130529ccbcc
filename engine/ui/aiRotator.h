// Spins an entity's 3D part about its own axes at given rates, optionally to and fro between limits.
#pragma once

#include "engine/core/enAI.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enMatrix44.h"

class aiRotator : public enAI {
public:
    aiRotator();

    enAI* create() const override { return new aiRotator(); }
    enXmlNode* writeProperties() const override;
    /// A rate that reads 0 (a missing one too) becomes 90 degrees a second.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Nothing while the game is paused.
    void update(enEgg* egg) override;
    /// Saves the position and the orientation the turns are applied to; the angles start at the offsets.
    void start(enEgg* egg) override;

    bool rotateYaw = true, rotatePitch = false, rotateRoll = false;
    bool limitYaw = false, limitPitch = false, limitRoll = false;  // kept for the editors; no effect
    float yawOffset = 0.0f, pitchOffset = 0.0f, rollOffset = 0.0f;  // degrees
    float yawRate = 90.0f, pitchRate = 90.0f, rollRate = 90.0f;    // degrees a second
    bool pingPong = false;
    float minYaw = 0.0f, minPitch = 0.0f, minRoll = 0.0f;
    float maxYaw = 360.0f, maxPitch = 360.0f, maxRoll = 360.0f;
    bool entityMovesAsWell = false;
    bool useParentOrientation = true;

    enMatrix44 baseOrientation;
    enPositionAngles angles{0, 0, 0, 0, 0, 0};
    float savedPosition[3] = {0, 0, 0};
    float workingYawRate = 0.0f, workingPitchRate = 0.0f, workingRollRate = 0.0f;  // degrees a second, signed
};
