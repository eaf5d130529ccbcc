// The off-screen passes of the frame's start and the targets they draw into.
#include "engine/render/enOffscreenPasses.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the frame's off-screen images through the shared transform stack, device state and render
// queue. A pass saves the view of the set it borrows, gets its textures by name from
// enOffscreenTargets, binds and clears them, points m_view at the subject, draws and flushes the
// queue; at its end it puts the saved view back and selects set 0. renderLayers borrows set 0, the
// two shadow passes borrow set 2. Since m_view and the queue are reused from image to image, one
// image must be flushed before the next begins.
constexpr int32_t kShadowSize = 256;
constexpr float kLandscapeShadowWidth = 5.5f;
constexpr float kLayerFogEnd = 200.0f;

enVector3 normalised(const enVector3& v) {
    const float l = v.length();
    // A zero vector comes back as zero instead of causing a division by zero, so a missing
    // direction turns into zero axes in sunCamera.
    return l > 0.0f ? v * (1.0f / l) : enVector3{0, 0, 0};
}

void setRow(enMatrix44& m, int row, const enVector3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

/// The entity's drawn position: its model instance's world matrix brought up to `interpolation`,
/// else its part's transform.
enVector3 drawnPosition(en3d& part, float interpolation) {
    // Row 3 is the translation. Asking for it also rewrites the instance's world matrix for this
    // interpolation, a side effect callers should expect.
    if (auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance())) {
        instance->updateWorldMatrix(part, interpolation);
        return instance->world.row(3);
    }
    return part.transform.row(3);
}

/// Rows side, up, d and the position: a camera at `position` that looks along minus d.
enMatrix44 sunCamera(const enVector3& d, const enVector3& position) {
    enMatrix44 c = enMatrix44::identity();
    // d is expected to be of unit length or zero, as row 2 takes it unchanged. For d = (0, 0, 1)
    // the side is (0, 1, 0) x d = (1, 0, 0) and up is d x side = (0, 1, 0), a right-handed frame;
    // a zero d leaves all three axis rows zero.
    const enVector3 s = normalised(enVector3::cross({0, 1, 0}, d));
    const enVector3 u = normalised(enVector3::cross(d, s));
    setRow(c, 0, s);
    setRow(c, 1, u);
    setRow(c, 2, d);
    setRow(c, 3, position);
    return c;
}

/// Makes the texture's first level render target 0 (through the cache); false when it cannot.
bool targetTexture(enDeviceState& s, gfxTexture* texture) {
    gfxSurface* surface = nullptr;
    if (!texture || texture->surfaceLevel(0, &surface) != GFX_OK || !surface) return false;
    const bool ok = s.setRenderTarget(0, surface) == GFX_OK;
    surface->release();  // the texture keeps its level; the device keeps its own reference
    return ok;
}

/// The local view as set `set`'s view, drawn from: an empty queue, its viewport and the set.
void useView(enTransformStack& stack, enRenderQueue* queue, enView& view, int set) {
    // The view is brought up to date before the set points at it, and the viewport and set are
    // applied last, when both are settled. Clearing the queue drops entries left by earlier work,
    // which would otherwise be drawn into this image.
    view.update();
    stack.setSetView(set, &view, false);
    if (queue) queue->clear();
    stack.applyViewport();
    stack.apply();
}

// The stack is shared, so keepSet goes down again right after the flush and does not reach later
// drawing.
void flushKeepingSet(enTransformStack& stack, enRenderQueue* queue) {
    if (!queue) return;
    stack.keepSet = true;
    queue->flush();
    stack.keepSet = false;
}

// Zero also stands for a missing switch or entry, so a test such as choiceCount(lod) >= 3 guards
// the pointer before its state is written.
int32_t choiceCount(const en3dSwitch* sw) { return sw && sw->entry ? sw->entry->choiceCount : 0; }

}  // namespace

// ---- targets ----

enOffscreenTargets::~enOffscreenTargets() { clear(); }

