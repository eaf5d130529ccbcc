// gaFEScreenNetworkPreHostAI: six era buttons in the button manager; a choice opens the host lobby.
#include "game/frontend/gaFEScreenNetworkPreHostAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/wsNetTransport.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaNetworkCountdown.h"

namespace {
// Runs the screen where the host of a new network game picks its era. The start registers six era
// buttons with the shared button manager, and each update turns a button result into the race data
// and broker keys of a fresh game before asking for the host lobby. Once a next screen is set,
// later updates only apply it and read no more input.
const enName kLive("Network/XboxLive/Enabled");
const enName kHalfNonce("Network/HalfNonce");
const enName kSessionLost("Frontend/Network/SessionLost");
const enName kEra("Frontend/CarSelect/Era");
const enName kEraLocked("Frontend/CarSelect/EraLocked");
constexpr int32_t kMultiplayerSelect = 13, kNetworkGames = 14, kNetworkHost = 15;
constexpr int32_t kFirstActive = 3;
constexpr int32_t kHostState = 1;
const char* const kEras[6] = {"EraC1", "EraC2", "EraC3", "EraC4", "EraC5", "EraSP"};
}  // namespace

gaFEScreenNetworkPreHostAI::~gaFEScreenNetworkPreHostAI() {
    if (!online) return;
    if (gaFrontendMenuButtonManagerAI* manager = gaFEScreenHelpers::buttonManager()) manager->reset();
}

void gaFEScreenNetworkPreHostAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(kFirstActive);
    if (gaFrontendMenuButtonManagerAI* manager = gaFEScreenHelpers::buttonManager())
        for (const char* name : kEras) manager->addButton(enName(name), true);
    // Until this is read, online is false, so a screen destroyed before its start leaves the
    // button manager alone.
    online = enBroker::instance().getBool(kLive);
}

void gaFEScreenNetworkPreHostAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    // Runs before the early return below, so it is still called after a choice has been made.
    base->applyPendingScreen();
    if (done || base->hasNextScreen()) return;
    gaRaceData& race = gaRaceData::instance();
    enBroker& b = enBroker::instance();
    wsNetTransport* transport = wsNetTransportHolder::instance().current();
    // A null transport does not count as a lost network; only an existing one that reports no
    // network leads back to the multiplayer select.
    if (!online && transport && !transport->networkAvailable()) {
        race.setNetworkBrowse(false);
        base->setNextScreen(kMultiplayerSelect);
        return;
    }
    // The online service's forced choice never comes: nothing installs that service.
    const int32_t result = base->readButtonInput(true);
    if (result >= 1 && result <= kEraButtons) {
        // Button results count from 1 and eras from 0: result 3 is era 2, the third name in kEras.
        const int32_t era = result - 1;
        // Empties the car and game type of an earlier game, so the lobby starts without them.
        race.setNetworkSelectedCar("");
        race.setNetworkSelectedGameType(-1);
        race.setNetworkSyncState(kHostState);
        race.setNetworkGameToken(b.getInt(kHalfNonce));
        gaNetworkCountdown::instance().reset();
        b.setBool(kSessionLost, false);
        b.setInt(kEra, era);
        b.setBool(kEraLocked, true);
        // The era is kept both in the broker and in the race data; the two must be set to the same
        // value.
        race.setNetworkSelectedEra(era);
        done = true;
        base->setNextScreen(kNetworkHost);
    } else if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kNetworkGames);
    }
}
