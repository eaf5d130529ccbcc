// The cache of animation sets by resource name, read once through the animation-set reader.
#pragma once
#include "engine/model/enAnimationSet.h"
#include "engine/model/enResourceCache.h"
#include "engine/render/enResourceLookups.h"

#include <functional>
#include <memory>

class enAnimSetCache : public enResourceCache<enAnimationSet>, public enAnimSetLookup {
public:
    /// Reads the animation-set file at a resolved path; null when it cannot.
    using Reader = std::function<std::unique_ptr<enAnimationSet>(const char* path)>;
    /// The process's animation-set reader; while none is set every load fails.
    static void setReader(Reader reader);

    explicit enAnimSetCache(enFile* log) : enResourceCache<enAnimationSet>(log) {}
    enAnimationSet* findAnimSet(const enResourceRef& ref) override { return get(ref); }

protected:
    std::unique_ptr<enAnimationSet> load(const enResourceRef& ref) override;
};
