// The cache of image banks by resource name, read once through the image-bank reader and given
// their glyph tables after loading.
#pragma once
#include "engine/model/enResourceCache.h"
#include "engine/render/enImageBank.h"
#include "engine/render/enResourceLookups.h"

#include <functional>
#include <memory>

class enImageBankCache : public enResourceCache<enImageBank>, public enImageBankLookup {
public:
    /// Reads the image-bank file at a resolved path; null when it cannot.
    using Reader = std::function<std::unique_ptr<enImageBank>(const char* path)>;
    /// The process's image-bank reader; while none is set every load fails.
    static void setReader(Reader reader);

    explicit enImageBankCache(enFile* log) : enResourceCache<enImageBank>(log) {}
    enImageBank* findImageBank(const enResourceRef& ref) override { return get(ref); }

protected:
    std::unique_ptr<enImageBank> load(const enResourceRef& ref) override;
};
