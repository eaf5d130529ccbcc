// wsMessagePump over the current platform's queue.
#include "app/ui/wsMessagePump.h"

#include "platform/window/wsPlatform.h"

namespace {
// Takes at most one message from the platform's queue, shows it to the observer if one is set,
// then dispatches it; the quit message reaches neither.
wsMessageHandler* g_observer = nullptr;
}

void wsMessagePump::setObserver(wsMessageHandler* observer) { g_observer = observer; }

bool wsMessagePump::pumpOne(bool& handled) {
    wsMessage msg;
    if (!wsPlatform::current().peekMessage(msg)) {
        handled = false;
        // The result means "keep running", so an empty queue must answer true.
        return true;
    }
    handled = true;
    if (msg.message == WS_MSG_QUIT) return false;
    if (g_observer) g_observer->handleMessage(msg.window, msg.message, msg.wParam, msg.lParam);
    wsPlatform::current().dispatchMessage(msg);
    return true;
}

void wsMessagePump::postQuit() { wsPlatform::current().postQuit(0); }
