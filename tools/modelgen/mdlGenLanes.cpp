// The sample circuit's traffic lanes: the centre line resampled every 10 m and moved sideways, float
// arithmetic only so every run lays the same markers.
#include <cmath>

#include "tools/modelgen/mdlGenContent.h"

namespace {

constexpr float kSpacing = 10.0f;
constexpr float kLane0 = 2.0f, kLane1 = 5.0f, kAgainst = -3.0f;  // metres to the right of the centre
constexpr float kLayByBulge = 6.0f;                               // the lay-by's widest, beyond lane 1
constexpr int kLayByMarkers = 31;                                 // 300 m

constexpr int kSmoothing = 5;  // samples either side: lanes round off the line's kinks over 44 m

/// The centre line every 10 m of its length from the gantry, with the direction of travel there. The 4 m
/// samples are averaged with their neighbours first, so a lane beside a kink keeps its spacing.
std::vector<mdlGenRoadPoint> resampled() {
    const std::vector<mdlGenRoadPoint> raw = mdlGenCentreLine(1);
    std::vector<mdlGenRoadPoint> out;
    const size_t n = raw.size();
    if (n < 2) return out;
    std::vector<mdlGenRoadPoint> dense(n);
    for (size_t i = 0; i < n; ++i) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        for (int k = -kSmoothing; k <= kSmoothing; ++k) {
            const mdlGenRoadPoint& p = raw[(i + n + size_t(k + int(n))) % n];
            x += p.x, y += p.y, z += p.z;
        }
        const float w = 1.0f / float(2 * kSmoothing + 1);
        dense[i] = {x * w, y * w, z * w, raw[i].tx, raw[i].tz};
    }
    float along = 0.0f, next = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const mdlGenRoadPoint& a = dense[i];
        const mdlGenRoadPoint& b = dense[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        while (length > 0.0f && next < along + length) {
            const float u = (next - along) / length;
            out.push_back({a.x + dx * u, a.y + dy * u, a.z + dz * u, dx / length, dz / length});
            next += kSpacing;
        }
        along += length;
    }
    return out;
}

mdlGenRoadPoint beside(const mdlGenRoadPoint& p, float right) {
    return {p.x - p.tz * right, p.y, p.z + p.tx * right, p.tx, p.tz};
}

}  // namespace

std::vector<mdlGenLane> mdlGenTrafficLanes() {
    const std::vector<mdlGenRoadPoint> line = resampled();
    std::vector<mdlGenLane> lanes(4);
    lanes[0].name = "RightLane0_0";
    lanes[1].name = "RightLane1_0";
    lanes[2].name = "LeftLane0_0";
    lanes[3].name = "RightLane2_0";
    for (const mdlGenRoadPoint& p : line) {
        lanes[0].points.push_back(beside(p, kLane0));
        lanes[1].points.push_back(beside(p, kLane1));
    }
    for (size_t k = line.size(); k-- > 0;) {
        mdlGenRoadPoint p = beside(line[k], kAgainst);
        p.tx = -p.tx, p.tz = -p.tz;
        lanes[2].points.push_back(p);
    }
    // The lay-by: its ends on lane 1's markers, bulging out to the right between them.
    const float kPi = 3.14159265f;
    for (int m = 0; m < kLayByMarkers && size_t(kMdlGenLayByMarker + m) < line.size(); ++m) {
        const float u = float(m) / float(kLayByMarkers - 1);
        const float s = std::sin(kPi * u);
        lanes[3].points.push_back(beside(line[size_t(kMdlGenLayByMarker + m)], kLane1 + kLayByBulge * s * s));
    }
    return lanes;
}
