// The scene renderer's frame, environment, lookups and scene-loaded notice.
#include "engine/render/enSceneRenderer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEngineLock.h"
#include "engine/render/enDebugDrawRenderer.h"
#include "engine/render/enFrameOverlay.h"
#include "engine/render/enDecalMeshList.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enModelDeformer.h"
#include "engine/render/enMovieFrameSource.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTextureScrollClock.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enRenderTargetSet.h"
#include "engine/render/enTransformStack.h"
#include "engine/render/enTyreTracks.h"

#include <algorithm>
#include <cstdio>

// Drives the drawing of a frame and answers lookups about loaded resources. A frame runs
// beginFrame, then for each view beginView, drawEntity for its entities and endView, and last
// endFrame. The device check in beginFrame sets m_frameActive, and without it those calls return
// at once. A change of draw priority between entities is what sends out queued geometry, waiting
// shadows and tracks, and particles; beginFrame sets the current priority back to -1 after its
// passes so that none inherits the last one's. The environment and the lookups need no active
// frame.
enSceneRenderer::enSceneRenderer(bool occlusionQueries)
    : m_lodSwitch("LOD"),
      m_editorsOpenKey("Editing/EditorsOpen"),
      m_particlesKey("DirectX/Particles/Enable"),
      m_modelSpecKey("ModelSpec"),
      m_viewDistKey("DirectX/Options/ViewDist"),
      m_deformation(enResourceServices::instance().createDeformer()),
      m_occlusionQueries(occlusionQueries),
      m_offscreen(std::make_unique<enOffscreenPasses>()),
      m_decals(std::make_unique<enDecalMeshList>()),
      m_debug(std::make_unique<enDebugDrawRenderer>()),
      m_movie(std::make_unique<enMoviePlayerFrames>()) {
    resetEnvironment();
}

enSceneRenderer::~enSceneRenderer() = default;

// These four setters take ownership and delete the object held before, so the one already held
// must not be passed in again. Null puts a default object in place, which is why the frame calls
// use the members without a test.
void enSceneRenderer::setOffscreenPasses(enOffscreenPasses* p) { m_offscreen.reset(p ? p : new enOffscreenPasses()); }
void enSceneRenderer::setDecals(enDecalMeshList* d) { m_decals.reset(d ? d : new enDecalMeshList()); }
void enSceneRenderer::setDebugDrawer(enDebugDrawRenderer* d) { m_debug.reset(d ? d : new enDebugDrawRenderer()); }
void enSceneRenderer::setMovieFrames(enMovieFrameSource* s) { m_movie.reset(s ? s : new enMoviePlayerFrames()); }

void enSceneRenderer::resetState() {
    // beginFrame calls this around its passes, so that each starts from the empty material and not
    // from what the pass before left set.
    enDeviceState* s = enRenderSystem::instance().deviceState;
    if (!s) return;
    s->openBucket(0);
    s->beginMaterial(enName(), 0);
    s->applyChanges();
}

// ---- the frame ----

void enSceneRenderer::beginFrame(float interpolation) {
    enRenderSystem& rs = enRenderSystem::instance();
    // Tested left to right, so the device is checked only when a framework and a device exist. A
    // failed check makes endFrame return early as well, which keeps beginScene and endScene
    // paired.
    m_frameActive = rs.framework && rs.device() && rs.framework->checkDevice() == GFX_OK;
    if (!m_frameActive) return;
    m_interpolation = interpolation;
    enBroker& broker = enBroker::instance();
    // A missing key counts as no editor open.
    m_editorsOpen = broker.exists(m_editorsOpenKey) && broker.getInt(m_editorsOpenKey) != 0;
    enTextureScrollClock::instance().update();
    gfxDevice* d = rs.device();
    d->beginScene();
    // Model spec 0 and 1 go without the offscreen layers; 2 and above draw them.
    if (broker.getInt(m_modelSpecKey) >= 2) {
        resetState();
        m_currentDrawPriority = -1;
        m_offscreen->renderLayers();
    }
    resetState();
    m_currentDrawPriority = -1;
    // This pass calls back into drawEntity, so m_frameActive must already be set, and it moves the
    // current draw priority, which is why the priority is put back to -1 afterwards.
    if (rs.renderTargets) rs.renderTargets->renderCameraTargets();
    resetState();
    m_currentDrawPriority = -1;
    m_offscreen->entityShadows();
    resetState();
    m_currentDrawPriority = -1;
    m_offscreen->landscapeShadow();
    resetState();
    const bool debugEmpty = enDebugDraw::instance().primitives().empty();
    // A true answer from the effects' begin stands in for the clear. With no effects, or a false
    // answer, colour is cleared to 0, depth to 1 and stencil to 0. It comes after the offscreen
    // passes because those draw to targets of their own.
    if (!(rs.postEffects && rs.postEffects->begin(debugEmpty)))
        d->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER | GFX_CLEAR_STENCIL, 0x00000000, 1.0f, 0);
    if (rs.profiler) rs.profiler->frameStart();
    if (rs.crowdSprites) rs.crowdSprites->beginFrame();
    m_currentDrawPriority = -1;
    // Emptied once a frame and not in beginView, because endFrame draws the list a single time
    // after all the views.
    m_deferred2D.clear();
}

