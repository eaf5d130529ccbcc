// enDebugDrawRenderer: each primitive reserved in the shared dynamic vertex buffer and drawn with
// fixed-function vertex colours, no texture.
#include "engine/render/enDebugDrawRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enSpriteObject.h"
#include "engine/render/enTransformStack.h"

namespace {
// Draws the queued debug primitives in two passes over the same list: first those placed in the
// world, under the camera's transforms, then flat ones under a fixed screen projection. Each
// primitive is turned into coloured vertices, copied into the shared dynamic buffer and drawn by
// its own call. The entry point checks the render system's parts once, and the passes rely on
// that. The list is read and not emptied here.
constexpr uint32_t kColourFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE;                  // 16 bytes
constexpr uint32_t kPointFvf = GFX_FVF_XYZ | GFX_FVF_PSIZE | GFX_FVF_DIFFUSE;   // 20 bytes
constexpr float kPointSize = 5.0f;

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
// A fixed-function vertex format fixes the field order: position, point size, then diffuse colour.
// Moving size after colour would make the device misread both.
struct PointVertex {
    float x, y, z, size;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16 && sizeof(PointVertex) == 20);

uint32_t packComponent(float c) {
    const double v = double(c) * 255.0;
    // Out of the int range (or NaN) the truncation has no defined answer; such a colour packs as 0.
    if (!(std::fabs(v) < 2147483648.0)) return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFu;
}

// A raw copy, which relies on both matrix types storing their elements in the same order.
gfxMatrix toDevice(const enMatrix44& m) {
    gfxMatrix g;
    std::memcpy(g.m, m.m, sizeof g.m);
    return g;
}

// Reserves the vertices, writes them and draws them as one primitive.
template <typename Vertex>
void submit(enDeviceState& s, enDynamicVertexBuffer& dvb, uint32_t fvf, const Vertex* vertices, uint32_t count,
            uint32_t type, uint32_t primitives) {
    // With no vertex shader bound, the vertex format below selects fixed-function processing.
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(fvf);
    uint32_t start = 0;
    void* out = dvb.lock(sizeof(Vertex), count, start);
    // A failed lock drops this one primitive; the next tries again.
    if (!out) return;
    std::memcpy(out, vertices, sizeof(Vertex) * count);
    dvb.unlock();
    s.bindings().setStreamSource(0, dvb.buffer(), 0, sizeof(Vertex));
    // Must follow the last binding and precede the draw, so that the states the caller set and the
    // stream above are in force for it.
    s.applyChanges();
    s.device()->drawPrimitive(type, start, primitives);
}

ColourVertex at(const float* p, uint32_t c) { return {p[0], p[1], p[2], c}; }
ColourVertex at2d(float x, float y, uint32_t c) { return {x, y, 0.0f, c}; }
}  // namespace

// Packs as alpha, red, green, blue from the top byte down: (1, 0.5, 0, 1) gives 0xFFFF7F00.
uint32_t enDebugDrawRenderer::packDebugColour(float r, float g, float b, float a) {
    return packComponent(a) << 24 | packComponent(r) << 16 | packComponent(g) << 8 | packComponent(b);
}

// Maps a 640 by 480 grid with its origin at the top left onto the screen, whatever the real
// resolution. For row vectors, x 0 goes to -1 and 639 to 1, while y 0 goes to 1 and 479 to -1. A z
// of 0, as the flat primitives use, lands at depth 0.5.
enMatrix44 enDebugDrawRenderer::overlayProjection() {
    constexpr float l = 0.0f, r = 639.0f, b = 479.0f, t = 0.0f, zn = -1.0f, zf = 1.0f;
    enMatrix44 m{};
    m.m[0][0] = 2.0f / (r - l);
    m.m[1][1] = 2.0f / (t - b);
    m.m[2][2] = 1.0f / (zn - zf);
    m.m[3][0] = (l + r) / (l - r);
    m.m[3][1] = (t + b) / (b - t);
    m.m[3][2] = zn / (zn - zf);
    m.m[3][3] = 1.0f;
    return m;
}

