// A short cylinder that follows an entity: its radius and length come from the model (its template),
// its centre and axis from the entity's 3D part. Bodies meet it through their hulls.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class enByteCursor;
class enRigidBody;
struct enSegmentQuery;

class enEntityVolume {
public:
    enEntityVolume() = default;
    /// Reads the volume chunk (radius, then length) into a new template; null with one line when it
    /// runs short.
    static std::unique_ptr<enEntityVolume> load(enByteCursor& in);
    /// The entity's own volume from the model's template: radius, length and geometry copied; owner,
    /// owner id, entity name and entity cleared. The changed flag is the owner's to set.
    void copyFrom(const enEntityVolume& source);
    /// When changed: finds the entity by name (again, once an entity it found is gone), takes the centre
    /// from its 3D part's position and the axis from its first row, and places the end discs and planes.
    void update();
    /// Inside the sphere of the radius about the centre, strictly between the end planes, and within the
    /// radius of the axis.
    bool containsPoint(const float* point) const;
    /// Brings the volume up to date and clears the record's hit flag: segments never hit it.
    void segmentTest(enSegmentQuery& record);
    /// The drawing of the debug view: end-disc centres and the outward normals, moved by the offset.
    void draw(const float* offset);

    enRigidBody* owner = nullptr;  // not owned
    int32_t ownerId = -1;
    enName entityName;
    enEggHandle entity;
    uint8_t changed = 1;
    float radius = 0.4f;
    float length = 0.2f;
    float centre[3] = {0, 0, 0};
    float axis[3] = {0, 0, 0};  // the entity's x axis, as its transform has it
    enCollisionPlane endPlane1{0, 0, 0, 0, -1};  // normal -axis through disc 1
    float endCentre1[3] = {0, 0, 0};
    enCollisionPlane endPlane2{0, 0, 0, 0, -1};  // normal +axis through disc 2
    float endCentre2[3] = {0, 0, 0};
};
