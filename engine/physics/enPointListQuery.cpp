// enPointListQuery: projections onto segments, compared by strict less-than so that ties keep the earlier.
#include "engine/physics/enPointListQuery.h"

#include <cmath>
#include <limits>

#include "engine/core/enMarker.h"
#include "engine/core/enMarkerList.h"

namespace {
enVector3 positionOf(const enMarker& m) { return {m.x, m.y, m.z}; }
}  // namespace

enVector3 closestPointOnSegment(const enVector3& a, const enVector3& b, const enVector3& p) {
    const enVector3 d = b - a;
    const float lengthSquared = d.lengthSquared();
    // When a and b coincide the zero direction leaves q at a and avoids dividing by zero; the test
    // below then sees 0 and a is returned.
    const enVector3 u = lengthSquared <= 0.0f ? enVector3{0, 0, 0} : d * (1.0f / std::sqrt(lengthSquared));
    const enVector3 q = a + u * enVector3::dot(u, p - a);
    // The vectors from q to both ends point the same way only when q lies beyond an end. On one
    // axis with a = 0, b = 10 and p = 12, q is 12 and the product (-2)(-12) = 24, so the nearer
    // end, b, is returned.
    if (enVector3::dot(b - q, a - q) > 0.0f) return (b - q).length() > (a - q).length() ? a : b;
    return q;
}

// t is not clamped, so values outside 0 to 1 extrapolate. out may be a or b itself, since each
// component is read before it is written.
void lerp4(const float* a, const float* b, float t, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] + t * (b[i] - a[i]);
}

void multiply4(float* a, const float* b) {
    for (int i = 0; i < 4; ++i) a[i] *= b[i];
}

enVector3 enPointListQuery::nearestOnPolyline(const enVector3& p) {
    enVector3 result{0, 0, 0};
    if (!markers || markers->size() < 2) return result;
    float best = std::numeric_limits<float>::infinity();
    for (size_t k = 1; k < markers->size(); ++k) {
        const enVector3 q = closestPointOnSegment(positionOf(markers->markers[k - 1]), positionOf(markers->markers[k]), p);
        const float distance = (q - p).length();
        if (distance < best) {
            best = distance;
            result = q;
            lastHeight = q.y;
        }
    }
    return result;
}

enVector3 enPointListQuery::nearestPoint(const enVector3& p, const enMarker** marker) {
    const enMarker* found = nullptr;
    float best = std::numeric_limits<float>::infinity();
    if (markers)
        for (const enMarker& m : markers->markers) {
            // Squared distances order the markers just as lengths would, without a square root.
            const float d = (positionOf(m) - p).lengthSquared();
            if (d < best) {
                best = d;
                found = &m;
            }
        }
    // Written even when nothing was found, so the caller's pointer becomes null then. Otherwise it
    // points into the list and does not own the marker.
    if (marker) *marker = found;
    if (!found) return {0, 0, 0};
    lastHeight = found->y;
    return positionOf(*found);
}
