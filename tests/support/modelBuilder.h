// Loaded models made in memory from a model description, as the model file reader makes them from
// a file of the same description: texture names under the model's folder, the geometry's root a
// plain node over the description's first node, the landscape and collision read from their chunk
// bodies, and the reader's shadow-material and water passes run over the tree.
#pragma once
#include "engine/model/enModel.h"
#include "engine/model/enModelDescription.h"

#include <memory>
#include <string>

namespace sfTest {

/// The model of the description; `folder` prefixes its texture names (as the file's folder does).
std::unique_ptr<enModel> buildModel(const enModelDescription& description, const std::string& folder = "");
/// The subtree of one node record, or null for a record no node kind here is made from (its
/// children then hang under a plain node).
enNode* buildNode(const enModelDescription::Node& record, enModel& model, const std::string& folder);

/// A mesh record over a vertex and index range with a material and textures (slot flags set for each).
enModelDescription::Node meshRecord(int32_t firstVertex, int32_t vertexCount, int32_t firstIndex, int32_t indexCount, const char* material,
                                    std::initializer_list<const char*> textures = {});
/// Appends an axis-aligned box of half extents about a centre as 24 vertices (uv 0..1 per face,
/// outward normals) and 36 indices relative to its first vertex; answers its first vertex.
int32_t appendBox(enModelDescription& d, const float centre[3], const float half[3], uint32_t colour);
/// Appends a flat quad in the y = height plane from (x0, z0) to (x1, z1), facing up, uv repeating
/// every `uvSize` metres; answers its first vertex.
int32_t appendGroundQuad(enModelDescription& d, float x0, float z0, float x1, float z1, float height, float uvSize, uint32_t colour);

}  // namespace sfTest