// The maps hold one reference per target. Emptying them after the releases keeps a second call,
// such as the destructor's after an explicit clear, from releasing twice. Pointers handed out
// earlier must not be used afterwards.
void enOffscreenTargets::clear() {
    for (auto& [id, t] : m_colour)
        if (t) t->release();
    for (auto& [id, d] : m_depth)
        if (d) d->release();
    m_colour.clear();
    m_depth.clear();
}

gfxTexture* enOffscreenTargets::findColour(const enResourceRef& name) const {
    if (name.isEmpty()) return nullptr;
    auto it = m_colour.find(name.id());
    return it == m_colour.end() ? nullptr : it->second;
}

// Size and alpha count only when the target is made: a name first asked for at 512 keeps answering
// that 512 texture even if 256 is passed later. A failed creation is not stored, so the next call
// tries again.
gfxTexture* enOffscreenTargets::colour(const enResourceRef& name, int32_t size, bool alpha) {
    if (name.isEmpty()) return nullptr;
    if (gfxTexture* t = findColour(name)) return t;
    enRenderSystem& rs = enRenderSystem::instance();
    gfxDevice* d = rs.device();
    // The size comes from game data: a square beyond what the device holds is refused here.
    const int32_t limit = rs.framework ? int32_t(std::min<uint32_t>(rs.framework->caps().maxTextureWidth, 1u << 16)) : 0;
    if (!d || size <= 0 || size > limit) return nullptr;
    gfxTexture* t = nullptr;
    const uint32_t format = alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8;
    if (d->createTexture(uint32_t(size), uint32_t(size), 1, GFX_USAGE_RENDERTARGET, format, GFX_POOL_DEFAULT, &t) != GFX_OK || !t) return nullptr;
    m_colour[name.id()] = t;
    return t;
}

// Depth targets have their own map, so one name can stand for both a colour and a depth target. As
// with colour, an existing surface is returned whatever size is asked for.
gfxSurface* enOffscreenTargets::depth(const enResourceRef& name, int32_t size) {
    if (name.isEmpty()) return nullptr;
    auto it = m_depth.find(name.id());
    if (it != m_depth.end()) return it->second;
    enRenderSystem& rs = enRenderSystem::instance();
    gfxDevice* d = rs.device();
    const int32_t limit = rs.framework ? int32_t(std::min<uint32_t>(rs.framework->caps().maxTextureWidth, 1u << 16)) : 0;
    if (!d || size <= 0 || size > limit) return nullptr;
    gfxSurface* s = nullptr;
    // Depth with stencil is tried first and plain 16-bit depth second; null is answered only when
    // both are refused.
    if (d->createDepthStencilSurface(uint32_t(size), uint32_t(size), GFX_FMT_D24S8, GFX_MULTISAMPLE_NONE, 0, false, &s) != GFX_OK &&
        d->createDepthStencilSurface(uint32_t(size), uint32_t(size), GFX_FMT_D16, GFX_MULTISAMPLE_NONE, 0, false, &s) != GFX_OK)
        return nullptr;
    m_depth[name.id()] = s;
    return s;
}

// ---- passes ----

enOffscreenPasses::enOffscreenPasses()
    : m_waterLevel("WaterLevel"),
      m_landscape("landscape"),
      m_lodSwitch("LOD"),
      m_rootSwitch("rootswitch"),
      m_sunDirection("Lights/Solar/Direction"),
      m_landscapeShadow(enResourceRef::fromPath("shadow0")) {}

enOffscreenPasses::~enOffscreenPasses() = default;

