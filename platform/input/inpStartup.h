// The choice of the input back-end at start: SDL2 when the window layer runs on SDL, else none.
#pragma once
#include <memory>

#include "platform/input/inpDevice.h"

/// The real input system for the current window back-end: SDL2 on the SDL window back-end, the
/// null system (no devices) on the headless one.
std::unique_ptr<inpSystem> inpCreateSystem();
