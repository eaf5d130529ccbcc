// Hooks the renderer into the render system: from then on every device start makes the scene
// renderer, model switch lookup, render queue, transform stack, shader registry (with the built-in
// table) and particle renderer, and every stop deletes them. The program and the tests that draw
// call it once before the device starts.
#pragma once

void enRendererInstall();
/// Enters the renderer's engine behaviours (the track boot) into the core's registration list; the
/// install above and the models subsystem's both call it, so scenes loaded without a display find them.
void enRendererInstallBehaviours();
