// The wrapper of one system window; created without one, given one by createTopLevel.
#pragma once
#include "platform/window/wsPlatform.h"

#include <memory>

struct wsMenuItem;

class wsWindow {
public:
    wsWindow();
    virtual ~wsWindow();
    wsWindow(const wsWindow&) = delete;
    wsWindow& operator=(const wsWindow&) = delete;
    /// Creates the system window with its messages going to the handler; true when created.
    bool createTopLevel(wsMessageHandler* handler, const char* title, int width, int height);
    /// Stops the timer and removes the system window (and its menu), keeping the object.
    virtual void destroy();
    virtual void close() { destroy(); }
    bool hasSystemWindow() const { return m_handle != WS_NO_WINDOW && wsPlatform::current().windowExists(m_handle); }
    wsWindowHandle handle() const { return m_handle; }
    wsRect outerRect() const { return wsPlatform::current().windowRect(m_handle); }
    void setCaption(const char* text);
    void setClientSize(int width, int height);
    /// The outer size, frame included.
    void setOuterSize(int width, int height);
    /// Moves the outer rectangle's top-left corner to x, y.
    void move(int x, int y);
    /// Screen position of the client area's top-left corner (0, 0 without a system window).
    void clientOrigin(int& x, int& y) const;
    /// Moves the window so that its client area begins at x, y.
    void moveClientTo(int x, int y);
    void centreOnDesktop();
    void show();
    /// Stops the window's timer; a period above 0 seconds starts timer id 1 again.
    void setTimer(float seconds);
    uint32_t timerId() const { return m_timerId; }
    float timerSeconds() const { return m_timerSeconds; }

    /// The window's menu bar (owned; null drops it). The overlay draws it while the window exists.
    void setMenu(std::unique_ptr<wsMenuItem> menu);
    const wsMenuItem* menu() const { return m_menu.get(); }

private:
    wsWindowHandle m_handle = WS_NO_WINDOW;
    uint32_t m_timerId = 0;
    float m_timerSeconds = 0.0f;
    std::unique_ptr<wsMenuItem> m_menu;
};
