// Corner radii from perpendicular bisectors, corner speeds, the braking pass and the car-0 boxes.
#include "game/control/icont/gaIContSpeedController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "gaPhysicsManager/gaWheelLanes.h"

namespace {
constexpr float kMaxRadius = 150.0f;  // tens of metres: 1.5 km counts as straight
constexpr int32_t kMaxBrakeEntries = 16;

// (a < 0) == (b < 0) lane by lane.
gaLanes sameSign(gaLanes a, gaLanes b) {
    const gaLanes zero;
    return gaLanes(_mm_xor_ps(_mm_xor_ps((a < zero).v, (b < zero).v), _mm_castsi128_ps(_mm_set1_epi32(-1))));
}
/// b where the mask is clear.
gaLanes lanesAndNot(gaLanes mask, gaLanes b) { return gaLanes(_mm_andnot_ps(mask.v, b.v)); }
/// b < a ? b : a, as std::min(a, b) for lanes that are not NaN.
gaLanes lanesMin(gaLanes a, gaLanes b) { return gaLanes(_mm_min_ps(a.v, b.v)); }
gaLanes operator!=(gaLanes a, gaLanes b) { return gaLanes(_mm_cmpneq_ps(a.v, b.v)); }
}  // namespace

// The path's segments and corners are worked four at a time in SSE lanes: each lane does the one-corner
// operations in the same order (IEEE division and square root round alike in lanes), so the bits match.
float gaIContSpeedController::targetSpeed(gaIContDriver& driver) {
    const std::vector<enVector3>& path = driver.path;
    m_corners = 0;
    if (path.empty()) return 0.0f;
    const size_t segments = std::min(path.size() - 1, kMaxSegments);
    const size_t corners = segments > 0 ? segments - 1 : 0;
    // Directions and lengths (times 0.1) of the segments; the lanes past the last segment stay zero.
    alignas(16) float dx[kLaneSlots], dz[kLaneSlots], len[kLaneSlots];
    alignas(16) float sx[kLaneSlots], sy[kLaneSlots], sz[kLaneSlots];
    for (size_t i = 0; i < segments; ++i) {
        const enVector3 d = path[i + 1] - path[i];
        sx[i] = d.x;
        sy[i] = d.y;
        sz[i] = d.z;
    }
    // The corners read one segment past their own lanes: one whole lane more than the segments fill.
    const size_t lanesEnd = (segments + 3) / 4 * 4 + 4;
    for (size_t i = segments; i < lanesEnd; ++i) sx[i] = sy[i] = sz[i] = 0.0f;
    const gaLanes zero, tenth(0.1f), infinity(std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < lanesEnd; i += 4) {
        const gaLanes x(_mm_load_ps(sx + i)), y(_mm_load_ps(sy + i)), z(_mm_load_ps(sz + i));
        const gaLanes l = lanesSqrt(x * x + y * y + z * z);  // as icontLength
        const gaLanes ok = (l > zero) & (lanesAbs(l) < infinity);
        _mm_store_ps(dx + i, lanesSelect(ok, x / l, zero).v);
        _mm_store_ps(dz + i, lanesSelect(ok, z / l, zero).v);
        _mm_store_ps(len + i, (tenth * l).v);
    }

    // Each corner's radius from where the perpendicular bisectors of its two segments cross (the segment
    // crossing test of the geometry helpers, lane by lane), at most the straight radius.
    float* radii = m_radii;
    const gaLanes half(0.5f), maxRadius(kMaxRadius);
    for (size_t v = 0; v < corners; v += 4) {
        const gaLanes d1x(_mm_load_ps(dx + v)), d1z(_mm_load_ps(dz + v)), l1(_mm_load_ps(len + v));
        const gaLanes d2x(_mm_loadu_ps(dx + v + 1)), d2z(_mm_loadu_ps(dz + v + 1)), l2(_mm_loadu_ps(len + v + 1));
        const gaLanes m1x = half * l1 * d1x, m1z = half * l1 * d1z;
        const gaLanes m2x = l1 * d1x + half * l2 * d2x, m2z = l1 * d1z + half * l2 * d2z;
        const gaLanes p1x = -d1z * maxRadius, p1z = d1x * maxRadius;
        const gaLanes p2x = -d2z * maxRadius, p2z = d2x * maxRadius;
        const gaLanes x1 = m1x - p1x, z1 = m1z - p1z, x2 = m1x + p1x, z2 = m1z + p1z;
        const gaLanes x3 = m2x - p2x, z3 = m2z - p2z, x4 = m2x + p2x, z4 = m2z + p2z;
        const gaLanes a1 = z2 - z1, b1 = x1 - x2, c1 = x2 * z1 - x1 * z2;
        const gaLanes r3 = a1 * x3 + b1 * z3 + c1, r4 = a1 * x4 + b1 * z4 + c1;
        const gaLanes a2 = z4 - z3, b2 = x3 - x4, c2 = x4 * z3 - x3 * z4;
        const gaLanes r1 = a2 * x1 + b2 * z1 + c2, r2 = a2 * x2 + b2 * z2 + c2;
        const gaLanes denom = a1 * b2 - a2 * b1;
        const gaLanes offset = lanesAbs(denom) * half;  // |d|/2 and (-d)/2 are the same bits
        const gaLanes nx = b1 * c2 - b2 * c1, nz = a2 * c1 - a1 * c2;
        const gaLanes x = lanesSelect(nx < zero, nx - offset, nx + offset) / denom;
        const gaLanes z = lanesSelect(nz < zero, nz - offset, nz + offset) / denom;
        const gaLanes miss = ((r3 != zero) & (r4 != zero) & sameSign(r3, r4)) |
                             ((r1 != zero) & (r2 != zero) & sameSign(r1, r2)) | (denom == zero);
        const gaLanes crossing = lanesAndNot(miss, (lanesAbs(x) < infinity) & (lanesAbs(z) < infinity));
        const gaLanes r = lanesMin(lanesSqrt(x * x + z * z), maxRadius);
        _mm_store_ps(radii + v, lanesSelect(crossing, r, maxRadius).v);
    }
    for (size_t v = 0; v + 1 < corners; ++v)
        if (radii[v] < radii[v + 1]) radii[v] = (radii[v] + radii[v + 1]) / 2.0f;
    m_corners = corners;
    const float factor = driver.cornerFactor();
    alignas(16) float speeds[kLaneSlots];
    float* work = m_work;
    for (size_t v = 0; v < corners; ++v) work[v] = speeds[v] = gaIContDriver::cornerSpeedSquared(radii[v], factor);

    const int32_t entries = int32_t(corners);
    if (entries == 0) return 0.0f;
    const float w = std::clamp(driver.difficultyBraking + std::clamp(driver.catchUp, 0.0f, 2.0f), 0.0f, 1.0f);
    const float a = driver.brakingDeceleration * (1.0f - w);
    const float s0 = driver.speed * driver.speed;
    for (int32_t v = entries - 1; v >= 1; --v) {
        int32_t k = 0;
        // Only a negative deceleration brakes; zero or positive would divide into nothing useful.
        if (a < 0.0f && s0 >= speeds[v]) {
            const float kf = (speeds[v] - s0) / (2.0f * a) * 0.1f + 0.5f;
            k = std::isfinite(kf) ? int32_t(std::trunc(std::clamp(kf, 0.0f, float(kMaxBrakeEntries)))) : 0;
        }
        k = std::min({k, entries - 1, kMaxBrakeEntries});
        const float ev = work[v];
        for (int32_t j = v - 1; j >= v - k && j >= 0; --j)
            if (work[j] > ev) work[j] = ev;
    }
    float best = 0.0f;
    for (int32_t v = 1; v <= 4 && v < entries; ++v) best = std::max(best, work[v]);
    return std::sqrt(best);
}

