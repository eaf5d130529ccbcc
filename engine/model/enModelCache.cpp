// enModelCache: resolving a model name, the resource log line, the reader slot and the finish.
#include "engine/model/enModelCache.h"

#include "engine/core/enString.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"

namespace {
// The slot is a function-local static, built on first use, so a reader may be set during another
// file's static initialisation.
enModelCache::Reader& reader() {
    static enModelCache::Reader r;
    return r;
}
}  // namespace

void enModelCache::setReader(Reader r) { reader() = std::move(r); }

bool enModelCache::hasReader() { return bool(reader()); }

std::unique_ptr<enModel> enModelCache::load(const enResourceRef& ref) {
    const char* name = ref.getName();
    const enString path = enPathManager::instance().resolveGraphics(name ? name : "", "dx");
    // The line is logged before the reader is checked, so a load that fails for want of a reader
    // still appears in the log.
    log()->printf("Model\t[%s]\n", name ? name : "");
    if (!reader()) return nullptr;
    std::unique_ptr<enModel> model = reader()(path.c_str());
    if (model) model->finish();
    return model;
}

void enModelCache::releaseDeviceObjects() {
    forEachObject([](enModel& m) { m.releaseDeviceObjects(); });
}

// The frames stay owned by the cached model; the caller only borrows the pointer.
const enModel::VertexFrames* enModelCache::vertexAnimation(const enResourceRef& ref) {
    enModel* m = get(ref);
    return m && m->vertexFrames ? m->vertexFrames.get() : nullptr;
}
