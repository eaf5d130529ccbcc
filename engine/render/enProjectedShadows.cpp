// enProjectedShadows: the caster frame, the blob and projected vertices, and their draws.
#include "engine/render/enProjectedShadows.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderSupport.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Lays shadows on a receiver's landscape by copying the grid triangles near each caster into
// textured vertices and drawing them blended over the ground. For every live request,
// drawForReceiver has prepareCaster refill the shared frame, then the builders turn the frame's
// triangle list into vertices, and drawVertices uploads and draws them. The triangle flag splits
// the ground between the builders: flagged triangles take the blob, unflagged ones the projected
// image. The frame and both vertex lists are members reused from caster to caster, so they are
// reset before each one and prepareCaster must run before either builder.
constexpr uint32_t kShadowFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

// A grid triangle's normal is (c1 - c0) x (c2 - c0), up for ground as the collision has it; the
// renderer's front is the other turn, so the corners are laid 0, 2, 1 to face the normal's side.
constexpr int kFrontTurn[3] = {0, 2, 1};

enVector3 normalised(const enVector3& v) {
    // A zero vector comes back as zero instead of being divided by its length.
    const float l = v.length();
    return l > 0.0f ? v * (1.0f / l) : enVector3{0, 0, 0};
}

enVector3 corner(const enLandTriangle& t, int i) {
    const float* c = t.corner(i);
    return {c[0], c[1], c[2]};
}

/// Row vector p (w = 1) through m.
enVector3 transformPoint(const enMatrix44& m, const enVector3& p) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0], p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

/// "Car" or "car" followed by one or two characters.
bool carName(const char* name) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    // The length counts the prefix, so "Car1" and "car12" pass while "Car" and "car123" do not.
    return (n == 4 || n == 5) && (std::strncmp(name, "Car", 3) == 0 || std::strncmp(name, "car", 3) == 0);
}

/// A float truncated toward zero and kept to its low 8 bits (out-of-range values give 0).
uint32_t lowByte(float v) {
    // Converting a float outside the int32 range is undefined in C++, so such values are stopped
    // before the cast. Values inside it wrap: 300.7 becomes 300, then 44.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0f) return 0;
    return uint32_t(int32_t(v)) & 0xFF;
}

}  // namespace

enProjectedShadows::enProjectedShadows()
    : m_shadowMaterial("shader/shadowinv"),
      m_decalMaterial("shader/decal"),
      m_sunDirection("Lights/Solar/Direction"),
      m_ambient("Lights/Solar/AmbientColour"),
      m_blobTexture(enResourceRef::fromPath("misc/shadow/shadow")) {}

