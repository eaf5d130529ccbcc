// The window-system services the application needs: windows, a Win32-shaped message pump,
// the high-resolution clock, thread priority, sleep and message boxes. One back-end is current.
#pragma once
#include <cstdint>
#include <string>

// Message numbers and command codes kept from the Win32 model the application is written in.
enum : uint32_t {
    WS_MSG_NULL = 0x0000,
    WS_MSG_PAINT = 0x000F,
    WS_MSG_CLOSE = 0x0010,
    WS_MSG_QUIT = 0x0012,
    WS_MSG_SIZE = 0x0005,
    WS_MSG_MOVE = 0x0003,
    WS_MSG_ACTIVATE = 0x0006,
    WS_MSG_SETCURSOR = 0x0020,       // the cursor came over a window: its handler may hide it
    WS_MSG_GETMINMAXINFO = 0x0024,   // asks a new window's handler for its minimum size
    WS_MSG_KEYDOWN = 0x0100,
    WS_MSG_KEYUP = 0x0101,
    WS_MSG_CHAR = 0x0102,
    WS_MSG_COMMAND = 0x0111,
    WS_MSG_SYSCOMMAND = 0x0112,
    // Mouse messages: lParam the client position (wsMakeLParam), wParam the WS_MK_ buttons held;
    // the wheel's wParam high word is the signed turn in 120ths of a notch.
    WS_MSG_MOUSEMOVE = 0x0200,
    WS_MSG_LBUTTONDOWN = 0x0201,
    WS_MSG_LBUTTONUP = 0x0202,
    WS_MSG_RBUTTONDOWN = 0x0204,
    WS_MSG_RBUTTONUP = 0x0205,
    WS_MSG_MOUSEWHEEL = 0x020A,
    WS_MSG_USER = 0x0400,
};
enum : uintptr_t { WS_SC_CLOSE = 0xF060 };
enum : uintptr_t { WS_MK_LBUTTON = 0x0001, WS_MK_RBUTTON = 0x0002 };
// Virtual-key codes of WS_MSG_KEYDOWN and WS_MSG_KEYUP beyond '0'..'9' and 'A'..'Z' (their characters).
enum : uintptr_t {
    WS_VK_BACK = 0x08, WS_VK_TAB = 0x09, WS_VK_RETURN = 0x0D, WS_VK_SHIFT = 0x10, WS_VK_CONTROL = 0x11,
    WS_VK_MENU = 0x12, WS_VK_ESCAPE = 0x1B, WS_VK_SPACE = 0x20, WS_VK_PRIOR = 0x21, WS_VK_NEXT = 0x22,
    WS_VK_END = 0x23, WS_VK_HOME = 0x24, WS_VK_LEFT = 0x25, WS_VK_UP = 0x26, WS_VK_RIGHT = 0x27,
    WS_VK_DOWN = 0x28, WS_VK_INSERT = 0x2D, WS_VK_DELETE = 0x2E, WS_VK_F1 = 0x70,
};

// Thread priorities in the Win32 numbering (the loop's rules are written in these terms).
enum wsThreadPriority : int {
    WS_PRIORITY_IDLE = -15,
    WS_PRIORITY_LOWEST = -2,
    WS_PRIORITY_BELOW_NORMAL = -1,
    WS_PRIORITY_NORMAL = 0,
    WS_PRIORITY_ABOVE_NORMAL = 1,
    WS_PRIORITY_HIGHEST = 2,
    WS_PRIORITY_TIME_CRITICAL = 15,
};

/// Two signed 16-bit values packed into a message parameter (Win32 MAKELPARAM and GET_X/Y_LPARAM),
/// as WS_MSG_SIZE (width, height) and WS_MSG_MOVE (x, y of the client area) carry them.
constexpr intptr_t wsMakeLParam(int low, int high) {
    return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr int wsLParamLow(intptr_t lParam) { return static_cast<int16_t>(static_cast<uint16_t>(lParam & 0xFFFF)); }
constexpr int wsLParamHigh(intptr_t lParam) { return static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF)); }

using wsWindowHandle = uint32_t;  // 0 = no window
constexpr wsWindowHandle WS_NO_WINDOW = 0;

