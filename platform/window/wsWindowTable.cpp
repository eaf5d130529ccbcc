// Windows without a window system: records per handle.
#include "platform/window/wsWindowTable.h"

// Keeps one record per handle, so that window calls work without a window system. Rectangles are
// stored with the frame included: a 640 by 480 client with a frame of 4, 23, 4, 4 becomes 648 by
// 507. Later calls look the handle up with find, and for an unknown one they do nothing or answer
// zeros. Handles count up and skip 0 when they wrap, because 0 means no window.
wsWindowHandle wsWindowTable::create(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) {
    wsWindowHandle h = m_next++;
    if (m_next == WS_NO_WINDOW) m_next = 1;
    Window& w = m_windows[h];
    w.title = title ? title : "";
    for (int i = 0; i < 4; ++i) w.frame[i] = m_frame[i];
    w.rect = wsRect{0, 0, (clientWidth < 0 ? 0 : clientWidth) + w.frame[0] + w.frame[2],
                    (clientHeight < 0 ? 0 : clientHeight) + w.frame[1] + w.frame[3]};
    w.handler = handler;
    return h;
}

void wsWindowTable::destroy(wsWindowHandle window) {
    m_windows.erase(window);
    // The front window must not name a record that is gone; no other window takes its place.
    if (m_front == window) m_front = WS_NO_WINDOW;
}

bool wsWindowTable::exists(wsWindowHandle window) const { return m_windows.count(window) != 0; }

const wsWindowTable::Window* wsWindowTable::find(wsWindowHandle window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

wsWindowTable::Window* wsWindowTable::find(wsWindowHandle window) {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

void wsWindowTable::setTitle(wsWindowHandle window, const char* title) {
    if (Window* w = find(window)) w->title = title ? title : "";
}

void wsWindowTable::setClientSize(wsWindowHandle window, int width, int height) {
    if (Window* w = find(window)) {
        // A negative client size counts as 0, which leaves just the frame.
        w->rect.width = (width < 0 ? 0 : width) + w->frame[0] + w->frame[2];
        w->rect.height = (height < 0 ? 0 : height) + w->frame[1] + w->frame[3];
    }
}

void wsWindowTable::setOuterSize(wsWindowHandle window, int width, int height) {
    if (Window* w = find(window)) {
        // Never smaller than its frame: the client area is at least empty.
        w->rect.width = width < w->frame[0] + w->frame[2] ? w->frame[0] + w->frame[2] : width;
        // With a frame of 23 above and 4 below, a height of 10 is raised to 27, while 100 stays
        // and leaves 73 for the client area.
        w->rect.height = height < w->frame[1] + w->frame[3] ? w->frame[1] + w->frame[3] : height;
    }
}

void wsWindowTable::clientOrigin(wsWindowHandle window, int& x, int& y) const {
    const Window* w = find(window);
    // Both outputs are written even for an unknown handle, so callers never read stale values.
    x = w ? w->rect.left + w->frame[0] : 0;
    y = w ? w->rect.top + w->frame[1] : 0;
}

void wsWindowTable::setFrame(int left, int top, int right, int bottom) {
    // create copies these four values into each new window and later sizing uses that copy, so
    // windows that already exist keep their frame.
    m_frame[0] = left;
    m_frame[1] = top;
    m_frame[2] = right;
    m_frame[3] = bottom;
}

void wsWindowTable::move(wsWindowHandle window, int x, int y) {
    if (Window* w = find(window)) {
        w->rect.left = x;
        w->rect.top = y;
    }
}

wsRect wsWindowTable::rect(wsWindowHandle window) const {
    const Window* w = find(window);
    return w ? w->rect : wsRect{};
}

void wsWindowTable::show(wsWindowHandle window) {
    if (Window* w = find(window)) {
        w->shown = true;
        // Calls are appended as text in order, repeats included: show, then hide, leaves
        // "show;hide;".
        w->history += "show;";
    }
}

void wsWindowTable::hide(wsWindowHandle window) {
    if (Window* w = find(window)) {
        w->shown = false;
        w->history += "hide;";
    }
}

void wsWindowTable::restore(wsWindowHandle window) {
    // No minimised or maximised state is kept, so the call is only recorded; the rectangle and the
    // shown flag stay as they are.
    if (Window* w = find(window)) w->history += "restore;";
}

void wsWindowTable::setMinimumSize(wsWindowHandle window, int width, int height) {
    if (Window* w = find(window)) {
        // Only stored: setClientSize and setOuterSize do not hold a window to this minimum.
        w->minWidth = width;
        w->minHeight = height;
    }
}

void wsWindowTable::bringToFront(wsWindowHandle window) {
    if (Window* w = find(window)) {
        // Being in front is separate from being shown, so a hidden window can be brought to the
        // front and stays hidden.
        m_front = window;
        w->history += "front;";
    }
}

void wsWindowTable::dispatch(const wsMessage& msg) const {
    const Window* w = find(msg.window);
    // The record is not read again after this call, so a handler may destroy its own window while
    // handling a message.
    if (w && w->handler) w->handler->handleMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}
