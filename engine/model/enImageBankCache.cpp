// enImageBankCache: resolving a bank's name, the resource log line, the reader slot and the glyph table.
#include "engine/model/enImageBankCache.h"

#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"

namespace {
enImageBankCache::Reader& reader() {
    static enImageBankCache::Reader r;
    return r;
}
}  // namespace

void enImageBankCache::setReader(Reader r) { reader() = std::move(r); }

std::unique_ptr<enImageBank> enImageBankCache::load(const enResourceRef& ref) {
    const char* name = ref.getName();
    const enString path = enPathManager::instance().resolveGraphics(name ? name : "", "dxb");
    log()->printf("ImageBank\t[%s]\n", name ? name : "");
    std::unique_ptr<enImageBank> bank = reader() ? reader()(path.c_str()) : nullptr;
    if (bank) bank->buildGlyphTable();
    return bank;
}
