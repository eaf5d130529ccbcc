// The driver choice (screen 18): the front end's default driver as the one entry of the driver list, the
// showroom car behind it; the choice becomes the current player's driver in the game options.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFrontendDriverAI;

class gaFEScreenDriverSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 18;
    static constexpr const char* kDefaultDriver = "FrontendDrivers/Sampledriver";
    static constexpr int32_t kChoose = 1;
    static constexpr int32_t kMovieStopTick = 4;
    static constexpr float kFadeAlpha = 0.7f;
    /// The string key the seated figure ("Driver") reads its model from: the chosen entry of the list.
    static constexpr const char* kDriverModelKey = "Frontend/DriverSelect/DriverModel";

    gaFEScreenDriverSelectAI() : enAI("gaFEScreenDriverSelectAI") {}
    enAI* create() const override { return new gaFEScreenDriverSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    /// The entry's driver id (its text in group 315) and name.
    int32_t driverId = 0;
    int32_t ticks = 0;

private:
    void showDriver();
    /// The showroom car with its wheels, the steering wheel, and both models' wheels in the scratch area.
    void dressShowroom();
    void leave();
    /// "Wheel" where the driver's hands are: the car's transform moved by the record's default wheel place
    /// plus the car descriptor's driver seat; left where it is without "DriverPositions". With a seated
    /// figure holding that wheel, the figure takes the seat and carries the wheel itself.
    static void placeSteeringWheel(int32_t car);
    /// The figure behaviour of the entity "Driver", or null.
    static gaFrontendDriverAI* seatedDriver();
    /// The wheels of a showroom model (the car or its mirror) kept under "CarSelectScratchArea/<model>/".
    static void storeWheels(const char* model, int32_t car);
    int32_t m_seenDriver = -1;
    bool m_dressed = false;
};
