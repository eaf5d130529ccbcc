// A time-keyed path through the markers of a marker list for the spline movers and the fun objects:
// uniform Catmull-Rom between markers at their times, wrapped when closed, clamped at the ends when open.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"

class enMarkerList;

class gaSplinePath {
public:
    /// Fills the path from a marker list. With constSpeed the markers are timed by their distances at
    /// speed and the closing time is first-to-last distance / speed (also on an open path); otherwise by
    /// the mean step of the whole loop. Fails (one line naming the list) when the list is missing, the path
    /// already has points, there are fewer than 4 markers or the total time is not finite and above 0.
    bool build(const enMarkerList* list, const char* listName, bool constSpeed, bool closedLoop, float speed);
    /// Appends a point at a time (times must not fall); for paths made from keys rather than markers.
    void appendKey(const enVector3& position, float time);
    /// Drops every point and the hint and cache; the path can be built again.
    void clear();

    /// The position at time t: wrapped into [0, total) when closed; before 0 an open path answers its first
    /// point, at or after its last key the last point. A non-finite t reads as 0; an empty path gives zero.
    enVector3 evaluate(float t);

    int32_t pointCount() const { return int32_t(m_positions.size()); }
    /// The time of point i in seconds; 0 outside the path.
    float pointTime(int32_t i) const;
    /// The position of point i; zero outside the path.
    enVector3 pointPosition(int32_t i) const;
    /// Time of the last point plus the closing time.
    float totalTime() const;

    bool closed = false;
    float closingTime = 0.0f;  // from the last point back to the first

private:
    // A point padded to four lanes, so the segment's curve is worked on whole lanes.
    struct alignas(16) Lanes {
        float v[4];
    };
    /// The wrap, the search from the hint and the end rules; fills the segment cache.
    enVector3 search(float t);
    /// The curve of segment i as four coefficients (cubic, square, linear, constant), each from the four
    /// points around it (indices wrapped when closed, clamped to the ends when open).
    void prepareSegment(int32_t i, int32_t n);
    /// The prepared segment's point at parameter u.
    enVector3 pointAt(float u) const;

    std::vector<enVector3> m_positions;
    std::vector<float> m_times;
    int32_t m_hint = 0;         // the segment found last; the next search steps from here
    // The segment found last with what does not depend on the parameter: its times and span, and its
    // curve as coefficients. A time strictly inside it skips the search; the closed flag and the closing
    // time it was made under must still hold (both can be changed from outside).
    bool m_segmentValid = false;
    bool m_segmentClosed = false;
    float m_segmentClosing = 0.0f;
    float m_segmentStart = 0.0f;
    float m_segmentEnd = 0.0f;
    float m_segmentSpan = 0.0f;
    Lanes m_segmentCurve[4]{};
    // The segment the curve was prepared for, with the closed flag and point count it was gathered under.
    int32_t m_preparedIndex = -1;
    bool m_preparedClosed = false;
    int32_t m_preparedCount = 0;
    // The last time asked for with the point it gave: a repeated time skips the search.
    float m_lastT = -1.0f;
    bool m_lastValid = false;
    bool m_lastClosed = false;
    float m_lastClosing = 0.0f;
    enVector3 m_lastPoint{0, 0, 0};
};
