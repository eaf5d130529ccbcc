// What the renderer asks of the models and textures subsystem, in one holder: the texture
// lookup, the model, animation-set and image-bank lookups, the deformer, the sprite maker, the
// scene preload and the per-scene statistics. Each starts as a do-nothing object; the resource
// manager installs its caches (owned by whoever installs them).
#pragma once
#include "engine/core/enName.h"

#include <memory>

class en2d;
class en3d;
struct enBoneMatrices;
struct enMatrix44;
class enModelLookup;
class enAnimSetLookup;
class enImageBankLookup;
class enModelDeformer;
class enSpriteObject;
class enTextureLookup;

class enResourceServices {
public:
    static enResourceServices& instance();

    /// A new draw object for the 2D part (the part owns it), or null while no models subsystem is installed.
    virtual enSpriteObject* createSpriteInstance(const en2d& part) { return (void)part, nullptr; }
    /// A new deformer for the scene renderer to own.
    virtual enModelDeformer* createDeformer();
    /// Preloads every model and image bank the loaded scene's entities name, then its hint list.
    virtual void preloadSceneResources(enName sceneName) { (void)sceneName; }
    /// A new pose of the part's skinned model under its animation channels (the caller owns it), or null.
    virtual enBoneMatrices* computePose(en3d& part) { return (void)part, nullptr; }
    /// Resets the texture and model-instance counters and restarts their clocks after a scene load.
    virtual void resetRenderStatistics() {}
    /// The world matrix of the part's model instance brought up to the interpolation factor; false when
    /// the part has no model instance.
    virtual bool instanceWorldMatrix(en3d& part, float factor, enMatrix44& out) { return (void)part, (void)factor, (void)out, false; }
    virtual ~enResourceServices();

    /// Not owned; null puts the do-nothing object back.
    void setTextures(enTextureLookup* textures);
    void setModels(enModelLookup* models);
    void setAnimationSets(enAnimSetLookup* sets);
    void setImageBanks(enImageBankLookup* banks);
    /// Makes `services` the holder instance() answers (not owned); null puts the default back.
    static void install(enResourceServices* services);

    enTextureLookup& textures() const { return *m_textures; }
    enModelLookup& models() const { return *m_models; }
    enAnimSetLookup& animationSets() const { return *m_animationSets; }
    enImageBankLookup& imageBanks() const { return *m_imageBanks; }

protected:
    enResourceServices();

private:
    std::unique_ptr<enTextureLookup> m_noTextures;
    std::unique_ptr<enModelLookup> m_noModels;
    std::unique_ptr<enAnimSetLookup> m_noAnimationSets;
    std::unique_ptr<enImageBankLookup> m_noImageBanks;
    enTextureLookup* m_textures;
    enModelLookup* m_models;
    enAnimSetLookup* m_animationSets;
    enImageBankLookup* m_imageBanks;
};
