// wsDsEngineVoice: windows, pitch and the shaped Doppler shift.
#include "engine/sound/wsDsEngineVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsGain.h"

// Plays one engine sound as up to four looping samples that run together, with only their volume
// and frequency changing. create() copies the sample settings and starts each loop muted; update()
// then derives distance, pan, Doppler and rev ratio once and mixes them into every slot through
// windowGain() and pitch(). A slot whose sample is absent or disabled has no buffer and is
// skipped. The caller must check failed() after create(), and update() does nothing on a failed
// voice.
void wsDsEngineVoice::create(const enEngineSound& sound, wsDsCache& cache, const enSoundManager& manager, bool hardware3d) {
    m_failed = 1;
    const enEngineSoundType& type = manager.findEngineSoundType(sound.sound);
    if (type.sampleCount <= 0 || !m_device) return;  // the default "Invalid" type has none
    // Limited to four, the size of the sample and slot arrays.
    m_sampleCount = std::min(type.sampleCount, 4);
    for (int i = 0; i < m_sampleCount; ++i) {
        m_samples[i] = type.samples[i];
        const enEngineSample& s = m_samples[i];
        if (!s.hasSample || !s.enabled) continue;
        const wsDsSample* sample = cache.load(s.sample.c_str());
        if (!sample) {
            m_failed = 1;
            continue;
        }
        // Anything but mono ends creation and fails the whole voice, even if earlier samples are
        // already looping; destroying the voice stops those.
        if (sample->format.channels != 1) {
            m_failed = 1;
            return;
        }
        sndBufferDesc desc;
        desc.format = sample->bufferFormat();
        desc.bytes = uint32_t(sample->data.size());
        // No 3D control is requested: position is expressed by the volume and pan that update()
        // computes.
        desc.flags = SND_CAPS_GLOBALFOCUS | SND_CAPS_CTRLFX | SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLFREQUENCY | SND_CAPS_CTRLPAN;
        if (hardware3d) desc.flags |= SND_CAPS_LOCDEFER;
        Slot& slot = m_slots[i];
        if (!sndSucceeded(m_device->createBuffer(desc, slot.buffer)) || !slot.buffer) {
            slot.buffer.reset();
            m_failed = 1;
            return;
        }
        slot.buffer->write(0, sample->data.data(), desc.bytes);
        // Muted before it plays, so the loop is not heard until update() has worked out its
        // volume.
        slot.buffer->setVolume(SND_VOLUME_MIN);
        slot.buffer->play(SND_PLAY_LOOPING);
        slot.sampleRate = sample->format.sampleRate;
        m_failed = 0;
    }
}

// Approaching raises the pitch and receding lowers it. For a change of -1, q = 11 / 10 = 1.1 and m
// = 1.1, giving 1.11; for +1, q is about 0.917 and the result about 0.924.
float wsDsEngineVoice::dopplerFactor(float c) {
    if (!std::isfinite(c)) return 1.0f;
    float q = 1.0f;
    // A change of 5 or more in one tick is treated as a jump, not as motion, and leaves q at 1, so
    // the pitch is unshifted.
    if (std::fabs(c) < 5.0f) q = 11.0f / (11.0f + std::clamp(c, -4.0f, 4.0f));
    const float m = q >= 1.0f ? std::clamp(q, 1.05f, 1.2f) : std::clamp(q, 0.9f, 1.05f);
    return std::clamp(1.0f + (q - 1.0f) * m, 0.5f, 2.0f);
}

float wsDsEngineVoice::windowGain(const enEngineSample& s, float x) {
    // The small tolerance keeps a ratio that rounding has pushed just past the top, such as
    // 1.00005 for a window ending at 1, from falling silent.
    if (x < s.low || x > s.high + 0.0001f) return 0.0f;
    // Here low <= x < fadeInEnd, so the divisor is positive. With low 0.2 and fadeInEnd 0.4, x =
    // 0.3 gives 0.5.
    if (x < s.fadeInEnd) return 1.0f - (s.fadeInEnd - x) / (s.fadeInEnd - s.low);
    if (x > s.fadeOutStart) {
        const float span = s.high - s.fadeOutStart;
        return span > 0.0f ? std::max(0.0f, (s.high - x) / span) : 1.0f;  // a zero-width fade is full gain
    }
    return 1.0f;
}