// Resets the frame first, so each early return leaves an empty triangle list and the builders then
// lay nothing. Fields such as box and ground may still hold the previous caster's values after
// such a return.
void enProjectedShadows::prepareCaster(enEgg* caster, const enShadowRequest& request, enEgg* receiver, enLandTriangleGrid& grid,
                                       float interpolation, enShadowCasterFrame& f) const {
    f.triangles.clear();
    f.radius = 0.0f;
    f.hasModel = false;
    f.groundOnFlagged = false;
    enBroker& broker = enBroker::instance();
    // The broker's vector is the way the sunlight travels, hence the negation. Without it the
    // fallback (-2, 1, -1) normalises to about (-0.82, 0.41, -0.41).
    const float* sun = broker.exists(m_sunDirection) ? broker.getVec3(m_sunDirection) : nullptr;
    f.toLight = normalised(sun ? enVector3{-sun[0], -sun[1], -sun[2]} : enVector3{-2.0f, 1.0f, -1.0f});
    en3d& part = *caster->part3d();
    // A model instance gets its world matrix brought up to date for this interpolation before it
    // is read; other parts use their plain transform.
    if (auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance())) {
        instance->updateWorldMatrix(part, interpolation);
        f.caster = instance->world;
    } else {
        f.caster = part.transform;
    }
    enSceneRenderer* renderer = enRenderSystem::instance().sceneRenderer;
    const enDrawableModel* model = renderer ? renderer->modelOf(&part) : nullptr;
    if (!model || !model->boundingBox(f.box)) return;
    f.hasModel = true;
    // The larger distance from the model's origin on each axis, not half the box's size: a box
    // from -1 to 3 gives 3. The projected image is centred on the caster's position, so it has to
    // reach the farther side.
    for (int i = 0; i < 3; ++i) f.halfExtents[i] = std::max(std::fabs(f.box[i]), std::fabs(f.box[i + 3]));
    const enVector3 position = f.caster.row(3);
    // Stays the ground point when the segment below hits nothing.
    f.ground = position;
    // Down along the sun as far as the shadow may fall, against the receiver's own geometry.
    const enVector3 end = position - f.toLight * (1.1f * request.maxDistance);
    std::vector<enSegmentQuery> segment(1);
    const float a[3] = {position.x, position.y, position.z}, b[3] = {end.x, end.y, end.z};
    segment[0].set(a, b);
    enCollisionQuery::instance().sceneQuery->firstHits(segment, receiver);
    if (segment[0].hit) f.ground = {segment[0].hitPoint[0], segment[0].hitPoint[1], segment[0].hitPoint[2]};
    const float* h = f.halfExtents;
    const float halfDiagonal = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    // hasModel is already true here, but the triangle list is still empty, so a broken box or
    // ground point yields no vertices.
    if (!std::isfinite(halfDiagonal) || !std::isfinite(f.ground.x) || !std::isfinite(f.ground.z)) return;
    // A lower sun stretches the shadow, so the reach grows as toLight.y shrinks. With a half
    // diagonal of 5 and toLight.y of 0.5 it is 5 / 0.5 * 1.25 = 12.5, well under the limit of 100.
    float radius = halfDiagonal / f.toLight.y * 1.25f;
    // A sun on or below the horizon gives no finite radius: the search stops at the limit.
    if (!(radius >= 0.0f && radius <= kRadiusLimit * halfDiagonal)) radius = kRadiusLimit * halfDiagonal;
    f.radius = radius;
    f.triangles = grid.trianglesNear(f.ground.x, f.ground.z, radius);
}

// Maps each flagged triangle's corners into the caster's model space, so the blob turns with the
// caster, and fades them by height and tilt.
void enProjectedShadows::buildBlobShadow(const float box[6], const enLandTriangleGrid& grid, const enShadowCasterFrame& f,
                                         std::vector<enShadowVertex>& out) const {
    const enVector3 yAxis = f.caster.row(1);
    const float length = yAxis.length();
    // 1 when the caster stands upright or upside down, 0 when it lies on its side. Dividing by the
    // length takes out any scale in the matrix.
    const float upright = length > 0.0f ? std::fabs(yAxis.y) / length : 0.0f;
    const enVector3 centre{(box[0] + box[3]) * 0.5f, (box[1] + box[4]) * 0.5f, (box[2] + box[5]) * 0.5f};
    // The blob spreads beyond the box. A box 2 wide gives sx = 3.5, so its side, 1 from the
    // centre, lands at 1 / 3.5 + 0.5, about 0.79 across the texture.
    const float sx = (box[3] - box[0]) * 1.75f, sz = (box[5] - box[2]) * 1.5f;
    if (!(sx > 0.0f) || !(sz > 0.0f)) return;  // a flat or broken box has no blob to lay
    const float top = transformPoint(f.caster, centre).y;
    enMatrix44 inverse;
    enMatrix44::invertSimilarity(f.caster, inverse);
    for (int32_t index : f.triangles) {
        if (index < 0 || index >= grid.triangleCount()) continue;
        const enLandTriangle& t = grid.triangle(index);
        if (!t.flag) continue;
        // Drops a triangle only when all three corners lie above the box centre, so ground
        // overhead gets no blob.
        if (!(t.c0[1] <= top || t.c1[1] <= top || t.c2[1] <= top)) continue;
        for (int i : kFrontTurn) {
            enVector3 p = corner(t, i);
            p.y += 0.0005f;
            // Full within 2 units below the box centre, gone 3 units below.
            const float fade = std::clamp(3.0f - (top - p.y), 0.0f, 1.0f);
            // At most 160 of 255. A corner 2.5 below the centre has a fade of 0.5, which under an
            // upright caster gives 80.
            const uint32_t alpha = lowByte(fade * upright * 160.0f);
            const enVector3 local = transformPoint(inverse, p);
            out.push_back({p.x, p.y, p.z, alpha << 24 | 0x00FFFFFFu, (local.x - centre.x) / sx + 0.5f, (local.z - centre.z) / sz + 0.5f});
        }
    }
}

