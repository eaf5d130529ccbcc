// The render system's members that the renderer above the device layer makes: the scene
// renderer, model switch lookup, render queue, transform stack, shader registry with its built-in
// table, the particle renderer and the post-effects chain at each device start, and the
// render-to-texture set for the render system's life. The device layer only makes and deletes
// them through this.
#pragma once

class enRenderSystem;
class enCrowdBatcher;

class enRendererMembers {
public:
    virtual ~enRendererMembers() = default;
    /// Makes the members into `rs` (its device state and buffer manager exist by then) and installs
    /// the draw and switch interfaces in the graphics hooks.
    virtual void create(enRenderSystem& rs, bool occlusionQueries) = 0;
    /// Deletes what create made; the hooks are back at their defaults by then.
    virtual void destroy(enRenderSystem& rs) = 0;
    /// Makes the post-effects chain, the last device member; false when it failed to build (the
    /// device start then fails as a whole).
    virtual bool createPostEffects(enRenderSystem& rs) { return (void)rs, true; }
    /// Releases and deletes the chain; the first member to go at a device stop.
    virtual void destroyPostEffects(enRenderSystem& rs) { (void)rs; }
    /// Makes the long-lived members (the render-to-texture set) when the render system is made.
    virtual void createLongLived(enRenderSystem& rs) { (void)rs; }
    /// Deletes them when the render system goes, after the device.
    virtual void destroyLongLived(enRenderSystem& rs) { (void)rs; }
    /// The long-lived crowd sprite batcher, made once by the render system's constructor (owned by
    /// it); null leaves it the do-nothing one.
    virtual enCrowdBatcher* makeCrowdBatcher() { return nullptr; }
};
