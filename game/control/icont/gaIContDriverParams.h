// One computer driver slot's tuning record, kept in the broker under "Drivers/Driver%d": speeds, margins,
// slide limits, look-ahead, the probe's sideways offset and the handbrake triggers, clamped when read.
#pragma once
#include "engine/core/enXmlData.h"

class gaIContDriverParams : public enXmlData {
public:
    static constexpr const char* kClassName = "gaIContDriverParams";

    gaIContDriverParams();

    enXmlData* create() const override { return new gaIContDriverParams(); }
    /// A record with the defaults, then every property field copied.
    enXmlData* clone() const override;
    enXmlNode* writeFields() const override;
    /// Missing properties read 0 (then clamped); a non-finite value keeps the default, with one line.
    void readFields(const enXmlNode* element) override;
    /// The clamps of a read.
    void clampFields();

    /// The record under the key when it is of this class, else one shared record with the defaults.
    static const gaIContDriverParams& find(enName key);
    /// "Drivers/Driver%d" of the slot clamped to 0..9.
    static enName slotKey(int slot);

    float difficultyBias = 0.0f;
    float minSpeed = 5.4f;
    float maxSpeed = 90.0f;
    float maxReverseSpeed = 20.0f;
    float steerCurveMultiplier = 1.1f;
    float brakeMargin = 2.4f;
    float accelMargin = 0.0f;
    float lookAheadMin = 3.0f;
    float lookAheadMax = 45.0f;
    float brakeSlideLimit = 60.0f;
    float accelSlideLimit = 70.0f;
    float steerOffsetMax = 0.0f;
    float steerOffsetMovement = 0.05f;
    float steerOffsetSteerLimit = 0.4f;
    bool steerOffsetInverted = false;
    float handbrakeSteerTrigger = 1.0f;
    float handbrakeBrakeTrigger = 1.0f;
    float handbrakeMultiplier = 1.0f;
};