void enSceneRenderer::beginView() {
    if (!m_frameActive) return;
    m_pendingShadowDraws.clear();
    m_pendingTrackDraws.clear();
    gfxBaseTexture* movie = nullptr;
    float u = 0.0f, v = 0.0f;
    // Both tests are needed, since the source may report a frame and still leave the texture null.
    // The movie goes down before the view's entities, so they are drawn over it.
    if (m_movie->frame(movie, u, v) && movie) drawMovieFrame(movie, u, v);
    if (enRenderQueue* q = enRenderSystem::instance().renderQueue) q->clear();
    m_decals->beginView();
}

void enSceneRenderer::drawEntity(enEgg* egg, bool firstView) {
    if (!m_frameActive || !egg) return;
    enRenderSystem& rs = enRenderSystem::instance();
    const int32_t p = egg->drawPriority;
    // Going from priority 3 to 4 first flushes the geometry queued at 3, then draws the shadows
    // and tracks left waiting, and only then the first entity of 4. Without the flush, geometry of
    // the old priority could come out after that of the new one.
    if (p != m_currentDrawPriority) {
        if (rs.renderQueue) rs.renderQueue->flush();
        m_currentDrawPriority = p;
        // At the particle priority the order is crowd sprites, waiting shadows, waiting tracks,
        // then particles.
        if (p == m_particlePriority && rs.crowdSprites) rs.crowdSprites->draw();
        for (auto& [model, receiver] : m_pendingShadowDraws)
            if (enEgg* e = receiver.get()) enShadowRequestRegistry::instance().drawForReceiver(model, e, m_interpolation);
        m_pendingShadowDraws.clear();
        // The lists hold handles and not pointers, so an entry whose entity no longer resolves is
        // skipped. Tracks also need the entity to have a 3D part still.
        for (const enEggHandle& h : m_pendingTrackDraws)
            if (enEgg* e = h.get(); e && e->part3d()) enTyreTrackManager::instance().draw(e->part3d());
        m_pendingTrackDraws.clear();
        if (p == m_particlePriority) {
            enBroker& broker = enBroker::instance();
            // Particles are off only when the key exists and reads false; a missing key leaves
            // them on.
            const bool off = broker.exists(m_particlesKey) && !broker.getBool(m_particlesKey);
            if (!off && rs.transformStack) {
                // Slot 0 is selected and applied first, so the particles do not depend on the slot
                // an earlier draw left selected.
                rs.transformStack->select(0);
                rs.transformStack->apply();
                if (rs.particles) rs.particles->draw(m_interpolation);
            }
        }
    }
    // The tests are independent: an entity with both parts draws the 3D one first, then the 2D
    // one.
    if (egg->part3d()) drawPart3D(egg);
    if (egg->part2d()) drawPart2D(egg, firstView, false);
}

void enSceneRenderer::endView() {
    if (!m_frameActive) return;
    // The decals finish before the flush, so anything they put in the queue still goes out with
    // this view.
    m_decals->endView();
    if (enRenderQueue* q = enRenderSystem::instance().renderQueue) q->flush();
}

