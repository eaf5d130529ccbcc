// enCollisionSphere: the moved centre and the point, ray, segment and overlap tests.
#include "engine/physics/enCollisionSphere.h"

#include <cmath>

#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
const float kOrigin[3] = {0, 0, 0};

float distance2(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}
}  // namespace

// Owner and owner id are not copied, and the changed flag starts at 1, so the first update() after
// an owner is set places the centre. A missing part becomes an empty one, for which centre() gives
// the origin.
std::unique_ptr<enCollisionSphere> enCollisionSphere::copy() const {
    auto sphere = std::make_unique<enCollisionSphere>();
    sphere->part = part ? part->copy() : std::make_shared<enShapePart>();
    sphere->radius = radius;
    return sphere;
}

// Without an owner the flag stays set, so the work is done by the first call that finds one.
void enCollisionSphere::update() {
    if (!changed || !owner) return;
    const float* r = owner->rotation.m;
    const enVector3& c = owner->centreOfMassOffset;
    const float t[3] = {owner->position.x - (r[0] * c.x + r[1] * c.y + r[2] * c.z),
                        owner->position.y - (r[3] * c.x + r[4] * c.y + r[5] * c.z),
                        owner->position.z - (r[6] * c.x + r[7] * c.y + r[8] * c.z)};
    if (part) part->transform(r, t);
    changed = 0;
}

const float* enCollisionSphere::centre() const {
    const enPointSet* set = part ? part->first() : nullptr;
    return set && set->pointCount() > 0 ? set->worldPoint(0) : kOrigin;
}

bool enCollisionSphere::containsPoint(const float* point) {
    update();
    return radius * radius > distance2(point, centre());
}

// Solves t * t + b * t + c = 0, which needs a unit direction. From (-5, 0, 0) along +x at a unit
// sphere about the origin, b is -10 and disc is 4, giving roots 4 and 6. The entry must lie within
// the distance and the exit not behind the start, so a start inside counts as a hit.
bool enCollisionSphere::rayTest(const float* s, const float* u, float distance) const {
    const float* c = centre();
    const float w[3] = {s[0] - c[0], s[1] - c[1], s[2] - c[2]};
    const float b = 2.0f * (w[0] * u[0] + w[1] * u[1] + w[2] * u[2]);
    const float disc = b * b - 4.0f * (w[0] * w[0] + w[1] * w[1] + w[2] * w[2] - radius * radius);
    // Written as a negation so that a NaN is a miss as well.
    if (!(disc >= 0.0f)) return false;
    const float root = std::sqrt(disc);
    return (-b - root) / 2.0f <= distance && (root - b) / 2.0f >= 0.0f;
}

void enCollisionSphere::segmentTest(enSegmentQuery& record) {
    update();
    const float d[3] = {record.last[0] - record.first[0], record.last[1] - record.first[1], record.last[2] - record.first[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    float u[3];
    // A segment too short to normalise gets a zero direction, and rayTest() then only asks whether
    // the start is in or on the sphere.
    for (int i = 0; i < 3; ++i) u[i] = length < 1e-6f ? 0.0f : d[i] / length;
    if (rayTest(record.first, u, length)) record.hit = 1;
}

bool enCollisionSphere::overlaps(enCollisionSphere& other) {
    update();
    other.update();
    const float r = radius + other.radius;
    return r * r > distance2(centre(), other.centre());
}

// The volume is treated as a sphere of half its length plus its radius, so this can report an
// overlap where the shapes themselves do not touch.
bool enCollisionSphere::overlaps(enEntityVolume& volume) {
    update();
    volume.update();
    const float r = volume.length / 2.0f + volume.radius + radius;
    return r * r > distance2(centre(), volume.centre);
}
