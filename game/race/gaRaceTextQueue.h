// The HUD's text queue as race and network code reach it: they queue a text to show, and the HUD, a
// library above the race flow, installs the queue that takes it. Until then texts go nowhere.
#pragma once

class gaRaceTextQueue {
public:
    virtual ~gaRaceTextQueue() = default;
    /// Appends a copy of the text to the shown queue (null is ignored).
    virtual void queueMessage(const char* text) = 0;

    /// The installed queue; a do-nothing one until one is installed.
    static gaRaceTextQueue& installed();
    /// The caller keeps ownership; null puts the do-nothing queue back.
    static void install(gaRaceTextQueue* queue);
    /// Shorthand for installed().queueMessage(text).
    static void queue(const char* text) { installed().queueMessage(text); }
};
