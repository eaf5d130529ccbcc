// enSceneFileCache: the singleton; preloading arrives with the data files.
#include "engine/data/enSceneFileCache.h"

enSceneFileCache& enSceneFileCache::instance() {
    static enSceneFileCache* cache = new enSceneFileCache();
    return *cache;
}
