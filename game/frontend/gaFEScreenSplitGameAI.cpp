// gaFEScreenSplitGameAI: the players' cars and colours and the track, the keys that keep them and the race.
#include "game/frontend/gaFEScreenSplitGameAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"

using namespace gaFEScreenHelpers;

namespace {
// Lets two players set up a split-screen race, handing single choices to the car and track
// screens. Before leaving for one of them, update saves both cars, both colours and the track in
// broker keys and notes in the static SubChoice which choice is open. The next start reads those
// keys back and, if the apply flag is set, replaces just the choice that was open. Left and right
// change the highlighted item in place, and Race copies the whole set-up into the race data before
// the loading screen.
const enName kApply("Frontend/SplitGame/ApplyChoose");
const enName kLastCar[2] = {enName("Frontend/SplitGame/Player1LastUsedVehicleID"), enName("Frontend/SplitGame/Player2LastUsedVehicleID")};
const enName kLastColour[2] = {enName("Frontend/SplitGame/Player1LastUsedVehicleColourID"),
                               enName("Frontend/SplitGame/Player2LastUsedVehicleColourID")};
const enName kSelectedCar("Frontend/SplitGame/SelectedVehicleID");
const enName kSelectedColour("Frontend/SplitGame/SelectedVehicleColourID");
const enName kSelectedCourse("Frontend/SplitGame/SelectedCourseID");
const enName kLastCourse("Frontend/SplitGame/LastUsedCourseID");
const enName kCarName[2] = {enName("Frontend/SplitGame/Player1VehicleName"), enName("Frontend/SplitGame/Player2VehicleName")};
const enName kCourseName("Frontend/SplitGame/CourseName");
const enName kTrackNo("TrackNo");
constexpr int32_t kBackButton = 1, kRace = 2, kPlayer1 = 3, kPlayer2 = 4, kTrackButton = 5;
constexpr int32_t kMultiplayerSelect = 13, kLoading = 10, kCarChoice = 58, kTrackSelect = 7;

// Index 0 stands in for anything outside the table, such as the default of -1 that start gives the
// car keys.
int32_t inTable(int32_t v, int32_t count) { return v >= 0 && v < count ? v : 0; }
/// A colour outside the paint table becomes a random one.
int32_t colourOrRandom(int32_t v) {
    const gaFrontendTables& t = gaFrontendTables::instance();
    return v >= 0 && v < t.colourCount() ? v : t.randomColour();
}
// In C++ % keeps the sign, so count is added before the second remainder: with 5 entries, -1 gives
// (-1 + 5) % 5 = 4. count must not be 0.
int32_t wrap(int32_t v, int32_t count) { return (v % count + count) % count; }
}  // namespace

gaFEScreenSplitGameAI::SubChoice& gaFEScreenSplitGameAI::subChoice() {
    // A function-local static outlives the AI object, so the note written by update is still there
    // for the start that follows the car or track screen.
    static SubChoice choice;
    return choice;
}

void gaFEScreenSplitGameAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    boolKey(kApply, false);
    for (enName k : {kLastCar[0], kLastCar[1], kLastColour[0], kLastColour[1], kSelectedCar, kSelectedColour, kSelectedCourse}) intKey(k, -1);
    intKey(kLastCourse, 0);
    const gaFrontendTables& tables = gaFrontendTables::instance();
    gaRaceData& race = gaRaceData::instance();
    enBroker& b = enBroker::instance();
    for (int32_t p = 0; p < 2; ++p) {
        // The saved values are loaded first, so that a choice taken back below replaces one item
        // and leaves the rest as they were.
        car[p] = inTable(b.getInt(kLastCar[p]), tables.carCount());
        colour[p] = colourOrRandom(b.getInt(kLastColour[p]));
    }
    track = inTable(b.getInt(kLastCourse), gaFrontendTables::kTrackCount);
    SubChoice& sub = subChoice();
    // Copied before the flag is cleared, because it still decides below which button gets the
    // highlight.
    const bool returning = sub.underWay;
    // Without the apply flag the saved values stand, and only the highlight goes back to the
    // button that was used.
    if (sub.underWay && b.getBool(kApply)) {
        if (sub.which == 0 || sub.which == 1) {
            enString name;
            // Either player's car comes back in car slot 0 of the race data, so the slot is 0 here
            // for player 2 as well.
            race.getCarName(0, name);
            car[sub.which] = inTable(tables.carIndexByName(name.c_str()), tables.carCount());
            colour[sub.which] = colourOrRandom(race.getCarColour(0));
        } else {
            track = inTable(b.getInt(kTrackNo), gaFrontendTables::kTrackCount);
        }
    }
    sub.underWay = false;
    enUIState::instance().setActive(returning ? sub.returnButton : kRace);
    publishNames();
    // Cleared once used, so that a later start does not take the same choice a second time.
    setBoolKept(kApply, false);
    clearMouseTargets();
}

