// inpCreateSystem: follows the window back-end, so input comes from the windows the player sees, unless
// SF_INPUT asks for a key script.
#include "platform/input/inpStartup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/input/null/inpNullSystem.h"
#include "platform/input/scripted/inpScriptedSystem.h"
#include "platform/input/sdl/inpSdlSystem.h"
#include "platform/window/sdl/wsSdlPlatform.h"

namespace {
// Decides which input system the program gets. A readable key script named in SF_INPUT wins; an
// unset or empty variable, another value or an unreadable script falls through to the choice by
// window platform name.
constexpr const char kScriptPrefix[] = "script:";
}

std::unique_ptr<inpSystem> inpCreateSystem() {
    if (const char* choice = std::getenv("SF_INPUT"); choice && *choice) {
        // The length leaves out the terminating zero, so "script:keys.txt" matches on 7 characters
        // and load() gets "keys.txt".
        if (std::strncmp(choice, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) {
            inpKeyScript script;
            if (script.load(choice + sizeof kScriptPrefix - 1)) {
                auto system = std::make_unique<inpScriptedSystem>();
                system->playKeyScript(std::move(script));
                return system;
            }
        } else {
            std::printf("inpCreateSystem: SF_INPUT \"%s\" is not script:<file>; the usual input is used\n", choice);
        }
    }
    wsPlatform& platform = wsPlatform::current();
    // The name check must come first: it is what justifies the unchecked downcast.
    if (std::strcmp(platform.name(), "sdl") == 0)
        return std::make_unique<inpSdlSystem>(static_cast<wsSdlPlatform*>(&platform));
    return std::make_unique<inpNullSystem>();
}
