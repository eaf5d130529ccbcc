// The one shared record through which full-screen movies are asked for: requesters fill it and raise its
// state; the movie player polls it once per tick, writes its playing state back and tells the listener.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

/// Told what became of the requested movie. The first slot destroys it; the player never calls it.
class enMovieListener {
public:
    virtual void destroy() { delete this; }
    virtual void started() {}
    virtual void stopped() {}
    virtual void failed() {}
    virtual void looped() {}

protected:
    virtual ~enMovieListener() = default;
};

class enMovieRequest {
public:
    enum State : int32_t { kNone = 0, kPlayRequested = 1, kPlaying = 2 };

    /// The record, made on first use (state 0, movie 0, no listener, no loop, sound on, volume 1.0); its
    /// reset is entered into the scene reset then.
    static enMovieRequest& instance();

    void requestPlay() { state = kPlayRequested; }
    void clear() { state = kNone; }
    /// State 0, loop and no-audio off, volume 1.0; a listener still set is destroyed and cleared. The movie
    /// name stays, so a later requestPlay alone plays it again.
    void reset();

    enName movie;
    enMovieListener* listener = nullptr;
    int32_t state = kNone;
    uint8_t loop = 0;
    uint8_t noAudio = 0;
    float volume = 1.0f;  // screens fade a movie out by multiplying it by 0.9 a tick
};
