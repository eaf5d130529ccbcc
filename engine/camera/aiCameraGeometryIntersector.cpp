// aiCameraGeometryIntersector: the three cases of the aim point against the view, the probe push-out and
// the easing of eye and tilt.
#include "engine/camera/aiCameraGeometryIntersector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Corrects a placed view each tick so that one named obstacle does not come between the eye and a
// point just above the entity. update first sorts the situation by where that point lies in the
// view and which segments the obstacle blocks, then picks a new eye, which pushOut moves off
// nearby surfaces. Two flags and a tick counter carry the easing from one tick to the next,
// together with the last eye and direction. start must set these from the view before the first
// update.
constexpr float kMiddle = 0.7f;        // cosine within which the aim point counts as in the middle
constexpr float kEaseTicks = 60.0f;    // the eye eases in over two seconds
constexpr float kTiltShare = 0.05f;    // share of the tilt closed per tick
bool same(const enVector3& a, const enVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The obstacle's geometry comes with its model, as the collision manager finds it.
bool hasCollisionData(const enEgg* e) { return e && e->part3d() && !e->part3d()->model().isEmpty(); }
}  // namespace

aiCameraGeometryIntersector::aiCameraGeometryIntersector()
    : enCameraBehaviour("aiCameraGeometryIntersector"), obstacleName("landscape") {
    // Six axes with two signs each; pushOut writes slots 0 to 11 by index and does not resize the
    // list.
    m_probes.resize(12);
}

enXmlNode* aiCameraGeometryIntersector::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Intersection Entity Name", obstacleName);
    p.writeInt("CameraID", cameraId);
    return e;
}

void aiCameraGeometryIntersector::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Intersection Entity Name", obstacleName);
    p.readInt("CameraID", cameraId);
}

void aiCameraGeometryIntersector::start(enEgg* egg) {
    if (!checkViewIndex(egg, cameraId)) return;
    const enView& v = *viewAt(cameraId);
    easedEye = viewEye(v);
    easedDirection = viewDirection(v);
    easeDirection = easePosition = 0;
    counter = 0.0f;
}

// Uses the collision query's one segment tester, so begin must come before each test. On a miss
// point and normal keep their old values.
bool aiCameraGeometryIntersector::segment(const enVector3& a, const enVector3& b, enEgg* obstacle, enVector3& point,
                                          enVector3& normal) {
    enEntitySegmentTester& t = *enCollisionQuery::instance().segmentTester;
    t.begin();
    t.testSegment(a, b, obstacle);
    if (!t.hasHit()) return false;
    t.copyHitPoint(point);
    t.copyHitNormal(normal);
    return true;
}

void aiCameraGeometryIntersector::pushOut(enVector3& x, const enVector3& d, float r, enEgg* obstacle) {
    // a2 and a3 are both perpendicular to d. For a unit d their length is that of its horizontal
    // part, so these probes get shorter than r as the view tilts up or down.
    const enVector3 a2{-d.x * d.y, d.x * d.x + d.z * d.z, -d.z * d.y};
    const enVector3 a3{-d.z, 0.0f, d.x};
    const enVector3 axes[6] = {d, a2, a3, unit(d + a3), unit(d + a2), unit(a3 + a2)};
    for (int i = 0; i < 6; ++i) {
        for (int s = 0; s < 2; ++s) {
            enSegmentQuery& q = m_probes[size_t(i * 2 + s)];
            const enVector3 end = x + axes[i] * (s == 0 ? r : -r);
            q.set(&x.x, &end.x);
            q.clearHit();
        }
    }
    enCollisionQuery::instance().sceneQuery->firstHits(m_probes, obstacle);
    for (const enSegmentQuery& q : m_probes) {
        if (!q.hit) continue;
        const enVector3 hit{q.hitPoint[0], q.hitPoint[1], q.hitPoint[2]};
        const enVector3 end{q.last[0], q.last[1], q.last[2]};
        const enVector3 n{q.hitNormal[0], q.hitNormal[1], q.hitNormal[2]};
        // Moves x along the surface normal by the part of the probe beyond the hit: with r 0.17
        // and a hit 0.1 away, by 0.07. All probes start from the original x, and their shifts add
        // up.
        x = x + n * (hit - end).length();
    }
}

