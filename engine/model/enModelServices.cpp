// enModelServices: the renderer's lookups follow the live resource manager.
#include "engine/model/enModelServices.h"

#include "engine/render/enRenderer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationMixer.h"
#include "engine/model/enMeshDeformer.h"
#include "engine/model/enScenePreload.h"
#include "engine/model/enSpriteInstance.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelFileReader.h"
#include "engine/model/enModelInstance.h"
#include "engine/core/en3d.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enTextureManager.h"

// Forwards the renderer's resource lookups to the resource manager that attached last, and sets
// them to null when that manager detaches. enModelsInstall registers the factories and the one
// shared instance; a manager built later attaches itself in its constructor and detaches in its
// destructor. Scene preload and pose computation use the stored manager and do nothing without
// one, while the sprite, deformer and instance matrix calls don't need it.
enModelServices& enModelServices::instance() {
    static enModelServices s;
    return s;
}

void enModelServices::attach(enResourceManager* m) {
    m_manager = m;
    setTextures(&m->textures());
    setModels(&m->models());
    setAnimationSets(&m->animationSets());
    setImageBanks(&m->imageBanks());
}

void enModelServices::detach(enResourceManager* m) {
    // A replaced manager must not clear its successor's lookups: after attach(A) and attach(B),
    // detach(A) stops here and B stays in use.
    if (m_manager != m) return;
    m_manager = nullptr;
    setTextures(nullptr);
    setModels(nullptr);
    setAnimationSets(nullptr);
    setImageBanks(nullptr);
}

enSpriteObject* enModelServices::createSpriteInstance(const en2d& part) { return new enSpriteInstance(part); }

enModelDeformer* enModelServices::createDeformer() { return new enMeshDeformer(); }

void enModelServices::preloadSceneResources(enName sceneName) {
    if (m_manager) enScenePreload(*m_manager).run(sceneName);
}

enBoneMatrices* enModelServices::computePose(en3d& part) {
    if (!m_manager || part.model().isEmpty() || part.animationSet().isEmpty()) return nullptr;
    // Channels of another type, or none at all, fail the cast and the part gets no pose.
    const auto* channels = dynamic_cast<const enAnimChannelSet*>(part.animationObject());
    if (!channels) return nullptr;
    const enModel* model = m_manager->models().get(part.model());
    const enAnimationSet* set = m_manager->animationSets().get(part.animationSet());
    return model && set ? mixAnimations(*channels, *set, *model) : nullptr;
}

void enModelsInstall() {
    // Nothing is built here: the lambda makes the manager when the render system calls it.
    enRenderSystem::setResourceMaker([]() -> enDeviceResources* { return new enResourceManager(); });
    enResourceServices::install(&enModelServices::instance());
    enModelCache::setReader([](const char* path) { return enModelFileReader().read(path); });
    enRendererInstallBehaviours();
}

bool enModelServices::instanceWorldMatrix(en3d& part, float factor, enMatrix44& out) {
    auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance());
    if (!instance) return false;
    // The matrix is brought up to date for this factor before it is copied; when the part has no
    // such instance, out stays untouched.
    instance->updateWorldMatrix(part, factor);
    out = instance->world;
    return true;
}
