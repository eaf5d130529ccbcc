// The OpenGL back-end on a window: SDL's off-screen video driver gives a window with an OpenGL
// context without a display, so the on-screen path (context on the window, present) runs here too.
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/sdl/wsSdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Runs the on-screen path of the OpenGL device on a window from SDL's off-screen driver. SetUp
// selects that driver through the environment, starts SDL and installs a window platform; TearDown
// undoes this in reverse and restores the variable. The test creates a window and a device on it,
// clears, presents and reads the back buffer, then works a second, windowless device alongside the
// first. Where SDL or the OpenGL context cannot be had, it skips instead of failing.
class gfxGlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // Copied before setenv, which may invalidate the pointer from getenv. The separate flag
        // tells an unset variable from one set to an empty string.
        m_oldDriver = old ? old : "";
        m_hadDriver = old != nullptr;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // TearDown still runs after a skip here; m_started is then false and m_platform null, so
        // it neither quits SDL nor deletes a platform.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL's off-screen video does not start: " << SDL_GetError();
        m_started = true;
        m_platform = new wsSdlPlatform;
        wsPlatform::install(m_platform);
    }
    void TearDown() override {
        // Uninstalled first so that the global does not point to a deleted platform, which in turn
        // goes before SDL shuts down.
        wsPlatform::install(nullptr);
        delete m_platform;
        if (m_started) SDL_Quit();
        if (m_hadDriver) setenv("SDL_VIDEODRIVER", m_oldDriver.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

    wsSdlPlatform* m_platform = nullptr;
    bool m_started = false, m_hadDriver = false;
    std::string m_oldDriver;
};

TEST_F(gfxGlWindowTest, ADeviceOnAWindowDrawsAndPresents) {
    const wsWindowHandle window = m_platform->createWindow("gl", 64, 48, nullptr);
    ASSERT_NE(window, WS_NO_WINDOW);
    SDL_Window* sdl = m_platform->sdlWindow(window);
    if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL)) GTEST_SKIP() << "SDL's off-screen driver gives no OpenGL windows here";
    gfxGlSystem* system = new gfxGlSystem();
    gfxPresentParams p;  // size 0: the window's
    p.deviceWindow = window;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = GFX_FMT_D24S8;
    gfxDevice* device = nullptr;
    // Capture ends right after the call, before any check can return from the test, because the
    // printed reason is needed below.
    testing::internal::CaptureStdout();
    const gfxResult r = system->createDevice(0, GFX_DEVTYPE_HAL, window, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device);
    const std::string out = testing::internal::GetCapturedStdout();
    if (r != GFX_OK) {
        // The reason is printed and the caller falls back; nothing more to see without a context.
        EXPECT_NE(out.find("gfxGlSystem: no OpenGL 3.3 context on the window"), std::string::npos) << out;
        // GTEST_SKIP returns at once, so the system must be released before it.
        system->release();
        GTEST_SKIP() << "no OpenGL 3.3 context on SDL's off-screen window: " << out;
    }
    // createDevice has written the window's size back into p, whose zeros asked for it.
    EXPECT_EQ(p.backBufferWidth, 64u);
    EXPECT_EQ(p.backBufferHeight, 48u);
    ASSERT_EQ(device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), GFX_OK);
    // The read below comes after this, so the cleared colour is expected to remain in the back
    // buffer once it has been presented.
    EXPECT_EQ(device->present(), GFX_OK);
    gfxSurface* back = nullptr;
    ASSERT_EQ(device->backBuffer(0, 0, &back), GFX_OK);
    gfxLockedRect lr;
    ASSERT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    uint32_t c = 0;
    std::memcpy(&c, lr.bits, 4);
    // The mask drops alpha, so the check holds for the colour alone.
    EXPECT_EQ(c & 0xFFFFFF, 0x336699u);
    back->unlockRect();
    back->release();

    // An off-screen device beside it: the two contexts take turns.
    gfxPresentParams q;
    // With no window to take a size from, this device needs one of its own.
    q.backBufferWidth = q.backBufferHeight = 8;
    gfxDevice* offscreen = nullptr;
    ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, q, &offscreen), GFX_OK);
    // The calls alternate between the devices with no explicit switch, so each device has to make
    // its own context current.
    EXPECT_EQ(offscreen->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF00FF00, 1.0f, 0), GFX_OK);
    EXPECT_EQ(device->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0), GFX_OK);
    EXPECT_EQ(device->present(), GFX_OK);
    // Both devices go before the system that made them, and the window goes last because the first
    // device's context lives on it.
    offscreen->release();
    device->release();
    system->release();
    m_platform->destroyWindow(window);
}

}  // namespace
