// The smallest sphere around a set of points: spheres through two, three and four points, the containment
// test, the four update routines by support-set size and a driver over a point list. Nothing in the game
// calls them; they stand ready for tools that bound point sets.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

struct enSphere {
    enVector3 centre{0, 0, 0};
    float radiusSquared = 0.0f;
};

/// The points a sphere passes through (1 to 4 of them).
struct enSphereSupport {
    int32_t count = 0;
    enVector3 points[4];
};

/// Centre at the midpoint, a quarter of the squared distance.
enSphere sphereThrough(const enVector3& a, const enVector3& b);
/// The circumcircle in the points' plane; centre (0, 0, 0) and the largest float when the system's
/// determinant is at most 0.001 in magnitude.
enSphere sphereThrough(const enVector3& a, const enVector3& b, const enVector3& c);
/// The circumsphere, with the same answer for a degenerate system.
enSphere sphereThrough(const enVector3& a, const enVector3& b, const enVector3& c, const enVector3& d);
/// Squared distance from the centre at most 1.001 times the squared radius.
bool sphereContains(const enSphere& sphere, const enVector3& point);

/// Takes a point outside the current sphere and the support: answers the smallest sphere through the point
/// and some of the support that holds the rest, and replaces the support by the point and those chosen.
using enSphereUpdate = enSphere (*)(const enVector3& point, enSphereSupport& support);
/// Entry k serves a support of k + 1 points.
extern const enSphereUpdate kSphereUpdates[4];

/// The smallest sphere around the points; (0, 0, 0) and radius 0 without points.
enSphere minimumSphere(const enVector3* points, int32_t count);
