// Turns SIGINT and SIGTERM into a pending quit that the message pump answers as WS_MSG_QUIT.
#pragma once

/// Process-wide: the handlers stay installed while at least one holder has acquired them.
/// A second signal that arrives before the first was taken ends the process the default way,
/// so a loop that has stopped pumping can still be stopped from the terminal.
class wsQuitSignal {
public:
    /// Installs the handlers on the first acquire (clearing any stale pending quit).
    static void acquire();
    /// Puts the previous handlers back when the last holder releases.
    static void release();
    /// True once per received signal; clears it.
    static bool takePending();
    static bool installed();
};
