// enGraphicsHooks: the holder starts with, and falls back to, its own do-nothing objects.
#include "engine/core/enGraphicsHooks.h"

namespace {
enGraphicsInterface g_nullDraw;
enModelSwitchInterface g_nullSwitches;
}  // namespace

enGraphicsHooks::enGraphicsHooks() : draw(&g_nullDraw), switches(&g_nullSwitches) {}

enGraphicsHooks& enGraphicsHooks::instance() {
    static enGraphicsHooks* hooks = new enGraphicsHooks();
    return *hooks;
}

void enGraphicsHooks::resetToDefaults() {
    draw = &g_nullDraw;
    switches = &g_nullSwitches;
}
