// printSoundCacheStats: the sound layer may be off, so its cache may be missing.
#include "engine/model/enSoundCacheStats.h"

#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsDevice.h"

void printSoundCacheStats() {
    if (const wsDsCache* cache = wsDsDevice::instance().cache()) cache->printStats();
}
