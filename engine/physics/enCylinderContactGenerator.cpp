// enCylinderContactGenerator: rim points of both end discs toward each face plane, kept when inside the
// hull, and a vertex-face contact for each through the face they entered by.
#include "engine/physics/enCylinderContactGenerator.h"

#include <cmath>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enContactGeometry.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enCreaseLine.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
constexpr char kWho[] = "enCylinderContactGenerator";
constexpr float kEpsilon = 1e-4f;
}  // namespace

// Works from cheap to costly: a distance test between bounding spheres, then the second hull as a
// yes or no question, and only then the first hull, which alone adds contacts. The result tells
// whether rim points lie inside the first hull.
bool enCylinderContactGenerator::generate(enEntityCollision& hull, enEntityVolume& cylinder, enContactList* list) {
    enCollisionSphere* sphere = hull.sphere();
    if (!sphere || !hull.first() || !hull.second()) return false;
    sphere->update();
    cylinder.update();
    const float* c = sphere->centre();
    const float d[3] = {c[0] - cylinder.centre[0], c[1] - cylinder.centre[1], c[2] - cylinder.centre[2]};
    // Half the length plus the radius is at least the distance from the centre to the rim, so no
    // touching pair is lost. A length of 4 and a radius of 1 give 3, while the rim is about 2.24
    // away.
    const float reach = cylinder.length / 2.0f + cylinder.radius + sphere->radius;
    if (!(reach * reach > d[0] * d[0] + d[1] * d[1] + d[2] * d[2])) return false;
    // The null list makes this call a test only: its rim points are found and released, and no
    // contact comes of them.
    if (!against(*hull.second(), cylinder, nullptr)) return false;
    return against(*hull.first(), cylinder, list);
}

void enCylinderContactGenerator::rimPoints(enCollisionVolume& volume, const float* centre, const enCollisionPlane& disc,
                                           float radius) {
    for (const enHullFace* f : volume.faces) {
        const float v = f->valueAt(centre);
        // A face plane at least one radius from the disc's centre cannot cut the disc. Written as
        // a negation, the test also skips a NaN.
        if (!(std::fabs(v) < radius)) continue;
        float point[3], direction[3];
        if (!intersectPlanes(disc, f->plane, point, direction)) continue;
        // The nearest point of the line to the centre.
        const float r[3] = {centre[0] - point[0], centre[1] - point[1], centre[2] - point[2]};
        const float t = r[0] * direction[0] + r[1] * direction[1] + r[2] * direction[2];
        const enVector3 nearest{point[0] + direction[0] * t, point[1] + direction[1] * t, point[2] + direction[2] * t};
        // When the line passes through the centre this is zero, and the rim point below becomes
        // the centre itself.
        enVector3 w = unitOrZero(nearest - toVector(centre));
        // The rim point should be the one reaching furthest behind the face. For a face at x = 0
        // looking along +x and a radius of 1, a centre at 0.3 already points towards -x and
        // reaches -0.7. A centre at -0.3 points back at the face, so the flip takes it to -1.3.
        if (v <= -kEpsilon) w = -w;
        enCreaseLine* rim = takeCreaseLine();
        rim->point[0] = centre[0] + radius * w.x;
        rim->point[1] = centre[1] + radius * w.y;
        rim->point[2] = centre[2] + radius * w.z;
        if (volume.containsPoint(rim->point)) m_rim.push_back(rim);
    }
}

bool enCylinderContactGenerator::against(enCollisionVolume& volume, enEntityVolume& cylinder, enContactList* list) {
    cylinder.update();
    // The planes must be current before rimPoints reads them straight from the faces.
    volume.updateWorld();
    m_rim.clear();
    bool any = false;
    if (volume.worldIsFinite(kWho)) {
        rimPoints(volume, cylinder.endCentre1, cylinder.endPlane1, cylinder.radius);
        rimPoints(volume, cylinder.endCentre2, cylinder.endPlane2, cylinder.radius);
        // This counts rim points inside the hull, not contacts added, so the result can be true
        // although every point is passed over below.
        any = !m_rim.empty();
        if (list) {
            enRigidBody* bodyY = cylinder.owner;
            enRigidBody* bodyV = volume.owner;
            for (const enCreaseLine* rim : m_rim) {
                const enVector3 x = toVector(rim->point);
                // The velocity is the cylinder's relative to the hull, so going back along it
                // leads to the face the point entered through.
                const enVector3 u = relativeVelocity(bodyY, bodyV, x);
                const float uu[3] = {u.x, u.y, u.z};
                const enHullFace* face = volume.faceAlongLine(rim->point, uu);
                // The cylinder's centre must lie in front of the face the rim point came through.
                if (!face || face->valueAt(cylinder.centre) < kEpsilon) continue;
                const float f = face->valueAt(rim->point);
                const enVector3 n{face->plane.a, face->plane.b, face->plane.c};
                const enVector3 zero{0, 0, 0};
                // The cylinder is body A and the hull body B, so the face's outward normal runs
                // from B towards A as enContact expects. With f = -0.02 and an approach of -4
                // along n, the time value is 0.005 and the depth 0.02. The pair takes the lower
                // restitution and the higher friction.
                list->add(bodyY, bodyV, x, n, timeValue(f, enDot(n, u)), std::fabs(f),
                          std::fmin(bodyY ? bodyY->restitution : 0.0f, bodyV ? bodyV->restitution : 0.0f),
                          std::fmax(bodyY ? bodyY->friction : 0.0f, bodyV ? bodyV->friction : 0.0f), 0, zero, zero,
                          cylinder.ownerId, volume.ownerId);
            }
        }
    }
    // The rim list holds pointers into the crease line pool, so it is emptied before the pool
    // takes its lines back. This also runs for a hull that is not finite.
    m_rim.clear();
    enCreaseLinePool().releaseAll();
    enPointPool().releaseAll();
    return any;
}
