// An entity's collision: a fine hull (the first volume), a coarse hull around it (the second) and a
// bounding sphere, all carried by one rigid body. A model's chunk gives the template; every entity
// that shows the model gets its own copy.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"

class enByteCursor;
class enRigidBody;
struct enHullDescription;
struct enSegmentQuery;

class enEntityCollision {
public:
    /// Reads the entity-collision chunk: the sphere, then the second hull, then the first. Null, with one
    /// line naming the file, chunk and offset, when a count runs past the bytes left or an index lies
    /// outside its list.
    static std::unique_ptr<enEntityCollision> load(enByteCursor& in);
    /// A collision from hulls described in code (each checked as the loader checks them); null when one
    /// fails, with a line.
    static std::unique_ptr<enEntityCollision> make(const enHullDescription& first, const enHullDescription& second,
                                                   const float* sphereCentre, float sphereRadius);
    /// The entity's own copy of a template: both volumes and the sphere copied, the rest empty.
    std::unique_ptr<enEntityCollision> copy() const;

    void setOwner(enRigidBody* body);
    void setOwnerId(int32_t id);
    /// Makes the sphere and both volumes stale, to be brought up to date at their next use.
    void setChanged();
    /// Inside the sphere and the first volume.
    bool containsPoint(const float* point);
    /// The sphere's test; on a hit, the second volume's clip fills the record.
    void segmentTest(enSegmentQuery& record);

    enCollisionVolume* first() const { return m_first.get(); }
    enCollisionVolume* second() const { return m_second.get(); }
    enCollisionSphere* sphere() const { return m_sphere.get(); }

    enRigidBody* owner = nullptr;  // not owned
    int32_t ownerId = -1;
    // Set by the collision manager when it registers the entity.
    enName entityName;
    enEggHandle entity;

private:
    std::unique_ptr<enCollisionVolume> m_first;
    std::unique_ptr<enCollisionVolume> m_second;
    std::unique_ptr<enCollisionSphere> m_sphere;
};
