// The showroom car: loads the chosen car's model, paints it, turns it on the spot and sets the four wheels
// and axles around it from the car's dimensions; and the clone that repaints a car when the colour changes.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"

class gaFrontendCarMoverAI : public enAI {
public:
    gaFrontendCarMoverAI() : enAI("gaFrontendCarMoverAI") {}

    enAI* create() const override { return new gaFrontendCarMoverAI(); }
    enXmlNode* writeProperties() const override;
    /// Also sets "Debug/UseXboxCarModels" false; "Reflection" turns the entity upside down.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    /// The paint sets of "Frontend/CarSelect/CarColour/Colour" on the entity's car model.
    static void applyColour(enEgg* egg);
    /// Places "Wheel0".."Wheel3" and "Axe0".."Axe3" around a car of the front-end car table (row 0..6) at T;
    /// a row outside the table places nothing.
    static void placeShowroomWheels(int32_t carIndex, const enMatrix44& T);
    /// The transforms placeShowroomWheels gives wheel i and axle i (odd i mirrored), without moving anything;
    /// false for a row outside the table.
    static bool showroomWheelTransforms(int32_t carIndex, const enMatrix44& T, enMatrix44 wheels[4], enMatrix44 axles[4]);

    enName modelKey;
    enName shownCar;
    enName takenCar;
    bool rotate = false;
    bool clockwise = false;
    float rotationSpeed = 0.0f;
    float angle = 0.0f;
    bool reflection = false;
    bool shinyFloor = false;
    enName forceKey;
    bool useCompleteModel = true;
};

class gaFrontendCarColourCloneAI : public enAI {
public:
    gaFrontendCarColourCloneAI() : enAI("gaFrontendCarColourCloneAI") {}

    enAI* create() const override { return new gaFrontendCarColourCloneAI(); }
    void update(enEgg* egg) override;

    int32_t appliedColour = -1;
};
