// The choice of the input back-end at start: a key script when SF_INPUT=script:<file> names one, else SDL2
// when the window layer runs on SDL, else none.
#pragma once
#include <memory>

#include "platform/input/inpDevice.h"

/// The real input system for the current window back-end: SDL2 on the SDL window back-end, the
/// null system (no devices) on the headless one. SF_INPUT=script:<file> plays that key script (see
/// inpKeyScript.h) through the scripted system instead; a script that cannot be read is told and ignored.
std::unique_ptr<inpSystem> inpCreateSystem();
