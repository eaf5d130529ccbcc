// enEntityVolume: the template chunk, the per-entity copy and update, the point test and its drawing.
#include "engine/physics/enEntityVolume.h"

#include <cstring>

#include "engine/core/en3d.h"
#include "engine/core/enByteCursor.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
constexpr float kEpsilon = 1e-4f;

// Gives 0 inside a band of kEpsilon around the plane, otherwise the sign of the side; +1 is the
// side the normal points to.
int32_t sideOf(const enCollisionPlane& p, const float* v) {
    const float x = p.a * v[0] + p.b * v[1] + p.c * v[2] + p.d;
    return x >= kEpsilon ? 1 : x <= -kEpsilon ? -1 : 0;
}
}  // namespace

std::unique_ptr<enEntityVolume> enEntityVolume::load(enByteCursor& in) {
    auto volume = std::make_unique<enEntityVolume>();
    volume->radius = in.float32();
    volume->length = in.float32();
    if (in.failed()) return in.failTruncated("enEntityVolume"), nullptr;
    return volume;
}

// Leaves changed alone, so the copied geometry is kept until someone raises the flag and update()
// runs.
void enEntityVolume::copyFrom(const enEntityVolume& source) {
    owner = nullptr;
    ownerId = -1;
    entityName = enName();
    entity.reset();
    radius = source.radius;
    length = source.length;
    std::memcpy(centre, source.centre, sizeof centre);
    std::memcpy(axis, source.axis, sizeof axis);
    endPlane1 = source.endPlane1;
    endPlane2 = source.endPlane2;
    std::memcpy(endCentre1, source.endCentre1, sizeof endCentre1);
    std::memcpy(endCentre2, source.endCentre2, sizeof endCentre2);
}

void enEntityVolume::update() {
    if (!changed) return;
    // The handle reads empty once the entity it found has been destroyed; then the name is asked again.
    enEgg* egg = entity.get();
    if (!egg && !entityName.isNull()) {
        egg = enEggManager::instance().findByName(entityName);
        entity = enEggHandle(egg);
    }
    // Without an entity or a 3D part the centre and axis keep their last values, and the discs and
    // planes are still placed from them.
    if (egg && egg->part3d()) {
        const enMatrix44& m = egg->part3d()->transform;
        for (int i = 0; i < 3; ++i) {
            centre[i] = m.m[3][i];
            axis[i] = m.m[0][i];
        }
    }
    // The axis is used at the length the transform gives it, so the discs lie half a length away
    // for a unit axis. With centre (1,0,0), axis (1,0,0) and length 0.2, h is 0.1 and the discs
    // sit at x = 0.9 and x = 1.1.
    const float h = length / 2.0f;
    for (int i = 0; i < 3; ++i) {
        endCentre1[i] = centre[i] - axis[i] * h;
        endCentre2[i] = centre[i] + axis[i] * h;
    }
    // Both normals point outwards, so a point between the discs is negative on both planes. In the
    // example above the centre gives -1 + 0.9 = -0.1 here and 1 - 1.1 = -0.1 on the other.
    endPlane1 = {-axis[0], -axis[1], -axis[2], axis[0] * endCentre1[0] + axis[1] * endCentre1[1] + axis[2] * endCentre1[2], -1};
    endPlane2 = {axis[0], axis[1], axis[2], -(axis[0] * endCentre2[0] + axis[1] * endCentre2[1] + axis[2] * endCentre2[2]), -1};
    // Cleared even when no entity was found; the name is asked again once the flag is raised.
    changed = 0;
}

// Works on the geometry as it stands and does not call update(), so a stale volume has to be
// updated first.
bool enEntityVolume::containsPoint(const float* p) const {
    const float d[3] = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
    if (!(radius * radius > d[0] * d[0] + d[1] * d[1] + d[2] * d[2])) return false;
    // Between the discs both sides are -1. Beyond one disc they are 1 and -1, and on a disc 0 and
    // -1, so unequal sides mean outside.
    if (sideOf(endPlane1, p) != sideOf(endPlane2, p)) return false;
    // t is the distance along the axis to the foot of the perpendicular from p, and q is that
    // perpendicular.
    const float t = d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
    const float q[3] = {p[0] - (centre[0] + axis[0] * t), p[1] - (centre[1] + axis[1] * t), p[2] - (centre[2] + axis[2] * t)};
    return radius * radius > q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
}

void enEntityVolume::segmentTest(enSegmentQuery& record) {
    update();
    record.hit = 0;
}

void enEntityVolume::draw(const float* offset) {
    // Raised so that the drawing follows the entity's present transform, even if nobody marked the
    // volume.
    changed = 1;
    update();
    static const float red[4] = {1, 0, 0, 1};
    static const float blue[4] = {0, 0, 1, 1};
    enDebugDraw& list = enDebugDraw::instance();
    const struct {
        const float* c;
        const enCollisionPlane* p;
    } ends[2] = {{endCentre1, &endPlane1}, {endCentre2, &endPlane2}};
    for (const auto& end : ends) {
        const enVector3 c{end.c[0] + offset[0], end.c[1] + offset[1], end.c[2] + offset[2]};
        list.addPoint(c, red, nullptr);
        // The plane's normal scaled by the cylinder's length, so the lines of the two ends point
        // away from each other.
        const enVector3 tip{c.x + end.p->a * length, c.y + end.p->b * length, c.z + end.p->c * length};
        list.addLine(c, tip, blue, nullptr);
    }
}