// Finds the world matrix of a primitive. A living entity decides it alone, its 3D part before its
// 2D part, and the primitive's own matrix is looked at only when there is no entity.
enMatrix44 enDebugDrawRenderer::debugAttach(const enDebugPrimitive& p, float t) {
    if (enEgg* e = p.entity.get()) {
        if (en3d* part = e->part3d()) {
            enMatrix44 world;
            // Without an instance matrix for this moment, the part's stored transform stands in,
            // with no interpolation.
            if (enResourceServices::instance().instanceWorldMatrix(*part, t, world)) return world;
            return part->transform;
        }
        if (en2d* part = e->part2d()) {
            // The cast gives null for a missing draw object as well as for another kind, and both
            // fall back to the part's transform.
            if (auto* sprite = dynamic_cast<enSpriteObject*>(part->drawObject())) {
                enMatrix44 world;
                sprite->updateWorldMatrix(*part, t, world);
                return world;
            }
            return part->transform;
        }
        const char* name = e->name().text();
        std::printf("DebugDraw: could not attach to en3d/en2d on entity: [%s]", name ? name : "");
        return enMatrix44::identity();
    }
    // A gone entity draws unplaced; attachLast drops the matrix, which could point into it.
    if (p.transform) return *p.transform;
    return enMatrix44::identity();
}

// The order is fixed: the world pass needs the camera's projection, which the overlay then
// replaces. The overlay's transforms and disabled depth test are still set on return.
void enDebugDrawRenderer::draw(float interpolation, enView* view) {
    (void)view;  // the current camera's set is already built for this frame
    if (enDebugDraw::instance().primitives().empty()) return;
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.deviceState || !rs.bufferManager || !rs.transformStack) return;
    enDeviceState& s = *rs.deviceState;
    // Starts from known states, since the scene's last draw could have left anything behind.
    s.resetAll();
    enTextureStageCache& ts = s.stageStates();
    // Stage 0 passes the vertex colour and alpha through untouched, and disabling stage 1 ends the
    // texture cascade there.
    ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
    ts.set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
    ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
    ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
    rs.transformStack->select(0);
    rs.transformStack->apply();
    drawDebug3d(interpolation);
    setDebugOverlay();
    drawDebug2d();
}

