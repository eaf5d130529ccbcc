// Building the transform sets and the world matrices of parts.
#include "engine/render/enTransformStack.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enView.h"
#include "engine/render/enSceneRenderer.h"

#include <cmath>
#include <cstring>

namespace {

// Turns views into the matrices the device draws with, and works out the world matrices of
// billboards. A view enters through setCamera or setSetView, and build derives the set's camera,
// view matrix and projection from it; select picks the set that apply and applyViewport send to
// the device. Vectors are rows here: rows 0 to 2 of a matrix are its axes and row 3 its position.
// The world setters read set 0's camera whichever set is selected, so set 0 has to be built before
// billboards are placed.
enMatrix44 perspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    enMatrix44 p{};
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    p.m[0][0] = yScale / aspect;
    p.m[1][1] = yScale;
    // Depth zn maps to 0 and zf to 1 after the division by w, which the next term makes equal to
    // the view depth.
    p.m[2][2] = zf / (zf - zn);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -zn * zf / (zf - zn);
    return p;
}

enMatrix44 orthoLH(float w, float h, float zn, float zf) {
    enMatrix44 p{};
    p.m[0][0] = 2.0f / w;
    p.m[1][1] = 2.0f / h;
    p.m[2][2] = 1.0f / (zf - zn);
    p.m[3][2] = zn / (zn - zf);
    p.m[3][3] = 1.0f;
    return p;
}

enMatrix44 orthoOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
    enMatrix44 p{};
    p.m[0][0] = 2.0f / (r - l);
    p.m[1][1] = 2.0f / (t - b);
    p.m[2][2] = 1.0f / (zn - zf);
    p.m[3][0] = (l + r) / (l - r);
    p.m[3][1] = (t + b) / (b - t);
    p.m[3][2] = zn / (zn - zf);
    p.m[3][3] = 1.0f;
    return p;
}

void setRow(enMatrix44& m, int row, const enVector3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

/// Axis 2 along the camera's back axis flattened to the ground, axis 1 up.
void upright(const enTransformSet& camera, enMatrix44& out) {
    enVector3 z = camera.camera.row(2);
    z.y = 0.0f;
    // A camera looking straight up or down leaves no ground direction, so world x stands in;
    // otherwise axes 0 and 2 would both be zero.
    if (std::fabs(z.x) <= 1.1754944e-14f && std::fabs(z.z) <= 1.1754944e-14f) z = {1.0f, 0.0f, 0.0f};
    const enVector3 y{0.0f, 1.0f, 0.0f};
    setRow(out, 2, z);
    setRow(out, 1, y);
    setRow(out, 0, enVector3::cross(y, z));
}

void facing(const enTransformSet& camera, enMatrix44& out) {
    for (int r = 0; r < 3; ++r) setRow(out, r, camera.camera.row(r));
}

void scaleAxes(enMatrix44& m, float k) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.m[r][c] *= k;
}

}  // namespace

gfxMatrix enTransformStack::toDevice(const enMatrix44& m) {
    gfxMatrix g;
    std::memcpy(g.m, m.m, sizeof g.m);
    return g;
}

enTransformStack::enTransformStack(enSceneRenderer* renderer, enDeviceState* state) : m_renderer(renderer), m_state(state) {}

void enTransformStack::setCamera(enView* view) {
    for (int s = 0; s < 3; ++s) {
        m_sets[s].view = view;
        build(s, s != 1);
    }
}

void enTransformStack::setSetView(int set, enView* view, bool interpolate) {
    if (set < 0 || set > 2) return;
    m_sets[set].view = view;
    build(set, interpolate);
}

// The set's matrices still come from the old view until it is built again, while applyViewport
// follows the new one at once.
enView* enTransformStack::exchangeView(int set, enView* view) {
    if (set < 0 || set > 2) return nullptr;
    enView* old = m_sets[set].view;
    m_sets[set].view = view;
    return old;
}

