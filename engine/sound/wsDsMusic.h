// The music player: driven only by the shared music request, it starts the named track on channel 0,
// follows volume changes, fades a stopped track out, loops it or tells the request's listener it ended.
#pragma once
#include <cstdint>

class enMusicRequest;
class wsDsDevice;

class wsDsMusic {
public:
    explicit wsDsMusic(wsDsDevice& device) : m_device(device) {}

    /// Starts the request's track (".mp3", else ".wav") on channel 0; false when it cannot be played.
    bool start(enMusicRequest& request);
    void update();

    int32_t channel = 0;
    float lastVolume = -1.0f;
    int32_t state[2] = {0, 0};  // 0 idle, 1 fading out, 2 playing
    float gain[2] = {1.0f, 1.0f};
    float fadeRate[2] = {1.0f, 1.0f};
    int32_t previousCommand = 0;

private:
    void fadeStep();
    wsDsDevice& m_device;
};
