// The one shared record through which music is started and stopped: callers fill it and set its command;
// the music player reads it once per tick.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

/// Told when the track ends or loops. The first slot is never called by the player.
class enMusicListener {
public:
    virtual ~enMusicListener() = default;
    virtual void unused() {}
    virtual void trackEnded() {}
    virtual void trackLooped() {}
};

class enMusicRequest {
public:
    enum Command : int32_t { kStop = 0, kStart = 1, kPlaying = 2 };

    static enMusicRequest& instance() {
        static enMusicRequest* request = new enMusicRequest();
        return *request;
    }
    void play() { command = kStart; }
    void stop() { command = kStop; }
    /// While resets are allowed: fade rates 0.2, volumes 1, command stop, no listener, no looping; the
    /// track name stays.
    void reset() {
        if (!resettable) return;
        fadeInRate = fadeOutRate = 0.2f;
        volume = gain = 1.0f;
        command = kStop;
        listener = nullptr;
        looping = 0;
    }
    /// The per-tick step; it has nothing to do.
    void step() {}

    float fadeInRate = 0.2f;   // gain per second; written by callers, not read by the player
    float fadeOutRate = 0.2f;  // gain per second by which a stopped track fades
    int32_t command = kStop;
    uint8_t looping = 0;
    enName track;  // relative to the audio folder, without extension ("Music/Track01")
    enMusicListener* listener = nullptr;
    float volume = 1.0f;
    float gain = 1.0f;
    uint8_t resettable = 1;
};
