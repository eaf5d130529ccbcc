// enMinimumSphere: Welzl's support-set updates, trying every subset of the support with the new point and
// keeping the smallest sphere that holds the rest.
#include "engine/physics/enMinimumSphere.h"

#include <cfloat>
#include <cmath>

namespace {
constexpr float kDegenerate = 0.001f;  // determinant magnitude below which the points lie (nearly) flat
constexpr float kInsideSlack = 1.001f;

enSphere degenerate() {
    enSphere s;
    s.radiusSquared = FLT_MAX;
    return s;
}

float det3(const enVector3& a, const enVector3& b, const enVector3& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

enSphere sphereOf(const enVector3* p, int32_t n) {
    switch (n) {
        case 1: return {p[0], 0.0f};
        case 2: return sphereThrough(p[0], p[1]);
        case 3: return sphereThrough(p[0], p[1], p[2]);
        default: return sphereThrough(p[0], p[1], p[2], p[3]);
    }
}

template <int32_t K> enSphere update(const enVector3& point, enSphereSupport& support) {
    enSphere best = degenerate();
    enSphereSupport chosen;
    bool found = false;
    // Every non-empty subset of the support that, with the point, makes at most four points.
    for (uint32_t mask = 1; mask < (1u << K); ++mask) {
        enVector3 through[4];
        int32_t n = 0;
        through[n++] = point;
        for (int32_t i = 0; i < K; ++i)
            if (mask & (1u << i)) {
                if (n == 4) {
                    n = 5;
                    break;
                }
                through[n++] = support.points[i];
            }
        if (n > 4) continue;
        const enSphere s = sphereOf(through, n);
        if (!(s.radiusSquared < best.radiusSquared)) continue;
        bool holds = true;
        for (int32_t i = 0; i < K && holds; ++i)
            if (!(mask & (1u << i))) holds = sphereContains(s, support.points[i]);
        if (!holds) continue;
        best = s;
        found = true;
        chosen.count = n;
        for (int32_t i = 0; i < n; ++i) chosen.points[i] = through[i];
    }
    if (found) support = chosen;
    return best;
}
}  // namespace

enSphere sphereThrough(const enVector3& a, const enVector3& b) {
    return {(a + b) * 0.5f, 0.25f * (b - a).lengthSquared()};
}

enSphere sphereThrough(const enVector3& a, const enVector3& b, const enVector3& c) {
    const enVector3 u = b - a, v = c - a;
    const float uu = enVector3::dot(u, u), uv = enVector3::dot(u, v), vv = enVector3::dot(v, v);
    const float det = uu * vv - uv * uv;
    if (std::fabs(det) <= kDegenerate) return degenerate();
    const float s = 0.5f * (uu * vv - vv * uv) / det;
    const float t = 0.5f * (vv * uu - uu * uv) / det;
    const enVector3 offset = u * s + v * t;
    return {a + offset, offset.lengthSquared()};
}

enSphere sphereThrough(const enVector3& a, const enVector3& b, const enVector3& c, const enVector3& d) {
    const enVector3 u = b - a, v = c - a, w = d - a;
    const float det = det3(u, v, w);
    if (std::fabs(det) <= kDegenerate) return degenerate();
    // Rows u, v, w; x solves M x = 0.5 (|u|², |v|², |w|²) by Cramer's rule.
    const enVector3 r{0.5f * u.lengthSquared(), 0.5f * v.lengthSquared(), 0.5f * w.lengthSquared()};
    const enVector3 cx{u.x, v.x, w.x}, cy{u.y, v.y, w.y}, cz{u.z, v.z, w.z};
    const float k = 1.0f / det3(cx, cy, cz);  // the transpose has the same determinant
    const enVector3 offset{det3(r, cy, cz) * k, det3(cx, r, cz) * k, det3(cx, cy, r) * k};
    return {a + offset, offset.lengthSquared()};
}

bool sphereContains(const enSphere& sphere, const enVector3& point) {
    return (point - sphere.centre).lengthSquared() <= kInsideSlack * sphere.radiusSquared;
}

const enSphereUpdate kSphereUpdates[4] = {update<1>, update<2>, update<3>, update<4>};

enSphere minimumSphere(const enVector3* points, int32_t count) {
    if (!points || count <= 0) return {};
    enSphereSupport support;
    support.count = 1;
    support.points[0] = points[0];
    enSphere sphere{points[0], 0.0f};
    // Each restart follows a strictly larger sphere; the cap stops a float tie from cycling.
    int32_t budget = 64 * count + 64;
    for (int32_t i = 0; i < count && budget > 0; ++i, --budget) {
        if (sphereContains(sphere, points[i])) continue;
        const enSphere grown = kSphereUpdates[support.count - 1](points[i], support);
        if (grown.radiusSquared > sphere.radiusSquared && grown.radiusSquared < FLT_MAX) {
            sphere = grown;
            i = -1;
        }
    }
    return sphere;
}