struct wsMessage {
    wsWindowHandle window = WS_NO_WINDOW;
    uint32_t message = WS_MSG_NULL;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

/// Receives the messages of one window (the window procedure of the Win32 model).
class wsMessageHandler {
public:
    virtual ~wsMessageHandler() = default;
    virtual void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        (void)window; (void)message; (void)wParam; (void)lParam;
    }
};

struct wsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const wsRect&) const = default;
};

enum wsMessageBoxFlags : uint32_t { WS_MB_OK = 0, WS_MB_OKCANCEL = 1, WS_MB_ICONWARNING = 0x30, WS_MB_DEFBUTTON2 = 0x100 };
enum wsMessageBoxResult : int { WS_IDOK = 1, WS_IDCANCEL = 2 };

/// The local calendar date and wall-clock time (Win32 SYSTEMTIME's fields); month and day from 1.
struct wsLocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class wsPlatform {
public:
    virtual ~wsPlatform() = default;

    virtual const char* name() const = 0;
    /// True when windows can be shown (a display exists).
    virtual bool hasDisplay() const = 0;

    // Windows. Messages for a window go to its handler when dispatched.
    virtual wsWindowHandle createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) = 0;
    virtual void destroyWindow(wsWindowHandle window) = 0;
    virtual bool windowExists(wsWindowHandle window) const = 0;
    virtual void setWindowTitle(wsWindowHandle window, const char* title) = 0;
    virtual void setClientSize(wsWindowHandle window, int width, int height) = 0;
    virtual void moveWindow(wsWindowHandle window, int x, int y) = 0;
    /// Sets the outer size, frame included (what Win32's MoveWindow sizes).
    virtual void setOuterSize(wsWindowHandle window, int width, int height) = 0;
    /// Outer rectangle of the window; all zero when it does not exist.
    virtual wsRect windowRect(wsWindowHandle window) const = 0;
    /// Screen position of the client area's top-left corner; 0, 0 when the window does not exist.
    virtual void clientOrigin(wsWindowHandle window, int& x, int& y) const = 0;
    virtual void showWindow(wsWindowHandle window) = 0;
    virtual void hideWindow(wsWindowHandle window) = 0;
    /// Out of the minimised or maximised state back to its normal size.
    virtual void restoreWindow(wsWindowHandle window) = 0;
    virtual void bringToFront(wsWindowHandle window) = 0;
    virtual void desktopSize(int& width, int& height) const = 0;
    /// Shows or hides the mouse cursor while it is over the program's windows.
    virtual void setCursorVisible(bool visible) = 0;
    /// The smallest client area the user may size the window to.
    virtual void setMinimumClientSize(wsWindowHandle window, int width, int height) = 0;

    // The message queue of the thread (PeekMessage with PM_REMOVE, then TranslateMessage/DispatchMessage).
    /// Takes at most one waiting message; false when the queue is empty. Never blocks.
    virtual bool peekMessage(wsMessage& out) = 0;
    /// Hands a message to its window's handler; messages for no window are dropped.
    virtual void dispatchMessage(const wsMessage& msg) = 0;
    virtual void postMessage(const wsMessage& msg) = 0;
    virtual void postQuit(int exitCode) = 0;

    // Clock: a monotonic counter and its frequency in counts per second.
    virtual uint64_t counter() const = 0;
    virtual uint64_t counterFrequency() const = 0;

    // Main thread priority and sleeping.
    virtual void setThreadPriority(int priority) = 0;
    virtual int threadPriority() const = 0;
    /// Whether a priority lowered below normal can be set back to normal; where it cannot (an
    /// unprivileged Linux process may not lower its nice value again) a lowering lasts for good.
    virtual bool canRestoreThreadPriority() const = 0;
    virtual void sleepMs(unsigned ms) = 0;

    /// The local date and time now: the system's time zone, milliseconds of the real-time clock.
    virtual wsLocalTime localTime() const;

    /// A modal message box; without a display the text goes to stderr and OK is answered.
    virtual int messageBox(const char* text, const char* caption, uint32_t flags) = 0;

    /// The back-end in use; a headless one until another is installed.
    static wsPlatform& current();
    /// Makes `platform` current (not owned; null puts the headless back-end back).
    static void install(wsPlatform* platform);
};

/// Picks and installs the real back-end: SDL2 when a display answers, else the headless one.
/// Prints one line when it falls back to running without a display.
wsPlatform& wsPlatformStartup();
void wsPlatformShutdown();
