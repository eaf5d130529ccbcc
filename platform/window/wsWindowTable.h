// Bookkeeping of windows for the back-ends that have no window system: each window exists,
// remembers what it was told and hands its messages to its handler, but shows nothing. A window
// may have a frame around its client area (none unless one is set), as system windows do.
#pragma once
#include "platform/window/wsPlatform.h"

#include <map>
#include <string>

class wsWindowTable {
public:
    struct Window {
        std::string title;
        wsRect rect;  // the outer rectangle, frame included
        int frame[4] = {0, 0, 0, 0};  // left, top, right, bottom
        wsMessageHandler* handler = nullptr;
        bool shown = false;
        int minWidth = 0, minHeight = 0;  // the smallest client area the user may size it to
        /// What was done to the window's state, in order: "show", "hide", "restore", "front", each with ";".
        std::string history;
    };

    /// A fresh handle (never reused); the window sits at 0,0 with the client size given.
    wsWindowHandle create(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler);
    void destroy(wsWindowHandle window);
    bool exists(wsWindowHandle window) const;
    /// The record, or null for no such window.
    const Window* find(wsWindowHandle window) const;
    Window* find(wsWindowHandle window);
    size_t count() const { return m_windows.size(); }
    /// The window last brought to the front, WS_NO_WINDOW when none (or it was destroyed).
    wsWindowHandle front() const { return m_front; }

    void setTitle(wsWindowHandle window, const char* title);
    void setClientSize(wsWindowHandle window, int width, int height);
    void move(wsWindowHandle window, int x, int y);
    void setOuterSize(wsWindowHandle window, int width, int height);
    wsRect rect(wsWindowHandle window) const;
    void clientOrigin(wsWindowHandle window, int& x, int& y) const;
    /// The frame of the windows created after this call.
    void setFrame(int left, int top, int right, int bottom);
    void show(wsWindowHandle window);
    void hide(wsWindowHandle window);
    void restore(wsWindowHandle window);
    void setMinimumSize(wsWindowHandle window, int width, int height);
    void bringToFront(wsWindowHandle window);
    /// Hands the message to its window's handler; no window, or no handler, drops it.
    void dispatch(const wsMessage& msg) const;

private:
    std::map<wsWindowHandle, Window> m_windows;
    wsWindowHandle m_next = 1;
    wsWindowHandle m_front = WS_NO_WINDOW;
    int m_frame[4] = {0, 0, 0, 0};
};
