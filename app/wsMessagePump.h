// The message pump of the main loop: at most one message per call, never blocking.
#pragma once

class wsMessagePump {
public:
    /// No message: handled false, true. The quit message: handled true, false. Others are
    /// dispatched: handled true, true.
    static bool pumpOne(bool& handled);
    static void postQuit();
};
