// enAnimSetCache: resolving a set's name, the resource log line, the read and the one message.
#include "engine/model/enAnimSetCache.h"

#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimSetFileReader.h"

#include <cstdio>

std::unique_ptr<enAnimationSet> enAnimSetCache::load(const enResourceRef& ref) {
    const char* name = ref.getName();
    const enString path = enPathManager::instance().resolveGraphics(name ? name : "", "dxa");
    log()->printf("AnimSet\t[%s]\n", name ? name : "");
    std::unique_ptr<enAnimationSet> set = enAnimSetFileReader().read(path.c_str());
    if (!set) std::printf("Cannot load cached AnimSet: [%s]\n", path.c_str());
    return set;
}
