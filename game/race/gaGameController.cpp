// gaGameController: pause, leave, skip and chat from the keyboard-flags client.
#include "game/race/gaGameController.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/control/gaKeyboardFlagsInput.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"

namespace {
const enName kPlayback("Race/PlaybackReplay");
const enName kAttract("Race/AttractMode");
const enName kPause("Controller/Pause");
const enName kQuitRace("Controller/QuitRace");
const enName kMenuEnabled("Race/PauseMenu/Enabled");
const enName kSkipStartCam("Race/SkipStartCam");
const enName kChat("Network/ChatRequest");
const enName kQuit("Game/Quit");
constexpr int kExitQuit = 1;
constexpr int kExitReplay = 3;
constexpr int kExitRestart = 4;
}  // namespace

// Constructor and destructor are defined here, where the included header supplies
// gaKeyboardFlagsClient; the class header only forward-declares it, and unique_ptr needs the full
// type to delete it.
gaGameController::gaGameController() : enAI("gaGameController") {}
gaGameController::~gaGameController() = default;

void gaGameController::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    // In a replay no input client is made, so both tests at the top of update() stop it from
    // acting.
    if (broker.getBool(kPlayback)) {
        if (egg) egg->kill();
        m_done = true;
        return;
    }
    m_input = std::make_unique<gaKeyboardFlagsClient>();
    // Requests left set by an earlier race would otherwise pause or end this one on its first
    // update.
    broker.setBool(kQuitRace, false);
    broker.setBool(kPause, false);
    m_attract = broker.getBool(kAttract);
    m_playback = broker.getBool(kPlayback);
    m_noMenu = m_attract || m_playback;
    m_done = false;
    broker.setBool(kSkipStartCam, false);
}

void gaGameController::update(enEgg* egg) {
    (void)egg;
    if (m_done || !m_input) return;
    enBroker& broker = enBroker::instance();
    const bool pause = broker.getBool(kPause) || m_input->escape;
    if (pause && !m_noMenu) broker.setBool(kMenuEnabled, true);
    // In an ordinary race a pause only opens the menu, and leaving waits for the quit flag. With
    // no menu to open, pause itself leaves, and so does skip.
    const bool leave = broker.getBool(kQuitRace) || (pause && m_noMenu) || (m_input->skip && (m_attract || m_playback));
    if (leave) {
        if (gaFrontendData::instance().getActive()) {
            gaRaceData& race = gaRaceData::instance();
            // The exit type is settled before returnToFrontend(). A restart already chosen is
            // kept, since overwriting it with quit would lose the request.
            if (broker.getBool(kPlayback))
                race.setExitType(kExitReplay);
            else if (race.getExitType() != kExitRestart)
                race.setExitType(kExitQuit);
            gaRaceExit::instance().returnToFrontend();
            m_done = true;
        } else {
            broker.setBool(kQuit, true);
        }
        // Returning here keeps the skip press that ended an attract race from also setting the
        // start camera flag.
        return;
    }
    if (m_input->skip) broker.setBool(kSkipStartCam, true);
    if (m_input->chat) broker.setBool(kChat, true);
}
