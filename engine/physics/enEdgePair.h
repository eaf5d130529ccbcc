// The closest points of two hull edges (or an edge and a crease line), each a start point, a unit
// direction and a length, and what the contact code asks of them.
#pragma once

class enEdgePair {
public:
    enEdgePair(const float* p, const float* u, float lp, const float* q, const float* v, float lq);

    /// False when the two are exactly parallel and have no single pair of closest points.
    bool valid() const { return m_valid; }
    /// Not nearly parallel (only c > 0.999 is refused: anti-parallel edges are not), closest points
    /// within both edges.
    bool crosses() const;
    void midpoint(float* out) const;
    float distance() const;
    /// u x v made unit (zero when shorter than 1e-6).
    void normal(float* out) const;

    float c = 0.0f;  // u . v
    float t = 0.0f;  // along the first edge
    float s = 0.0f;  // along the second
    float closestOnP[3] = {0, 0, 0};
    float closestOnQ[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};  // unit, from the first closest point to the second

private:
    float m_u[3], m_v[3];
    float m_lp, m_lq;
    bool m_valid = false;
};
