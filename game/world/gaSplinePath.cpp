// gaSplinePath: the marker timing rules, the hinted segment search and the curve kept per segment.
#include "game/world/gaSplinePath.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enMarkerList.h"

namespace {
float distanceOf(const enMarker& a, const enMarker& b) {
    return (enVector3{b.x, b.y, b.z} - enVector3{a.x, a.y, a.z}).length();
}
}  // namespace

void gaSplinePath::appendKey(const enVector3& position, float time) {
    m_positions.push_back(position);
    m_times.push_back(time);
    m_lastValid = false;
    m_segmentValid = false;
    m_preparedIndex = -1;
    m_segmentValid = false;
}

void gaSplinePath::clear() {
    m_positions.clear();
    m_times.clear();
    closingTime = 0.0f;
    m_hint = 0;
    m_lastValid = false;
    m_segmentValid = false;
    m_preparedIndex = -1;
    m_segmentValid = false;
}

bool gaSplinePath::build(const enMarkerList* list, const char* listName, bool constSpeed, bool closedLoop,
                         float speed) {
    const char* name = listName ? listName : "?";
    if (!list) {
        std::printf("gaSplinePath: marker list %s does not exist\n", name);
        return false;
    }
    if (!m_positions.empty()) {
        std::printf("gaSplinePath: path for %s already has points\n", name);
        return false;
    }
    const std::vector<enMarker>& m = list->markers;
    const size_t n = m.size();
    closingTime = 0.0f;
    if (constSpeed) {
        if (n > 0) {
            appendKey({m[0].x, m[0].y, m[0].z}, 0.0f);
            closingTime = distanceOf(m[0], m[n - 1]) / speed;
        }
        for (size_t i = 1; i < n; ++i) {
            // Below this speed the further markers all keep time 0: only the closing time counts.
            const float time = speed > 0.0001f ? m_times[i - 1] + distanceOf(m[i - 1], m[i]) / speed : 0.0f;
            appendKey({m[i].x, m[i].y, m[i].z}, time);
        }
    } else {
        float length = 0.0f;
        for (size_t i = 1; i < n; ++i) length += distanceOf(m[i - 1], m[i]);
        if (closedLoop && n > 0) length += distanceOf(m[n - 1], m[0]);
        const float step = n > 0 ? length / speed / float(n) : 0.0f;
        for (size_t i = 0; i < n; ++i) appendKey({m[i].x, m[i].y, m[i].z}, float(i) * step);
        if (closedLoop) closingTime = step;
    }
    closed = closedLoop;
    if (n < 4) {
        std::printf("gaSplinePath: marker list %s has %zu markers, a path needs at least 4\n", name, n);
        clear();
        return false;
    }
    const float total = totalTime();
    if (!(std::isfinite(total) && total > 0.0f)) {
        std::printf("gaSplinePath: path along %s has a total time that is not above 0\n", name);
        clear();
        return false;
    }
    return true;
}

float gaSplinePath::pointTime(int32_t i) const {
    return i >= 0 && i < pointCount() ? m_times[size_t(i)] : 0.0f;
}

enVector3 gaSplinePath::pointPosition(int32_t i) const {
    return i >= 0 && i < pointCount() ? m_positions[size_t(i)] : enVector3{0, 0, 0};
}

float gaSplinePath::totalTime() const { return m_times.empty() ? 0.0f : m_times.back() + closingTime; }

inline enVector3 gaSplinePath::pointAt(float u) const {
    // ((a u + b) u + c) u + d, lane by lane.
    const Lanes* k = m_segmentCurve;
    float r[4];
    for (int c = 0; c < 4; ++c) r[c] = ((k[0].v[c] * u + k[1].v[c]) * u + k[2].v[c]) * u + k[3].v[c];
    return {r[0], r[1], r[2]};
}

enVector3 gaSplinePath::evaluate(float t) {
    // A NaN or infinite t fails both quick checks below and is read as 0 further on.
    if (m_lastValid && t == m_lastT && closed == m_lastClosed && closingTime == m_lastClosing) return m_lastPoint;
    // A moving mover stays in one segment for many ticks: strictly inside the segment found last, the
    // search, the wrap and the end rules all give that segment again (its end is at most the total on a
    // closed path and at most the last time on an open one), so only the parameter is new.
    if (m_segmentValid && t > m_segmentStart && t < m_segmentEnd && closed == m_segmentClosed &&
        closingTime == m_segmentClosing) {
        const enVector3 p = pointAt((t - m_segmentStart) / m_segmentSpan);
        m_lastPoint = p;
        m_lastT = t;
        m_lastClosed = closed;
        m_lastClosing = closingTime;
        m_lastValid = true;
        return p;
    }
    return search(t);
}

