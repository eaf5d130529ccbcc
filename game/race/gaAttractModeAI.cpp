// gaAttractModeAI: the attract race's clock, its camera switches, the tile wipe and the way out.
#include "game/race/gaAttractModeAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enRandom.h"
#include "engine/core/enSceneManager.h"
#include "game/race/gaTransitionAI.h"

namespace {
// Runs a self-playing race off one counter that drops by one per update: the camera switches at
// multiples of 300, the wipe starts at 24 and the front end loads at 0. If the attract key is off,
// start() kills the entity and sets the done flag, which makes update() return at once.
const enName kAttract("Race/AttractMode");
const enName kTime("Race/AttractTime");
const enName kNext("Camera0/Next");
const enName kSwitch("Camera0/Switch");
const enName kBlur("PS2/MotionBlur");
constexpr int32_t kBlurRest = 128;
constexpr int32_t kTile = 32;
constexpr int32_t kTileExtraHold = 30;
}  // namespace

gaAttractModeAI::~gaAttractModeAI() {
    if (m_started) enBroker::instance().setInt(kBlur, kBlurRest);  // a prototype never started
}

void gaAttractModeAI::start(enEgg* egg) {
    m_started = true;
    enBroker& broker = enBroker::instance();
    if (!broker.getBool(kAttract)) {
        if (egg) egg->kill();
        m_done = true;
        return;
    }
    m_countdown = broker.getInt(kTime);
    if (m_countdown == 0) m_countdown = kDefaultTicks;
}

void gaAttractModeAI::update(enEgg* egg) {
    (void)egg;
    if (m_done) return;
    enBroker& broker = enBroker::instance();
    if (m_countdown > 0) {
        --m_countdown;
        if (m_countdown == 0) {
            broker.setBool(kAttract, false);
            enSceneManager::instance().loadScene(enName("Frontend"), true, true, 1);
            m_done = true;
        }
    }
    if (m_countdown == kWipeTicks) {
        // The counter equals 24 for one update only, so the grid is made once: 20 columns by 15
        // rows, 300 tiles.
        for (int32_t x = 0; x < 640; x += kTile)
            for (int32_t y = 0; y < 480; y += kTile) {
                auto* tile = new gaTransitionAI(x, y);
                tile->image = enName("misc/fade/block32");
                tile->extraHold = kTileExtraHold;
                (new enEgg())->setBehaviour(0, tile);
            }
    }
    // From 3600 the switches fall at 3300, 3000 and so on down to 300, because the counter drops
    // before the test. The lower bound is needed since 0 is also a multiple of 300.
    if (m_countdown % kSwitchTicks == 0 && m_countdown >= kWipeTicks) {
        broker.setBool(kNext, true);
        broker.setBool(kSwitch, true);
        broker.setInt(kBlur, 32 + int32_t(96.0f * enRandom::instance().nextUnit()));
    }
}
