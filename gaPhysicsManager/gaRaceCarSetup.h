// The race launch of the front end, as the vehicle code sees it; the front-end screens replace the body.
#pragma once

class gaRaceCarSetup {
public:
    /// Stores each race car's descriptor and loads the car models by name. Does nothing until the front end exists.
    static void setupCar() {}
};
