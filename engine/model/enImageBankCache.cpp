// enImageBankCache: resolving a bank's name, the resource log line, the read and the glyph table.
#include "engine/model/enImageBankCache.h"

#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enImageBankFileReader.h"

std::unique_ptr<enImageBank> enImageBankCache::load(const enResourceRef& ref) {
    const char* name = ref.getName();
    const enString path = enPathManager::instance().resolveGraphics(name ? name : "", "dxb");
    log()->printf("ImageBank\t[%s]\n", name ? name : "");
    std::unique_ptr<enImageBank> bank = enImageBankFileReader().read(path.c_str());
    if (bank) bank->buildGlyphTable();
    return bank;
}
