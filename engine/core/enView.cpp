// enView: the frustum sides and the interpolation state that the renderer and the draw order read.
#include "engine/core/enView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMatrix33.h"
#include "engine/core/enQuat.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// The unit vector v turned about a unit axis by t radians: v as a row vector times the rotation
// of the quaternion (axis sin(t/2), cos(t/2)).
enVector3 turned(const enVector3& v, const enVector3& axis, float t) {
    float s = std::sin(t * 0.5f);
    enMatrix33 r;
    enQuat::toMatrix3({std::cos(t * 0.5f), axis.x * s, axis.y * s, axis.z * s}, r);
    return {v.x * r.m[0] + v.y * r.m[3] + v.z * r.m[6], v.x * r.m[1] + v.y * r.m[4] + v.z * r.m[7],
            v.x * r.m[2] + v.y * r.m[5] + v.z * r.m[8]};
}

// Uses only the three axis rows and leaves out the position row, because a normal is a direction
// and must not shift with the camera.
enVector3 toWorld(const enVector3& n, const enMatrix44& m) { return m.row(0) * n.x + m.row(1) * n.y + m.row(2) * n.z; }
}  // namespace

void enView::reset() {
    viewport[0] = viewport[1] = 0;
    viewport[2] = 320;
    viewport[3] = 240;
    // Stays set until the next update, which then copies the transform and fov of that moment into
    // the previous state, so nothing is blended from the identity set here.
    resetFlag = 1;
    fov = 45.0f;
    previousFov = 45.0f;
    previousTransform = enMatrix44::identity();
    showroomFlag = 0;
    screenWidth = 640;
    screenHeight = 480;
    ownAspect = 0;
    aspectRatio = 1.0f;
    transform = enMatrix44::identity();
    cut = 0;
    buildFrustum();
    // Must follow buildFrustum, which computes sidePlanes from the fov, viewport and transform set
    // above.
    std::copy(sidePlanes, sidePlanes + 4, previousSidePlanes);
}

void enView::storePrevious() {
    previousFov = fov;
    previousTransform = transform;
    std::copy(sidePlanes, sidePlanes + 4, previousSidePlanes);
    // A cut lasts until this call: update acts on the flag but does not clear it, so each update
    // in between drops the interpolation again.
    cut = 0;
}

void enView::update() {
    buildFrustum();
    // 0.866 is cos 30 degrees: a camera that turned further than that jumped.
    bool turnedFar = enVector3::dot(transform.row(0), previousTransform.row(0)) < 0.866f ||
                     enVector3::dot(transform.row(1), previousTransform.row(1)) < 0.866f;
    // A far turn alone replaces only the previous transform. The previous fov is kept, so a zoom
    // in progress still blends; a reset or a cut replaces both.
    if (resetFlag || turnedFar) {
        previousTransform = transform;
        if (resetFlag) {
            previousFov = fov;
            resetFlag = 0;
        }
    }
    if (cut) {
        previousTransform = transform;
        previousFov = fov;
    }
}

void enView::setViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    buildFrustum();
}

void enView::buildFrustum() {
    // A zero-height viewport would give an infinite aspect; treat it as square.
    float aspect = viewport[3] != 0 ? float(viewport[2]) / float(viewport[3]) : 1.0f;
    // Dividing by 360 instead of 180 converts to radians and halves the angle in one step: a fov
    // of 45 degrees gives 0.3927 rad and a tangent of 0.4142.
    tanHalfFovY = std::tan(fov * kPi / 360.0f);
    tanHalfFovX = tanHalfFovY * aspect;
    // Tangent of the angle between the view axis and a corner of the view. isSphereVisible uses it
    // as the slope of a cone that encloses all four corners.
    cornerTangent = std::sqrt(tanHalfFovX * tanHalfFovX + tanHalfFovY * tanHalfFovY);
    float half = fov * kPi / 360.0f;
    // The horizontal angle is the aspect times the vertical half angle, not atan(tanHalfFovX).
    float halfX = aspect * half;
    const enVector3 xAxis{1, 0, 0}, yAxis{0, 1, 0};
    // Each normal starts on its side's axis and is tilted by the half angle until it stands square
    // to that side. The order must match the one documented for sidePlanes.
    enVector3 local[4] = {turned({0, 1, 0}, xAxis, -half), turned({0, -1, 0}, xAxis, half),
                          turned({1, 0, 0}, yAxis, halfX), turned({-1, 0, 0}, yAxis, -halfX)};
    for (int i = 0; i < 4; ++i) sidePlanes[i] = toWorld(local[i], transform);
}

// The side normals depend only on the rotation rows, so moving the position needs no buildFrustum.
void enView::dolly(float distance) {
    transform.m[3][0] -= distance * transform.m[2][0];
    transform.m[3][1] -= distance * transform.m[2][1];
    transform.m[3][2] -= distance * transform.m[2][2];
}

