// The table of 32768 unit directions that compressed model-file normals index: an octahedron
// subdivided six times, each entry the centroid of one of its triangles.
#pragma once
#include <cstdint>

/// Entry i at [3i], [3i + 1], [3i + 2]; built on the first call and kept for the run.
const float* enUnitDirections();
