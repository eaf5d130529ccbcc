// enEdgePair: closest points of two lines by the projection formula, and the edge crossing test.
#include "engine/physics/enEdgePair.h"

#include <cmath>
#include <cstring>

namespace {
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

// Minimises the distance between p + u*t and q + v*s. The formulas take u . u and v . v as 1, so
// both directions must be unit; t and s are then distances along the edges, which crosses()
// compares with the lengths.
enEdgePair::enEdgePair(const float* p, const float* u, float lp, const float* q, const float* v, float lq)
    : m_lp(lp), m_lq(lq) {
    std::memcpy(m_u, u, sizeof m_u);
    std::memcpy(m_v, v, sizeof m_v);
    c = dot(u, v);
    const float w[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    const float denominator = c * c - 1.0f;
    // Leaves m_valid false and t, s, both points and the direction at zero, since the division
    // below would have no finite result.
    if (denominator == 0.0f) return;
    const float uc[3] = {u[0] - c * v[0], u[1] - c * v[1], u[2] - c * v[2]};
    // With p = (0,0,0), u = (1,0,0), q = (1,-1,1), v = (0,1,0): c = 0 and w = (-1,1,-1), so t = -1
    // / -1 = 1 and s = 1 + 0 = 1.
    t = dot(w, uc) / denominator;
    s = dot(w, v) + c * t;
    for (int i = 0; i < 3; ++i) {
        closestOnP[i] = p[i] + u[i] * t;
        closestOnQ[i] = q[i] + v[i] * s;
    }
    const float d[3] = {closestOnQ[0] - closestOnP[0], closestOnQ[1] - closestOnP[1], closestOnQ[2] - closestOnP[2]};
    const float len = std::sqrt(dot(d, d));
    for (int i = 0; i < 3; ++i) direction[i] = len < 1e-6f ? 0.0f : d[i] / len;
    m_valid = std::isfinite(t) && std::isfinite(s);
}

bool enEdgePair::crosses() const {
    if (!m_valid || c > 0.999f) return false;
    return t >= 0.0f && t <= m_lp && s >= 0.0f && s <= m_lq;
}

void enEdgePair::midpoint(float* out) const {
    for (int i = 0; i < 3; ++i) out[i] = (closestOnP[i] + closestOnQ[i]) / 2.0f;
}

// Reads 0 for an invalid pair, whose closest points are both still zero, so valid() has to be
// asked first.
float enEdgePair::distance() const {
    const float d[3] = {closestOnQ[0] - closestOnP[0], closestOnQ[1] - closestOnP[1], closestOnQ[2] - closestOnP[2]};
    return std::sqrt(dot(d, d));
}

void enEdgePair::normal(float* out) const {
    const float n[3] = {m_u[1] * m_v[2] - m_u[2] * m_v[1], m_u[2] * m_v[0] - m_u[0] * m_v[2], m_u[0] * m_v[1] - m_u[1] * m_v[0]};
    const float len = std::sqrt(dot(n, n));
    for (int i = 0; i < 3; ++i) out[i] = len < 1e-6f ? 0.0f : n[i] / len;
}
