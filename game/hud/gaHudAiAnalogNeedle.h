// The rev or speed dial's needle: a sprite turned about the screen axis, following the car's value with a
// bounded step per update, its pivot optionally sliding along the dial's ellipse.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

struct gaVehicleParams;

class gaHudAiAnalogNeedle : public enAI {
public:
    gaHudAiAnalogNeedle();
    ~gaHudAiAnalogNeedle() override;
    enAI* create() const override { return new gaHudAiAnalogNeedle(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The needle's value (0..1 before clamping) for the source, from the output record's values.
    float value(float revFraction, float forwardSpeed, float steering) const;
    /// The pivot's offset from the base position for an angle offset (radians) along the ellipse.
    static void ellipseOffset(float current, float& dx, float& dy);

    int32_t hudNo = 0;
    float minAngle = 0, maxAngle = 0;  // degrees as read; radians after start
    float maxScale1 = 0, maxScale2 = 0;
    enName dataSource;
    float maxMovement = 0;
    bool ellipse = false;

    float factor = 0;
    float current = 0;  // radians from the minimum angle
    float base[2] = {0, 0};
    bool mph = false;
    std::unique_ptr<gaVehicleParams> params;
};
