// What the renderer asks of the models and textures subsystem, in one holder: the texture
// manager, the model, animation-set and image-bank caches, the deformer, the instance makers, the
// scene preload and the per-scene statistics. Each starts as a do-nothing object; the models
// issue installs its own (owned by whoever installs them, as the resource manager does).
#pragma once
#include "engine/core/enName.h"

#include <memory>

class en2d;
class enModelCache;
class enAnimSetCache;
class enImageBankCache;
class enModelDeformer;
class enModelInstance;
class enSpriteInstance;
class enTextureLookup;

class enResourceServices {
public:
    static enResourceServices& instance();

    /// A new model instance for a 3D part; `newInstanceFlag` is the part's flags bit 3.
    virtual enModelInstance* createModelInstance(bool newInstanceFlag);
    virtual enSpriteInstance* createSpriteInstance(const en2d& part);
    /// A new deformer for the scene renderer to own.
    virtual enModelDeformer* createDeformer();
    /// Preloads every model and image bank the loaded scene's entities name, then its hint list.
    virtual void preloadSceneResources(enName sceneName) { (void)sceneName; }
    /// Resets the texture and model-instance counters and restarts their clocks after a scene load.
    virtual void resetRenderStatistics() {}
    virtual ~enResourceServices();

    /// Not owned; null puts the do-nothing object back.
    void setTextures(enTextureLookup* textures);
    void setModels(enModelCache* models);
    void setAnimationSets(enAnimSetCache* sets);
    void setImageBanks(enImageBankCache* banks);
    /// Makes `services` the holder instance() answers (not owned); null puts the default back.
    static void install(enResourceServices* services);

    enTextureLookup& textures() const { return *m_textures; }
    enModelCache& models() const { return *m_models; }
    enAnimSetCache& animationSets() const { return *m_animationSets; }
    enImageBankCache& imageBanks() const { return *m_imageBanks; }

protected:
    enResourceServices();

private:
    std::unique_ptr<enTextureLookup> m_noTextures;
    std::unique_ptr<enModelCache> m_noModels;
    std::unique_ptr<enAnimSetCache> m_noAnimationSets;
    std::unique_ptr<enImageBankCache> m_noImageBanks;
    enTextureLookup* m_textures;
    enModelCache* m_models;
    enAnimSetCache* m_animationSets;
    enImageBankCache* m_imageBanks;
};
