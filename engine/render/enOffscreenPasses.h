// The off-screen images drawn at the start of each frame: the render layers, one shadow texture
// per projected-shadow caster and the landscape shadow texture. Do-nothing until they are built.
#pragma once

class enOffscreenPasses {
public:
    virtual ~enOffscreenPasses() = default;
    virtual void renderLayers() {}
    virtual void entityShadows() {}
    virtual void landscapeShadow() {}
};
