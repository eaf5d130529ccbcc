// The SDL2 window-system back-end.
#include "platform/window/sdl/wsSdlPlatform.h"

#include "platform/window/wsQuitSignal.h"
#include "platform/window/wsThreadControl.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Carries the window-system interface over to SDL2. Windows are kept in m_windows under handles of
// this class's own, and SDL's window ids are mapped back to them when events arrive. peekMessage
// gives out a pending quit signal first, then m_queue, then SDL events passed through translate;
// dispatchMessage hands a message to the handler given to createWindow. m_queue carries messages
// made here, such as posted quits and the further characters of a text input. The hint stops SDL
// from raising a quit when the last window closes, so the program decides that itself.
wsSdlPlatform::wsSdlPlatform() { SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"); }

wsSdlPlatform::~wsSdlPlatform() {
    for (auto& [handle, w] : m_windows) SDL_DestroyWindow(w.sdl);
    m_windows.clear();
}

bool wsSdlPlatform::hasDisplay() const {
    // Null until SDL's video part is running. The two drivers named below run but show nothing;
    // messageBox relies on this answer to avoid a box nobody could see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

const wsSdlPlatform::Window* wsSdlPlatform::find(wsWindowHandle window) const {
    // Null for a handle never given out or already destroyed; the window methods then do nothing
    // or answer an empty value.
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

wsWindowHandle wsSdlPlatform::createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) {
    // A size of zero or less becomes 1, and the window stays hidden until showWindow.
    const int w = clientWidth > 0 ? clientWidth : 1;
    const int h = clientHeight > 0 ? clientHeight : 1;
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    // The graphics device needs an OpenGL window, and SDL cannot add that later; drivers
    // without OpenGL (dummy) still get a plain window.
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                       flags | SDL_WINDOW_OPENGL);
    if (!sdl) sdl = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (!sdl) {
        std::printf("wsSdlPlatform: could not create the window \"%s\": %s\n", title ? title : "", SDL_GetError());
        return WS_NO_WINDOW;
    }
    wsWindowHandle handle = m_next++;
    // When the counter wraps it steps over the value that means no window.
    if (m_next == WS_NO_WINDOW) m_next = 1;
    m_windows[handle] = Window{sdl, handler};
    // A new window asks its handler for its minimum size, as a Win32 window does while it is made.
    m_queue.push_back(wsMessage{handle, WS_MSG_GETMINMAXINFO, 0, 0});
    return handle;
}

void wsSdlPlatform::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void wsSdlPlatform::setMinimumClientSize(wsWindowHandle window, int width, int height) {
    // SDL ignores a minimum of zero or less, leaving the old one in force.
    if (const Window* w = find(window)) SDL_SetWindowMinimumSize(w->sdl, width, height);
}

// The handler is not told. Messages still queued for the window find no entry in dispatchMessage
// and are ignored, and late SDL events are dropped in translate because their id no longer
// matches.
void wsSdlPlatform::destroyWindow(wsWindowHandle window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    SDL_DestroyWindow(it->second.sdl);
    m_windows.erase(it);
}

bool wsSdlPlatform::windowExists(wsWindowHandle window) const { return find(window) != nullptr; }

SDL_Window* wsSdlPlatform::sdlWindow(wsWindowHandle window) const {
    const Window* w = find(window);
    return w ? w->sdl : nullptr;
}

wsWindowHandle wsSdlPlatform::windowForSdlId(uint32_t sdlWindowId) const {
    for (const auto& [handle, w] : m_windows)
        if (SDL_GetWindowID(w.sdl) == sdlWindowId) return handle;
    return WS_NO_WINDOW;
}

void wsSdlPlatform::setWindowTitle(wsWindowHandle window, const char* title) {
    if (const Window* w = find(window)) SDL_SetWindowTitle(w->sdl, title ? title : "");
}

void wsSdlPlatform::setClientSize(wsWindowHandle window, int width, int height) {
    if (const Window* w = find(window)) SDL_SetWindowSize(w->sdl, width > 0 ? width : 1, height > 0 ? height : 1);
}

void wsSdlPlatform::moveWindow(wsWindowHandle window, int x, int y) {
    const Window* w = find(window);
    if (!w) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // x and y name the outer corner, but SDL places the client area, so the borders are added:
    // with a left border of 8 and a top one of 30, moving to 100,100 puts the client area at
    // 108,130. If SDL cannot tell the borders they count as 0.
    if (SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(w->sdl, x + left, y + top);
}

void wsSdlPlatform::setOuterSize(wsWindowHandle window, int width, int height) {
    const Window* w = find(window);
    if (!w) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // Borders come off the outer size: 800x600 with 8 left, right and bottom and 30 on top leaves
    // 784x562 for the client area.
    const int clientWidth = width - left - right, clientHeight = height - top - bottom;
    SDL_SetWindowSize(w->sdl, clientWidth > 0 ? clientWidth : 1, clientHeight > 0 ? clientHeight : 1);
}

void wsSdlPlatform::clientOrigin(wsWindowHandle window, int& x, int& y) const {
    x = y = 0;
    if (const Window* w = find(window)) SDL_GetWindowPosition(w->sdl, &x, &y);  // SDL places the client area
}

wsRect wsSdlPlatform::windowRect(wsWindowHandle window) const {
    const Window* w = find(window);
    if (!w) return wsRect{};
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &width, &height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // The reverse of moveWindow and setOuterSize: a client area at 108,130 of 784x562 with those
    // borders of 8, 8, 8 and 30 gives 100,100 and 800x600.
    return wsRect{x - left, y - top, width + left + right, height + top + bottom};
}

void wsSdlPlatform::showWindow(wsWindowHandle window) {
    if (const Window* w = find(window)) SDL_ShowWindow(w->sdl);
}

void wsSdlPlatform::hideWindow(wsWindowHandle window) {
    if (const Window* w = find(window)) SDL_HideWindow(w->sdl);
}

void wsSdlPlatform::restoreWindow(wsWindowHandle window) {
    if (const Window* w = find(window)) SDL_RestoreWindow(w->sdl);
}

void wsSdlPlatform::bringToFront(wsWindowHandle window) {
    if (const Window* w = find(window)) SDL_RaiseWindow(w->sdl);
}

void wsSdlPlatform::desktopSize(int& width, int& height) const {
    SDL_DisplayMode mode;
    // Asks about the first display only; 640x480 stands in when SDL has no answer, as before its
    // video part is started.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    width = 640;
    height = 480;
}

namespace {
// The virtual-key code of an SDL key; 0 for keys the messages do not carry.
uintptr_t virtualKey(SDL_Keycode k) {
    // SDL names letter keys by their lower-case character, while the messages carry the upper-case
    // one: 'a' (97) becomes 65.
    if (k >= 'a' && k <= 'z') return uintptr_t(k - 'a' + 'A');
    if (k >= '0' && k <= '9') return uintptr_t(k);
    // SDL numbers F1 to F12 in a row, so F5 becomes WS_VK_F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return WS_VK_F1 + uintptr_t(k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return WS_VK_BACK;
    case SDLK_TAB: return WS_VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return WS_VK_RETURN;
    // Left and right modifiers share one code, so a handler cannot tell them apart.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return WS_VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return WS_VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return WS_VK_MENU;
    case SDLK_ESCAPE: return WS_VK_ESCAPE;
    case SDLK_SPACE: return WS_VK_SPACE;
    case SDLK_PAGEUP: return WS_VK_PRIOR;
    case SDLK_PAGEDOWN: return WS_VK_NEXT;
    case SDLK_END: return WS_VK_END;
    case SDLK_HOME: return WS_VK_HOME;
    case SDLK_LEFT: return WS_VK_LEFT;
    case SDLK_UP: return WS_VK_UP;
    case SDLK_RIGHT: return WS_VK_RIGHT;
    case SDLK_DOWN: return WS_VK_DOWN;
    case SDLK_INSERT: return WS_VK_INSERT;
    case SDLK_DELETE: return WS_VK_DELETE;
    default: return 0;
    }
}

// The code points of UTF-8 text; a broken sequence ends it.
void decodeUtf8(const char* text, std::vector<uint32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p;
        // The top bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110
        // three. Anything else, such as a stray continuation byte, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) return;
        // Keeps only the payload bits of the first byte: with two bytes to follow the mask is 0x3F
        // >> 2 = 0x0F.
        c &= extra == 0 ? 0x7Fu : (0x3Fu >> extra);
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // The closing zero fails this test too, so a sequence cut short cannot lead the loop
            // past the end of the text.
            if ((*p & 0xC0) != 0x80) return;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            c = (c << 6) | (*p & 0x3Fu);
        }
        out.push_back(c);
    }
}

