// The cache of loaded models by resource name: read once through the model file reader, finished
// for drawing right after loading, their device objects released when the device is lost.
#pragma once
#include "engine/model/enModel.h"
#include "engine/model/enResourceCache.h"
#include "engine/render/enResourceLookups.h"

#include <functional>
#include <memory>

class enModelCache : public enResourceCache<enModel>, public enModelLookup {
public:
    /// Reads the model file at a resolved path; null when it cannot.
    using Reader = std::function<std::unique_ptr<enModel>(const char* path)>;
    /// The process's model file reader; while none is set every model load fails.
    static void setReader(Reader reader);
    static bool hasReader();

    explicit enModelCache(enFile* log) : enResourceCache<enModel>(log) {}

    /// Every loaded model releases its device objects and is bound again on its next draw.
    void releaseDeviceObjects();
    /// The model's vertex-animation frames, or null when it did not load or has none.
    const enModel::VertexFrames* vertexAnimation(const enResourceRef& ref);

    enDrawableModel* findModel(const enResourceRef& ref) override { return get(ref); }

protected:
    std::unique_ptr<enModel> load(const enResourceRef& ref) override;
};
