// The voice of one emitter: its own buffer holding a copy of the sample, flat or positioned, placed by the
// device's 3D voices where it has them and by a software distance gain and pan where it has not.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enName.h"
#include "platform/audio/sndDevice.h"

class enSoundEmitter;
class enSoundManager;
class wsDsCache;

class wsDsVoice {
public:
    wsDsVoice(sndDevice* device, bool flat) : m_device(device), m_flat(flat) {}
    ~wsDsVoice() { destroy(); }
    wsDsVoice(const wsDsVoice&) = delete;
    wsDsVoice& operator=(const wsDsVoice&) = delete;

    /// Makes the buffer; failed() tells the result.
    void create(enName sound, wsDsCache& cache, bool hardware3d);
    /// Once per tick: play state, frequency, attenuation (and position), each sent only when it changed
    /// (the software pan excepted).
    void update(enSoundEmitter& emitter, const enSoundManager& manager, int32_t views);
    void destroy();

    bool failed() const { return m_failed != 0; }
    bool hardware3d() const { return m_buffer3d; }

private:
    sndDevice* m_device;
    std::unique_ptr<sndBuffer> m_buffer;
    bool m_buffer3d = false;  // the buffer is a hardware 3D voice
    uint32_t m_sampleRate = 0;
    uint32_t m_dataSize = 0;
    int32_t m_playState = 0;  // 0 idle, 1 playing
    uint8_t m_failed = 1;
    uint8_t m_hardware3d = 0;
    enName m_sound;
    uint8_t m_flat;
    int32_t m_lastVolume = -10002;  // impossible values, so that the first update sends both
    int32_t m_lastFrequency = -1;
    float m_lastMin = -1.0f, m_lastMax = -1.0f;
    sndVector m_lastPosition{1e30f, 1e30f, 1e30f}, m_lastVelocity{1e30f, 1e30f, 1e30f};
};

/// Plays one queued request on a pooled buffer of the cache.
class wsDsOneShotPlayer {
public:
    void play(const struct enSoundRequest& request, wsDsCache& cache, const enSoundManager& manager, int32_t views);
};
