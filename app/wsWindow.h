// The wrapper of one system window; created without one, given one by createTopLevel.
#pragma once
#include "platform/window/wsPlatform.h"

class wsWindow {
public:
    ~wsWindow() { destroy(); }
    /// Creates the system window with its messages going to the handler; true when created.
    bool createTopLevel(wsMessageHandler* handler, const char* title, int width, int height);
    void destroy();
    void close() { destroy(); }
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

private:
    wsWindowHandle m_handle = WS_NO_WINDOW;
};
