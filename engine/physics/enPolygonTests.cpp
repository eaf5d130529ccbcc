// The x-z polygon tests: side by the cross product sign, with a margin from each side's line.
#include "engine/physics/enPolygonTests.h"

#include <cmath>

float distanceToLine(const enVector3& p, const enVector3& a, const enVector3& b) {
    const enVector3 d = b - a;
    const float len = d.length();
    // With a equal to b the zero direction makes the result the plain distance to a.
    const enVector3 u = len > 0.0f ? enVector3{d.x / len, d.y / len, d.z / len} : enVector3{0, 0, 0};
    const float t = enVector3::dot(p - a, u);
    return (p - (a + u * t)).length();
}

bool insidePolygon(const std::vector<enVector3>& polygon, const enVector3& point, float margin) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const enVector3& prev = polygon[i == 0 ? n - 1 : i - 1];
        const enVector3& cur = polygon[i];
        const enVector3 e = prev - cur;
        if (!(e.lengthSquared() > 1e-6f)) continue;
        // Works for one winding only. For the side from (0, 0) to (2, 0) in x and z, e is (-2, 0):
        // point (1, 1) gives 2 < 0 and stays in, (1, -1) gives -2 < 0 and is out.
        if (e.x * (cur.z - point.z) < e.z * (cur.x - point.x)) return false;
        // This distance includes y, unlike the side test. A margin of 0 rejects nothing here, so
        // points on a side count as inside.
        if (distanceToLine(point, cur, prev) < margin) return false;
    }
    return true;
}

int32_t polygonLookup(const std::vector<std::vector<enVector3>>& polygons, const enVector3& point) {
    for (size_t i = 0; i < polygons.size(); ++i)
        if (insidePolygon(polygons[i], point, 0.0f)) return int32_t(i);
    return -1;
}
