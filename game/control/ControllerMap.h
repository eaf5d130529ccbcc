// Console pad layouts carried by settings files: the pad maps of two consoles and a plain map of
// eight ints. Nothing reads their values; they are kept so the files load and save whole.
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

class ControllerMapXbox : public enXmlData {
public:
    ControllerMapXbox() : enXmlData("ControllerMapXbox") {}
    enXmlData* create() const override { return new ControllerMapXbox(); }
    enXmlData* clone() const override { return new ControllerMapXbox(*this); }
    /// Field order, except that "reverseButton" comes before "changeView".
    enXmlNode* writeFields() const override;
    /// A property the element lacks reads as zero.
    void readFields(const enXmlNode* element) override;

    bool useAnalogSteer = true;
    bool useAnalogBrake = true;
    bool useAnalogAccel = true;
    bool useDirectionGear = false;
    bool useLeftHandedAxes = false;
    bool useSameAxes = false;
    int32_t gearUpButton = -1;
    int32_t gearDownButton = -1;
    int32_t resetButton = -1;
    int32_t rearViewButton = -1;
    int32_t accelButton = -1;
    int32_t brakeButton = -1;
    int32_t handBrakeButton = -1;
    int32_t changeView = -1;
    int32_t enterExitVehicle = -1;
    int32_t reverseButton = -1;
    float deadZone = 0.3f;
    float vibrationStrength = 1.0f;
};

class ControllerMapPS2 : public enXmlData {
public:
    ControllerMapPS2() : enXmlData("ControllerMapPS2") {}
    enXmlData* create() const override { return new ControllerMapPS2(); }
    enXmlData* clone() const override { return new ControllerMapPS2(*this); }
    enXmlNode* writeFields() const override;
    /// A property the element lacks keeps the field's value (the zero-on-miss switch is off meanwhile).
    void readFields(const enXmlNode* element) override;

    bool useAnalogSteer = true;
    bool useAnalogBrake = true;
    bool useAnalogAccel = true;
    bool useDirectionGear = false;
    bool useLeftHandedAxes = false;
    int32_t gearUpButton = -1;
    int32_t gearDownButton = -1;
    int32_t resetButton = -1;
    int32_t rearViewButton = -1;
    int32_t accelButton = -1;
    int32_t brakeButton = -1;
    int32_t handBrakeButton = -1;
    int32_t changeView = -1;
    int32_t exitVehicleButton = -1;
    int32_t reverseButton = -1;
    float deadZone = 0.3f;
    float vibrationStrength = 1.0f;
};

class ControllerMap : public enXmlData {
public:
    ControllerMap() : enXmlData("ControllerMap") {}
    enXmlData* create() const override { return new ControllerMap(); }
    enXmlData* clone() const override { return new ControllerMap(*this); }
    /// No file form: writing gives no node and reading does nothing.
    enXmlNode* writeFields() const override { return nullptr; }
    void readFields(const enXmlNode* element) override { (void)element; }

    int32_t values[8] = {};
};
