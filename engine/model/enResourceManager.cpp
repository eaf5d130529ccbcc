// enResourceManager: making the caches in order, the three whole-manager releases and destruction.
#include "engine/model/enResourceManager.h"

#include "engine/model/enAnimSetCache.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelPhysicsServices.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enTextureManager.h"

namespace {
// Owns the caches of animation sets, textures, models and image banks, and connects them to the
// renderer, the physics and the resource groups while it lives. The constructor makes the caches
// before connecting them; the destructor empties them, disconnects them and then frees them. The
// releases differ in reach: device objects only, one group's entries, or whole caches.
enResourceManager* g_current = nullptr;
}  // namespace

enResourceManager* enResourceManager::current() { return g_current; }

enResourceManager::enResourceManager() {
    if (m_logSwitch) m_log.open("resources.hnt", true, false);
    m_animationSets = std::make_unique<enAnimSetCache>(&m_log);
    m_textures = std::make_unique<enTextureManager>(&m_log);
    m_models = std::make_unique<enModelCache>(&m_log);
    m_imageBanks = std::make_unique<enImageBankCache>(&m_log);
    m_physics = std::make_unique<enModelPhysicsServices>(m_models.get());
    m_physics->install();
    // The first manager stays current until it is destroyed, while the attach below lets the
    // newest one serve the renderer: with A and then B, current() gives A and the lookups use B.
    if (!g_current) g_current = this;
    enModelServices::instance().attach(this);
    enResourceGroupStack::instance().setReleaser(&m_releaser);
}

enResourceManager::~enResourceManager() {
    if (m_logSwitch) m_log.close();
    m_animationSets->destroyAll();
    m_textures->clear();
    m_imageBanks->destroyAll();
    m_models->destroyAll();
    enResourceGroupStack& groups = enResourceGroupStack::instance();
    // A newer manager may have set its own releaser, which must stay.
    if (groups.releaser() == &m_releaser) groups.setReleaser(nullptr);
    enModelServices::instance().detach(this);
    // The physics services hold a plain pointer to the model cache, so they are taken out before
    // the resets below free it.
    m_physics->uninstall();
    if (g_current == this) g_current = nullptr;
    m_animationSets.reset();
    m_textures.reset();
    m_models.reset();
    m_imageBanks.reset();
    m_physics.reset();
}

const enModel::VertexFrames* enResourceManager::getVertexAnimation(const enResourceRef& ref) { return m_models->vertexAnimation(ref); }

void enResourceManager::releaseDeviceObjects() {
    m_textures->releaseDeviceObjects();
    m_models->releaseDeviceObjects();
}

void enResourceManager::releaseGroup(enName group) {
    m_textures->releaseGroup(group);
    m_models->releaseGroup(group);
    m_imageBanks->releaseGroup(group);
    m_animationSets->releaseGroup(group);
}

void enResourceManager::clear(bool keepModels) {
    m_animationSets->destroyAll();
    m_textures->clear();
    m_imageBanks->destroyAll();
    // Keeping models drops just their device objects, and the loaded entries stay in the cache.
    if (keepModels) m_models->releaseDeviceObjects();
    else m_models->destroyAll();
}
