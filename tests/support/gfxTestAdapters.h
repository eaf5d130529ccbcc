// Fake graphics adapters for the device-layer tests: fixed modes, formats and caps.
#pragma once
#include "platform/gfx/null/gfxNullDevice.h"

/// "Test adapter": 640x480 (also at 75 Hz), 800x600 and 1024x768 in R5G6B5 and X8R8G8B8, plus
/// 320x240 and 640x350 (below the smallest mode kept); desktop X8R8G8B8; depths D16, D24X8,
/// D24S8, D32; multisampling none, 2 and 4; shader model 2 with hardware transform.
inline gfxFakeAdapter testAdapter(const char* description = "Test adapter") {
    gfxFakeAdapter a = gfxFakeAdapter::standard();
    std::snprintf(a.identifier.description, sizeof a.identifier.description, "%s", description);
    a.modes.clear();
    for (uint32_t f : {uint32_t(GFX_FMT_X8R8G8B8), uint32_t(GFX_FMT_R5G6B5)}) {
        a.modes.push_back({320, 240, 60, f});
        a.modes.push_back({640, 350, 60, f});
        a.modes.push_back({1024, 768, 60, f});
        a.modes.push_back({640, 480, 60, f});
        a.modes.push_back({640, 480, 75, f});
        a.modes.push_back({800, 600, 60, f});
    }
    return a;
}
