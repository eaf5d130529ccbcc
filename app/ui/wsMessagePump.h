// The message pump of the main loop: at most one message per call, never blocking.
#pragma once

class wsMessageHandler;

class wsMessagePump {
public:
    /// No message: handled false, true. The quit message: handled true, false. Others are
    /// dispatched: handled true, true.
    static bool pumpOne(bool& handled);
    static void postQuit();
    /// Sees every message before it is dispatched (not owned; null for none): the developer UI's input.
    static void setObserver(wsMessageHandler* observer);
};
