// The cache of animation sets by resource name, read once through the animation-set file reader.
#pragma once
#include "engine/model/enAnimationSet.h"
#include "engine/model/enResourceCache.h"
#include "engine/render/enResourceLookups.h"

#include <memory>

class enAnimSetCache : public enResourceCache<enAnimationSet>, public enAnimSetLookup {
public:
    explicit enAnimSetCache(enFile* log) : enResourceCache<enAnimationSet>(log) {}
    enAnimationSet* findAnimSet(const enResourceRef& ref) override { return get(ref); }

protected:
    std::unique_ptr<enAnimationSet> load(const enResourceRef& ref) override;
};
