// Plays random race tracks one after another from the 25th tick on; the M key skips to the next track.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/sound/enMusicRequest.h"

class gaAiRaceMusicPlayer : public enAI {
public:
    gaAiRaceMusicPlayer() : enAI("gaAiRaceMusicPlayer"), m_listener(this) {}
    /// Clears the music request's listener while it is still this behaviour's, so that a track ending
    /// after the behaviour has gone (resets switched off) calls nobody.
    ~gaAiRaceMusicPlayer() override;
    enAI* create() const override { return new gaAiRaceMusicPlayer(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    bool nextTrack = false;
    int32_t ticks = 0;

private:
    class Listener : public enMusicListener {
    public:
        explicit Listener(gaAiRaceMusicPlayer* owner) : m_owner(owner) {}
        void trackEnded() override { m_owner->nextTrack = true; }

    private:
        gaAiRaceMusicPlayer* m_owner;
    };
    Listener m_listener;
};
