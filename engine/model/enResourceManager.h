// The owner of every loaded graphics resource: the texture manager and the model, animation-set
// and image-bank caches, with the device-loss release, the group release, the full clear and the
// resource log. The render system makes one through its resource maker.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enRenderMembers.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/data/enFile.h"
#include "engine/model/enModel.h"

#include <memory>

class enAnimSetCache;
class enImageBankCache;
class enModelCache;
class enModelPhysicsServices;
class enTextureManager;

class enResourceManager : public enDeviceResources {
public:
    /// Opens no log (its switch is off); makes the animation-set cache, the texture manager, the
    /// model cache and the image-bank cache in that order, installs them as the renderer's lookups,
    /// the model cache as the physics' door to the models, and itself as the resource groups'
    /// releaser.
    enResourceManager();
    ~enResourceManager() override;
    enResourceManager(const enResourceManager&) = delete;
    enResourceManager& operator=(const enResourceManager&) = delete;

    /// The model's vertex-animation frames, or null when it did not load or has none.
    const enModel::VertexFrames* getVertexAnimation(const enResourceRef& ref);

    /// The device is lost: textures and the fallback drop their device objects, models release
    /// theirs and rebuild on their next draw. Animation sets and image banks hold none.
    void releaseDeviceObjects() override;
    /// Textures, then models, image banks and animation sets of the group.
    void releaseGroup(enName group) override;
    /// Animation sets, textures, image banks; then the models are released (keepModels) or destroyed.
    void clear(bool keepModels) override;

    enTextureManager& textures() { return *m_textures; }
    enModelCache& models() { return *m_models; }
    enAnimSetCache& animationSets() { return *m_animationSets; }
    enImageBankCache& imageBanks() { return *m_imageBanks; }
    /// The manager the render system made, or null.
    static enResourceManager* current();

private:
    class GroupReleaser : public enResourceGroupReleaser {
    public:
        explicit GroupReleaser(enResourceManager* owner) : m_owner(owner) {}
        void release(enName group) override { m_owner->releaseGroup(group); }

    private:
        enResourceManager* m_owner;
    };

    std::unique_ptr<enTextureManager> m_textures;
    std::unique_ptr<enModelCache> m_models;
    std::unique_ptr<enAnimSetCache> m_animationSets;
    std::unique_ptr<enImageBankCache> m_imageBanks;
    std::unique_ptr<enModelPhysicsServices> m_physics;
    bool m_logSwitch = false;  // nothing sets it: "resources.hnt" is written only when built so
    enFile m_log;
    GroupReleaser m_releaser{this};
};
