// gaFEScreenDriverSelectAI: the driver list from the default driver's record, the showroom car of the first
// era, and the chosen driver stored for the player the game options edit.
#include "game/frontend/gaFEScreenDriverSelectAI.h"

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendMovie.h"
#include "game/race/gaTransitionFadeAI.h"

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
    list->push_back(enString((std::string(name) + "_Frontend/driver").c_str()));
    broker().setStringList(kDriverList, list);
    broker().setScope(kDriverList, 0);
    broker().setString(kDriverName, name);
    broker().setInt(kDriver, 0);
    showDriver();
    // The first car of the first era stands in the showroom.
    gaCarShowroom showroom;
    showroom.begin();
    showroom.take(0, 0);
    showroom.showCar();
    ticks = 0;
}

void gaFEScreenDriverSelectAI::showDriver() {
    const gaFrontendDriverXmlData* d = defaultDriver();
    broker().setString(kDriverName, d && d->driverName.text() ? d->driverName.text() : "");
    broker().setString(kDisplayed, gaLocal::instance().text(kDriverTexts, driverId));
    m_seenDriver = broker().getInt(kDriver);
}

void gaFEScreenDriverSelectAI::leave() {
    base->setNextScreen(kGameOptions);
    gaFrontendMovie::instance().play(kBackgroundMovie, true);
    // The movie comes up from behind a dark veil that clears.
    auto* fader = new enEgg();
    fader->setName(enName("MovieFadeUp"));
    auto* fade = new gaTransitionFadeAI();
    fader->setBehaviour(0, fade);
    fader->group = 1;  // outlives the screen change
    fade->startColour[0] = fade->startColour[1] = fade->startColour[2] = 0.0f;
    fade->endColour[0] = fade->endColour[1] = fade->endColour[2] = 0.0f;
    fade->startColour[3] = kFadeAlpha;
    fade->endColour[3] = 0.0f;
    fade->removeWhenDone = true;
    fade->restart();
}

void gaFEScreenDriverSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (++ticks == kMovieStopTick) gaFrontendMovie::instance().stop();
    if (broker().getInt(kDriver) != m_seenDriver) showDriver();
    const int32_t result = base->readButtonInput(true);
    if (result == kChoose) {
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
