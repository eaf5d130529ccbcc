// The voice of one engine sound: every sample of its type looping from the start, each faded over its window
// of the rev ratio and pitched across it, with distance, pan and Doppler from the listener.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/sound/enEngineSoundTable.h"
#include "platform/audio/sndDevice.h"

class enEngineSound;
class enSoundManager;
class wsDsCache;

class wsDsEngineVoice {
public:
    explicit wsDsEngineVoice(sndDevice* device) : m_device(device) {}
    ~wsDsEngineVoice() { destroy(); }
    wsDsEngineVoice(const wsDsEngineVoice&) = delete;
    wsDsEngineVoice& operator=(const wsDsEngineVoice&) = delete;

    void create(const enEngineSound& sound, wsDsCache& cache, const enSoundManager& manager, bool hardware3d);
    void update(const enEngineSound& sound, const enSoundManager& manager, int32_t views);
    void destroy();
    bool failed() const { return m_failed != 0; }

    /// The frequency factor from this tick's change of distance (metres per tick).
    static float dopplerFactor(float change);
    /// The window gain of a sample at rev ratio x (0 outside it, full between its fades).
    static float windowGain(const enEngineSample& s, float x);
    /// The frequency ratio at rev ratio x: 0.01 outside the window.
    static float pitch(const enEngineSample& s, float x);

private:
    struct Slot {
        std::unique_ptr<sndBuffer> buffer;
        uint32_t sampleRate = 0;
        int32_t lastVolume = -1;
        int32_t lastFrequency = -1;
    };
    sndDevice* m_device;
    enEngineSample m_samples[4];
    int32_t m_sampleCount = 0;
    Slot m_slots[4];
    uint8_t m_failed = 1;
    float m_distance = 1.0f;
    float m_previousDistance = 1.0f;
};
