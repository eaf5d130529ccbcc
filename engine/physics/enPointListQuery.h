// Closest points on marker lists for the track logic, cameras and renderer: the nearest point of a segment,
// of a marker polyline and the nearest marker, and two small four-float helpers.
#pragma once
#include "engine/core/enVector3.h"

class enMarkerList;
struct enMarker;

/// The point of segment a-b nearest to p; a when a and b coincide.
enVector3 closestPointOnSegment(const enVector3& a, const enVector3& b, const enVector3& p);

/// Each of out's four floats a + t (b - a).
void lerp4(const float* a, const float* b, float t, float* out);
/// a becomes the component-wise product a b.
void multiply4(float* a, const float* b);

class enPointListQuery {
public:
    /// The list to search (not owned).
    void setPoints(const enMarkerList* list) { markers = list; }

    /// The nearest point to p on the polyline through the markers in list order; ties keep the earlier
    /// segment. Fewer than two markers: (0, 0, 0) and the last height unchanged.
    enVector3 nearestOnPolyline(const enVector3& p);
    /// The position of the marker nearest to p (ties keep the earlier) and that marker. An empty or missing
    /// list answers (0, 0, 0) and no marker, and leaves the last height.
    enVector3 nearestPoint(const enVector3& p, const enMarker** marker);

    float lastHeight = 0.0f;  // the y of the point the last query found
    const enMarkerList* markers = nullptr;
};