void enDebugDrawRenderer::drawDebug3d(float t) {
    enRenderSystem& rs = enRenderSystem::instance();
    enDeviceState& s = *rs.deviceState;
    enRenderStateCache& r = s.renderStates();
    enDynamicVertexBuffer* dvb = rs.bufferManager->dynamicVertexBuffer(0);
    if (!dvb) return;
    for (const enDebugPrimitive& p : enDebugDraw::instance().primitives()) {
        // Relies on the order of the kind values: the world kinds run from line to triangle, and
        // whatever lies between is drawn as a point. The rest waits for the flat pass.
        if (p.kind < EN_DEBUG_LINE || p.kind > EN_DEBUG_TRIANGLE) continue;
        s.transforms().set(GFX_TS_WORLD, toDevice(debugAttach(p, t)));
        const uint32_t c = packDebugColour(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
        const float alpha = p.colour[3];
        if (p.kind != EN_DEBUG_TRIANGLE) {
            r.set(GFX_RS_ALPHABLENDENABLE, alpha != 1.0f);
            r.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            r.set(GFX_RS_ZWRITEENABLE, 1);
            if (p.kind == EN_DEBUG_LINE) {
                const ColourVertex v[2] = {at(p.points[0], c), at(p.points[1], c)};
                submit(s, *dvb, kColourFvf, v, 2, GFX_PT_LINELIST, 1);
            } else {
                const PointVertex v = {p.points[0][0], p.points[0][1], p.points[0][2], kPointSize, c};
                submit(s, *dvb, kPointFvf, &v, 1, GFX_PT_POINTLIST, 1);
            }
            continue;
        }
        // The alpha is compared exactly and also chooses the mode: 1 is opaque, 0 is additive
        // rather than invisible, and other values blend.
        if (alpha == 1.0f) {
            r.set(GFX_RS_ALPHABLENDENABLE, 0);
            r.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            r.set(GFX_RS_ZWRITEENABLE, 1);
        } else if (alpha == 0.0f) {
            // Additive: the colour adds to the frame and neither tests nor changes the depth.
            r.set(GFX_RS_ALPHABLENDENABLE, 1);
            r.set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
            r.set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
            r.set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
            r.set(GFX_RS_ZWRITEENABLE, 0);
        } else {
            // A part-transparent triangle blends by its alpha; the factors are set here, not left as
            // the scene's last draw had them.
            r.set(GFX_RS_ALPHABLENDENABLE, 1);
            r.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            r.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            r.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            r.set(GFX_RS_ZWRITEENABLE, 1);
        }
        // Debug triangles are shown from both sides, whichever way their corners run.
        r.set(GFX_RS_CULLMODE, GFX_CULL_NONE);
        const ColourVertex v[3] = {at(p.points[0], c), at(p.points[1], c), at(p.points[2], c)};
        submit(s, *dvb, kColourFvf, v, 3, GFX_PT_TRIANGLELIST, 1);
        // Culling and blending are put back for what follows. The depth states need no reset
        // between primitives, as each kind sets its own before drawing.
        r.set(GFX_RS_CULLMODE, GFX_CULL_CCW);
        if (alpha != 1.0f) r.set(GFX_RS_ALPHABLENDENABLE, 0);
    }
}

void enDebugDrawRenderer::setDebugOverlay() {
    enDeviceState& s = *enRenderSystem::instance().deviceState;
    s.transforms().set(GFX_TS_PROJECTION, toDevice(overlayProjection()));
    s.transforms().set(GFX_TS_VIEW, gfxMatrix::identity());
    // The world pass leaves the last primitive's matrix here, which would otherwise move the whole
    // overlay.
    s.transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    // Flat primitives share one depth, so without the test they cover the scene and one another in
    // list order.
    s.renderStates().set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
}

void enDebugDrawRenderer::drawDebug2d() {
    enRenderSystem& rs = enRenderSystem::instance();
    enDeviceState& s = *rs.deviceState;
    enDynamicVertexBuffer* dvb = rs.bufferManager->dynamicVertexBuffer(0);
    if (!dvb) return;
    for (const enDebugPrimitive& p : enDebugDraw::instance().primitives()) {
        // The flat kinds must likewise stay contiguous, from rectangle to point.
        if (p.kind < EN_DEBUG_RECT2D || p.kind > EN_DEBUG_POINT2D) continue;
        const uint32_t c = packDebugColour(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
        s.renderStates().set(GFX_RS_ALPHABLENDENABLE, p.colour[3] != 1.0f);
        const float* a = p.points[0];
        const float* b = p.points[1];
        if (p.kind == EN_DEBUG_RECT2D) {
            // The strip order makes two triangles from opposite corners: (10, 20) and (110, 70)
            // give (10, 70), (10, 20), (110, 70), (110, 20). With the first corner at the top
            // left, the winding is clockwise on screen, which counter-clockwise culling keeps.
            const ColourVertex v[4] = {at2d(a[0], b[1], c), at2d(a[0], a[1], c), at2d(b[0], b[1], c), at2d(b[0], a[1], c)};
            submit(s, *dvb, kColourFvf, v, 4, GFX_PT_TRIANGLESTRIP, 2);
        } else if (p.kind == EN_DEBUG_LINE2D) {
            const ColourVertex v[2] = {at2d(a[0], a[1], c), at2d(b[0], b[1], c)};
            submit(s, *dvb, kColourFvf, v, 2, GFX_PT_LINELIST, 1);
        } else {
            const PointVertex v = {a[0], a[1], 0.0f, kPointSize, c};
            submit(s, *dvb, kPointFvf, &v, 1, GFX_PT_POINTLIST, 1);
        }
    }
}