enVector3 gaSplinePath::search(float t) {
    const int32_t n = pointCount();
    if (n == 0) return {0, 0, 0};
    if (!std::isfinite(t)) t = 0.0f;
    int32_t i = 0;
    const float total = totalTime();
    if (closed && total > 0.0f && (t >= total || t < 0.0f)) {
        t = std::fmod(t, total);
        if (t < 0.0f) t += total;
        if (t >= total) t = 0.0f;  // a tiny negative t can round up to the total itself
    }
    const float* time = m_times.data();
    float u = 0.0f;
    m_segmentValid = false;
    if (!closed && t >= time[n - 1]) {
        i = n - 1;  // beyond the last marker of an open path the parameter is the last index
    } else if (!closed && t < time[0]) {
        i = 0;
    } else {
        // Segment i runs from time(i) to time(i + 1); when closed the last runs to the total time.
        const int32_t segments = closed ? n : n - 1;
        i = m_hint < 0 ? 0 : (m_hint >= segments ? segments - 1 : m_hint);
        while (i > 0 && t < time[i]) --i;
        while (i < segments - 1 && t >= time[i + 1]) ++i;
        while (i > 0 && time[i - 1] == t) --i;  // equal times go to the lower index
        const float end = i + 1 < n ? time[i + 1] : total;
        const float span = end - time[i];
        u = end != time[i] ? (t - time[i]) / span : 0.0f;
        m_segmentValid = end > time[i] && (!closed || time[i] >= 0.0f);  // keyed paths may start before 0
        m_segmentStart = time[i];
        m_segmentEnd = end;
        m_segmentSpan = span;
        m_segmentClosed = closed;
        m_segmentClosing = closingTime;
    }
    if (i != m_preparedIndex || closed != m_preparedClosed || n != m_preparedCount) prepareSegment(i, n);
    m_hint = i;
    m_lastPoint = pointAt(u);
    m_lastT = t;  // the wrapped time; a repeat of the caller's unwrapped one searches again
    m_lastClosed = closed;
    m_lastClosing = closingTime;
    m_lastValid = true;
    return m_lastPoint;
}

void gaSplinePath::prepareSegment(int32_t i, int32_t n) {
    // Neighbour indices: wrapped when closed (one add or subtract reaches them from a path of 3 or
    // more; shorter key paths take the modulo), clamped to the ends when open.
    int32_t k[4] = {i - 1, i, i + 1, i + 2};
    for (int32_t& q : k) {
        if (closed) {
            if (n < 3) q = ((q % n) + n) % n;
            else q = q < 0 ? q + n : (q >= n ? q - n : q);
        } else {
            q = q < 0 ? 0 : (q >= n ? n - 1 : q);
        }
    }
    const enVector3* pos = m_positions.data();
    const float p[4][3] = {{pos[k[0]].x, pos[k[0]].y, pos[k[0]].z},
                           {pos[k[1]].x, pos[k[1]].y, pos[k[1]].z},
                           {pos[k[2]].x, pos[k[2]].y, pos[k[2]].z},
                           {pos[k[3]].x, pos[k[3]].y, pos[k[3]].z}};
    // The Catmull-Rom weights (-u3 + 2u2 - u)/2, (3u3 - 5u2 + 2)/2, (-3u3 + 4u2 + u)/2, (u3 - u2)/2
    // gathered by power of u.
    for (int c = 0; c < 3; ++c) {
        m_segmentCurve[0].v[c] = (-p[0][c] + 3.0f * p[1][c] - 3.0f * p[2][c] + p[3][c]) * 0.5f;
        m_segmentCurve[1].v[c] = (2.0f * p[0][c] - 5.0f * p[1][c] + 4.0f * p[2][c] - p[3][c]) * 0.5f;
        m_segmentCurve[2].v[c] = (p[2][c] - p[0][c]) * 0.5f;
        m_segmentCurve[3].v[c] = p[1][c];
    }
    for (Lanes& l : m_segmentCurve) l.v[3] = 0.0f;
    m_preparedIndex = i;
    m_preparedClosed = closed;
    m_preparedCount = n;
}
