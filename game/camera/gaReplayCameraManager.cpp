// gaReplayCameraManager: the random shot choice.
#include "game/camera/gaReplayCameraManager.h"

#include "engine/core/enRandom.h"

int32_t gaReplayCameraManager::nextShot(int32_t group) {
    const Group& g = groups[group];
    return g.first + enRandom::instance().nextInt(0, g.count);
}

// Only the side effect counts: the draw moves the shared generator on and so changes which shots
// follow.
void gaReplayCameraManager::beforeSwitch(int32_t group) { enRandom::instance().nextInt(0, groups[group].count); }
