// The one shared record through which music is started and stopped; the music player arrives with sound.
#pragma once

class enMusicRequest {
public:
    static enMusicRequest& instance() {
        static enMusicRequest* request = new enMusicRequest();
        return *request;
    }
    /// Restores the defaults: both fade rates 0.2 per second, volume and second gain 1.
    void reset() {
        fadeInRate = fadeOutRate = 0.2f;
        volume = gain = 1.0f;
    }
    /// The per-tick step; it has nothing to do.
    void step() {}

    float fadeInRate = 0.2f, fadeOutRate = 0.2f, volume = 1.0f, gain = 1.0f;
};
