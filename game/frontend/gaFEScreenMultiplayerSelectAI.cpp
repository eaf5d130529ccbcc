// gaFEScreenMultiplayerSelectAI: networking off on entry, then the LAN games list or the split-screen set-up.
#include "game/frontend/gaFEScreenMultiplayerSelectAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEngineLock.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace {
const enName kHelper("Frontend/MultiplayerSelect/HelperText");
const enName kSessionLost("Frontend/Network/SessionLost");
constexpr int32_t kLanTransport = 1;
constexpr int32_t kLanLaps = 2;
constexpr int32_t kNetworkMode = 10, kSplitMode = 11;
constexpr int32_t kMainMenu = 5, kNetworkGames = 14, kNetworkHost = 15, kSplitGame = 57;
}  // namespace

void gaFEScreenMultiplayerSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    gaFEScreenHelpers::defaultActive(kLan);
    gaNetworkSession::instance().setEnabled(false);
    gaRaceData& race = gaRaceData::instance();
    race.setNetworkTransport(kLanTransport);
    race.setNetworkBrowse(false);
    race.setNetworkSelectedScreen(0);
    enBroker& b = enBroker::instance();
    b.setBool(kSessionLost, false);
    killEggByName("ScreenFader");
    b.setString(kHelper, "");
}

void gaFEScreenMultiplayerSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        for (const char* name : {"BtBack", "BtLan", "BtSplitScreen"}) addMouseButton(name);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    gaFrontendData& fe = gaFrontendData::instance();
    gaNetworkSession& session = gaNetworkSession::instance();
    switch (base->readButtonInput(true)) {
        case kLan: {
            {
                enEngineLock lock;
                session.mode = gaNetworkSession::kLanMode;
            }
            session.setEnabled(true);
            gaRaceData::instance().setNumLaps(kLanLaps);
            fe.setMode(kNetworkMode);
            fe.setReturnScreenQuit(kNetworkGames);
            fe.setReturnScreenRaceComplete(kNetworkHost);
            base->setNextScreen(kNetworkGames);
            break;
        }
        case kSplit:
            fe.setMode(kSplitMode);
            fe.setReturnScreenQuit(kSplitGame);
            fe.setReturnScreenRaceComplete(kSplitGame);
            base->setNextScreen(kSplitGame);
            break;
        case kBackButton:
        case gaFEScreenBase::kBack:
            session.setEnabled(false);
            base->setNextScreen(kMainMenu);
            break;
        default:
            break;
    }
}
