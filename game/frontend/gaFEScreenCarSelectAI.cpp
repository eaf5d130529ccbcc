// gaFEScreenCarSelectAI: the car and colour taken from the mode's keys, stepped, and handed to the race,
// the network lobby or the split-screen set-up.
#include "game/frontend/gaFEScreenCarSelectAI.h"

#include "engine/core/enBroker.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"

using namespace gaFEScreenHelpers;

namespace {
// Runs the car selection for ordinary, network and split-screen games. The first update fills the
// showroom with the car and colour stored for the current mode; later ticks step them by button or
// direction. Race writes the choice to car 0 of the race data, then either raises the apply flag
// of the network or split-screen set-up or remembers the choice and goes to loading. The showroom
// holds the choice until then, so back writes none of it.
const enName kLastCar("Frontend/LastUsedVehicleID");
const enName kLastColour("Frontend/LastUsedVehicleColourID");
const enName kNetworkCar("Frontend/Network/SelectedVehicleID");
const enName kNetworkColour("Frontend/Network/SelectedVehicleColourID");
const enName kNetworkApply("Frontend/Network/ApplyChoose");
const enName kSplitCar("Frontend/SplitGame/SelectedVehicleID");
const enName kSplitColour("Frontend/SplitGame/SelectedVehicleColourID");
const enName kSplitApply("Frontend/SplitGame/ApplyChoose");
const enName kTrackNo("TrackNo");
constexpr int32_t kNetwork = 10, kSplitScreen = 11;
constexpr int32_t kBackButton = 1, kRace = 2, kPrevCar = 3, kNextCar = 4, kColourButton = 5;
constexpr int32_t kNetworkHost = 15, kSplitGame = 57, kTrackSelect = 7, kLoading = 10;
}  // namespace

void gaFEScreenCarSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    intKey(kLastCar, 0);
    intKey(kLastColour, 0);
    gaFrontendData::instance().setCarModel(enName::fromString(gaFrontendTables::instance().carName(showroom.car)));
    // Replaces the remembered button that the base has just restored: this screen opens on Race
    // each time.
    enUIState::instance().setActive(kRace);
    clearMouseTargets();
}

void gaFEScreenCarSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    const int32_t mode = gaFrontendData::instance().getMode();
    enBroker& b = enBroker::instance();
    if (firstTick) {
        firstTick = false;
        showroom.begin();
        showroom.dressWheels();
        if (mode == kNetwork) {
            // A network or split-screen choice is taken as stored; the limit by bonus score
            // applies only in the last branch.
            showroom.take(b.getInt(kNetworkCar), b.getInt(kNetworkColour));
        } else if (mode == kSplitScreen) {
            showroom.take(b.getInt(kSplitCar), b.getInt(kSplitColour));
        } else {
            showroom.take(b.getInt(kLastCar), b.getInt(kLastColour));
            // The count has to be set before limitToOpen, which follows the stored car so that it
            // is checked too.
            showroom.openCount = gaCarShowroom::openCarsForScore(gaFrontendTables::instance().bonusScore());
            showroom.limitToOpen();
        }
        showroom.showCar();
        showroom.applyColour();
        for (const char* name : {"BtBackCar", "BtNextCar", "BtBack", "BtRace"}) addMouseButton(name);
        addMouseArrowButton("CarColor", "CarColourLeftArrow", "CarColourRightArrow");
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const int32_t active = enUIState::instance().active();
    const int32_t result = base->readButtonInput(true);
    // Without input the tick ends here, so the colour is not applied again at the bottom.
    if (result == gaFEScreenBase::kNothing) return;
    gaRaceData& race = gaRaceData::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    switch (result) {
        case kBackButton:
        case gaFEScreenBase::kBack:
            // Back returns to where the mode came from: 15 for network, 57 for split screen and 7
            // otherwise.
            base->setNextScreen(mode == kNetwork ? kNetworkHost : mode == kSplitScreen ? kSplitGame : kTrackSelect);
            break;
        case kRace: {
            const enString key = tables.carName(showroom.car);
            // Car 0 and the race name are written in each mode, before the paths split.
            race.setCarName(0, key);
            race.setCarColour(0, showroom.colour);
            const int32_t track = b.getInt(kTrackNo);
            // A track number outside 0 to kTrackCount - 1 falls back to track 0, so the table is
            // not asked for a key it does not have; -1 gives track 0.
            race.setRaceName(tables.trackKey(track >= 0 && track < gaFrontendTables::kTrackCount ? track : 0));
            if (mode == kNetwork) {
                race.setNetworkSelectedCar(key.c_str());
                race.setNetworkCarColour(showroom.colour);
                // Raised only on Race, so leaving by back does not signal a new choice.
                setBoolKept(kNetworkApply, true);
                base->setNextScreen(kNetworkHost);
            } else if (mode == kSplitScreen) {
                setBoolKept(kSplitApply, true);
                base->setNextScreen(kSplitGame);
            } else {
                // Only an ordinary game updates the last used car; network and split-screen
                // choices leave it alone.
                setIntKept(kLastCar, showroom.car);
                setIntKept(kLastColour, showroom.colour);
                base->setNextScreen(kLoading);
            }
            break;
        }
        case kPrevCar:
            showroom.stepCar(-1);
            break;
        case kNextCar:
            showroom.stepCar(1);
            break;
        case gaFEScreenBase::kLeft:
        case gaFEScreenBase::kRight: {
            const int32_t by = result == gaFEScreenBase::kRight ? 1 : -1;
            // An arrow button answers only to its own direction: right on the next button steps
            // forward, while right on the previous button does not change the car.
            if ((active == kPrevCar && by < 0) || (active == kNextCar && by > 0)) showroom.stepCar(by);
            // The colour button takes both directions, left for -1 and right for +1.
            if (active == kColourButton) showroom.stepColour(by);
            break;
        }
        default:
            break;
    }
    // Runs after the switch so that the colour is set on the car now shown, also when the car
    // itself was stepped.
    showroom.applyColour();
}
