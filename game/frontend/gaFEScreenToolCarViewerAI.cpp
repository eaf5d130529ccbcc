// gaFEScreenToolCarViewerAI: the viewed car kept in "Frontend/CarViewer/Car", shown and stepped.
#include "game/frontend/gaFEScreenToolCarViewerAI.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendTables.h"

using namespace gaFEScreenHelpers;

namespace {
const enName kEra("Frontend/CarViewer/Era");
const enName kCar("Frontend/CarViewer/Car");
constexpr int32_t kMainMenu = 5;
}  // namespace

void gaFEScreenToolCarViewerAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    // The front-end car table has no eras: the era is kept for the screens that set it and reads 0.
    intKey(kEra, 0);
    intKey(kCar, 0);
}

void gaFEScreenToolCarViewerAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        showroom.begin();
        showroom.openCount = gaFrontendTables::kCarCount;
        showroom.take(enBroker::instance().getInt(kCar), 0);
        showroom.showCar();
        showroom.applyColour();
    }
    // The turntable turns the car before this tick: the wheels follow it.
    if (enEgg* car = liveEntity("Car0"); car && car->part3d())
        gaFrontendCarMoverAI::placeShowroomWheels(showroom.car, car->part3d()->transform);
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
    } else if (result == gaFEScreenBase::kLeft || result == gaFEScreenBase::kRight) {
        showroom.stepCar(result == gaFEScreenBase::kRight ? 1 : -1);
        showroom.applyColour();
        setIntKept(kCar, showroom.car);
    }
}
