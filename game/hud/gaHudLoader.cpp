// gaHudLoader: the HUD scene groups queued at the race's start, in the order they must hatch.
#include "game/hud/gaHudLoader.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enSceneManager.h"

namespace {
void load(const char* scene) {
    // No reset: the race scene stays; hatched; one frame is not drawn while the group loads.
    enSceneManager::instance().loadScene(enName(scene), false, true, 1);
}
}  // namespace

void gaHudLoader::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    if (broker.getBool(enName("Frontend/Active"))) {
        const bool replay = broker.getBool(enName("Race/PlaybackReplay"));
        const enName visible("Hud/Visible");
        load("Race/RaceCommon");
        if (!replay) load("FrontendScreens/PauseScreen");
        if (broker.getBool(enName("Race/AttractMode"))) {
            load("Hud/AttractMode");
            broker.setBool(visible, true);
        } else if (replay) {
            load("Hud/Replay");
        } else if (broker.getInt(enName("Race/NumPlayers")) == 1) {
            load("Hud/HudCommon");
            load(broker.getInt(enName("Sorn/SpeedUnits")) == 0 ? "Hud/Hud_mph" : "Hud/Hud_kph");
            broker.setBool(visible, !replay);
        } else {
            load("Hud/HudSplitScreen");
            broker.setBool(visible, !replay);
        }
        broker.setScope(visible, 0);
    }
    if (egg) egg->kill();
}
