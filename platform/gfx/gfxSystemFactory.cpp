// The graphics back-end choice.
#include "platform/gfx/gfxSystemFactory.h"

#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/wsPlatform.h"

#include <cstdlib>
#include <cstring>

namespace {
// Holds the installed factory, which gfxCreateSystem consults on every call before it looks at the
// environment or the display.
gfxSystemFactory g_factory = nullptr;
}

void gfxSetSystemFactory(gfxSystemFactory factory) { g_factory = factory; }

gfxSystem* gfxCreateSystem() {
    // The factory's result is returned as it is, and SF_GFX is not read.
    if (g_factory) return g_factory();
    const char* choice = std::getenv("SF_GFX");
    if (choice && std::strcmp(choice, "null") == 0) return new gfxNullSystem();
    if (choice && std::strcmp(choice, "recording") == 0) return new gfxRecordingSystem();
    // An unknown SF_GFX value counts as unset; "gl" skips the display test.
    if ((choice && std::strcmp(choice, "gl") == 0) || wsPlatform::current().hasDisplay()) return new gfxGlSystem();
    return new gfxNullSystem();
}
