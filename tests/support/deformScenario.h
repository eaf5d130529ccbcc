// A flat grid mesh for the damage deformer: vertices on the y = 0 plane a fixed spacing apart,
// coloured and indexed as two triangles per cell; shared by the deformer's tests and benchmark.
#pragma once
#include "engine/model/enModelDescription.h"
#include "engine/model/enModelGeometry.h"

#include <cstdint>
#include <memory>

namespace sfTest {

/// Appends `side` x `side` vertices centred on the origin, `spacing` apart, facing up, uv 0..1 over
/// the grid; answers the first vertex.
inline int32_t appendGrid(enModelDescription& d, int32_t side, float spacing, uint32_t colour) {
    if (d.uvSets.empty()) d.uvSets.emplace_back();
    const int32_t first = d.vertexCount();
    const float half = 0.5f * spacing * float(side - 1);
    for (int32_t z = 0; z < side; ++z)
        for (int32_t x = 0; x < side; ++x) {
            d.positions.insert(d.positions.end(), {float(x) * spacing - half, 0.0f, float(z) * spacing - half});
            d.normals.insert(d.normals.end(), {0.0f, 1.0f, 0.0f});
            d.colours.push_back(colour);
            d.uvSets[0].insert(d.uvSets[0].end(), {float(x) / float(side - 1), float(z) / float(side - 1)});
        }
    for (int32_t z = 0; z + 1 < side; ++z)
        for (int32_t x = 0; x + 1 < side; ++x) {
            const uint16_t a = uint16_t(z * side + x), b = uint16_t(a + 1), c = uint16_t(a + side), e = uint16_t(c + 1);
            d.indices.insert(d.indices.end(), {a, b, c, b, e, c});  // facing up, as the ground quads do
        }
    return first;
}

/// The geometry of a grid alone, as a loaded model holds it.
inline std::unique_ptr<enModelGeometry> gridGeometry(int32_t side, float spacing, uint32_t colour) {
    enModelDescription d;
    appendGrid(d, side, spacing, colour);
    auto g = std::make_unique<enModelGeometry>();
    g->positions = d.positions;
    g->normals = d.normals;
    g->colours = d.colours;
    g->uvSets = d.uvSets;
    g->indices = d.indices;
    return g;
}

}  // namespace sfTest
