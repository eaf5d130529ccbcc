// gaFEScreenTitleScreenAI: the idle count runs on every tick without a select; the attract car is drawn
// from the engine's generator.
#include "game/frontend/gaFEScreenTitleScreenAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
// Waits for a select and counts the ticks that pass without one. A select leads to the main menu;
// once the count passes the limit, update picks a random car for slot 0, sets the attract mode and
// asks for the loading screen. Both ways set the next screen, which applyPendingScreen handles on
// a following tick.
constexpr int32_t kScreenId = 1;
constexpr int32_t kBackgroundMovie = 3;
const enName kCameFromIntro("Frontend/CameFromIntroMovie");
// Five cars of the front end's car list.
const char* const kAttractCars[gaFEScreenTitleScreenAI::kAttractCarCount] = {"Junior", "Bull", "CrazyBug", "Redneck",
                                                                             "DesertRider"};
}  // namespace

const char* gaFEScreenTitleScreenAI::attractCar(int32_t index) {
    return index >= 0 && index < kAttractCarCount ? kAttractCars[index] : kAttractCars[0];
}

void gaFEScreenTitleScreenAI::start(enEgg* egg) {
    (void)egg;
    m_base = std::make_unique<gaFEScreenBase>(kScreenId);
    enUIState::instance().setActive(0);
    enBroker& b = enBroker::instance();
    // The flag is read before it is cleared below, so the movie starts here just once for each
    // time the flag is set.
    if (b.getBool(kCameFromIntro)) gaFrontendMovie::instance().play(kBackgroundMovie, true);
    playFrontendMusic();
    b.setBool(kCameFromIntro, false);
    killEggByName("IntroFader");
    m_ticks = 0;
    m_launched = false;
}

void gaFEScreenTitleScreenAI::update(enEgg* egg) {
    (void)egg;
    if (!m_base) return;
    // Read before applyPendingScreen, so the tick that handles a screen change takes no input and
    // adds nothing to the idle count, whatever that call leaves behind.
    const bool pending = m_base->hasNextScreen();
    m_base->applyPendingScreen();
    if (pending || m_launched) return;
    if (m_base->readButtonInput(true) == gaFEScreenBase::kSelectNoButton) {
        m_base->setNextScreen(gaFrontendScreens::kMainMenu);
        enEggManager::instance().setGroupVisibility(1, 1, 1);
        gaFrontendMovie::instance().play(kBackgroundMovie, true);
        return;
    }
    // The count is raised before the test: ticks 1 to 900 return here and tick 901 starts the
    // attract race. Input other than a select does not reset it.
    if (++m_ticks <= kIdleTicks) return;
    enString car;
    car.assign(attractCar(enRandom::instance().nextInt(0, kAttractCarCount)));
    gaRaceData::instance().setCarName(0, car);
    gaFrontendData::instance().setMode(kAttractMode);
    m_base->setNextScreen(gaFrontendScreens::kLoading);
    m_launched = true;
}
