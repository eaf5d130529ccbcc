// The renderer's members of the render system, made at each device start.
#include "engine/render/enRenderer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRendererMembers.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/render/aiShadowBoot.h"
#include "engine/render/aiTrackBoot.h"
#include "engine/render/enCrowdSpriteBatch.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enRenderTargetSet.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enTransformStack.h"

namespace {

/// The switch tables of loaded models.
class ModelSwitches : public enModelSwitchLookup {
public:
    // The services are fetched on each call, so a model lookup installed later is picked up
    // without remaking this object. A model that cannot be found gives null rather than an empty
    // table.
    const enModelSwitchTable* modelSwitches(int32_t resourceName) override {
        enResourceRef ref;
        ref.setId(resourceName);
        enDrawableModel* m = enResourceServices::instance().models().findModel(ref);
        return m ? m->switchTable() : nullptr;
    }
};

// Takes the pointer by reference and nulls it after the delete, so a second destroy does nothing
// and the null tests made on the render system's members hold.
template <class T>
void destroyMember(T*& member) {
    delete member;
    member = nullptr;
}

// Keeps no state of its own: what it makes for the render system hangs on the one passed in. The
// render target set has its own pair of calls, apart from create and destroy, so it can live on
// while the other members are remade.
class Members : public enRendererMembers {
public:
    // The order matters. The transform stack is built from the scene renderer, so that must exist
    // first, and both the stack and the shader registry take the device state as it stands now, so
    // it has to be set before this call.
    void create(enRenderSystem& rs, bool occlusionQueries) override {
        rs.sceneRenderer = new enSceneRenderer(occlusionQueries);
        enGraphicsHooks::instance().draw = rs.sceneRenderer;
        rs.modelSwitches = new ModelSwitches();
        enGraphicsHooks::instance().switches = rs.modelSwitches;
        rs.renderQueue = new enRenderQueue();
        rs.transformStack = new enTransformStack(rs.sceneRenderer, rs.deviceState);
        enShaderDeviceInfo info;
        // Without a framework the device facts keep their defaults, and the registry is still
        // built from those.
        if (rs.framework) {
            info.usableVertexShaderVersion = rs.framework->usableVertexShaderVersion();
            info.pixelShaderVersion = rs.framework->pixelShaderVersion();
            info.maxAnisotropy = rs.framework->caps().maxAnisotropy;
            info.hardwareVertexShaderVersion = rs.framework->hardwareVertexShaderVersion();
            info.maxVertexShaderConst = rs.framework->caps().maxVertexShaderConst;
        }
        info.allowSoftwareTL = enBroker::instance().getBool(enName("DirectX/Options/AllowSoftwareTL"));
        rs.shaderRegistry = new enShaderRegistry(rs.deviceState, info);
        // Runs once the registry has its device facts, which are complete only after the software
        // transform option has been read above.
        rs.shaderRegistry->buildBuiltInTable();
        rs.particles = new enParticleRenderer();
    }
    // The transform stack goes last, after the scene renderer whose pointer it was given, so its
    // destructor must not reach for the renderer.
    void destroy(enRenderSystem& rs) override {
        destroyMember(rs.sceneRenderer);
        destroyMember(rs.modelSwitches);
        destroyMember(rs.shaderRegistry);
        destroyMember(rs.particles);
        destroyMember(rs.renderQueue);
        destroyMember(rs.transformStack);
    }
    bool createPostEffects(enRenderSystem& rs) override {
        // A chain that cannot make its targets stays disabled; the device start goes on.
        rs.postEffects = new enPostEffects();
        return true;
    }
    void destroyPostEffects(enRenderSystem& rs) override {
        // The effects are released while the object still exists. The test covers a stop with no
        // effects made; destroyMember copes with null by itself.
        if (rs.postEffects) rs.postEffects->release();
        destroyMember(rs.postEffects);
    }
    void createLongLived(enRenderSystem& rs) override { rs.renderTargets = new enRenderTargetSet(); }
    void destroyLongLived(enRenderSystem& rs) override { destroyMember(rs.renderTargets); }
    enCrowdBatcher* makeCrowdBatcher() override { return new enCrowdSpriteBatch(); }
};

/// The scene reset empties the render-to-texture set (its textures stay in the texture manager).
void clearRenderTargets() {
    // A scene reset can come while there is no render system or no target set yet, and then there
    // is nothing to empty.
    enRenderSystem* rs = enRenderSystem::existing();
    if (rs && rs->renderTargets) rs->renderTargets->clearTargets();
}

}  // namespace

void enRendererInstall() {
    // Static because the render system is given its address and calls it at later device starts,
    // long after this function has returned.
    static Members s_members;
    enRenderSystem::setRendererMembers(&s_members);
    enSceneManager::instance().addResetHook(clearRenderTargets, enSceneManager::RESET_AFTER_COUNTER);
    enRendererInstallBehaviours();
}

void enRendererInstallBehaviours() {
    // The maker captures nothing, so it stays valid after this function returns, and each call of
    // it gives a new object through the enAI base.
    installEngineBehaviourRow({12, "aiShadowBoot", [] { return static_cast<enAI*>(new aiShadowBoot()); }});
    installEngineBehaviourRow({13, "aiTrackBoot", [] { return static_cast<enAI*>(new aiTrackBoot()); }});
}
