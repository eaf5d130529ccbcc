// The part the headless and scripted back-ends share: windows kept in a table and a plain queue.
#pragma once
#include <deque>

#include "platform/window/wsPlatform.h"
#include "platform/window/wsWindowTable.h"

// Implements the window and queue half of wsPlatform without a window system, leaving the clock,
// thread control and peekMessage to derived back-ends. Window calls go straight to the table,
// change its records and queue no messages themselves. A message goes from postMessage into the
// queue, comes out through popQueued, which a derived peekMessage can build on, and reaches the
// window's handler through dispatchMessage.
class wsTablePlatform : public wsPlatform {
public:
    wsWindowHandle createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) override {
        return m_windows.create(title, clientWidth, clientHeight, handler);
    }
    // Messages already queued for the window stay queued; dispatching them later finds no record
    // and does nothing.
    void destroyWindow(wsWindowHandle window) override { m_windows.destroy(window); }
    bool windowExists(wsWindowHandle window) const override { return m_windows.exists(window); }
    void setWindowTitle(wsWindowHandle window, const char* title) override { m_windows.setTitle(window, title); }
    void setClientSize(wsWindowHandle window, int width, int height) override { m_windows.setClientSize(window, width, height); }
    void moveWindow(wsWindowHandle window, int x, int y) override { m_windows.move(window, x, y); }
    void setOuterSize(wsWindowHandle window, int width, int height) override { m_windows.setOuterSize(window, width, height); }
    wsRect windowRect(wsWindowHandle window) const override { return m_windows.rect(window); }
    void clientOrigin(wsWindowHandle window, int& x, int& y) const override { m_windows.clientOrigin(window, x, y); }
    void showWindow(wsWindowHandle window) override { m_windows.show(window); }
    void hideWindow(wsWindowHandle window) override { m_windows.hide(window); }
    void restoreWindow(wsWindowHandle window) override { m_windows.restore(window); }
    void bringToFront(wsWindowHandle window) override { m_windows.bringToFront(window); }
    // One flag for all windows, only remembered so that cursorVisible can report it.
    void setCursorVisible(bool visible) override { m_cursorVisible = visible; }
    void setMinimumClientSize(wsWindowHandle window, int width, int height) override { m_windows.setMinimumSize(window, width, height); }
    bool cursorVisible() const { return m_cursorVisible; }

    void dispatchMessage(const wsMessage& msg) override { m_windows.dispatch(msg); }
    void postMessage(const wsMessage& msg) override { m_queue.push_back(msg); }
    void postQuit(int exitCode) override {
        // Joins the back of the queue, so messages posted earlier are taken first. The exit code
        // travels in wParam: -1 becomes the largest uintptr_t and must be cast back to int. With
        // no window named, dispatchMessage drops it, so the message loop has to recognise
        // WS_MSG_QUIT itself.
        m_queue.push_back(wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, static_cast<uintptr_t>(exitCode), 0});
    }

    const wsWindowTable& windows() const { return m_windows; }
    /// The frame (left, top, right, bottom) that windows made from now on get around their client area.
    void setWindowFrame(int left, int top, int right, int bottom) { m_windows.setFrame(left, top, right, bottom); }

protected:
    /// Takes the oldest queued message; false when there is none.
    bool popQueued(wsMessage& out) {
        // On an empty queue out keeps its old contents, so callers must check the result before
        // reading it.
        if (m_queue.empty()) return false;
        out = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    size_t queueSize() const { return m_queue.size(); }

private:
    wsWindowTable m_windows;
    std::deque<wsMessage> m_queue;
    bool m_cursorVisible = true;
};
