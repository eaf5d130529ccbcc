// The mesh data of a model: vertex arrays, 16-bit indices and the source scene graph the model
// file describes; one record per model, and a private copy per deformed instance.
#pragma once
#include "engine/core/enNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class enModelGeometry {
public:
    enModelGeometry() = default;
    /// Frees the shared buffers it holds and its source tree.
    ~enModelGeometry();
    enModelGeometry(const enModelGeometry&) = delete;
    enModelGeometry& operator=(const enModelGeometry&) = delete;

    /// A copy for deforming: the vertex arrays and indices and a deep clone of the source tree,
    /// without tangent frames, buffers or the further block.
    std::unique_ptr<enModelGeometry> deformableCopy() const;
    int32_t vertexCount() const { return int32_t(positions.size() / 3); }

    std::vector<float> positions;  // 3 per vertex
    std::vector<float> normals;    // 3 per vertex, or empty
    std::vector<uint32_t> colours;  // ARGB per vertex, or empty
    std::vector<std::vector<float>> uvSets;  // 2 per vertex each
    std::vector<float> tangentFrames;        // 9 per vertex (tangent, second normal, binormal), or empty
    std::vector<uint16_t> indices;
    std::unique_ptr<enNode> root;  // the source scene graph
    uint32_t vertexBuffer = 0;     // buffer-manager handles, 0 for none
    uint32_t indexBuffer = 0;
    std::vector<uint8_t> further;
};
