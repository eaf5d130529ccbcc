// The models subsystem's services to the renderer: the lookups of the live resource manager, and
// the install step that makes the render system build its resource manager here.
#pragma once
#include "engine/render/enResourceServices.h"

class enResourceManager;

class enModelServices : public enResourceServices {
public:
    static enModelServices& instance();
    /// The manager's caches become the lookups; a later manager replaces an earlier one.
    void attach(enResourceManager* manager);
    /// Puts the do-nothing lookups back when the manager is the attached one.
    void detach(enResourceManager* manager);
    enResourceManager* manager() const { return m_manager; }
    bool instanceWorldMatrix(en3d& part, float factor, enMatrix44& out) override;

    enSpriteObject* createSpriteInstance(const en2d& part) override;
    enModelDeformer* createDeformer() override;
    /// The loaded scene's entities' resources, then its hint list.
    void preloadSceneResources(enName sceneName) override;
    /// mixAnimations of the part's channels, animation set and model.
    enBoneMatrices* computePose(en3d& part) override;

private:
    enModelServices() = default;
    enResourceManager* m_manager = nullptr;
};

/// Makes the render system build its resource manager from this subsystem and installs these
/// services as the renderer's; call before the render system is first made.
void enModelsInstall();