void enSceneRenderer::endFrame() {
    if (!m_frameActive) return;
    enRenderSystem& rs = enRenderSystem::instance();
    // Read again and not kept from beginFrame, since debug primitives may have been added while
    // the views were drawn.
    const bool debugEmpty = enDebugDraw::instance().primitives().empty();
    const enName saved = rs.shaderRegistry ? rs.shaderRegistry->overrideMaterial() : enName();
    // The material override is lifted while the effects apply and put back right after, so it
    // covers the scene's own draws and not the effect passes.
    if (rs.shaderRegistry) rs.shaderRegistry->restoreOverride(enName());
    if (rs.postEffects && rs.postEffects->enabled() && debugEmpty) rs.postEffects->apply();
    if (rs.shaderRegistry) rs.shaderRegistry->restoreOverride(saved);
    // Each overlay once, after every view; the list is moved out so a draw cannot grow it.
    std::vector<enEggHandle> overlays;
    overlays.swap(m_deferred2D);
    for (const enEggHandle& h : overlays)
        if (enEgg* e = h.get()) drawPart2D(e, false, true);
    if (!debugEmpty) m_debug->draw(m_interpolation, currentCamera());
    // An overlay set on this renderer takes the place of the installed one; the two are not both
    // drawn.
    if (enFrameOverlay* o = m_overlay ? m_overlay : enFrameOverlay::installed()) o->drawOverlay();
    if (enDeviceState* s = rs.deviceState) {
        // Textures and shaders are unbound so that nothing from this frame stays bound into the
        // next.
        for (uint32_t stage = 0; stage < GFX_MAX_STAGES; ++stage) s->textures().set(stage, nullptr);
        s->bindings().setVertexShader(nullptr);
        s->bindings().setPixelShader(nullptr);
    }
    // Direct3D wants the scene closed before the present. Only the present sits inside the
    // unlock's braces, and what packet handlers can change may differ once it returns.
    rs.device()->endScene();
    {
        enEngineUnlock waiting;  // the present waits for the display; packet handlers may run meanwhile
        rs.framework->present();
    }
    if (rs.profiler) rs.profiler->frameEnd();
}

void enSceneRenderer::applyViewport() {
    if (enTransformStack* t = enRenderSystem::instance().transformStack) t->applyViewport();
}

void enSceneRenderer::setCamera(enView* view) {
    if (enTransformStack* t = enRenderSystem::instance().transformStack) t->setCamera(view);
}

// Null without a transform stack, and endFrame passes that on to the debug drawer as it is.
enView* enSceneRenderer::currentCamera() {
    enTransformStack* t = enRenderSystem::instance().transformStack;
    return t ? t->currentView() : nullptr;
}

// ---- environment ----

void enSceneRenderer::resetEnvironment() {
    // The shadow sources are kept apart from the environment record, so setting a default record
    // alone would leave them in place.
    m_shadowSources.clear();
    setEnvironment(enEnvironment{});
}

// Works on a copy, so the caller's record is untouched. The near distance is fixed at 0.2 whatever
// the record says, and the far distance has to be settled before the fog distances, which are
// derived from it.
void enSceneRenderer::setEnvironment(const enEnvironment& record) {
    m_environment = record;
    enEnvironment& e = m_environment;
    e.nearDistance = 0.2f;
    enBroker& broker = enBroker::instance();
    // A missing key counts as 2, and values other than 0 and 1 give the same base of 1000.
    const int32_t viewDist = broker.exists(m_viewDistKey) ? broker.getInt(m_viewDistKey) : 2;
    const float base = viewDist == 0 ? 500.0f : viewDist == 1 ? 750.0f : 1000.0f;
    // With a view distance option of 1 the base is 750, so class 2 gives 300, class 3 gives 397.5
    // and class 4 gives 750. Classes 0 and 1 ignore the option.
    switch (e.distanceClass) {
    case 0: e.farDistance = 50.0f; break;
    case 1: e.farDistance = 100.0f; break;
    case 2: e.farDistance = 0.4f * base; break;
    case 3: e.farDistance = 0.53f * base; break;
    case 4: e.farDistance = base; break;
    default: break;  // the far distance stays as given
    }
    if (!e.fogEnabled) {
        // With fog off, start and end both sit at the far distance, whatever fog values the record
        // brought.
        e.fogStart = e.fogEnd = e.farDistance;
    } else {
        // The clamp keeps the start between 0 and the far distance. With a far distance of 400, a
        // fraction of 0.25 starts the fog at 300 and ends it at 400, while a fraction of 1 starts
        // it at 0.
        e.fogStartFraction = std::clamp(e.fogStartFraction, 0.0f, 1.0f);
        e.fogEnd = e.farDistance;
        e.fogStart = e.farDistance * (1.0f - e.fogStartFraction);
    }
}

