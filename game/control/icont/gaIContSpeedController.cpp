// Corner radii from perpendicular bisectors, corner speeds, the braking pass and the car-0 boxes.
#include "game/control/icont/gaIContSpeedController.h"

#include <algorithm>
#include <cmath>

#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/race/gaRaceCentreLineAI.h"

namespace {
constexpr float kMaxRadius = 150.0f;  // tens of metres: 1.5 km counts as straight
constexpr size_t kMaxSegments = 58;
constexpr int32_t kMaxBrakeEntries = 16;
}  // namespace

gaIContSpeedController::gaIContSpeedController() {
    m_dirs.reserve(32);
    m_lengths.reserve(32);
    m_radii.reserve(32);
    m_speeds.reserve(32);
    m_work.reserve(32);
}

float gaIContSpeedController::targetSpeed(gaIContDriver& driver) {
    m_dirs.clear();
    m_lengths.clear();
    m_radii.clear();
    m_speeds.clear();
    m_work.clear();
    const std::vector<enVector3>& path = driver.path;
    if (path.empty()) return 0.0f;
    for (size_t i = 0; i + 1 < path.size() && m_dirs.size() < kMaxSegments; ++i) {
        const enVector3 d = path[i + 1] - path[i];
        const float l = icontLength(d);  // once for the direction and the length
        m_dirs.push_back(l > 0.0f && std::isfinite(l) ? enVector3{d.x / l, d.y / l, d.z / l} : enVector3{0, 0, 0});
        m_lengths.push_back(0.1f * l);
    }
    for (size_t v = 0; v + 1 < m_dirs.size(); ++v) {
        const enVector3& d1 = m_dirs[v];
        const enVector3& d2 = m_dirs[v + 1];
        const float l1 = m_lengths[v], l2 = m_lengths[v + 1];
        const float m1x = 0.5f * l1 * d1.x, m1z = 0.5f * l1 * d1.z;
        const float m2x = l1 * d1.x + 0.5f * l2 * d2.x, m2z = l1 * d1.z + 0.5f * l2 * d2.z;
        const float p1x = -d1.z * kMaxRadius, p1z = d1.x * kMaxRadius;
        const float p2x = -d2.z * kMaxRadius, p2z = d2.x * kMaxRadius;
        float x = 0.0f, z = 0.0f;
        float r = kMaxRadius;
        if (segmentIntersection(m1x - p1x, m1z - p1z, m1x + p1x, m1z + p1z, m2x - p2x, m2z - p2z, m2x + p2x, m2z + p2z,
                                x, z))
            r = std::min(std::sqrt(x * x + z * z), kMaxRadius);
        m_radii.push_back(r);
    }
    for (size_t v = 0; v + 1 < m_radii.size(); ++v)
        if (m_radii[v] < m_radii[v + 1]) m_radii[v] = (m_radii[v] + m_radii[v + 1]) / 2.0f;
    const float factor = driver.cornerFactor();
    for (float r : m_radii) m_speeds.push_back(gaIContDriver::cornerSpeedSquared(r, factor));
    m_work = m_speeds;

    const int32_t entries = int32_t(m_work.size());
    if (entries == 0) return 0.0f;
    const float w = std::clamp(driver.difficultyBraking + std::clamp(driver.catchUp, 0.0f, 2.0f), 0.0f, 1.0f);
    const float a = driver.brakingDeceleration * (1.0f - w);
    const float s0 = driver.speed * driver.speed;
    for (int32_t v = entries - 1; v >= 1; --v) {
        int32_t k = 0;
        // Only a negative deceleration brakes; zero or positive would divide into nothing useful.
        if (a < 0.0f && s0 >= m_speeds[size_t(v)]) {
            const float kf = (m_speeds[size_t(v)] - s0) / (2.0f * a) * 0.1f + 0.5f;
            k = std::isfinite(kf) ? int32_t(std::trunc(std::clamp(kf, 0.0f, float(kMaxBrakeEntries)))) : 0;
        }
        k = std::min({k, entries - 1, kMaxBrakeEntries});
        const float ev = m_work[size_t(v)];
        for (int32_t j = v - 1; j >= v - k && j >= 0; --j)
            if (m_work[size_t(j)] > ev) m_work[size_t(j)] = ev;
    }
    float best = 0.0f;
    for (int32_t v = 1; v <= 4 && v < entries; ++v) best = std::max(best, m_work[size_t(v)]);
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