// Projects in parallel along the sun onto two axes square to it. It also sets groundOnFlagged,
// which prepareCaster cleared and drawForReceiver reads afterwards.
void enProjectedShadows::buildProjectedShadow(const enLandTriangleGrid& grid, enShadowCasterFrame& f, std::vector<enShadowVertex>& out) const {
    enBroker& broker = enBroker::instance();
    // Used when no ambient colour is published. Otherwise brighter ambient light makes a fainter
    // shadow: an average of 0.4 gives 0.6 * 219, cut to 131.
    uint32_t alpha = 128;
    if (broker.exists(m_ambient)) {
        const float* c = broker.getVec3(m_ambient);
        // Kept to 8 bits as the colour word takes it: an ambient brighter than white wraps.
        alpha = lowByte((1.0f - (c[0] + c[1] + c[2]) / 3.0f) * 219.0f);
    }
    const uint32_t colour = alpha << 24;
    const enVector3 l = -f.toLight;
    // u is horizontal and v, made from it, leans upward, so the image's top edge (texture v of 0)
    // lies on the upper side.
    const enVector3 u = normalised(enVector3::cross({0, 1, 0}, l));
    const enVector3 v = normalised(enVector3::cross(l, u));
    const float* h = f.halfExtents;
    const float halfDiagonal = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    // Scales one half diagonal to half the texture: with a half diagonal of 5, s is 0.1, and a
    // point 5 along u gets 0.5 + 0.5 = 1, the image's edge.
    const float s = halfDiagonal > 0.0f ? 0.5f / halfDiagonal : 0.0f;
    const enVector3 position = f.caster.row(3);
    const float ground[3] = {f.ground.x, f.ground.y, f.ground.z};
    for (int32_t index : f.triangles) {
        if (index < 0 || index >= grid.triangleCount()) continue;
        const enLandTriangle& t = grid.triangle(index);
        if (t.flag) {
            // Flagged triangles are only tested for the ground point here; they never receive the
            // projected image.
            if (t.containsPoint(ground)) f.groundOnFlagged = true;
            continue;
        }
        const enVector3 n{t.normal[0], t.normal[1], t.normal[2]};
        // Only ground that faces the sun takes the shadow: its normal (up for the track's and the
        // collision's ground) against the sun's travel direction l.
        if (!(enVector3::dot(n, l) < 0.0f)) continue;
        for (int i : kFrontTurn) {
            const enVector3 c = corner(t, i);
            // Shifted slightly off the landscape, since a copy in exactly the same plane would
            // flicker against it under the depth test.
            const enVector3 p{c.x + 0.001f * n.x, c.y + 0.005f, c.z + 0.001f * n.z};
            // The part of d along the sun vanishes in the dot products with u and v, so corners at
            // different heights on one sun ray share a texture position.
            const enVector3 d = p - position;
            out.push_back({p.x, p.y, p.z, colour, 0.5f + enVector3::dot(d, u) * s, 0.5f - enVector3::dot(d, v) * s});
        }
    }
}

