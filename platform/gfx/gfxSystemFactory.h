// Which graphics back-end the program gets: the factory tests install, else the one chosen at start.
#pragma once
#include "platform/gfx/gfxDevice.h"

using gfxSystemFactory = gfxSystem* (*)();

/// Makes every later gfxCreateSystem call use `factory`; null restores the default choice.
void gfxSetSystemFactory(gfxSystemFactory factory);
/// A new system with one reference for the caller. By default: SF_GFX=null or recording or gl
/// picks one; otherwise OpenGL when the window platform has a display, else the null system.
gfxSystem* gfxCreateSystem();
