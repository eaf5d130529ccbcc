// The render system's members that the renderer above the device layer makes: the scene
// renderer, model switch lookup, render queue, transform stack, shader registry with its built-in
// table and the particle renderer. The device layer only starts and stops them through this.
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
    /// The long-lived crowd sprite batcher, made once by the render system's constructor (owned by
    /// it); null leaves it the do-nothing one.
    virtual enCrowdBatcher* makeCrowdBatcher() { return nullptr; }
};
