// A mesh as the model file describes it (node type 2): a range of the model's vertices and
// indices, its material and textures. Never drawn itself: a finished model draws a drawable mesh
// node in its place.
#pragma once
#include "engine/core/enBoundingSphere.h"
#include "engine/core/enName.h"
#include "engine/core/enNode.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enMeshExtension.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The mesh's material record: four texture slots, values and colours read from the file.
struct enMeshMaterial {
    enResourceRef textures[4];
    float values[4] = {0, 0, 0, 0};
    float colours[4][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    int32_t word = 0;
    uint8_t byte = 0;
    enResourceRef further;
};

class enMeshNode : public enNode {
public:
    enMeshNode() = default;
    enNode* clone() const override;
    enMeshNode* asMeshNode() override { return this; }
    /// Asks for each of the first three texture slots that is set, so they are loaded; then the children.
    void preload() override;

    /// Vertex count: last vertex plus 1.
    int32_t vertexCount() const { return lastVertex + 1; }

    int32_t firstIndex = 0;
    int32_t firstVertex = 0;
    int32_t indexCount = 0;
    uint32_t meshFlags = 0;  // enMeshFlagBits
    uint8_t strip = 0;
    std::vector<uint16_t> bonePalette;
    int32_t drawFlags = 0;
    float value = 1.0f;
    enResourceRef namePair;
    int32_t lastVertex = -1;
    enMeshMaterial material;
    enName materialName;  // the material is "shader/" plus this
    std::unique_ptr<enMeshExtension> extension;
    enBoundingSphere sphere;
};
