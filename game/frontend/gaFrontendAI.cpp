// gaFrontendAI: every screen load of the start keeps the front end's entities (no reset); the race scene
// loads with a reset.
#include "game/frontend/gaFrontendAI.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/core/wsNetServices.h"
#include "engine/render/enParticleSystem.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMovie.h"
#include "game/ui/gaNetworkCountdown.h"
#include "game/world/gaMusicPlaylist.h"

namespace {
const enName kForceFeedback("Controller/ForceFeedback/Enabled");
const enName kAttractMode("Race/AttractMode");
const enName kLoadDataReady("Frontend/Network/LoadDataReady");
const enName kMusicVolume("Sound/Music/Volume");
constexpr int32_t kExitEnterNetworkRace = 4;
constexpr int32_t kBackgroundMovie = 3;
// Compared with the service's currentTime() less the invite's time stamp, so it is in the same
// unit.
constexpr int64_t kInviteMaxAge = 900;

gaFrontendAI::RaceSetup& raceSetup() {
    // A function-local static gives the default set-up before anyone calls setRaceSetup, whatever
    // the order of static initialisation.
    static gaFrontendAI::RaceSetup setup = setupRaceFromFrontend;
    return setup;
}

void dropParticles() {
    if (enParticleSystem* particles = enParticleSystem::instance()) particles->clear();
}

void loadStartScreen(int32_t id) { gaFrontendScreens::loadScreen(id, false, true, true); }

/// The advert zone of a race scene: the text after its last "/". It lives until the next race.
const char* raceZone(const std::string& raceName) {
    // Static because the caller gets a pointer into it, which the next call invalidates. In a name
    // without "/", rfind gives npos and adding 1 wraps to 0, so the whole name is the zone.
    static std::string zone;
    zone = raceName.substr(raceName.rfind('/') + 1);
    return zone.c_str();
}
}  // namespace

gaFrontendAI::~gaFrontendAI() { gaFrontendData::instance().setRunning(false); }

void gaFrontendAI::setRaceSetup(RaceSetup setup) { raceSetup() = setup; }

// Shared by all instances, so a launch under way does not depend on one object. Zero means no
// launch is pending.
int32_t& gaFrontendAI::launchCounter() {
    static int32_t counter = 0;
    return counter;
}

void gaFrontendAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = enBroker::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    gaRaceData& race = gaRaceData::instance();
    // Running is cleared below, so whether the front end already ran is taken first.
    const bool wasRunning = fe.getRunning();

    // Cleared first; each of the four routes below sets Active and Running again before it loads a
    // screen or returns.
    fe.setActive(false);
    fe.setOutputRaceData(false);
    fe.setRunning(false);
    for (enName key : {enUIState::keyChangeTo(), enUIState::keyActive(), enUIState::keyControl()}) b.setInt(key, 0);
    b.setBool(kForceFeedback, false);
    b.setScope(kForceFeedback, 0);

    gaFrontendScreens::declareDeveloperMenu();
    for (int32_t id = 0; id < gaFrontendScreens::kCount; ++id)
        enSceneManager::instance().addListName(screenSceneName(id));

    // Taken once for two decisions: whether the music plays on and which route is used. The routes
    // are tried in order: network race, return screen, front end already running, first start.
    const int32_t exitType = race.getExitType();
    gaNetworkCountdown::instance().reset();
    enMusicRequest& music = enMusicRequest::instance();
    music.resettable = 1;
    if (exitType != kExitEnterNetworkRace) music.command = enMusicRequest::kStop;
    b.setBool(kAttractMode, false);

    if (enGraphicsInterface* draw = enGraphicsHooks::instance().draw)
        if (const enEnvironment* env = draw->environment()) {
            // The environment is read-only here, so a copy is changed and handed back, which keeps
            // its other settings.
            enEnvironment settings = *env;
            settings.carried8 = 0;  // no motion blur in the front end
            draw->setEnvironment(settings);
        }

    setProfileBarsAlpha(0.4f);

    // Goes straight to the loading screen and leaves any return screen value in place.
    if (exitType == kExitEnterNetworkRace) {
        fe.setActive(true);
        fe.setRunning(true);
        loadStartScreen(gaFrontendScreens::kLoading);
        return;
    }
    if (const int32_t returnScreen = fe.getReturnScreen(); returnScreen != 0) {
        fe.setActive(true);
        fe.setRunning(true);
        dropParticles();
        // Cleared before the load so that the next start does not go to the same screen again; the
        // local copy still names it.
        fe.setReturnScreen(0);
        fe.setReturnScreenQuit(0);
        fe.setReturnScreenRaceComplete(0);
        gaFrontendMovie::instance().stop();
        gaFrontendMovie::instance().play(kBackgroundMovie, true);
        // The intro movie is the one return screen that starts without the front end's music.
        if (returnScreen != gaFrontendScreens::kIntroMovie) playFrontendMusic();
        loadStartScreen(returnScreen);
        createMouseCursor();
        return;
    }
    // The front end was running and nothing asks for another screen, so the flags are restored and
    // the current screen is left as it is.
    if (wasRunning) {
        fe.setActive(true);
        fe.setRunning(true);
        return;
    }
    fe.setActive(true);
    fe.setRunning(true);
    leaveAdZone();
    enterAdZone("Frontend");
    dropParticles();
    // A waiting invite skips the intro movie and goes to the main menu, with the music started
    // here.
    if (isOnlineInvitePending()) {
        playFrontendMusic();
        loadStartScreen(gaFrontendScreens::kMainMenu);
    } else {
        loadStartScreen(gaFrontendScreens::kIntroMovie);
    }
}