// Only the left and right buttons have a bit here; others held down are left out.
uintptr_t buttonsHeld(uint32_t state) {
    uintptr_t held = 0;
    if (state & SDL_BUTTON_LMASK) held |= WS_MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK) held |= WS_MK_RBUTTON;
    return held;
}
}  // namespace

// False means the event has no counterpart among the messages, and peekMessage goes on to the
// next. `out` is written only when the answer is true. One event can yield several messages: the
// first goes to `out`, the rest to m_queue.
bool wsSdlPlatform::translate(const SDL_Event& event, wsMessage& out) {
    if (event.type == SDL_QUIT) {
        out = wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, 0, 0};
        return true;
    }
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const wsWindowHandle w = windowForSdlId(event.motion.windowID);
        if (w == WS_NO_WINDOW) return false;
        out = wsMessage{w, WS_MSG_MOUSEMOVE, buttonsHeld(event.motion.state), wsMakeLParam(event.motion.x, event.motion.y)};
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const wsWindowHandle w = windowForSdlId(event.button.windowID);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint32_t message = WS_MSG_NULL;
        if (event.button.button == SDL_BUTTON_LEFT) message = down ? WS_MSG_LBUTTONDOWN : WS_MSG_LBUTTONUP;
        else if (event.button.button == SDL_BUTTON_RIGHT) message = down ? WS_MSG_RBUTTONDOWN : WS_MSG_RBUTTONUP;
        if (w == WS_NO_WINDOW || message == WS_MSG_NULL) return false;
        // A button event carries no state of the other buttons, unlike a motion event, so SDL is
        // asked for the state it holds now.
        out = wsMessage{w, message, buttonsHeld(SDL_GetMouseState(nullptr, nullptr)), wsMakeLParam(event.button.x, event.button.y)};
        return true;
    }
    case SDL_MOUSEWHEEL: {
        const wsWindowHandle w = windowForSdlId(event.wheel.windowID);
        // A purely sideways turn has no message.
        if (w == WS_NO_WINDOW || event.wheel.y == 0) return false;
        int x = 0, y = 0;
        const uint32_t state = SDL_GetMouseState(&x, &y);
        // Only the direction counts: an event of three notches still gives a single step of 120,
        // the Win32 unit.
        const int turn = event.wheel.y > 0 ? 120 : -120;
        // The signed turn sits in bits 16 to 31 above the button bits: -120 becomes 0xFF88, then
        // 0xFF880000. Going through uint16_t keeps the sign from spreading into the higher bits of
        // a 64-bit value.
        out = wsMessage{w, WS_MSG_MOUSEWHEEL, buttonsHeld(state) | (uintptr_t(uint16_t(int16_t(turn))) << 16), wsMakeLParam(x, y)};
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const wsWindowHandle w = windowForSdlId(event.key.windowID);
        const uintptr_t vk = virtualKey(event.key.keysym.sym);
        if (w == WS_NO_WINDOW || vk == 0) return false;
        // lParam is 1 for a key repeating while held, 0 for a fresh press.
        out = wsMessage{w, uint32_t(event.type == SDL_KEYDOWN ? WS_MSG_KEYDOWN : WS_MSG_KEYUP), vk, event.key.repeat ? 1 : 0};
        return true;
    }
    case SDL_TEXTINPUT: {
        const wsWindowHandle w = windowForSdlId(event.text.windowID);
        std::vector<uint32_t> points;
        decodeUtf8(event.text.text, points);
        if (w == WS_NO_WINDOW || points.empty()) return false;
        out = wsMessage{w, WS_MSG_CHAR, points[0], 0};
        // peekMessage empties m_queue before polling SDL, so the rest of the text comes out ahead
        // of any later key or mouse event.
        for (size_t i = 1; i < points.size(); ++i) m_queue.push_back(wsMessage{w, WS_MSG_CHAR, points[i], 0});
        return true;
    }
    default: break;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    const wsWindowHandle window = windowForSdlId(event.window.windowID);
    if (window == WS_NO_WINDOW) return false;  // a window already destroyed, or not ours
    // Width and height for a size change, x and y for a move.
    const int a = event.window.data1, b = event.window.data2;
    switch (event.window.event) {
    // Only a request: the window stays until destroyWindow is called.
    case SDL_WINDOWEVENT_CLOSE: out = wsMessage{window, WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0}; return true;
    // SIZE_CHANGED follows every size change, RESIZED only the user's: take the one.
    case SDL_WINDOWEVENT_SIZE_CHANGED: out = wsMessage{window, WS_MSG_SIZE, 0, wsMakeLParam(a, b)}; return true;
    case SDL_WINDOWEVENT_MOVED: out = wsMessage{window, WS_MSG_MOVE, 0, wsMakeLParam(a, b)}; return true;
    case SDL_WINDOWEVENT_EXPOSED: out = wsMessage{window, WS_MSG_PAINT, 0, 0}; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out = wsMessage{window, WS_MSG_ACTIVATE, 1, 0}; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out = wsMessage{window, WS_MSG_ACTIVATE, 0, 0}; return true;
    case SDL_WINDOWEVENT_ENTER: out = wsMessage{window, WS_MSG_SETCURSOR, window, 0}; return true;
    default: return false;
    }
}

