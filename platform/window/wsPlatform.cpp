// The current window-system back-end, and the start-up choice between SDL2 and headless.
#include "platform/window/wsPlatform.h"

#include "platform/window/null/wsNullPlatform.h"
#include "platform/window/sdl/wsSdlPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// Null stands for the headless back-end, so current() has an answer before start-up, after
// shutdown and after install(nullptr). The pointer does not own what it points to; the SDL
// back-end that start-up makes is owned by g_sdl.
wsPlatform* g_current = nullptr;
std::unique_ptr<wsSdlPlatform> g_sdl;
bool g_started = false;
// Kept apart from g_started, which is also true after a headless start: this flag tells shutdown
// that SDL_Quit is due.
bool g_sdlStarted = false;

wsPlatform& headless() {
    static wsNullPlatform s_headless;
    return s_headless;
}

// A variable that is set but empty counts as no display.
bool displayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

wsLocalTime wsPlatform::localTime() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const time_t seconds = now.tv_sec;
    tm local{};
    wsLocalTime out;
    // When the conversion fails every field stays 0, and a month of 0 cannot be a real date.
    if (!localtime_r(&seconds, &local)) return out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.millisecond = int(now.tv_nsec / 1000000);
    return out;
}

wsPlatform& wsPlatform::current() { return g_current ? *g_current : headless(); }

void wsPlatform::install(wsPlatform* platform) { g_current = platform; }

wsPlatform& wsPlatformStartup() {
    // A repeated call does not start SDL again; it returns whatever is current, which may be a
    // back-end installed since.
    if (g_started) return wsPlatform::current();
    g_started = true;
    if (displayNamed() && SDL_Init(SDL_INIT_VIDEO) == 0) {
        g_sdlStarted = true;
        g_sdl = std::make_unique<wsSdlPlatform>();
        wsPlatform::install(g_sdl.get());
        return *g_sdl;
    }
    std::printf("wsPlatform: no display - running headless with the null graphics, sound, input and network back-ends\n");
    wsPlatform::install(nullptr);
    return wsPlatform::current();
}

void wsPlatformShutdown() {
    g_started = false;
    if (!g_sdlStarted) return;
    // Done before the reset so that g_current never points at a destroyed object; a different
    // back-end installed meanwhile stays current.
    if (g_current == g_sdl.get()) wsPlatform::install(nullptr);
    g_sdl.reset();  // its windows go before SDL does
    SDL_Quit();
    g_sdlStarted = false;
}
