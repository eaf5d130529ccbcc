// Collision scenes built in code: box hulls and collisions, bodies placed in the world, a rolling
// synthetic ground as a triangle grid, a node-object plane tree and an indexed tree, and small trees
// (a flat ground, a ridge, a box). Shared by the physics tests and benchmarks.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enHullDescription.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enRigidBody.h"
#include "tests/support/collisionChunks.h"

namespace sfTest {

/// A box hull about the centre with the half sizes: 8 corners, 12 edges, 6 quad faces, inner point at
/// the centre.
enHullDescription boxHull(const enVector3& centre, const enVector3& half);
/// A box collision: the first hull the box, the second the box grown by the margin, and a sphere just
/// around the second.
std::unique_ptr<enEntityCollision> boxCollision(const enVector3& half, float margin = 0.05f);
/// A unit-mass body at the position, turned by the quaternion (w, x, y, z), moving with the velocities.
std::unique_ptr<enRigidBody> placedBody(const enVector3& position, const float* quaternion = nullptr,
                                        const enVector3& velocity = {0, 0, 0}, const enVector3& spin = {0, 0, 0});
/// An immovable body at the origin, standing for a static model.
std::unique_ptr<enRigidBody> worldBody();

/// Heights on a square vertex grid from (x0, z0), cellSize apart; two up-facing triangles per cell
/// split along the diagonal from the cell's low corner.
struct Heightfield {
    float cellSize = 8.0f;
    int32_t nx = 0, nz = 0;  // cells
    float x0 = 0.0f, z0 = 0.0f;
    std::vector<float> heights;  // (nx + 1) x (nz + 1), row by row in z

    float at(int32_t ix, int32_t iz) const { return heights[size_t(iz) * size_t(nx + 1) + size_t(ix)]; }
    /// The height of the ground's triangles at (x, z).
    float heightAt(float x, float z) const;
    int32_t triangleCount() const { return 2 * nx * nz; }
};
/// Rolling hills over nx by nz cells: a sum of fixed sines, about 1 to 6 m high; no randomness.
Heightfield rollingGround(int32_t nx, int32_t nz, float cellSize);
/// A flat heightfield at the height.
Heightfield flatGround(int32_t nx, int32_t nz, float cellSize, float height);
/// The ground's triangles, triangle 2 (iz nx + ix) and 2 (iz nx + ix) + 1 for each cell, each with one
/// of the materials in turn.
std::vector<enLandTriangle> groundTriangles(const Heightfield& ground, const std::vector<enName>& materials);
/// The ground filed in square cells of the given size.
std::unique_ptr<enLandTriangleGrid> groundGrid(const Heightfield& ground, float gridCell, const std::vector<enName>& materials);
/// The ground as a node-object plane tree: balanced vertical splits on cell lines, then the cell's
/// diagonal (all of id -1), down to one triangle column per convex leaf, whose set is that triangle's
/// plane (id: the triangle index).
TreeSpec groundTreeSpec(const Heightfield& ground);
/// The same splits as an indexed tree: face nodes carry the triangle planes turned down (front solid).
void groundIndexTree(const Heightfield& ground, std::vector<enBspIndexNode>& nodes, std::vector<float>& planes);

/// Solid below the plane y = height (face id 0), empty above.
TreeSpec flatTreeSpec(float height);
/// Solid below both planes (a ridge along z at x = 0 and the height, slopes falling to both sides by
/// the slope), ids 0 (the side x < 0) and 1.
TreeSpec ridgeTreeSpec(float height, float slope);
/// An indexed tree solid inside the box from lo to hi, its six faces face nodes.
void indexBox(const enVector3& lo, const enVector3& hi, std::vector<enBspIndexNode>& nodes, std::vector<float>& planes);

/// Loads the tree through the chunk loader from the bytes the writer makes of it.
std::unique_ptr<enBspFileTree> loadTree(const TreeSpec& plan);
std::unique_ptr<enBspIndexTree> loadIndexTree(const std::vector<enBspIndexNode>& nodes, const std::vector<float>& planes);

}  // namespace sfTest
