// wsMessagePump over the current platform's queue.
#include "app/wsMessagePump.h"

#include "platform/window/wsPlatform.h"

// Quit is the one message not dispatched. An empty queue also returns true, so a false result
// alone tells the caller to stop.
bool wsMessagePump::pumpOne(bool& handled) {
    wsMessage msg;
    if (!wsPlatform::current().peekMessage(msg)) {
        handled = false;
        return true;
    }
    handled = true;
    if (msg.message == WS_MSG_QUIT) return false;
    wsPlatform::current().dispatchMessage(msg);
    return true;
}

void wsMessagePump::postQuit() { wsPlatform::current().postQuit(0); }