void enOffscreenPasses::renderLayers() {
    enRenderSystem& rs = enRenderSystem::instance();
    enSceneRenderer* renderer = rs.sceneRenderer;
    if (!renderer || !rs.transformStack || !rs.deviceState) return;
    enTransformStack& stack = *rs.transformStack;
    enDeviceState& s = *rs.deviceState;
    enRenderQueue* queue = rs.renderQueue;
    enEnvironment& environment = renderer->environmentRecord();
    // Saved once before the loop and restored once after it, so a layer that is left early by
    // continue needs no clean-up of its own.
    const float savedFar = environment.farDistance, savedFogEnd = environment.fogEnd;
    enView* saved = stack.set(0).view;
    stack.select(0);
    const float interpolation = renderer->interpolation();
    // A copy: drawing the layers' entities may run behaviours' draw hooks, never the list's users.
    const std::vector<enRenderLayer> layers = enRenderLayerList::instance().layers();
    for (const enRenderLayer& layer : layers) {
        gfxTexture* colour = m_targets.colour(layer.targetName, layer.size, false);
        gfxSurface* depth = m_targets.depth(layer.depthName, layer.size);
        if (!colour || !depth) continue;
        s.openBucket(0);
        if (!targetTexture(s, colour)) continue;
        s.setDepthStencil(depth);
        s.device()->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER | GFX_CLEAR_STENCIL, 0x00000000, 1.0f, 0);
        // The lookup comes after the clear, so a layer whose source is gone ends up with a cleared
        // image and not with the last one drawn.
        enEgg* source = enEggManager::instance().findByName(layer.source);
        if (!source || !source->part3d()) continue;

        m_view.reset();
        m_view.setViewport(0, 0, layer.size, layer.size);
        const enView* main = saved;
        enMatrix44 camera = stack.set(0).camera;
        if (layer.kind == 0) {
            // Seen from the main camera's place toward the entity (the view looks along minus row 2).
            const enVector3 eye = camera.row(3);
            const enVector3 forward = normalised(drawnPosition(*source->part3d(), interpolation) - eye);
            const enVector3 back = forward * -1.0f;
            // The camera's old up row fixes the roll: side is up x back, and up is then rebuilt as
            // back x side to make the rows perpendicular. Row 1 must therefore be read before it
            // is overwritten. Up (0, 1, 0) and back (0, 0, 1) give side (1, 0, 0).
            const enVector3 side = normalised(enVector3::cross(camera.row(1), back));
            setRow(camera, 2, back);
            setRow(camera, 0, side);
            setRow(camera, 1, enVector3::cross(back, side));
            m_view.fov = layer.fieldOfView;
            environment.fogEnd = kLayerFogEnd;
            // The target is square, but the image takes the main view's proportions: 1280 by 720
            // gives about 1.78. The height test avoids dividing by zero.
            if (main && main->viewport[3] > 0) {
                m_view.ownAspect = 1;
                m_view.aspectRatio = float(main->viewport[2]) / float(main->viewport[3]);
            }
        } else if (layer.kind == 1) {
            // Without a water level list the camera stays unmirrored; a list with no points counts
            // as height 0.
            if (const enMarkerList* water = enMarkerListRegistry::instance().find(m_waterLevel)) {
                const float h = water->size() > 0 ? water->at(0)->y : 0.0f;
                // The main camera mirrored in the plane y = h, turned to stay a right-handed frame.
                camera.m[3][1] = 2.0f * h - camera.m[3][1];
                // Row 2 is reflected by flipping its y. Row 1 is reflected and then negated, which
                // flips x and z instead, and row 0 follows from their cross product. With h = 2 a
                // camera at y = 5 moves to y = -1, and one that looked down now looks up.
                camera.m[2][1] = -camera.m[2][1];
                camera.m[1][0] = -camera.m[1][0];
                camera.m[1][2] = -camera.m[1][2];
                setRow(camera, 0, enVector3::cross(camera.row(1), camera.row(2)));
                m_view.fov = main ? main->fov : m_view.fov;
                environment.fogEnd = kLayerFogEnd;
                m_view.ownAspect = 1;
                m_view.aspectRatio = 1.0f;
            }
        }
        m_view.transform = camera;
        useView(stack, queue, m_view, 0);
        for (const enName& name : layer.entities) {
            enEgg* e = enEggManager::instance().findByName(name);
            if (!e) continue;
            en3d* part = e->part3d();
            const uint8_t flags = part ? part->flags3d : 0;
            // The visible bit is forced on for the draw, so an entity hidden elsewhere can still
            // appear in the layer. Only that bit is put back afterwards: other flags changed while
            // drawing keep their new values.
            if (part) part->flags3d |= EN3D_VISIBLE;
            renderer->drawEntity(e, false);
            if (part) part->flags3d = uint8_t((part->flags3d & ~EN3D_VISIBLE) | (flags & EN3D_VISIBLE));
        }
        // This has to happen before the next layer, whose useView empties the queue and whose
        // target replaces this one.
        flushKeepingSet(stack, queue);
    }
    environment.farDistance = savedFar;
    environment.fogEnd = savedFogEnd;
    stack.setSetView(0, saved, true);
    stack.select(0);
}

