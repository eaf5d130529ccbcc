// Collision data for the sample models: convex hulls from their faces, indexed plane trees of convex
// solids, and the node-object plane tree over a height grid.
#pragma once
#include <array>
#include <vector>

#include "engine/model/enModelDescription.h"
#include "tools/modelgen/mdlGenMesh.h"

/// A hull over the points with the faces given as point indices; each face is turned so that its
/// first three corners wind about the outward normal. The inner point is the points' centre.
enModelDescription::Hull mdlHull(const std::vector<mdlVec>& points, std::vector<std::vector<int32_t>> faces);
/// The eight-cornered box hull.
enModelDescription::Hull mdlBoxHull(mdlVec centre, mdlVec half);
/// An entity collision: the first hull, a coarse second hull, and a sphere around the second.
enModelDescription::EntityCollision mdlEntityCollision(const enModelDescription::Hull& first, const enModelDescription::Hull& second);

/// An indexed plane tree whose solid is the convex region in front of every plane (planes a, b, c, d
/// with inward normals): a chain of face nodes.
enModelDescription::IndexTree mdlConvexIndexTree(const std::vector<std::array<float, 4>>& planes);

/// The node-object plane tree of a height grid: halves split on cell lines by vertical planes, then
/// each quad by its diagonal, down to one triangle per convex leaf whose set is that triangle's plane.
/// `corners` row by row in z; each quad's triangles are (a, b, c) and (a, c, d), and `triangles` holds
/// their landscape indices, two per quad in the same order (the planes' ids).
enModelDescription::PlaneTree mdlGroundPlaneTree(int32_t quadsX, int32_t quadsZ, const std::vector<mdlVec>& corners,
                                                 const std::vector<int32_t>& triangles);
