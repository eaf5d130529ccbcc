// The draw interface's implementation: the frame (off-screen passes, views, entities by draw
// priority, the 2D overlays once, present), the model lookups, the view distances and fog, and,
// as a scene listener, the preparation of each loaded scene.
#pragma once
#include "engine/core/enEggHandle.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/data/enSceneListener.h"

#include <memory>
#include <utility>
#include <vector>

class gfxBaseTexture;
class enDebugDrawRenderer;
class enFrameOverlay;
class enDecalMeshList;
class enDrawableModel;
class enModelDeformer;
class enMovieFrameSource;
class enOffscreenPasses;

class enSceneRenderer : public enGraphicsInterface, public enSceneListener {
public:
    /// `occlusionQueries`: whether the device counts visible pixels (the 2D parts' counts use it).
    explicit enSceneRenderer(bool occlusionQueries);
    ~enSceneRenderer() override;

    // The frame, in the display window's order.
    void beginFrame(float interpolation) override;
    void beginView() override;
    void drawEntity(enEgg* egg, bool firstView) override;
    void endView() override;
    void endFrame() override;
    void applyViewport() override;
    void setCamera(enView* view) override;
    enView* currentCamera() override;

    // Lookups.
    enDrawableImageBank* imageObject(en2d* part, int32_t word) override;
    enModelGeometry* modelObject(en3d* part, int32_t word) override;
    void* modelSecondObject(en3d* part) override;
    enAnimationSet* animationSetObject(en3d* part) override;
    enBoneMatrices* boneMatrices(en3d* part) override;
    bool findAdvertSurface(en3d* part, float* minimum, float* maximum, float* normal) override;
    enNode* findModelNode(en3d* part, enName name) override;
    void listModelNodes(en3d* part, std::vector<enNode*>& out) override;
    void* findModelNamedObject(en3d* part, enName name) override;
    void listModelNamedObjects(en3d* part, std::vector<void*>& out) override;
    enRenderBatchGroup* findBatchGroup(en3d* part, enName key) override;
    void listBatchGroups(en3d* part, std::vector<enRenderBatchGroup*>& out) override;
    enCrowdBatch* findCrowdBatch(en3d* part, enName key) override;
    void listCrowdBatches(en3d* part, std::vector<enCrowdBatch*>& out) override;

    // The environment.
    void resetEnvironment() override;
    void setEnvironment(const enEnvironment& record) override;
    const enEnvironment* environment() override { return &m_environment; }
    const enEnvironment& currentEnvironment() const { return m_environment; }
    /// The record itself, for the passes that change the fog end while they draw and put it back.
    enEnvironment& environmentRecord() { return m_environment; }
    void releaseResources() override;

    void sceneLoaded() override;

    // Entity drawing.
    void drawPart3D(enEgg* egg);
    void drawPart2D(enEgg* egg, bool firstView, bool deferred);
    /// The movie frame over the 640 by 480 screen.
    void drawMovieFrame(gfxBaseTexture* texture, float usedU, float usedV);
    /// The part's loaded model, or null.
    enDrawableModel* modelOf(const en3d* part) const;

    bool frameActive() const { return m_frameActive; }
    float interpolation() const { return m_interpolation; }
    bool editorsOpen() const { return m_editorsOpen; }
    int32_t currentDrawPriority() const { return m_currentDrawPriority; }
    bool occlusionQueries() const { return m_occlusionQueries; }
    const std::vector<enEggHandle>& shadowSources() const { return m_shadowSources; }
    size_t deferred2DCount() const { return m_deferred2D.size(); }
    size_t pendingShadowDraws() const { return m_pendingShadowDraws.size(); }

    /// The parts the frame calls (owned; null puts the standard one back).
    void setOffscreenPasses(enOffscreenPasses* passes);
    enOffscreenPasses& offscreenPasses() { return *m_offscreen; }
    void setDecals(enDecalMeshList* decals);
    void setDebugDrawer(enDebugDrawRenderer* drawer);
    /// Drawn last in every frame, before Present (not owned; null: none).
    void setOverlay(enFrameOverlay* overlay) { m_overlay = overlay; }
    void setMovieFrames(enMovieFrameSource* source);

private:
    void resetState();

    bool m_frameActive = true;
    float m_interpolation = 0.0f;
    bool m_editorsOpen = false;
    int32_t m_currentDrawPriority = -1;
    int32_t m_particlePriority = 0;
    enEnvironment m_environment;
    std::vector<enEggHandle> m_shadowSources;
    std::vector<std::pair<enDrawableModel*, enEggHandle>> m_pendingShadowDraws;
    std::vector<enEggHandle> m_pendingTrackDraws;
    std::vector<enEggHandle> m_deferred2D;
    enName m_lodSwitch, m_editorsOpenKey, m_particlesKey, m_modelSpecKey, m_viewDistKey;
    std::unique_ptr<enModelDeformer> m_deformation;
    bool m_occlusionQueries;
    std::unique_ptr<enOffscreenPasses> m_offscreen;
    std::unique_ptr<enDecalMeshList> m_decals;
    std::unique_ptr<enDebugDrawRenderer> m_debug;
    enFrameOverlay* m_overlay = nullptr;
    std::unique_ptr<enMovieFrameSource> m_movie;
};
