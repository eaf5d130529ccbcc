// The lateral geometry of the track for the computer drivers: per centre-line marker the signed distances to
// the drivable edges, the ideal-line offset and a speed factor; also drops the centre line onto the ground and
// publishes the "CentreLineNormals" list. One per race, built on first use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"

class enMarkerList;

struct gaTrackPathPoint {
    float left = 0.0f;   // to the left edge along the normal (negative)
    float right = 0.0f;  // to the right edge (positive)
    float ideal = 0.0f;  // ideal-line offset along the normal
    float speed = 1.0f;  // speed factor
    uint8_t flag = 0;
};

class gaTrackPathModel {
public:
    /// The model, built on first use.
    static gaTrackPathModel& instance();
    /// Frees the model; the next use builds it anew.
    static void destroy();
    /// True while a model exists (without building one).
    static bool exists();

    void build();
    int32_t count() const { return int32_t(m_points.size()); }
    /// The record of a marker index wrapped into 0..count-1; null for an empty model.
    const gaTrackPathPoint* point(int32_t index) const;
    /// The record of an index already inside 0..count-1.
    const gaTrackPathPoint& pointAt(int32_t index) const { return m_points[size_t(index)]; }

    /// Distance along the unit direction n from p to the nearest crossing of the closed line within the reach
    /// (x-z plane), negated for a negative reach; 0 when nothing is found.
    static float edgeDistance(const enMarkerList& list, const enVector3& p, const enVector3& n, float reach);

private:
    void dropToGround(enMarkerList& centre);
    static void computeNormals(const enMarkerList& centre, enMarkerList& normals);

    std::vector<gaTrackPathPoint> m_points;
};
