// enTyreTrackBase: the point record and the choice between the two point operations.
#include "engine/render/enTyreTrackBase.h"

#include <cmath>

// Turns a tyre's position and direction into a point record, and routes fed points to the derived
// class's markPoint or liftPoint.
enTyreTrackPoint enTyreTrackPoint::across(const enVector3& position, const enVector3& direction, float width) {
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    enVector3 offset{0.0f, 0.0f, 0.0f};
    if (length > 0.0f) offset = enVector3{direction.z / length * 0.1f, 0.0f, -direction.x / length * 0.1f};
    return enTyreTrackPoint(position, offset, width * 0.25f);
}

void enTyreTrackBase::feed(const enTyreTrackPoint& point, uint32_t ownerKey, bool marking, float further) {
    // The negated test lets a NaN `further` still mark, while a NaN or zero width lifts.
    if (marking && point.width > 0.0f && !(further > 0.0f)) markPoint(point, ownerKey);
    else liftPoint(point, ownerKey);
}