bool wsSdlPlatform::peekMessage(wsMessage& out) {
    // The headless back-end's handlers may be in place (then SDL left the signals alone).
    if (wsQuitSignal::takePending()) {
        out = wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, 0, 0};
        return true;
    }
    // Once the queue has something, SDL is not polled in this call.
    if (!m_queue.empty()) {
        out = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    SDL_Event event;
    // SDL ends a poll cycle at a marker it queues when it pumps; events queued after the marker
    // (pushed since the last peek) wait for the next cycle, so look once more when any are left.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Events that translate turns down are used up here, so one peek may swallow many before
        // it finds a message.
        while (SDL_PollEvent(&event))
            if (translate(event, out)) return true;
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
    }
    return false;
}

void wsSdlPlatform::dispatchMessage(const wsMessage& msg) {
    // A quit belongs to no window and so reaches no handler; the message loop has to recognise it
    // itself.
    const Window* w = find(msg.window);
    if (w && w->handler) w->handler->handleMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

void wsSdlPlatform::postQuit(int exitCode) {
    // Goes behind the messages already queued, which are still delivered first; the exit code
    // travels in wParam.
    m_queue.push_back(wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

uint64_t wsSdlPlatform::counter() const { return SDL_GetPerformanceCounter(); }
uint64_t wsSdlPlatform::counterFrequency() const { return SDL_GetPerformanceFrequency(); }

void wsSdlPlatform::setThreadPriority(int priority) {
    m_priority = priority;  // kept even when the system refuses: the loop's rules read it back
    wsSetThreadNice(priority, "wsSdlPlatform");
}

bool wsSdlPlatform::canRestoreThreadPriority() const { return wsThreadPriorityRestorable(); }

void wsSdlPlatform::sleepMs(unsigned ms) { wsSleepMilliseconds(ms); }

int wsSdlPlatform::messageBox(const char* text, const char* caption, uint32_t flags) {
    // The low four bits choose the button set; any set other than OK/Cancel is shown with OK
    // alone.
    const bool okCancel = (flags & 0xF) == WS_MB_OKCANCEL;
    const bool cancelDefault = okCancel && (flags & WS_MB_DEFBUTTON2) != 0;
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    // A lone OK answers to both Return and Escape. With two buttons Escape means Cancel, and
    // Return means OK unless WS_MB_DEFBUTTON2 moves it to Cancel.
    buttons[count++] = SDL_MessageBoxButtonData{
        static_cast<Uint32>(cancelDefault ? 0 : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) |
            static_cast<Uint32>(okCancel ? 0 : SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT),
        WS_IDOK, "OK"};
    if (okCancel)
        buttons[count++] = SDL_MessageBoxButtonData{
            static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) |
                static_cast<Uint32>(cancelDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0),
            WS_IDCANCEL, "Cancel"};
    SDL_MessageBoxData box{};
    box.flags = (flags & 0xF0) == WS_MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    box.window = nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = count;
    box.buttons = buttons;
    int pressed = -1;
    // Without a display, or when SDL cannot show the box, the text goes to stderr and the answer
    // is OK, even if Cancel was the default button.
    if (!hasDisplay() || SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return WS_IDOK;
    }
    // Closing the box without a button counts as the escape button.
    if (pressed != WS_IDOK && pressed != WS_IDCANCEL) pressed = okCancel ? WS_IDCANCEL : WS_IDOK;
    return pressed;
}
