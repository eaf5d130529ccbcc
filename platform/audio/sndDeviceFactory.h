// Which sound back-end the program gets: the factory tests install, else the one chosen at start.
#pragma once
#include <memory>

#include "platform/audio/sndDevice.h"

using sndDeviceFactory = std::shared_ptr<sndDevice> (*)();

/// Makes every later sndOpenDevice use `factory` (its device is opened as it is); null restores the
/// default choice.
void sndSetDeviceFactory(sndDeviceFactory factory);
/// An opened device. By default SF_AUDIO=null, capture or sdl picks one; otherwise SDL's output when it
/// opens (display or not), else the null device. Null only when the chosen device fails to open.
std::shared_ptr<sndDevice> sndOpenDevice();
