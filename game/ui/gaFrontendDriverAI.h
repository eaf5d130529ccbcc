// The showroom driver: the chosen driver model seated in "car0", moved with it every tick, a steering wheel
// in front of it, and a wave now and then.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class enAnimChannelSet;
struct enMatrix44;

class gaFrontendDriverAI : public enAI {
public:
    gaFrontendDriverAI() : enAI("gaFrontendDriverAI") {}

    enAI* create() const override { return new gaFrontendDriverAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Takes the seat from "Vehicles/crazybug" and, when "DriverPositions" exists, makes the wheel entity
    /// or adopts the "Wheel" the scene already has.
    void start(enEgg* egg) override;
    /// Seats the driver at a car's "Driver Pos" (lowered a little) and the wheel at the record's default
    /// place in front of it.
    void takeSeat(const float seat[3]);
    /// The car's transform with its position moved by the offset along the car's own three axes.
    static void seatAt(const enMatrix44& car, const float offset[3], enMatrix44& out);

    enName shownModel;
    enName modelKey;
    float waveStep = 0.0f;
    enAnimChannelSet* channels = nullptr;  // owned by the entity's 3D part
    std::string modelName;
    int32_t waveCountdown = 0;
    enEggHandle car;
    enEggHandle self;
    enEggHandle wheel;
    float driverOffset[3] = {0, 0, 0};
    float wheelOffset[3] = {0, 0, 0};
    bool carVisible = false;
    bool animationSetUp = false;

private:
    bool seenCar = false;
    /// False while "Drivers/Anims/Anims" is not loaded or holds no animation: the set-up is tried again.
    bool setUpAnimation(enEgg* egg);
};
