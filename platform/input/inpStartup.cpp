// inpCreateSystem: follows the window back-end, so input comes from the windows the player sees.
#include "platform/input/inpStartup.h"

#include <cstring>

#include "platform/input/null/inpNullSystem.h"
#include "platform/input/sdl/inpSdlSystem.h"
#include "platform/window/sdl/wsSdlPlatform.h"

std::unique_ptr<inpSystem> inpCreateSystem() {
    wsPlatform& platform = wsPlatform::current();
    if (std::strcmp(platform.name(), "sdl") == 0)
        return std::make_unique<inpSdlSystem>(static_cast<wsSdlPlatform*>(&platform));
    return std::make_unique<inpNullSystem>();
}
