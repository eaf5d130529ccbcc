// gaCarShowroom: the shown car's keys, images, wheel layout and paint.
#include "game/frontend/gaCarShowroom.h"

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendTables.h"
#include "game/world/applyCarPaintSets.h"

using gaFEScreenHelpers::liveEntity;

namespace {
// The colour the car mover on "Car0" paints a newly loaded model with: kept equal to the shown colour.
const enName kMoverColour("Frontend/CarSelect/CarColour/Colour");

// C++ keeps the sign of the dividend, so the count is added before the second remainder: for -1 of
// 7, -1 % 7 is -1, plus 7 is 6, and 6 % 7 is 6. A count of 0 gives 0 instead of dividing by it.
int32_t wrap(int32_t v, int32_t count) { return count > 0 ? (v % count + count) % count : 0; }
}  // namespace

// The limits are tested from the highest down, so the first match decides: 10000 fails the first
// two tests and opens 4 cars.
int32_t gaCarShowroom::openCarsForScore(int32_t score) {
    if (score >= 15001) return 7;
    if (score >= 10001) return 6;
    if (score >= 5001) return 4;
    return 2;
}

void gaCarShowroom::begin() {
    enViewSet::instance().view(0).showroomFlag = 1;
    if (enEgg* e = liveEntity("Car0"); e && e->part3d()) e->part3d()->reset();
}

// Checks against the whole table, not openCount, so a stored car that is not open yet stays until
// limitToOpen runs.
void gaCarShowroom::take(int32_t storedCar, int32_t storedColour) {
    car = storedCar >= 0 && storedCar < gaFrontendTables::kCarCount ? storedCar : 0;
    colour = storedColour >= 0 && storedColour < gaCarPaintTable::kColourCount ? storedColour : 0;
}

void gaCarShowroom::limitToOpen() {
    if (car >= openCount) car = 0;
}

// Leaves the paint alone; the swatch and the paint sets change only through applyColour.
void gaCarShowroom::showCar() {
    gaFrontendData::instance().setCarModel(enName::fromString(gaFrontendTables::instance().carName(car)));
    gaFEScreenHelpers::showFrame("CarName", car);
    dressWheels();
}

void gaCarShowroom::dressWheels() {
    enEgg* body = liveEntity("Car0");
    // The wheels are placed from the body's transform, so without the body neither their places
    // nor their models change.
    if (!body || !body->part3d()) return;
    gaFrontendCarMoverAI::placeShowroomWheels(car, body->part3d()->transform);
    const enResourceRef wheel = enResourceRef::fromPath(partModel(car, "wheel").c_str());
    const enResourceRef axe = enResourceRef::fromPath(partModel(car, "axe").c_str());
    for (int32_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        if (enEgg* w = liveEntity(("Wheel" + n).c_str()); w && w->part3d()) w->part3d()->setModel(wheel);
        if (enEgg* a = liveEntity(("Axe" + n).c_str()); a && a->part3d()) a->part3d()->setModel(axe);
    }
}

std::string gaCarShowroom::partModel(int32_t car, const char* part) {
    const enString key = gaFrontendTables::instance().carName(car);
    // Adding a null pointer to a std::string is undefined, so a key without text is replaced by an
    // empty one.
    return std::string("Vehicles/") + (key.c_str() ? key.c_str() : "") + "/" + part;
}

void gaCarShowroom::applyColour() {
    float rgb[4] = {1, 1, 1, 1};
    // A colour the table cannot give leaves the swatch, the stored mover colour and the car as
    // they were.
    if (!gaCarPaintTable::instance().colourRgb(colour, rgb)) return;
    if (enEgg* swatch = liveEntity("CarColorImg"); swatch && swatch->part2d()) {
        en2d* part = swatch->part2d();
        for (int i = 0; i < 3; ++i) part->colour[i] = rgb[i];
        part->colour[3] = 1.0f;
        ++part->settingsRevision;
    }
    enBroker::instance().setInt(kMoverColour, colour);
    applyCarPaintSets(liveEntity("Car0"), colour);
}

void gaCarShowroom::stepCar(int32_t by) {
    // Wraps at openCount, so with 2 open cars a step of 1 from car 1 returns to car 0.
    car = wrap(car + by, openCount);
    showCar();
}

// Changes only the index; applyColour has to follow before the new colour shows.
void gaCarShowroom::stepColour(int32_t by) { colour = wrap(colour + by, gaCarPaintTable::kColourCount); }
