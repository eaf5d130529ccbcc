// The bounding sphere of an entity's hulls: a centre point in a shape part, moved with the owner.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/enShapePart.h"

class enEntityVolume;
class enRigidBody;
struct enSegmentQuery;

class enCollisionSphere {
public:
    /// A copy with the same radius and a copy of the shape part.
    std::unique_ptr<enCollisionSphere> copy() const;
    /// The owner's pose applied when the changed flag is set.
    void update();
    /// The world centre; the origin when the part has no point.
    const float* centre() const;
    /// Strictly inside: a point on the sphere is outside, and a sphere of radius 0 holds nothing.
    bool containsPoint(const float* point);
    /// Whether the ray from start along the unit direction meets the sphere within the distance.
    bool rayTest(const float* start, const float* direction, float distance) const;
    /// Sets the record's hit flag when the segment meets the sphere; a miss leaves the flag.
    void segmentTest(enSegmentQuery& record);
    bool overlaps(enCollisionSphere& other);
    bool overlaps(enEntityVolume& volume);

    std::shared_ptr<enShapePart> part;
    float radius = 0.0f;
    enRigidBody* owner = nullptr;  // not owned
    int32_t ownerId = -1;
    uint8_t changed = 1;
};
