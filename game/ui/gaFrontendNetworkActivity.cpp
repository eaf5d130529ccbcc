// gaFrontendNetworkActivity: the indicator's level and the beams' phase, shown through the two sprites.
#include "game/ui/gaFrontendNetworkActivity.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUI2dHelper.h"

// Fades an indicator and a separate beams sprite with one level that climbs while the broker
// reports activity and decays afterwards. update runs the level and a repeating beam phase, then
// applies both to the sprites.
enXmlNode* gaFrontendNetworkActivity::writeProperties() const { return new enXmlNode(className); }

void gaFrontendNetworkActivity::update(enEgg* egg) {
    static const enName kActivity("Frontend/Network/Activity"), kBeams("NetworkActivityBeams");
    // A rise from 0 to full takes 13 ticks; the decay removes two ninths of the rest each tick.
    if (enBroker::instance().getBool(kActivity)) level += 0.08f;
    else level -= level * 0.22222222f;
    // Proportional decay alone would not reach 0. The first rise of 0.08 lies above this limit, so
    // it is not swallowed.
    if (level < 0.05f) level = 0;
    if (level > 1) level = 1;
    beamPhase += 0.09f;
    // From 0.3 the phase climbs to 0.84 in six ticks and wraps on the seventh.
    if (beamPhase > 0.9f) beamPhase = 0.3f;

    const enUI2dHelper& ui = enUI2dHelper::instance();
    const bool shown = level >= 0.01f;
    if (ui.has2d(egg)) {
        ui.setVisible(egg, shown);
        ui.setColour(egg, 1, 1, 1, level);
    }
    enEgg* beams = enEggManager::instance().findByName(kBeams);
    if (ui.has2d(beams)) {
        ui.setVisible(beams, shown);
        ui.setColour(beams, 1, 1, 1, beamPhase * level);
    }
}