void aiCameraGeometryIntersector::update(enEgg* egg) {
    if (editorsOpen() || !egg) return;
    enEgg* obstacle = enEggManager::instance().findByName(obstacleName);
    if (!hasCollisionData(obstacle)) return;
    enView* view = viewAt(cameraId);
    if (!view) return;
    const enVector3 A = entityRow(egg, 3) + entityRow(egg, 1) * 0.1f;
    const enVector3 E0 = viewEye(*view), F0 = viewDirection(*view), V = view->transform.row(1);
    const enVector3 n = unit(A - E0);
    const float c = enVector3::dot(F0, n);
    enVector3 X = E0, G = F0, H, N;

    if (c <= kMiddle) {
        // The aim point is off the middle: only keep the eye in front of the obstacle, at once.
        if (segment(A, E0 - n * 0.5f, obstacle, H, N)) X = H + n * 0.002f;
        pushOut(X, F0, 0.06f, obstacle);
        // Storing the result unsmoothed lets a later ease start from where the eye really is.
        easedEye = X;
        easedDirection = F0;
        if (same(X, E0)) return;
        placeLookAt(*view, X, X + F0, V);
        return;
    }

    const enVector3 Q = E0 + F0 * c;
    const enVector3 Pd{A.x, Q.y, A.z};
    const float k = A.y - Q.y;
    // Looks from the new eye at a point under or over the entity, lowered further the more the eye
    // was moved. A shift of 0.25 lowers it by half of the height difference k, and 0.5 or more by
    // all of it.
    auto aimBelow = [&](const enVector3& from) {
        const float u = (from - E0).length();
        const enVector3 target{Pd.x, Pd.y - std::fabs(k) * std::min(1.0f, 2.0f * u), Pd.z};
        return unit(target - from);
    };
    // First case: the obstacle cuts the vertical line between the aim point and the view's height,
    // as a ceiling over the entity would. The eye keeps its column and goes to the surface found
    // there, or else to the height of the first hit.
    if (segment(A, Pd, obstacle, H, N)) {
        const enVector3 H1 = H, N1 = N;
        enVector3 dir = F0;
        if (segment({E0.x, A.y, E0.z}, E0, obstacle, H, N)) {
            X = H + N * 0.01f;
        } else {
            X = enVector3{E0.x, H1.y, E0.z} + N1 * 0.01f;
            dir.y = 0.0f;
        }
        pushOut(X, dir, 0.17f, obstacle);
        G = F0;
        easeDirection = 1;
        counter = 0.0f;
    } else if (segment(Pd, E0, obstacle, H, N)) {
        X = H + N * 0.01f;
        pushOut(X, F0, 0.17f, obstacle);
        const enVector3 Z = std::fabs(Pd.y - X.y) < std::fabs(Pd.y - A.y) ? A : Pd;
        // Restores the eye's former distance from Z, but along the line through the corrected
        // position. The obstacle may cut this longer line too, hence the second segment test.
        const enVector3 Y = Z + unit(X - Z) * (Z - E0).length();
        if (segment(Z, Y, obstacle, H, N)) {
            X = H + N * 0.35f;
        } else {
            X = Y;
            pushOut(X, F0, 0.17f, obstacle);
        }
        G = aimBelow(X);
        easeDirection = easePosition = 1;
        // While the way stays blocked the counter restarts each tick, so the eye closes 41 percent
        // of the remaining gap per tick; the share grows only once the way is clear.
        counter = 0.0f;
    } else {
        pushOut(X, F0, 0.17f, obstacle);
        if (!same(X, E0)) {
            G = aimBelow(X);
            easeDirection = 1;
            counter = 0.0f;
        }
    }

    if (easeDirection) {
        // Only the tilt is eased; x and z of G apply at once. From a level (0, 0, 1) towards (0,
        // 0.6, 0.8) the first tick gives a y of about 0.029. Within 0.1 the easing ends and G is
        // taken whole.
        const enVector3 B = unit(easedDirection + G * kTiltShare);
        if (std::fabs(G.y - B.y) < 0.1f) easeDirection = 0;
        else G.y = B.y;
    }
    if (easePosition) {
        if (kEaseTicks - counter > 0.001f) counter += 1.0f;
        // The share rises from 0.4 towards 1, for example 0.7 at tick 30. A gap under 0.2 ends the
        // easing and the eye takes its goal directly.
        const float s = 0.4f + 0.6f * counter / kEaseTicks;
        if ((X - easedEye).length() < 0.2f) easePosition = 0;
        else X = easedEye + (X - easedEye) * s;
    }
    easedEye = X;
    easedDirection = G;
    // An unmoved eye with a direction change of at most 0.2 per component leaves the view as the
    // placing camera set it.
    if (same(X, E0) && std::fabs(G.x - F0.x) <= 0.2f && std::fabs(G.y - F0.y) <= 0.2f && std::fabs(G.z - F0.z) <= 0.2f)
        return;
    placeLookAt(*view, X, X + G, V);
}