void enSceneRenderer::releaseResources() {
    if (enDeviceResources* r = enRenderSystem::instance().resources) r->clear(false);
}

// ---- lookups ----

enDrawableModel* enSceneRenderer::modelOf(const en3d* part) const {
    // The model lookups below all come through here, so a null part or an empty reference never
    // reaches the services. The result can still be null when the model cannot be had, and each
    // caller tests for that.
    if (!part || part->model().isEmpty()) return nullptr;
    return enResourceServices::instance().models().findModel(part->model());
}

enDrawableImageBank* enSceneRenderer::imageObject(en2d* part, int32_t word) {
    (void)word;
    // The last record decides which image bank is used. The empty test must come first, because
    // back() on an empty list is undefined.
    if (!part || part->records().empty()) return nullptr;
    const enResourceRef& r = part->records().back().resource;
    return r.isEmpty() ? nullptr : enResourceServices::instance().imageBanks().findImageBank(r);
}

enModelGeometry* enSceneRenderer::modelObject(en3d* part, int32_t word) {
    (void)word;
    enDrawableModel* m = modelOf(part);
    return m ? m->geometry() : nullptr;
}

void* enSceneRenderer::modelSecondObject(en3d* part) {
    enDrawableModel* m = modelOf(part);
    return m ? m->secondObject() : nullptr;
}

enAnimationSet* enSceneRenderer::animationSetObject(en3d* part) {
    if (!part || part->animationSet().isEmpty()) return nullptr;
    return enResourceServices::instance().animationSets().findAnimSet(part->animationSet());
}

// The pose belongs to the caller, unlike the model pointers the other lookups hand out.
enBoneMatrices* enSceneRenderer::boneMatrices(en3d* part) { return part ? enResourceServices::instance().computePose(*part) : nullptr; }

enNode* enSceneRenderer::findModelNode(en3d* part, enName name) {
    enDrawableModel* m = modelOf(part);
    return m ? m->findNode(name) : nullptr;
}

void enSceneRenderer::listModelNodes(en3d* part, std::vector<enNode*>& out) {
    // Emptied before the model is looked up, so a part without a model gives an empty list and not
    // the contents of an earlier call. The other list methods do the same.
    out.clear();
    if (enDrawableModel* m = modelOf(part)) m->listNodes(out);
}

void* enSceneRenderer::findModelNamedObject(en3d* part, enName name) {
    enDrawableModel* m = modelOf(part);
    return m ? m->findNamedObject(name) : nullptr;
}

void enSceneRenderer::listModelNamedObjects(en3d* part, std::vector<void*>& out) {
    out.clear();
    if (enDrawableModel* m = modelOf(part)) m->listNamedObjects(out);
}

enRenderBatchGroup* enSceneRenderer::findBatchGroup(en3d* part, enName key) {
    enDrawableModel* m = modelOf(part);
    return m ? m->batchGroup(key) : nullptr;
}

void enSceneRenderer::listBatchGroups(en3d* part, std::vector<enRenderBatchGroup*>& out) {
    out.clear();
    if (enDrawableModel* m = modelOf(part)) m->listBatchGroups(out);
}

enCrowdBatch* enSceneRenderer::findCrowdBatch(en3d* part, enName key) {
    enDrawableModel* m = modelOf(part);
    return m ? m->crowdBatch(key) : nullptr;
}

void enSceneRenderer::listCrowdBatches(en3d* part, std::vector<enCrowdBatch*>& out) {
    out.clear();
    if (enDrawableModel* m = modelOf(part)) m->listCrowdBatches(out);
}

// ---- the scene-loaded notice ----

void enSceneRenderer::sceneLoaded() {
    enResourceServices& services = enResourceServices::instance();
    // The counters and clocks restart before the preload, so its work does not run against the
    // figures of the scene before.
    services.resetRenderStatistics();
    services.textures().restartAnimationClock();
    resetTextureScrollClock();
    const enName scene = enSceneListeners::instance().loadedSceneName();
    const char* text = scene.text();
    // A scene name without text prints as empty brackets, since printf must not be given a null
    // string.
    std::printf("Hardware was informed that scene [%s] has been loaded\n", text ? text : "");
    services.preloadSceneResources(scene);
}
