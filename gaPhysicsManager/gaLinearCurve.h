// A piecewise-linear curve of (x, y) points in rising x, used for the engine's torque curve.
#pragma once
#include <cstdint>
#include <vector>

struct gaLinearCurve {
    struct Point {
        float x, y;
    };

    int32_t count() const { return int32_t(points.size()); }
    /// 0 without points; the first y at or below the first x, the last y above the last x, else interpolated.
    float value(float x) const;

    std::vector<Point> points;
};
