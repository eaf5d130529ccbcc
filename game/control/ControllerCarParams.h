// The response tuning of the player car controller: rates per second, the analog steering
// exponent, the steering-rate penalties and the two dead zones. Read from "Controller/Responses".
#pragma once
#include "engine/core/enXmlData.h"

class ControllerCarParams : public enXmlData {
public:
    ControllerCarParams() : enXmlData("ControllerCarParams") {}

    enXmlData* create() const override { return new ControllerCarParams(); }
    enXmlData* clone() const override { return new ControllerCarParams(*this); }
    /// One "FL" element per field, in field order.
    enXmlNode* writeFields() const override;
    /// A property the element lacks reads as 0.
    void readFields(const enXmlNode* element) override;

    float digitalSteerRiseRate = 0.0f;
    float digitalSteerFallRate = 0.0f;
    float digitalAccelRiseRate = 0.0f;
    float digitalAccelFallRate = 0.0f;
    float digitalBrakeRiseRate = 0.0f;
    float digitalBrakeFallRate = 0.0f;
    float analogSteerRiseRate = 0.0f;
    float analogSteerFallRate = 0.0f;
    float analogAccelRiseRate = 0.0f;
    float analogAccelFallRate = 0.0f;
    float analogBrakeRiseRate = 0.0f;
    float analogBrakeFallRate = 0.0f;
    float analogGamma = 0.0f;
    float handbrakeRiseRate = 0.0f;
    float handbrakeFallRate = 0.0f;
    float speedSteerRatePenalty = 0.0f;
    float angleSteerRatePenalty = 0.0f;
    float maxSteerRatePenalty = 0.0f;
    float joypadDeadZone = 0.0f;
    float precisionDeadZone = 0.0f;
};