bool enView::projectToScreen(const enVector3& point, float out[2]) const {
    enVector3 d = point - position();
    float depth = enVector3::dot(d, -transform.row(2));
    // Only a depth of exactly 0 is refused. A point behind the eye has a negative depth and still
    // answers true, with its offsets from the centre mirrored.
    if (depth == 0.0f || tanHalfFovX == 0.0f) return false;
    float g = 1.0f / depth;
    float w = float(viewport[2]), h = float(viewport[3]);
    // Both axes scale by tanHalfFovX: the HUD and cameras are laid out with it.
    out[0] = (w / 2) / tanHalfFovX * g * enVector3::dot(d, transform.row(0)) + float(viewport[2] / 2);
    // The viewport's origin is not added, so the results count from its own corner. With 320 by
    // 240 and a fov of 45, tanHalfFovX is 0.5523, and a point 10 ahead and 5.523 to the right
    // lands at x = 320, the right edge.
    out[1] = (h / 2) / tanHalfFovX * g * enVector3::dot(d, transform.row(1)) + float(viewport[3] / 2);
    return true;
}

// Runs cheap rejections first (distance, behind the eye, the four sides), then a finer test
// against the cone around the frustum. A sphere that passes still has to satisfy the size check.
bool enView::isSphereVisible(const enVector3& centre, float r, bool checkSize, float minSize) const {
    const enEnvironment* env = enGraphicsHooks::instance().draw->environment();
    if (!env) return false;
    const enVector3 pos = position();
    const enVector3 F = -transform.row(2);
    const enVector3 D = centre - pos;
    float reach = 2.0f * env->farDistance + r;  // the projection's far plane lies at twice the distance
    if (!(D.lengthSquared() < reach * reach)) return false;
    if (!(enVector3::dot(D, F) > -r)) return false;
    // The normals are unit vectors pointing outward and the sides pass through the eye, so the dot
    // product is the centre's distance outside that side.
    for (const enVector3& n : sidePlanes)
        if (enVector3::dot(D, n) > r) return false;

    auto sizeCheck = [&] {
        if (!checkSize) return true;
        float length = D.length();
        // A sphere centred on the eye has no finite apparent size; it counts as large enough and
        // the division is skipped.
        if (length <= 0.0f) return true;
        return r / length * (2.0f * float(viewport[3]) / tanHalfFovY) > minSize;
    };
    float r2 = r * r;
    // N is the centre of the near plane and h the radius of the disc there that reaches the view's
    // corners.
    enVector3 N = pos + F * env->nearDistance;
    float h = env->nearDistance * cornerTangent;
    if ((N - centre).lengthSquared() < r2) return sizeCheck();
    enVector3 V = N - centre;
    enVector3 K = enVector3::cross(V, F);
    // The centre lies ahead on the view axis, within a small tolerance, so it is inside the cone.
    // K is then too short to give W a direction.
    if (enVector3::dot(V, F) < 0.0f && K.lengthSquared() < 0.0001f) return sizeCheck();
    enVector3 W = enVector3::cross(F, K);
    float wl = W.length();
    W = wl > 0.0f ? W * (1.0f / wl) : enVector3{0, 0, 0};
    // W points from the sphere's centre towards the axis, so P is the point of the near disc's rim
    // on the sphere's side, and G below runs from P along the cone's edge.
    enVector3 P = N - W * h;
    if ((P - centre).lengthSquared() < r2) return sizeCheck();
    enVector3 G = F - W * cornerTangent;
    // The centre does not lie ahead of the near plane's centre along the edge, and the sphere
    // reached neither N nor P.
    if (!(enVector3::dot(V, G) < 0.0f)) return false;
    enVector3 M = enVector3::cross(G, K);
    // M is square to the edge and points into the cone, so a negative s means the centre is
    // inside. Otherwise s / ml is its distance from the edge, which is compared with the radius.
    float s = enVector3::dot(M, P - centre);
    if (s < 0.0f) return sizeCheck();
    float ml = M.length();
    if (ml > 0.0f && s / ml < r) return sizeCheck();
    return false;
}

enViewSet::enViewSet() {
    for (auto& v : m_views) v = std::make_unique<enView>();
}

enViewSet& enViewSet::instance() {
    static enViewSet* set = new enViewSet();
    return *set;
}

void enViewSet::resetAll() {
    for (auto& v : m_views) v->reset();
    activeViews = 1;
}

void enViewSet::storePreviousAll() {
    // activeViews is a public field, so it is clamped here to keep the index within the four
    // views.
    for (int32_t i = 0; i < std::clamp(activeViews, 0, 4); ++i) m_views[i]->storePrevious();
}

void enViewSet::updateAll() {
    for (int32_t i = 0; i < std::clamp(activeViews, 0, 4); ++i) m_views[i]->update();
}
