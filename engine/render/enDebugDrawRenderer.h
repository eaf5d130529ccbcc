// Draws the debug primitives queued this tick in place of the post-effects. Do-nothing until debug
// drawing is built.
#pragma once

class enView;

class enDebugDrawRenderer {
public:
    virtual ~enDebugDrawRenderer() = default;
    virtual void draw(float interpolation, enView* view) { (void)interpolation, (void)view; }
};