// Needed before Race and before each sub-choice, since start rebuilds the set-up from these keys.
// Back does not call it, so steps made since the last save are not kept.
void gaFEScreenSplitGameAI::saveLastUsed() const {
    for (int32_t p = 0; p < 2; ++p) {
        setIntKept(kLastCar[p], car[p]);
        setIntKept(kLastColour[p], colour[p]);
    }
    setIntKept(kLastCourse, track);
}

void gaFEScreenSplitGameAI::publishNames() const {
    enBroker& b = enBroker::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    for (int32_t p = 0; p < 2; ++p) b.setStringFrom(kCarName[p], tables.carDisplayName(car[p]));
    b.setStringFrom(kCourseName, tables.trackDisplayName(track));
}

void gaFEScreenSplitGameAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        for (const char* name : {"BUTTON_Back", "BUTTON_Race", "BUTTON_Player1", "BUTTON_Player2", "BUTTON_Track"}) addMouseButton(name);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    // While a screen change is still waiting no input is read, so a second press cannot replace
    // the screen asked for.
    if (base->hasNextScreen()) return;
    const gaFrontendTables& tables = gaFrontendTables::instance();
    gaRaceData& race = gaRaceData::instance();
    SubChoice& sub = subChoice();
    const int32_t active = enUIState::instance().active();
    const int32_t result = base->readButtonInput(true);
    const auto stepCar = [&](int32_t p, int32_t by) {
        car[p] = wrap(car[p] + by, tables.carCount());
        // The colour belongs to the car that was showing, so a stepped car draws a new one.
        colour[p] = tables.randomColour();
    };
    switch (result) {
        case kBackButton:
        case gaFEScreenBase::kBack:
            base->setNextScreen(kMultiplayerSelect);
            break;
        case kRace:
            saveLastUsed();
            for (int32_t p = 0; p < 2; ++p) {
                race.setCarName(p, tables.carName(car[p]));
                race.setCarColour(p, colour[p]);
            }
            race.setRaceName(tables.trackKey(track));
            base->setNextScreen(kLoading);
            break;
        case kPlayer1:
        case kPlayer2: {
            const int32_t p = result - kPlayer1;
            // Result 4, for example, gives p = 1 and returnButton 4: the next start puts the
            // chosen car into car[1] and highlights that same button.
            sub = {true, p, result};
            saveLastUsed();
            setIntKept(kSelectedCar, car[p]);
            setIntKept(kSelectedColour, colour[p]);
            base->setNextScreen(kCarChoice);
            break;
        }
        case kTrackButton:
            sub = {true, 2, result};
            saveLastUsed();
            setIntKept(kSelectedCourse, track);
            base->setNextScreen(kTrackSelect);
            break;
        case gaFEScreenBase::kLeft:
        case gaFEScreenBase::kRight: {
            const int32_t by = result == gaFEScreenBase::kRight ? 1 : -1;
            if (active == kPlayer1 || active == kPlayer2) stepCar(active - kPlayer1, by);
            if (active == kTrackButton) track = wrap(track + by, gaFrontendTables::kTrackCount);
            publishNames();
            break;
        }
        default:
            break;
    }
}
