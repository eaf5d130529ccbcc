// The showroom both car screens drive: the car shown on "Car0" with its wheels and axles, its name image
// and paint swatch, and how many cars the player's bonus score opens.
#pragma once
#include <cstdint>
#include <string>

class gaCarShowroom {
public:
    /// 15001 or more: 7; 10001 or more: 6; 5001 or more: 4; else 2.
    static int32_t openCarsForScore(int32_t score);

    /// The view's showroom flag set and the car's 3D part reset.
    void begin();
    /// Takes a stored car and colour: a car outside 0..6 and a colour outside 0..11 read 0.
    void take(int32_t storedCar, int32_t storedColour);
    /// A car at or past the open count becomes 0.
    void limitToOpen();
    /// "Frontend/Misc/CarModel", the "CarName" frame, and the wheels and axles dressed for the car.
    void showCar();
    /// Places the wheels and axles around "Car0" and gives them the car's models.
    void dressWheels();
    /// "Vehicles/<car key>/<part>": the model of a part ("wheel", "axe") of a car of the table.
    static std::string partModel(int32_t car, const char* part);
    /// The swatch's colour and the colour's paint sets on "Car0".
    void applyColour();
    /// Steps with wrap over the open cars (then shows the car) or over the twelve colours.
    void stepCar(int32_t by);
    void stepColour(int32_t by);

    int32_t car = 0;
    int32_t openCount = 2;
    int32_t colour = 0;
};