// Expects whole triangles, three vertices each, as both builders write them.
void enProjectedShadows::drawVertices(const std::vector<enShadowVertex>& vertices, const enResourceRef& texture, bool projected, bool changed) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (vertices.empty() || !rs.bufferManager || !rs.deviceState || !rs.shaderRegistry) return;
    enDynamicVertexBuffer* buffer = rs.bufferManager->dynamicVertexBuffer(0);
    if (!buffer) return;
    const uint32_t count = uint32_t(vertices.size());
    buffer->align(96);
    // Filled in by lock and passed to the draw as the first vertex, because the stream is bound at
    // offset 0.
    uint32_t start = 0;
    void* bytes = buffer->lock(sizeof(enShadowVertex), count, start);
    if (!bytes) return;
    std::memcpy(bytes, vertices.data(), vertices.size() * sizeof(enShadowVertex));
    buffer->unlock();
    // Resolved before any device state is touched, so a material that cannot be found leaves the
    // bindings as they were.
    const enShaderInstance* row = rs.shaderRegistry->resolve(projected ? m_shadowMaterial : m_decalMaterial, 4, enShaderRegistry::kAllSlots);
    if (!row) return;
    enDeviceState& s = *rs.deviceState;
    // With no vertex shader bound, Direct3D 9 runs its fixed-function vertex stage on the FVF
    // layout.
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(kShadowFvf);
    s.bindings().setStreamSource(0, buffer->buffer(), 0, sizeof(enShadowVertex));
    s.textures().set(0, enBoundTexture(texture));
    enPassContext c;
    c.state = &s;
    c.parameters = row->shaderType() ? row->shaderType()->defaultParameters() : nullptr;
    row->mergeInto(c, 0, 0);
    row->passBegin(0, c, changed);
    enRenderStateCache& r = s.renderStates();
    // These states follow passBegin so that they override what the material's pass has set. Depth
    // is tested but not written, so the shadow hides behind nearer things without altering the
    // depth buffer.
    r.set(GFX_RS_ZWRITEENABLE, 0);
    r.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
    enSamplerStateCache& ss = s.samplers();
    // Triangles reach past the image, giving coordinates outside 0 to 1; clamping repeats the edge
    // texels there instead of tiling the shadow.
    ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
    ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
    ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    ss.set(0, GFX_SAMP_MINFILTER, projected ? GFX_TEXF_LINEAR : GFX_TEXF_POINT);
    ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
    s.applyChanges();
    s.device()->drawPrimitive(GFX_PT_TRIANGLELIST, start, count / 3);
    row->passEnd(0, c, changed);
}

// Handles one receiver, running each caster through prepare, build and draw before the next one
// overwrites the shared frame.
void enProjectedShadows::drawForReceiver(enDrawableModel* model, enEgg* receiver, float interpolation) {
    enRenderSystem& rs = enRenderSystem::instance();
    enLandTriangleGrid* grid = model ? model->landscapeGrid() : nullptr;
    if (!grid || !receiver || !receiver->part3d() || !rs.deviceState || !rs.transformStack) return;
    enDeviceState& s = *rs.deviceState;
    const bool changed = s.beginMaterial(enName(), 0);
    rs.transformStack->select(0);
    rs.transformStack->apply();
    // Copied: nothing drawn here adds requests, but a list that changed would leave a stale cursor.
    const std::vector<enShadowRequest*> requests = enShadowRequestRegistry::instance().requests();
    for (enShadowRequest* request : requests) {
        enEgg* caster = request->entity;
        // Requests without a visible caster, or with no shadow kind asked for, are passed over.
        if (!caster || !caster->part3d() || !(caster->part3d()->flags3d & EN3D_VISIBLE) || request->flags == 0) continue;
        m_blob.clear();
        m_projected.clear();
        prepareCaster(caster, *request, receiver, *grid, interpolation, m_frame);
        // The blob reads the frame's box, which is only valid with a model. The projected builder
        // needs no such check, since without a model its triangle list is empty.
        if ((request->flags & enShadowRequest::kBlob) && m_frame.hasModel) buildBlobShadow(m_frame.box, *grid, m_frame, m_blob);
        if (request->flags & enShadowRequest::kProjected) buildProjectedShadow(*grid, m_frame, m_projected);
        s.transforms().set(GFX_TS_WORLD, enTransformStack::toDevice(receiver->part3d()->transform));
        if (request->flags & enShadowRequest::kProjected) {
            drawVertices(m_projected, request->textureName, true, changed);
            auto* instance = dynamic_cast<enModelInstance*>(caster->part3d()->modelInstance());
            if (instance && carName(caster->name().text())) {
                const std::vector<enRenderLayer>& layers = enRenderLayerList::instance().layers();
                // The instance's two bytes are its shadow marks, which the paint reads.
                instance->bytes[0] = !layers.empty() && layers.front().source == caster->name() ? 1 : 0;
                // Current only in this branch, as buildProjectedShadow is what sets
                // groundOnFlagged.
                instance->bytes[1] = m_frame.groundOnFlagged ? 1 : 0;
            }
        }
        if (request->flags & enShadowRequest::kBlob) drawVertices(m_blob, m_blobTexture, false, changed);
    }
}
