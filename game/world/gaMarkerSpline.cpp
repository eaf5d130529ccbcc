// gaMarkerSpline: ordered insertion, the segment search and the Catmull-Rom weights.
#include "game/world/gaMarkerSpline.h"

#include <cmath>

// Keeps points sorted by distance and blends four neighbours into a smooth position for any
// distance asked. evaluate() first wraps the distance on a closed path, then finds the enclosing
// segment by binary search, and last applies weights() to the points around it. That search
// depends on ascending distances, which insertion preserves by placing a new point after those at
// the same or a smaller distance.
void gaMarkerSpline::insertPoint(const enVector3& position, float distance) {
    auto at = m_points.begin();
    while (at != m_points.end() && at->distance <= distance) ++at;
    m_points.insert(at, Point{position, distance});
}

// Order is kept only while the step is not negative, as nothing is sorted here. After a last
// distance of 12.5, a step of 4 puts the point at 16.5.
void gaMarkerSpline::appendPoint(const enVector3& position, float step) {
    const float base = m_points.empty() ? 0.0f : m_points.back().distance;
    m_points.push_back(Point{position, base + step});
}

float gaMarkerSpline::pointDistance(int32_t i) const {
    return i >= 0 && i < pointCount() ? m_points[size_t(i)].distance : 0.0f;
}

enVector3 gaMarkerSpline::pointPosition(int32_t i) const {
    return i >= 0 && i < pointCount() ? m_points[size_t(i)].position : enVector3{0, 0, 0};
}

float gaMarkerSpline::length() const {
    if (m_points.empty()) return 0.0f;
    return m_points.back().distance + (closed ? closingLength : 0.0f);
}

// The weights add up to 1. At u = 0 they are 0, 1, 0, 0, so the curve passes through point i; at u
// = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
void gaMarkerSpline::weights(float u, float w[4]) {
    const float u2 = u * u, u3 = u2 * u;
    w[0] = (-u3 + 2.0f * u2 - u) * 0.5f;
    w[1] = (3.0f * u3 - 5.0f * u2 + 2.0f) * 0.5f;
    w[2] = (-3.0f * u3 + 4.0f * u2 + u) * 0.5f;
    w[3] = (u3 - u2) * 0.5f;
}

enVector3 gaMarkerSpline::evaluate(float distance) const {
    const int32_t n = pointCount();
    if (n == 0) return {0, 0, 0};
    if (n <= 3) return m_points[0].position;

    const float first = m_points[0].distance;
    const float total = length();
    float d = distance;
    if (closed && total > first) {
        const float span = total - first;
        // fmod keeps the sign of its first argument, so a negative rest needs one more span. On a
        // path from 0 to 100, -30 becomes 70 and 250 becomes 50.
        d = first + std::fmod(d - first, span);
        if (d < first) d += span;
    }

    // The segment i whose distances enclose d; on a closed path the last runs to the first point at the
    // path's end. Before the first point of an open path the parameter is 0, after the last it is 1.
    int32_t i = 0;
    float u = 0.0f;
    if (d <= first) {
        i = 0;
        u = 0.0f;
    } else if (d >= m_points[size_t(n - 1)].distance) {
        i = n - 1;
        const float span = total - m_points[size_t(n - 1)].distance;
        // With u = 0 the weights pick point n - 1 itself, so an open path rests at its last point
        // however far the distance runs on.
        u = closed && span > 0.0f ? (d - m_points[size_t(n - 1)].distance) / span : 0.0f;
    } else {
        // The two branches above have removed distances outside the points, so this condition
        // holds from the start and each halving keeps it.
        int32_t lo = 0, hi = n - 1;  // points[lo] <= d < points[hi]
        while (hi - lo > 1) {
            const int32_t mid = (lo + hi) / 2;
            if (m_points[size_t(mid)].distance <= d) lo = mid;
            else hi = mid;
        }
        i = lo;
        const float span = m_points[size_t(hi)].distance - m_points[size_t(lo)].distance;
        u = span > 0.0f ? (d - m_points[size_t(lo)].distance) / span : 0.0f;
    }

    auto at = [&](int32_t k) -> const enVector3& {
        // The second modulo is for i - 1 at the first segment: -1 % 5 is -1 in C++, and adding 5
        // gives the last point, 4.
        if (closed) k = ((k % n) + n) % n;
        else k = k < 0 ? 0 : (k >= n ? n - 1 : k);
        return m_points[size_t(k)].position;
    };
    float w[4];
    weights(u, w);
    const float w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    const enVector3& p0 = at(i - 1);
    const enVector3& p1 = at(i);
    const enVector3& p2 = at(i + 1);
    const enVector3& p3 = at(i + 2);
    return {p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3, p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3,
            p0.z * w0 + p1.z * w1 + p2.z * w2 + p3.z * w3};
}
