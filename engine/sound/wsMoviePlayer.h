// The movie player singleton: starts, runs and stops the requested movie once per tick.
#pragma once

class wsMoviePlayer {
public:
    static wsMoviePlayer& instance();
    bool start() { return true; }
    void update() {}
    void stop() {}
    void shutdown() {}
};
