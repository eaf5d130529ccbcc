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
    /// Inline: the drivetrain reads it at every force evaluation.
    float value(float x) const {
        if (points.empty()) [[unlikely]]
            return 0.0f;
        const Point* const p = points.data();
        const size_t n = points.size();
        if (!(x > p[0].x)) [[unlikely]]
            return p[0].y;  // a NaN position answers the first value too
        if (x > p[n - 1].x) [[unlikely]]
            return p[n - 1].y;
        // Interpolation between the point before and the first point at or above x.
        for (size_t i = 1; i < n; ++i) {
            if (!(p[i].x >= x)) continue;
            const float span = p[i].x - p[i - 1].x;
            // Positions that do not rise give no span to divide by: the segment answers its left value.
            if (!(span > 0.0f)) [[unlikely]]
                return p[i - 1].y;
            return p[i].y + (p[i].x - x) / span * (p[i - 1].y - p[i].y);
        }
        return p[n - 1].y;
    }

    std::vector<Point> points;
};
