// The landscape's triangles filed in square x/z cells, with the three queries that find the triangles
// under a point, near a point and along a ray without a search of the whole mesh.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/enName.h"

class enByteCursor;

struct enLandTriangle {
    float c0[3], c1[3], c2[3];
    float normal[3];  // unit normal of (c1 - c0) x (c2 - c0), as the file gives it
    float d;          // normal . p + d = 0 on the plane
    enName material;  // Null (0) when the file names none
    bool flag = false;

    const float* corner(int i) const { return i == 0 ? c0 : i == 1 ? c1 : c2; }
    /// A prism test: p lies on the inner side of, or on, the three edge planes (any height).
    bool containsPoint(const float* p) const;
};

struct enLandHit {
    int32_t triangle;
    float point[3];
    float normal[3];  // the triangle's plane normal
    float t;          // point = origin + t x direction
    float absT;       // the sort key
};

class enLandTriangleGrid {
public:
    static constexpr size_t kTriangleRecordBytes = 56;
    static constexpr int64_t kMaxCells = int64_t(1) << 24;

    enLandTriangleGrid() = default;
    /// Reads the landscape chunk; null, with one line naming the file, chunk and offset, when a size or
    /// count does not fit the bytes left. Cell references outside the triangles are dropped with the
    /// warning line.
    static std::unique_ptr<enLandTriangleGrid> load(enByteCursor& in);
    /// A grid whose cells list every triangle whose x/z bounding box touches them; for generators and
    /// tests. Cells are square, nx by ny from the origin's x and z.
    static std::unique_ptr<enLandTriangleGrid> build(float cellSize, int32_t nx, int32_t ny, const float* origin,
                                                     std::vector<enLandTriangle> triangles);
    /// A triangle of the corners a, b, c with its plane from their cross product.
    static enLandTriangle makeTriangle(const float* a, const float* b, const float* c, enName material);

    /// Every triangle met by the vertical through (x, z), sorted by |t| (the hit's distance from y = 0),
    /// equal keys in cell-list order. The view is valid until the next verticalHits or rayHits.
    std::span<const enLandHit> verticalHits(float x, float z);
    /// Every triangle under (x, z) or with a corner or edge within r of it in x/z, once each, in visiting
    /// order. Valid until the next trianglesNear.
    const std::vector<int32_t>& trianglesNear(float x, float z, float r);
    /// Every triangle met by the line through origin along direction, looked up in the cells of the
    /// rectangle x0..x1, z0..z1, each once, sorted by distance from the origin.
    std::span<const enLandHit> rayHits(float x0, float x1, float z0, float z1, const float* origin, const float* direction);
    void clearVisited();

    float cellSize() const { return m_cellSize; }
    int32_t nx() const { return m_nx; }
    int32_t ny() const { return m_ny; }
    const float* origin() const { return m_origin; }
    const float* secondCorner() const { return m_secondCorner; }
    int32_t cellCount() const { return m_nx * m_ny; }
    /// The triangle indices of cell (ix, iz), ascending; both must be within the grid.
    std::span<const int32_t> cell(int32_t ix, int32_t iz) const;
    int32_t triangleCount() const { return int32_t(m_triangles.size()); }
    const enLandTriangle& triangle(int32_t i) const { return m_triangles[size_t(i)]; }
    const std::vector<enLandTriangle>& triangles() const { return m_triangles; }

private:
    int32_t cellX(float x) const;
    int32_t cellZ(float z) const;
    /// Marks the triangle visited; false when it was already.
    bool visit(int32_t triangle);
    void sortHits();
    /// The triangle's three unit edge normals (edge x normal), nine floats, worked out on the first ray
    /// test that reaches it; the triangles never change once the grid is made.
    const float* edgeNormals(int32_t triangle);

    // The vertical query's side tests of four consecutive triangles of a cell's list, edge by edge with
    // one triangle a lane: each edge's start and its run from start to end, in the order the side test
    // walks them; then each triangle's plane (normal x, y, z and d) and index. Unused lanes never pass.
    struct alignas(16) SideBlock {
        float runX[3][4], runZ[3][4], startX[3][4], startZ[3][4];
        float plane[4][4];
        int32_t triangle[4];
    };
    /// Makes the side-test blocks of the cell's list at the end of m_sideBlocks.
    void prepareSideBlocks(size_t cell);

    std::vector<enLandHit> m_hits;
    std::vector<int32_t> m_cellBlocks;    // per cell: its first side block, -1 until its first vertical query
    std::vector<SideBlock> m_sideBlocks;  // every queried cell's blocks, one cell after another
    std::vector<int32_t> m_cellStart;      // nx x ny + 1 offsets into m_cellTriangles
    std::vector<int32_t> m_cellTriangles;  // every cell's list, one after another
    std::vector<int32_t> m_near;
    float m_cellSize = 0.0f;
    int32_t m_nx = 0, m_ny = 0;
    float m_origin[3] = {0, 0, 0};
    float m_secondCorner[3] = {0, 0, 0};
    bool m_listsIncrease = false;  // every cell's list strictly increasing (read ones are checked)
    std::vector<uint32_t> m_visitedBits;
    int32_t m_bitCount = 0;
    std::vector<int32_t> m_visited;
    std::vector<enLandTriangle> m_triangles;
    std::vector<int32_t> m_edgeSlot;  // per triangle: its first float in m_edgeNormals, -1 until worked out
    std::vector<float> m_edgeNormals;
};