int32_t gaIContSpeedController::carZeroTest(const gaIContDriver& driver, int32_t i, int32_t j) const {
    (void)driver;
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (!table || i < 0 || j < 0 || i >= table->count || j >= table->count) return 0;
    const gaCarProgress& ci = table->cars[i];
    const gaCarProgress& cj = table->cars[j];
    const enVector3 P = ci.position, d = ci.direction, Q = cj.position, e = cj.direction;
    const enVector3 s{d.z, 0.0f, -d.x};
    const enVector3 lift{0.0f, 0.1f, 0.0f};
    const float de = std::fabs(d.x * e.x + d.y * e.y + d.z * e.z);
    const float R = 3.0f * (1.0f - de) + 1.5f * de;
    const enVector3 Qb = Q - e * 3.0f;
    auto inBox = [&](const enVector3& start) {
        const enVector3 end = start + d * 4.0f;
        const enVector3 c = closestPointOnPathSegment(Q, start, end);
        const enVector3 dq = Q - c, ds = Qb - start, seg = end - start;
        const float distSq = dq.x * dq.x + dq.y * dq.y + dq.z * dq.z;
        const float lenSq = seg.x * seg.x + seg.y * seg.y + seg.z * seg.z;
        const float backSq = ds.x * ds.x + ds.y * ds.y + ds.z * ds.z;
        return distSq <= R * R && lenSq > backSq;
    };
    int32_t result = 0;
    if (inBox(P + d * 2.0f + s * 1.5f + lift)) result += 1;
    if (inBox(P + d * 2.0f - s * 1.5f + lift)) result += 2;
    return result;
}
