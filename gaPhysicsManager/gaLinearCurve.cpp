// gaLinearCurve: interpolation between the point before and the first point at or above x.
#include "gaPhysicsManager/gaLinearCurve.h"

#include <cmath>

float gaLinearCurve::value(float x) const {
    if (points.empty()) return 0.0f;
    if (!(x > points.front().x)) return points.front().y;  // a NaN position answers the first value too
    if (x > points.back().x) return points.back().y;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& p = points[i];
        if (!(p.x >= x)) continue;
        const Point& q = points[i - 1];
        const float span = p.x - q.x;
        // Positions that do not rise give no span to divide by: the segment answers its left value.
        if (!(span > 0.0f)) return q.y;
        return p.y + (p.x - x) / span * (q.y - p.y);
    }
    return points.back().y;
}
