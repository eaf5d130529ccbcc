// wsWindow: every call is a no-op while there is no system window.
#include "app/ui/wsWindow.h"

#include "app/ui/wsMenuBuilder.h"

// Wraps one platform window handle together with its menu and timer settings. Setters check that
// the system window still exists before they reach the platform, so an object without one can be
// used freely. Creating a window first destroys the earlier one, and destroying leaves the object
// ready for another.
wsWindow::wsWindow() = default;

// Named with its class because a derived part is already gone when this destructor runs.
wsWindow::~wsWindow() { wsWindow::destroy(); }

bool wsWindow::createTopLevel(wsMessageHandler* handler, const char* title, int width, int height) {
    destroy();
    m_handle = wsPlatform::current().createWindow(title, width, height, handler);
    return m_handle != WS_NO_WINDOW;
}

void wsWindow::destroy() {
    // Clears the timer fields while the handle is still set; the handle is reset last because
    // destroyWindow needs it.
    setTimer(0.0f);
    m_menu.reset();
    if (m_handle != WS_NO_WINDOW) wsPlatform::current().destroyWindow(m_handle);
    m_handle = WS_NO_WINDOW;
}

void wsWindow::setCaption(const char* text) {
    if (hasSystemWindow()) wsPlatform::current().setWindowTitle(m_handle, text);
}

void wsWindow::setClientSize(int width, int height) {
    if (hasSystemWindow()) wsPlatform::current().setClientSize(m_handle, width, height);
}

void wsWindow::setOuterSize(int width, int height) {
    if (hasSystemWindow()) wsPlatform::current().setOuterSize(m_handle, width, height);
}

void wsWindow::move(int x, int y) {
    if (hasSystemWindow()) wsPlatform::current().moveWindow(m_handle, x, y);
}

void wsWindow::clientOrigin(int& x, int& y) const {
    x = y = 0;
    if (hasSystemWindow()) wsPlatform::current().clientOrigin(m_handle, x, y);
}

void wsWindow::moveClientTo(int x, int y) {
    if (!hasSystemWindow()) return;
    const wsRect outer = outerRect();
    int cx = 0, cy = 0;
    clientOrigin(cx, cy);
    // With the outer corner at 100, 100 and the client area at 108, 130, a move to 300, 200 puts
    // the outer corner at 292, 170.
    move(x - (cx - outer.left), y - (cy - outer.top));  // the frame stays where it is around the client area
}

void wsWindow::centreOnDesktop() {
    if (!hasSystemWindow()) return;
    int w = 0, h = 0;
    wsPlatform::current().desktopSize(w, h);
    wsRect r = outerRect();
    move((w - r.width) / 2, (h - r.height) / 2);
}

void wsWindow::show() {
    if (hasSystemWindow()) wsPlatform::current().showWindow(m_handle);
}

void wsWindow::setTimer(float seconds) {
    // Cleared first, so without a system window the timer stays off whatever period is asked for.
    m_timerId = 0;
    m_timerSeconds = 0.0f;
    if (seconds != 0.0f && hasSystemWindow()) {
        m_timerId = 1;
        m_timerSeconds = seconds;
    }
}

void wsWindow::setMenu(std::unique_ptr<wsMenuItem> menu) { m_menu = std::move(menu); }
