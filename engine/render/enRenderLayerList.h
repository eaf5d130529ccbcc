// The render layers: extra views of the scene drawn into render targets (reflections) before each frame.
// The list keeps the records its users add; drawing them comes with the render-to-texture passes.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

/// One layer: the entity it follows, its colour and depth targets, the entities it draws, then its kind,
/// a value and the target's size.
struct enRenderLayer {
    enName follow;
    enResourceRef colourTarget;
    enResourceRef depthTarget;
    std::vector<enName> layerNames;
    int32_t kind = 0;
    float value = 0.0f;
    int32_t size = 0;
};

class enRenderLayerList {
public:
    /// Made on first use.
    static enRenderLayerList& instance();
    /// Destroys every layer of the list.
    void clear() { m_layers.clear(); }
    /// Appends a copy of the record.
    void add(const enRenderLayer& layer) { m_layers.push_back(layer); }
    const std::vector<enRenderLayer>& layers() const { return m_layers; }

private:
    enRenderLayerList() = default;
    std::vector<enRenderLayer> m_layers;
};
