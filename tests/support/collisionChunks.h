// Writers of the model file's collision and landscape chunk bodies from descriptions in code, so the
// loaders are driven by the same bytes a file holds; shared by tests and benchmarks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enHullDescription.h"
#include "engine/physics/enLandTriangleGrid.h"

namespace sfTest {

/// Little-endian fields appended to a byte list.
struct ChunkBytes {
    std::vector<uint8_t> bytes;
    void i32(int32_t v);
    void u32(uint32_t v);
    void f32(float v);
    void vec3(const float* v);
    void plane(const enCollisionPlane& p);
    void text(const std::string& s);  // a counted string
};

/// A node-object plane tree: node 0 is the root. Solid leaves may only be back children and empty
/// leaves only front children, as the file's flags can say.
struct TreeSpec {
    enum Kind { PLANE, SOLID, EMPTY, CONVEX };
    struct Node {
        Kind kind = PLANE;
        bool hasPlane = false;
        enCollisionPlane plane;
        bool hasSet = false;
        uint32_t set = 0;  // count in bits 24-31, first plane below
        int32_t back = -1, front = -1;
    };
    std::vector<Node> nodes;
    std::vector<enCollisionPlane> planes;

    int32_t planeNode(const enCollisionPlane& p);
    int32_t leaf(Kind kind);
    int32_t convex(uint32_t first, uint32_t count);
    /// Extra counts written into the header beyond what the nodes use (a header may declare more).
    int32_t spare[4] = {0, 0, 0, 0};
};
/// The body of chunk 100 for the tree (the root's plane node not counted in the header).
std::vector<uint8_t> treeChunk(const TreeSpec& plan);

/// The body of chunk 101: the sphere, then the second hull, then the first.
std::vector<uint8_t> entityCollisionChunk(const float* sphereCentre, float radius, const enHullDescription& second,
                                          const enHullDescription& first);
void writeHull(ChunkBytes& out, const enHullDescription& hull);

/// The body of chunk 103.
std::vector<uint8_t> indexTreeChunk(const std::vector<enBspIndexNode>& nodes, const std::vector<float>& planes);

/// The body of chunk 1400: the grid's layout, cell lists, materials and triangles (material words from
/// the material indices given, 0x7FFF for none, bit 15 the flag).
struct GridSpec {
    float cellSize = 16.0f;
    int32_t nx = 0, ny = 0;
    float origin[3] = {0, 0, 0};
    float corner[3] = {0, 0, 0};
    std::vector<std::vector<int32_t>> cells;  // iz x nx + ix
    std::vector<std::string> materials;
    std::vector<enLandTriangle> triangles;
    std::vector<uint32_t> materialWords;
};
std::vector<uint8_t> gridChunk(const GridSpec& plan);

}  // namespace sfTest
