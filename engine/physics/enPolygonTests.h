// Point-in-polygon tests over polygons in the x-z plane (only x and z decide the side), for the
// scene-graph's zone lookup.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"

/// Walks the polygon as a closed loop: the point is outside when it lies on the outer side of a side,
/// or nearer than the margin to the line through one. Sides shorter than 1e-3 (squared 1e-6) are skipped.
bool insidePolygon(const std::vector<enVector3>& polygon, const enVector3& point, float margin);
/// The index of the first polygon of the list that holds the point (margin 0), or -1.
int32_t polygonLookup(const std::vector<std::vector<enVector3>>& polygons, const enVector3& point);
/// The 3D distance from the point to the infinite line through a and b.
float distanceToLine(const enVector3& point, const enVector3& a, const enVector3& b);
