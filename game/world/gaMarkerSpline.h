// A smooth path through points placed at distances along it, open or closed, evaluated as a uniform
// Catmull-Rom curve; the spline movers and the path camera share it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"

class gaMarkerSpline {
public:
    /// Inserts a point, keeping the distances ascending (a point at an equal distance goes after).
    void insertPoint(const enVector3& position, float distance);
    /// Appends a point at the last distance plus the step (the step alone on an empty path).
    void appendPoint(const enVector3& position, float step);
    /// The position at a distance: wrapped into the length on a closed path; the curve through the four
    /// points around the enclosing pair (indices wrap when closed, clamp when open). Three points or
    /// fewer give the first point, none gives zero.
    enVector3 evaluate(float distance) const;

    int32_t pointCount() const { return int32_t(m_points.size()); }
    /// The distance of point i; 0 outside the path.
    float pointDistance(int32_t i) const;
    /// The position of point i; zero outside the path.
    enVector3 pointPosition(int32_t i) const;
    /// Last distance plus the closing length on a closed path; the last distance on an open one.
    float length() const;

    bool closed = false;
    float closingLength = 0.0f;  // from the last point back to the first

    /// The four uniform Catmull-Rom weights at parameter u, for the points i - 1, i, i + 1, i + 2.
    static void weights(float u, float w[4]);

private:
    struct Point {
        enVector3 position;
        float distance;
    };
    std::vector<Point> m_points;
};
