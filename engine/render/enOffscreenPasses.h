// The off-screen images drawn at the start of each frame, before any view: the render layers
// (reflections), one shadow texture per projected-shadow caster and the landscape shadow texture
// "shadow0", with the colour and depth targets they draw into, made on first use.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"

#include <cstdint>
#include <map>

class gfxSurface;
class gfxTexture;

/// The passes' targets by resource name: square colour textures and depth-stencil surfaces on the
/// render system's device, kept until the passes go (with the device) or clear() is called.
class enOffscreenTargets {
public:
    enOffscreenTargets() = default;
    ~enOffscreenTargets();
    enOffscreenTargets(const enOffscreenTargets&) = delete;
    enOffscreenTargets& operator=(const enOffscreenTargets&) = delete;

    /// The colour target of the name, made `size` by `size` when missing (`alpha`: a format with
    /// alpha). Null when it cannot be had: a size of 0 or less or above the device's limit, no
    /// device, or a refusal.
    gfxTexture* colour(const enResourceRef& name, int32_t size, bool alpha);
    /// The depth-stencil target of the name, made the same way.
    gfxSurface* depth(const enResourceRef& name, int32_t size);
    /// The colour target of the name when it exists, else null.
    gfxTexture* findColour(const enResourceRef& name) const;
    /// Releases every target.
    void clear();
    size_t colourCount() const { return m_colour.size(); }

private:
    std::map<int32_t, gfxTexture*> m_colour;
    std::map<int32_t, gfxSurface*> m_depth;
};

class enOffscreenPasses {
public:
    enOffscreenPasses();
    virtual ~enOffscreenPasses();
    enOffscreenPasses(const enOffscreenPasses&) = delete;
    enOffscreenPasses& operator=(const enOffscreenPasses&) = delete;

    /// Each render layer into its targets, seen toward its source entity or mirrored in the water
    /// level ("ModelSpec" 2 or more; the scene renderer decides).
    virtual void renderLayers();
    /// Each projected-shadow caster into its own "_renderToTexture" image along the sun.
    virtual void entityShadows();
    /// The landscape around the first layer's source entity into "shadow0".
    virtual void landscapeShadow();

    enOffscreenTargets& targets() { return m_targets; }
    /// The view the last image was drawn from.
    const enView& localView() const { return m_view; }

private:
    enOffscreenTargets m_targets;
    enView m_view;  // the local view each image is drawn from
    enName m_waterLevel, m_landscape, m_lodSwitch, m_rootSwitch, m_sunDirection;
    enResourceRef m_landscapeShadow;
};
