// The cache of image banks by resource name, read once through the image-bank file reader and
// given their glyph tables after loading.
#pragma once
#include "engine/model/enImageBank.h"
#include "engine/model/enResourceCache.h"
#include "engine/render/enResourceLookups.h"

#include <memory>

class enImageBankCache : public enResourceCache<enImageBank>, public enImageBankLookup {
public:
    explicit enImageBankCache(enFile* log) : enResourceCache<enImageBank>(log) {}
    enDrawableImageBank* findImageBank(const enResourceRef& ref) override { return get(ref); }

protected:
    std::unique_ptr<enImageBank> load(const enResourceRef& ref) override;
};