// Interpolates linearly across the window: with 0.2 to 0.6 and pitches 0.8 to 1.2, x = 0.5 gives k
// = 0.75 and a ratio of 1.1.
float wsDsEngineVoice::pitch(const enEngineSample& s, float x) {
    if (x < s.low || x > s.high + 0.0001f) return 0.01f;
    const float span = s.high - s.low;
    const float k = span > 0.0f ? std::clamp((x - s.low) / span, 0.0f, 1.0f) : 0.0f;  // a zero-width window: pitchLow
    return s.pitchLow + (s.pitchHigh - s.pitchLow) * k;
}

void wsDsEngineVoice::update(const enEngineSound& e, const enSoundManager& manager, int32_t views) {
    if (m_failed) return;
    float source[3];
    wsDsPlaceForViews(manager, views, e.position, source);
    m_distance = wsDsDistance(manager.listenerPosition[0], source);
    const float d = m_distance, m = e.minDistance, M = e.maxDistance;
    const float distanceFactor = d > M ? 0.0f : (d < m || M <= m ? 1.0f : (M - d) / (M - m));
    const wsDsPan pan = wsDsSoftwarePan(manager, source);
    // The sign is dropped, so negative ratios sound like positive ones, and a non-finite ratio
    // counts as 0.
    float x = std::isfinite(e.revRatio) ? std::fabs(e.revRatio) : 0.0f;
    if (x < 0.001f) x = 0.0f;
    if (x > 1.0f) x = 1.0f;
    // Doppler needs a continuous distance. With several views the nearest listener can change
    // between ticks, and a jumped view moves abruptly, so both cases use 1.
    const float o = views == 1 && !manager.jumped[0] ? dopplerFactor(m_distance - m_previousDistance) : 1.0f;
    for (int i = 0; i < m_sampleCount; ++i) {
        Slot& slot = m_slots[i];
        if (!slot.buffer) continue;
        const enEngineSample& s = m_samples[i];
        // The gains are multiplied before conversion and the behind term is added as attenuation:
        // a total gain of 0.5 is -1000, and a source straight behind brings it to -1500.
        const int32_t volume = std::clamp(wsDsGainToAttenuation(distanceFactor * windowGain(s, x) * s.gain * e.volume) + pan.behind,
                                          SND_VOLUME_MIN, SND_VOLUME_MAX);
        if (volume != slot.lastVolume) {
            slot.buffer->setVolume(volume);
            slot.lastVolume = volume;
        }
        slot.buffer->setPan(std::clamp(pan.pan, SND_PAN_LEFT, SND_PAN_RIGHT));
        float p = pitch(s, x) * o;
        if (!std::isfinite(p)) p = 1.0f;  // a ratio gone bad plays the sample's own rate
        const double hz = std::clamp(double(p) * double(slot.sampleRate), 0.0, double(SND_FREQUENCY_MAX));
        const int32_t frequency = int32_t(hz);
        // Frequencies of 4000 Hz and below are never sent, only remembered: a sample outside its window
        // keeps its last pitch while silent.
        if (frequency != slot.lastFrequency && frequency > 4000) slot.buffer->setFrequency(uint32_t(frequency));
        slot.lastFrequency = frequency;
    }
    // Stored even when Doppler was not used, so the next tick compares with the current distance
    // and not an old one.
    m_previousDistance = m_distance;
}

void wsDsEngineVoice::destroy() {
    for (Slot& slot : m_slots) {
        if (!slot.buffer) continue;
        slot.buffer->setVolume(SND_VOLUME_MIN);
        slot.buffer->stop();
        slot.buffer.reset();
    }
}