void enTransformStack::build(int s, bool interpolate) {
    enTransformSet& set = m_sets[s];
    if (s == 1) {
        set.camera = enMatrix44::identity();
        // The origin is the bottom left corner with y upwards; z 1000 lands at depth 0, z 0 at 0.5
        // and z -1000 at 1.
        set.projection = orthoOffCenterRH(0.0f, 640.0f, 0.0f, 480.0f, -1000.0f, 1000.0f);
        return;
    }
    const enView* v = set.view;
    // Without a view the set keeps the matrices it had.
    if (!v) return;
    // A factor of 1 means the current tick's values, used when not interpolating or without a
    // renderer.
    const float t = interpolate && m_renderer ? m_renderer->interpolation() : 1.0f;
    const enEnvironment& e = m_renderer ? m_renderer->currentEnvironment() : enEnvironment{};
    if (s == 0) {
        float aspect = v->viewport[3] > 0 ? float(v->viewport[2]) / float(v->viewport[3]) : 1.0f;
        // An unusable own ratio falls back to the viewport's, as the projection divides by it.
        if (v->ownAspect && std::isfinite(v->aspectRatio) && v->aspectRatio > 0.0f) aspect = v->aspectRatio;
        const float f = interpolate ? v->previousFov * (1.0f - t) + v->fov * t : v->fov;
        const float far = m_renderer && m_renderer->editorsOpen() ? 100000.0f : 2.0f * e.farDistance;
        set.projection = perspectiveFovLH(f * 0.017453292f, aspect, e.nearDistance, far);
    } else {
        // Here the view's fov is the width and height of the visible box in world units, not an
        // angle.
        set.projection = orthoLH(v->fov, v->fov, -1.0f, e.farDistance);
    }
    if (interpolate) interpolateTransform(v->previousTransform, v->transform, t, set.camera);
    else set.camera = v->transform;
    // Row 2 of the camera points backwards, but the projections expect depth to grow forwards, so
    // a copy has that axis negated before inversion. set.camera stays unflipped because the
    // billboards read its axes.
    enMatrix44 flipped = set.camera;
    for (int c = 0; c < 3; ++c) flipped.m[2][c] = -flipped.m[2][c];
    enMatrix44::invertSimilarity(flipped, set.viewMatrix);
    set.fieldOfView = v->previousFov + (v->fov - v->previousFov) * t;
}

void enTransformStack::applyViewport() {
    const enView* v = m_sets[m_current].view;
    if (!v || !m_state) return;
    // Negative values are clamped before the conversion; -1 would otherwise become 4294967295.
    const gfxViewport vp{uint32_t(std::max(v->viewport[0], 0)), uint32_t(std::max(v->viewport[1], 0)), uint32_t(std::max(v->viewport[2], 0)),
                         uint32_t(std::max(v->viewport[3], 0)), 0.0f, 1.0f};
    m_state->bindings().setViewport(vp);
}

void enTransformStack::apply() {
    if (!m_state) return;
    m_state->transforms().set(GFX_TS_PROJECTION, toDevice(m_sets[m_current].projection));
    m_state->transforms().set(GFX_TS_VIEW, toDevice(m_sets[m_current].viewMatrix));
}

enMatrix44 enTransformStack::world3D(const enTransformSet& cam, const enMatrix44& matrix, int32_t mode, int32_t type) {
    enMatrix44 w = matrix;
    if (mode != 0 && mode != 2) return w;
    // Taken from axis 0 before the axes are replaced, and applied to all three, so a billboard's
    // scale becomes uniform.
    const float scale = matrix.row(0).length();
    if (type == 1 || type == 2) {
        if (type == 1) upright(cam, w);
        else facing(cam, w);
        scaleAxes(w, scale);
    }
    if (mode == 2) {
        // Follows the camera over the ground.
        w.m[3][0] = cam.camera.m[3][0];
        w.m[3][2] = cam.camera.m[3][2];
    }
    return w;
}

enMatrix44 enTransformStack::world2D(const enTransformSet& cam, const enMatrix44& matrix, int32_t kind, int32_t type, bool constantSize) {
    if (kind != 0 && kind != 3) return matrix;
    enMatrix44 w = matrix;
    switch (type) {
    case 1: enMatrix44::multiplyRotation(matrix, cam.camera, w); break;
    case 2: upright(cam, w); break;
    case 3: facing(cam, w); break;
    // Other types return at once, so constantSize has no effect on them.
    default: return matrix;
    }
    // Normalise the turned axes, then give them the matrix's own scale.
    for (int r = 0; r < 3; ++r) {
        const float len = w.row(r).length();
        // A zero axis stays zero instead of being divided by its length.
        if (len > 0.0f)
            for (int c = 0; c < 3; ++c) w.m[r][c] /= len;
    }
    float factor = matrix.row(0).length();
    if (constantSize) {
        const float distance = (matrix.row(3) - cam.camera.row(3)).length();
        // The field of view is in degrees, so pi / 360 gives half of it in radians. At 90 degrees
        // and distance 480, c is 1 and the scale is unchanged; at 960, c is 0.5 and the scale
        // doubles, cancelling the perspective shrinkage. A part exactly at the camera gets factor
        // 1.
        const float c = distance > 0.0f ? (480.0f / std::tan(cam.fieldOfView * 3.14159265f / 360.0f)) / distance : 0.0f;
        factor = c > 0.0f ? factor / c : 1.0f;
    }
    scaleAxes(w, factor);
    return w;
}

void enTransformStack::setWorld3D(const enMatrix44& matrix, int32_t mode, int32_t type) {
    if (m_state) m_state->transforms().set(GFX_TS_WORLD, toDevice(world3D(m_sets[0], matrix, mode, type)));
}

void enTransformStack::setWorld2D(const enMatrix44& matrix, int32_t kind, int32_t type, bool constantSize) {
    if (m_state) m_state->transforms().set(GFX_TS_WORLD, toDevice(world2D(m_sets[0], matrix, kind, type, constantSize)));
}