void gaFrontendAI::update(enEgg* egg) {
    (void)egg;
    int32_t& counter = launchCounter();
    // launchRace sets 2 later in this same function, so the count falls to 1 on the next update
    // and to 0 on the one after, when the scene loads. The test for 0 keeps an idle counter from
    // going negative.
    if (counter != 0 && --counter == 0) {
        enString name;
        gaRaceData::instance().getRaceName(name);
        const char* text = name.c_str();
        const std::string raceName = text ? text : "";
        enSceneManager::instance().loadScene(enName(raceName.c_str()), true, true, 1);
        // A name without a "/" keeps the current advert zone.
        if (raceName.find('/') != std::string::npos) {
            leaveAdZone();
            enterAdZone(raceZone(raceName));
        }
    }
    // A request flag set elsewhere; it is checked after the countdown, so the tick that launches
    // does not also count down.
    if (gaFrontendData::instance().getOutputRaceData()) {
        gaFrontendMovie::instance().stop();
        launchRace();
    }
}

void gaFrontendAI::launchRace() {
    gaFrontendData& fe = gaFrontendData::instance();
    // Cleared before the set-up can fail, so one request makes one attempt.
    fe.setOutputRaceData(false);
    // A null set-up counts as success and launches with the race data as it stands. On failure the
    // countdown is not armed, so no race scene is loaded.
    if (RaceSetup setup = raceSetup(); setup && !setup()) {
        loadStartScreen(kRaceLaunchFallbackScreen);  // Running stays true: the front end carries on
        return;
    }
    fe.setRunning(false);
    enBroker::instance().setBool(kLoadDataReady, true);
    // What the race scene loads is kept apart from the front end's resources.
    enResourceGroupStack::instance().push(enName("race"), true);
    // Armed only after the resource group is pushed, as the load it triggers belongs in that
    // group.
    launchCounter() = 2;
    // A leftover network exit type would make the next start() take the network route again.
    gaRaceData::instance().setExitType(0);
}

void playFrontendMusic() {
    // The old request is stopped before its fields change, and play() comes last so that it sees
    // the new track, volume and fades. The volume is read at each call and so follows the player's
    // setting.
    enMusicRequest& music = enMusicRequest::instance();
    music.stop();
    music.track = gaMusicPlaylist::trackKey(0);
    music.volume = enBroker::instance().getFloat(kMusicVolume);
    music.fadeInRate = 1.0f;
    music.fadeOutRate = 0.75f;
    music.play();
}

bool isOnlineInvitePending() {
    wsOnlineService* service = wsNetServices::instance().onlineService;
    // Returns before `asked` is set, so a later call can still ask once the service exists.
    if (!service) return false;
    static bool asked = false;
    static std::optional<wsOnlineInvite> kept;
    // The service is asked for a pending invite once per run and the answer is kept for later
    // calls.
    if (!asked) {
        asked = true;
        if (wsOnlineInvite invite; service->pendingInvite(invite)) kept = invite;
    }
    // An invite stamped 1000 still counts at 1900 and is dropped at 1901. Once dropped it is not
    // fetched again, and only an active invite can then make this true.
    if (kept && service->currentTime() - kept->timeStamp > kInviteMaxAge) kept.reset();
    return service->inviteActive() || kept.has_value();
}
