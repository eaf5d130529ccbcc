// gaFEScreenDriverSelectAI: the driver list from the default driver's record, the showroom car of the first
// era, and the chosen driver stored for the player the game options edit.
#include "game/frontend/gaFEScreenDriverSelectAI.h"

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaFrontendMovie.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/world/gaDriverPositions.h"

using gaFEScreenHelpers::liveEntity;

namespace {
const enName kDriverList("Frontend/DriverSelect/DriverList");
const enName kDriver("Frontend/DriverSelect/Driver");
const enName kDisplayed("Frontend/DriverSelect/DisplayedDriverName");
const enName kDriverName("Frontend/GameOptions/DriverName");
const enName kPlayerId("Frontend/GameOptions/PlayerID");
constexpr int32_t kGameOptions = 43;
constexpr int32_t kDriverTexts = 315;
constexpr int32_t kBackgroundMovie = 3;

enBroker& broker() { return enBroker::instance(); }

// Gives null when the broker has no such record, which both callers allow for. The cast relies on
// the type name passed in the lookup.
const gaFrontendDriverXmlData* defaultDriver() {
    return static_cast<const gaFrontendDriverXmlData*>(
        broker().getObject(enName(gaFEScreenDriverSelectAI::kDefaultDriver), enName("gaFrontendDriverXmlData")));
}
}  // namespace

void gaFEScreenDriverSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    const gaFrontendDriverXmlData* d = defaultDriver();
    driverId = d ? d->gaLocalId : 0;
    const char* name = d && d->driverName.text() ? d->driverName.text() : "";
    auto* list = new enStringList();
    // The entry is the driver's name with a fixed ending, which showDriver later hands on as the
    // model: a driver named Ann gives "Ann_Frontend/driver".
    list->push_back(enString((std::string(name) + "_Frontend/driver").c_str()));
    broker().setStringList(kDriverList, list);
    broker().setScope(kDriverList, 0);
    broker().setString(kDriverName, name);
    // Reset before showDriver, which remembers this value, so the first update does not take an
    // old choice for a change.
    broker().setInt(kDriver, 0);
    showDriver();
    ticks = 0;
}

// The order matters: take settles which car it is, and the car must be shown before the steering
// wheel and the road wheels are placed, since both are worked out from the model's transform. Only
// the car number is needed afterwards, so the showroom object can be local.
void gaFEScreenDriverSelectAI::dressShowroom() {
    // The first car of the first era stands in the showroom.
    gaCarShowroom showroom;
    showroom.begin();
    showroom.take(0, 0);
    showroom.showCar();
    placeSteeringWheel(showroom.car);
    for (const char* model : {"Car0", "ReflectionModel"}) storeWheels(model, showroom.car);
}

void gaFEScreenDriverSelectAI::placeSteeringWheel(int32_t car) {
    enEgg* wheel = liveEntity("Wheel");
    enEgg* body = liveEntity("Car0");
    const gaDriverPositions* positions = gaDriverPositions::fromBroker();
    if (!wheel || !body || !positions) return;
    // Stays zero when the car has no descriptor or the descriptor has no driver position; the
    // wheel then sits at the record's default place.
    float seat[3] = {0, 0, 0};
    const enString key = gaFrontendTables::instance().carName(car);
    if (const gaVehicleDescriptorXml* d = findVehicleDescriptorByName(key.c_str() ? key.c_str() : ""))
        if (const float* at = d->getVec3("Driver Pos"))
            for (int i = 0; i < 3; ++i) seat[i] = at[i];
    // The seated driver holds the one "Wheel" and carries it with the car every tick: it takes this car's
    // seat, so that the wheel stays in front of it, instead of being set here and moved back by it.
    if (gaFrontendDriverAI* figure = seatedDriver(); figure && figure->wheel.get() == wheel) {
        figure->takeSeat(seat);
        return;
    }
    float offset[3];
    // Added axis by axis in the car's own space: a default of 0.3 and a seat of 0.2 give 0.5.
    // seatAt then combines the sum with the car's transform.
    for (int i = 0; i < 3; ++i) offset[i] = positions->defaultWheel[i] + seat[i];
    gaFrontendDriverAI::seatAt(body->part3d()->transform, offset, wheel->part3d()->transform);
}

// Looks through the entity's four behaviour slots by type, so the figure may sit in any of them. A
// missing entity ends the loop at once and gives null.
gaFrontendDriverAI* gaFEScreenDriverSelectAI::seatedDriver() {
    enEgg* e = liveEntity("Driver");
    for (int slot = 0; e && slot < 4; ++slot)
        if (auto* figure = dynamic_cast<gaFrontendDriverAI*>(e->behaviour(slot))) return figure;
    return nullptr;
}

