// The window-system back-end over SDL2: real windows, SDL's events turned into window messages,
// SDL's performance counter. SDL's video must be initialised before one is made.
#pragma once
#include "platform/window/wsPlatform.h"

#include <deque>
#include <map>

struct SDL_Window;
union SDL_Event;

class wsSdlPlatform : public wsPlatform {
public:
    /// Closing the last window does not quit by itself: the close goes to that window's handler.
    wsSdlPlatform();
    /// Destroys every window still open.
    ~wsSdlPlatform() override;
    wsSdlPlatform(const wsSdlPlatform&) = delete;
    wsSdlPlatform& operator=(const wsSdlPlatform&) = delete;

    const char* name() const override { return "sdl"; }
    /// False on SDL's dummy and offscreen video drivers, which show nothing.
    bool hasDisplay() const override;

    /// Resizable and hidden until showWindow; made for OpenGL when the driver offers it.
    wsWindowHandle createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) override;
    void destroyWindow(wsWindowHandle window) override;
    bool windowExists(wsWindowHandle window) const override;
    void setWindowTitle(wsWindowHandle window, const char* title) override;
    void setClientSize(wsWindowHandle window, int width, int height) override;
    /// Places the outer rectangle (frame included) at x, y.
    void moveWindow(wsWindowHandle window, int x, int y) override;
    /// The client size is the outer size less the frame SDL reports (none before the window is shown).
    void setOuterSize(wsWindowHandle window, int width, int height) override;
    wsRect windowRect(wsWindowHandle window) const override;
    void clientOrigin(wsWindowHandle window, int& x, int& y) const override;
    void showWindow(wsWindowHandle window) override;
    void hideWindow(wsWindowHandle window) override;
    void restoreWindow(wsWindowHandle window) override;
    void bringToFront(wsWindowHandle window) override;
    void desktopSize(int& width, int& height) const override;
    void setCursorVisible(bool visible) override;
    void setMinimumClientSize(wsWindowHandle window, int width, int height) override;

    /// Posted messages first, then SDL's events: window close gives WS_MSG_SYSCOMMAND/WS_SC_CLOSE,
    /// size and move give WS_MSG_SIZE/WS_MSG_MOVE, exposure WS_MSG_PAINT, focus WS_MSG_ACTIVATE,
    /// SDL_QUIT (also SIGINT/SIGTERM) WS_MSG_QUIT. Keyboard, mouse and joystick events are
    /// dropped here: the input layer reads SDL's state, which every poll keeps current.
    bool peekMessage(wsMessage& out) override;
    void dispatchMessage(const wsMessage& msg) override;
    void postMessage(const wsMessage& msg) override { m_queue.push_back(msg); }
    void postQuit(int exitCode) override;

    uint64_t counter() const override;
    uint64_t counterFrequency() const override;

    void setThreadPriority(int priority) override;
    int threadPriority() const override { return m_priority; }
    bool canRestoreThreadPriority() const override;
    void sleepMs(unsigned ms) override;

    /// Shows a modal SDL message box; when none can be shown, writes to stderr and answers WS_IDOK.
    int messageBox(const char* text, const char* caption, uint32_t flags) override;

    /// The SDL window behind a handle, for the graphics and input back-ends; null when none.
    SDL_Window* sdlWindow(wsWindowHandle window) const;
    /// The handle of an SDL window id (as events carry), WS_NO_WINDOW when it is not ours.
    wsWindowHandle windowForSdlId(uint32_t sdlWindowId) const;

private:
    struct Window {
        SDL_Window* sdl = nullptr;
        wsMessageHandler* handler = nullptr;
    };
    bool translate(const SDL_Event& event, wsMessage& out);
    const Window* find(wsWindowHandle window) const;

    std::map<wsWindowHandle, Window> m_windows;
    std::deque<wsMessage> m_queue;
    wsWindowHandle m_next = 1;
    int m_priority = WS_PRIORITY_NORMAL;
};