void enOffscreenPasses::entityShadows() {
    enRenderSystem& rs = enRenderSystem::instance();
    enSceneRenderer* renderer = rs.sceneRenderer;
    const std::vector<enShadowRequest*>& requests = enShadowRequestRegistry::instance().requests();
    if (requests.empty() || !renderer || !rs.transformStack || !rs.deviceState) return;
    enTransformStack& stack = *rs.transformStack;
    enDeviceState& s = *rs.deviceState;
    enRenderQueue* queue = rs.renderQueue;
    stack.select(2);
    enView* saved = stack.set(2).view;
    // m_view starts as a copy of this view for each caster, so without one the pass ends here,
    // with set 0 selected again.
    if (!saved) {
        stack.select(0);
        return;
    }
    enBroker& broker = enBroker::instance();
    const float* sun = broker.exists(m_sunDirection) ? broker.getVec3(m_sunDirection) : nullptr;
    // Without the broker key the default (2, -1, 1), of length about 2.449, gives d as roughly
    // (0.816, -0.408, 0.408).
    const enVector3 d = normalised(sun ? enVector3{sun[0], sun[1], sun[2]} : enVector3{2.0f, -1.0f, 1.0f});
    const float interpolation = renderer->interpolation();
    // Copied: a caster's drawing must not see the list change under it.
    const std::vector<enShadowRequest*> casters = requests;
    for (enShadowRequest* request : casters) {
        // Requests without the flag of value 2, or without an entity that has a 3D part, are
        // passed over and the loop goes on.
        if (!(request->flags & 2) || !request->entity || !request->entity->part3d()) continue;
        en3d& part = *request->entity->part3d();
        const enDrawableModel* model = renderer->modelOf(&part);
        float box[6];
        if (!model || !model->boundingBox(box)) break;  // a caster without a model ends the pass
        // The box is two opposite corners of three values each. Taking the larger magnitude per
        // axis gives half extents around the part's own origin, so an off-centre box is still
        // covered: -1 and 3 give 3.
        const float ex = std::max(std::fabs(box[0]), std::fabs(box[3]));
        const float ey = std::max(std::fabs(box[1]), std::fabs(box[4]));
        const float ez = std::max(std::fabs(box[2]), std::fabs(box[5]));
        gfxTexture* texture = m_targets.colour(request->textureName, kShadowSize, true);
        if (!texture) continue;
        s.openBucket(0);
        if (!targetTexture(s, texture)) continue;
        // No depth surface is bound, so only colour is cleared, to zero alpha: what the caster
        // does not cover stays transparent.
        s.setDepthStencil(nullptr);
        s.device()->clear(0, nullptr, GFX_CLEAR_TARGET, 0x00000000, 1.0f, 0);
        // Copying carries over the settings not overridden below and leaves the saved view itself
        // unchanged for the end of the pass.
        m_view = *saved;
        // Twice the length of the half extents is the diameter of a sphere around the origin that
        // holds the box whatever the light's direction: extents 1, 2 and 2 give 2 * 3 = 6.
        m_view.fov = 2.0f * std::sqrt(ex * ex + ey * ey + ez * ez);
        m_view.ownAspect = 1;
        m_view.aspectRatio = 1.0f;
        m_view.setViewport(0, 0, kShadowSize, kShadowSize);
        // Five units from the caster along the light, looking back toward it.
        m_view.transform = sunCamera(d, drawnPosition(part, interpolation) + d * 5.0f);
        useView(stack, queue, m_view, 2);
        en3dSwitch* lod = part.findSwitch(m_lodSwitch);
        // A switch with three or more choices draws its third one into the shadow, while a shorter
        // one draws as it stands. Afterwards the state is set to 1, whatever it was before.
        if (choiceCount(lod) >= 3) lod->state = 3;
        renderer->drawPart3D(request->entity);
        if (choiceCount(lod) >= 1) lod->state = 1;
        flushKeepingSet(stack, queue);
    }
    // Until here set 2 may still point at m_view; putting the saved view back keeps later drawing
    // from using the last caster's camera.
    stack.setSetView(2, saved, true);
    stack.select(0);
}

