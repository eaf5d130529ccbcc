// The render layers: extra views of the scene that game code asks for (the car's reflection, the
// water's), drawn into square targets before each frame by the off-screen passes.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

#include <cstdint>
#include <vector>

/// One layer. A new one has no source, empty names and no entities; the caller sets the rest.
struct enRenderLayer {
    enName source;               // the entity looked at (kind 0) or whose reflection is drawn (kind 1)
    enResourceRef targetName;    // colour texture drawn into, made on first use
    enResourceRef depthName;     // depth-stencil surface, made on first use
    std::vector<enName> entities;  // drawn into the layer, in this order
    int32_t kind = 0;            // 0 toward the source; 1 mirrored in the water level; else the main camera
    float fieldOfView = 0.0f;    // degrees (kind 0)
    int32_t size = 0;            // width and height of both targets in pixels
};

class enRenderLayerList {
public:
    /// The one list, created empty on first use and kept until exit.
    static enRenderLayerList& instance();

    void clear() { m_layers.clear(); }
    /// Appends a copy: changing the caller's record afterwards leaves the list as it is.
    void add(const enRenderLayer& layer) { m_layers.push_back(layer); }
    const std::vector<enRenderLayer>& layers() const { return m_layers; }

    /// The sky's name, set by the sky behaviour; the renderer does not read it.
    enResourceRef name;

private:
    enRenderLayerList() = default;
    std::vector<enRenderLayer> m_layers;
};
