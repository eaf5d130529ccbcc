// The replay player: plays the replay block back into the players' controls records while the race
// runs again, and serves the replay's keys: eject, pause and play, next camera, next car.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "game/race/gaReplayBuffer.h"

class en2d;
class gaCarControls;

class gaReplayPlaybackAI : public enAI {
public:
    gaReplayPlaybackAI() : enAI("gaReplayPlaybackAI") {}
    ~gaReplayPlaybackAI() override;
    enAI* create() const override { return new gaReplayPlaybackAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    bool ended() const { return m_ended; }
    bool paused() const { return m_paused; }
    int32_t readOffset() const { return m_readOffset; }
    int32_t selectedCar() const { return m_selectedCar; }

private:
    void placeIcons();
    void showPlayPause();
    void showCameraIcons();
    void readFrame();
    void applyDelta(gaCarControls& c, int32_t car, const gaReplayFormat::CarValues& v, bool steeringPresent);
    void endReplay();

    int32_t m_cars = 0;
    int32_t m_recordedCars = 0;
    const uint8_t* m_block = nullptr;
    int32_t m_end = 0;
    int32_t m_readOffset = 0;
    int32_t m_frameStart = 0;
    int32_t m_frameSize = 0;
    bool m_firstFramePending = true;
    bool m_paused = false;
    bool m_ended = false;
    bool m_iconsPlaced = false;
    int32_t m_selectedCar = 0;
    en2d* m_play = nullptr;
    en2d* m_pause = nullptr;
    std::vector<gaReplayFormat::CarValues> m_current, m_previous;
};
