// gaFEScreenSornfuryCarSelectAI: the bonus-score car choice and the race on the player's next track.
#include "game/frontend/gaFEScreenSornfuryCarSelectAI.h"

#include <string>

#include "engine/core/enBroker.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"

using namespace gaFEScreenHelpers;

namespace {
// Lets the player pick a car and colour from those the bonus score opens, then starts a race on a
// track derived from the furthest race. The first update, not start, sets up the showroom, the
// texts and the mouse targets; later ticks turn button results into steps through cars and colours
// or into a screen change. The last used car and colour live in broker keys, which seed the
// showroom and are written back as choices are made.
const enName kLastCar("Frontend/LastUsedVehicleID");
const enName kLastColour("Frontend/LastUsedVehicleColourID");
constexpr int32_t kBackButton = 1, kRace = 2, kPrevCar = 3, kNextCar = 4, kColourButton = 5;
constexpr int32_t kCareerMode = 19, kLoading = 10;
constexpr int32_t kBonusOpponents = 4;
}  // namespace

void gaFEScreenSornfuryCarSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    intKey(kLastCar, 0);
    intKey(kLastColour, 0);
    gaFrontendData::instance().setCarModel(enName::fromString(gaFrontendTables::instance().carName(showroom.car)));
    enUIState::instance().setActive(kRace);
    clearMouseTargets();
}

void gaFEScreenSornfuryCarSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    const gaFrontendTables& tables = gaFrontendTables::instance();
    enBroker& b = enBroker::instance();
    if (firstTick) {
        firstTick = false;
        showroom.begin();
        showroom.dressWheels();
        const int32_t score = tables.bonusScore();
        setText("BonusText", std::to_string(score).c_str());
        // The order matters: the last used car is taken first, then the score sets how many cars
        // are open, and the limit is applied to that car before showCar displays it.
        showroom.take(b.getInt(kLastCar), b.getInt(kLastColour));
        showroom.openCount = gaCarShowroom::openCarsForScore(score);
        showroom.limitToOpen();
        // A furthest race of 7 means every track is done: the last one is raced again.
        const int32_t furthest = tables.maxRace();
        // The result is always a valid track index: 3 stays 3, 7 becomes 6, and values outside the
        // range, such as -1 or 8, fall back to 0.
        track = furthest == gaFrontendTables::kTrackCount ? gaFrontendTables::kTrackCount - 1
                : furthest >= 0 && furthest < gaFrontendTables::kTrackCount ? furthest : 0;
        showFrame("TrackName", track);
        showroom.showCar();
        showroom.applyColour();
        for (const char* name : {"BtBackCar", "BtNextCar", "BtBack", "BtRace"}) addMouseButton(name);
        addMouseArrowButton("CarColor", "CarColorLeftArrow", "CarColorRightArrow");
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    // Read ahead of the input, so left and right below are judged by the button that was
    // highlighted before this call.
    const int32_t active = enUIState::instance().active();
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kNothing) return;
    gaRaceData& race = gaRaceData::instance();
    // The car key is written at each step, so the choice survives leaving with Back; the colour
    // key is written when the race starts.
    const auto stepCar = [&](int32_t by) {
        showroom.stepCar(by);
        setIntKept(kLastCar, showroom.car);
    };
    switch (result) {
        case kBackButton:
        case gaFEScreenBase::kBack:
            base->setNextScreen(kCareerMode);
            break;
        case kRace:
            gaFrontendData::instance().setQuickRaceNumOpponents(false, kBonusOpponents);
            race.setCarName(0, tables.carName(showroom.car));
            race.setCarColour(0, showroom.colour);
            race.setRaceName(tables.trackKey(track));
            // Written here as well, since the player may start without having stepped, with a car
            // that differs from the stored one after the limit.
            setIntKept(kLastCar, showroom.car);
            setIntKept(kLastColour, showroom.colour);
            base->setNextScreen(kLoading);
            break;
        case kPrevCar:
            stepCar(-1);
            break;
        case kNextCar:
            stepCar(1);
            break;
        case gaFEScreenBase::kLeft:
        case gaFEScreenBase::kRight: {
            const int32_t by = result == gaFEScreenBase::kRight ? 1 : -1;
            // An arrow key steps the car only in the direction of the highlighted button: left on
            // the previous button, right on the next one. The colour button takes both directions.
            if ((active == kPrevCar && by < 0) || (active == kNextCar && by > 0)) stepCar(by);
            if (active == kColourButton) showroom.stepColour(by);
            break;
        }
        default:
            break;
    }
    // Reached after any input, so a car or colour step is painted in the same tick; ticks without
    // input have already returned.
    showroom.applyColour();
}