void enOffscreenPasses::landscapeShadow() {
    enRenderSystem& rs = enRenderSystem::instance();
    enSceneRenderer* renderer = rs.sceneRenderer;
    const std::vector<enRenderLayer>& layers = enRenderLayerList::instance().layers();
    if (layers.empty() || !renderer || !rs.transformStack || !rs.deviceState) return;
    enTransformStack& stack = *rs.transformStack;
    enDeviceState& s = *rs.deviceState;
    enRenderQueue* queue = rs.renderQueue;
    stack.select(2);
    enView* saved = stack.set(2).view;
    enEggManager& eggs = enEggManager::instance();
    enEgg* landscape = eggs.findByName(m_landscape);
    // The first layer's source entity is the centre of the image, which is why an empty layer list
    // ends the pass above.
    enEgg* centre = eggs.findByName(layers.front().source);
    en3dSwitch* root = landscape && landscape->part3d() ? landscape->part3d()->findSwitch(m_rootSwitch) : nullptr;
    if (!saved || !landscape || !centre || !centre->part3d() || !root) {
        stack.select(0);
        return;
    }
    en3d& part = *landscape->part3d();
    // The landscape is switched over for this one draw. The changes and their undoing both stand
    // outside the texture test, so they stay paired when the target cannot be had. drawParams[0]
    // gets its old value back, while root goes to state 1.
    if (choiceCount(root) >= 2) root->state = 2;
    const int32_t savedLod = part.drawParams[0];
    part.drawParams[0] = 1;
    if (gfxTexture* texture = m_targets.colour(m_landscapeShadow, kShadowSize, true)) {
        s.openBucket(0);
        if (targetTexture(s, texture)) {
            s.setDepthStencil(nullptr);
            s.device()->clear(0, nullptr, GFX_CLEAR_TARGET, 0x00000000, 1.0f, 0);
            m_view = *saved;
            // Unlike a caster's view, the extent is fixed and not taken from a bounding box, and
            // the camera below sits at the centre entity itself, without a step along the light.
            m_view.fov = kLandscapeShadowWidth;
            m_view.ownAspect = 1;
            m_view.aspectRatio = 1.0f;
            m_view.setViewport(0, 0, kShadowSize, kShadowSize);
            // No default sun here: without the key the axes are zero and nothing is drawn.
            enBroker& broker = enBroker::instance();
            const float* sun = broker.getVec3(m_sunDirection);
            const enVector3 d = normalised(sun ? enVector3{sun[0], sun[1], sun[2]} : enVector3{0, 0, 0});
            m_view.transform = sunCamera(d, drawnPosition(*centre->part3d(), renderer->interpolation()));
            useView(stack, queue, m_view, 2);
            renderer->drawPart3D(landscape);
            flushKeepingSet(stack, queue);
        }
    }
    part.drawParams[0] = savedLod;
    if (choiceCount(root) >= 1) root->state = 1;
    stack.setSetView(2, saved, true);
    stack.select(0);
}