// Publishes the four wheels under keys that carry the model's name, so the car and its mirror
// image do not overwrite each other. For Car0 the first pair is
// "CarSelectScratchArea/Car0/WheelName0" and "CarSelectScratchArea/Car0/WheelTransform0".
void gaFEScreenDriverSelectAI::storeWheels(const char* model, int32_t car) {
    enEgg* e = liveEntity(model);
    enMatrix44 wheels[4], axles[4];
    // Without the model or its wheel transforms nothing is written, and keys from an earlier car
    // keep their values.
    if (!e || !gaFrontendCarMoverAI::showroomWheelTransforms(car, e->part3d()->transform, wheels, axles)) return;
    // One model name serves all four wheels; only their transforms differ.
    const std::string name = gaCarShowroom::partModel(car, "wheel");
    for (int i = 0; i < 4; ++i) {
        enString key;
        key.appendFormat("CarSelectScratchArea/%s/WheelName%d", model, i);
        broker().setString(enName::fromString(key), name.c_str());
        enString at;
        at.appendFormat("CarSelectScratchArea/%s/WheelTransform%d", model, i);
        broker().setMatrix(enName::fromString(at), &wheels[i].m[0][0]);
    }
}

// Name and id come from the default driver's record, while the model follows the chosen list
// entry. Called from start and again from update whenever the choice in the broker changes.
void gaFEScreenDriverSelectAI::showDriver() {
    const gaFrontendDriverXmlData* d = defaultDriver();
    broker().setString(kDriverName, d && d->driverName.text() ? d->driverName.text() : "");
    broker().setString(kDisplayed, gaLocal::instance().text(kDriverTexts, driverId));
    // Remembered so that update refreshes the display only on a change.
    m_seenDriver = broker().getInt(kDriver);
    // The seated figure shows the chosen entry's model; an entry outside the list leaves the one shown.
    const enStringList* list = broker().getStringList(kDriverList);
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (list && m_seenDriver >= 0 && size_t(m_seenDriver) < list->size())
        broker().setString(enName(kDriverModelKey), (*list)[size_t(m_seenDriver)].c_str());
}

// Shared by choosing and going back; whatever the choice has to store must be written before this
// is called.
void gaFEScreenDriverSelectAI::leave() {
    base->setNextScreen(kGameOptions);
    gaFrontendMovie::instance().play(kBackgroundMovie, true);
    // The movie comes up from behind a dark veil that clears.
    auto* fader = new enEgg();
    fader->setName(enName("MovieFadeUp"));
    auto* fade = new gaTransitionFadeAI();
    fader->setBehaviour(0, fade);
    fader->group = 1;  // outlives the screen change
    // Both ends are black, so only the alpha moves, from kFadeAlpha down to 0.
    fade->startColour[0] = fade->startColour[1] = fade->startColour[2] = 0.0f;
    fade->endColour[0] = fade->endColour[1] = fade->endColour[2] = 0.0f;
    fade->startColour[3] = kFadeAlpha;
    fade->endColour[3] = 0.0f;
    // Nothing here keeps a pointer to the veil, so it has to remove itself.
    fade->removeWhenDone = true;
    fade->restart();
}

void gaFEScreenDriverSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    // On the first update: the wheels are hatched after the screen, whose start cannot find them yet.
    if (!m_dressed) {
        m_dressed = true;
        dressShowroom();
    }
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    // Compared for equality, so the movie is stopped once, on the fourth counted update, and not
    // again after leave has started the background movie.
    if (++ticks == kMovieStopTick) gaFrontendMovie::instance().stop();
    // The choice is polled from the broker, and a change is taken over before the button is read,
    // so a select in the same update stores the values now displayed.
    if (broker().getInt(kDriver) != m_seenDriver) showDriver();
    const int32_t result = base->readButtonInput(true);
    if (result == kChoose) {
        // Only player id 1 writes the second driver's keys; any other value writes the first
        // driver's.
        const bool second = broker().getInt(kPlayerId) == 1;
        const enString* name = broker().getString(kDriverName);
        broker().setString(enName(second ? "Frontend/GameOptions/Driver2Name" : "Frontend/GameOptions/Driver1Name"),
                           name && name->c_str() ? name->c_str() : "");
        broker().setInt(enName(second ? "Frontend/GameOptions/Driver2ID" : "Frontend/GameOptions/Driver1ID"), driverId);
        gaFrontendData::instance().setReturnScreen(0);
        leave();
    } else if (result == gaFEScreenBase::kBack) {
        leave();
    }
}
