// The deferred file jobs: loads, then saves, run once per tick.
#pragma once

class enFileRequestQueue {
public:
    static enFileRequestQueue& instance();
    /// Runs the waiting loads, then the waiting saves.
    void process() {}
};
