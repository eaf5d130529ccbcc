// The OpenGL 3.3 graphics back-end: adapters are the SDL displays (or one off-screen adapter when
// there is no display) with the context's real limits as caps; devices draw on screen into an
// SDL window or off screen through EGL's surfaceless platform into a framebuffer object.
#pragma once
#include "platform/gfx/null/gfxNullDevice.h"

#include <string>

class gfxGlSystem : public gfxNullSystem {
public:
    /// Enumerates the displays and opens a context once to read the driver's limits.
    gfxGlSystem();

    /// Whether a context could be made when the system was created, and why not.
    bool contextAvailable() const { return m_contextAvailable; }
    const std::string& contextError() const { return m_contextError; }

    /// A device with focusWindow 0 and params.deviceWindow 0 renders off screen.
    gfxResult createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                           gfxPresentParams& params, gfxDevice** out) override;

private:
    bool m_contextAvailable = false;
    std::string m_contextError;
};

/// True when an off-screen OpenGL 3.3 context can be made here; otherwise the reason in `why`.
bool gfxGlOffscreenAvailable(std::string& why);
