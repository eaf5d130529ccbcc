// wsDsVoice and wsDsOneShotPlayer. Every vector handed to a 3D call has its x negated: the engine's frame is
// the device's mirrored in x.
#include "engine/sound/wsDsVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsBuffer.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsGain.h"

namespace {
// Drives emitter voices and pooled one-shots. A wsDsVoice owns a buffer for one emitter and takes
// one of three routes chosen in create(): flat with plain volume, software distance and pan, or
// device 3D. Its update() follows the emitter's play flag, sends mostly changed values and reports
// a finished sound back to the emitter. The one-shot player instead borrows a buffer from the
// cache, sets it once per request and does not track it afterwards. The 3D settings are deferred
// and need a later commit on the listener.
sndVector mirrored(const float* v) { return {-v[0], v[1], v[2]}; }

// sampleRate x ratio to the nearest Hz within the device's range; a ratio gone bad plays the own rate.
uint32_t frequencyOf(uint32_t rate, float ratio) {
    if (!std::isfinite(ratio) || ratio <= 0.0f) return rate;
    const double hz = std::nearbyint(double(rate) * double(ratio));
    return uint32_t(std::clamp(hz, double(SND_FREQUENCY_MIN), double(SND_FREQUENCY_MAX)));
}
}  // namespace

void wsDsVoice::create(enName sound, wsDsCache& cache, bool hardware3d) {
    // Stays set until the last line, so each early return leaves a failed voice that update()
    // ignores.
    m_failed = 1;
    m_sound = sound;
    m_hardware3d = hardware3d;
    const wsDsSample* sample = cache.load(sound);
    if (!sample || !m_device) return;
    if (sample->format.channels != 1 && !m_flat) return;  // a positioned voice needs a mono sample
    sndBufferDesc desc;
    desc.format = sample->bufferFormat();
    desc.bytes = uint32_t(sample->data.size());
    desc.flags = SND_CAPS_GLOBALFOCUS | SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLFREQUENCY | SND_CAPS_STATIC;
    if (hardware3d) desc.flags |= SND_CAPS_LOCDEFER;
    // Device 3D is used only for a positioned sound with hardware support. Other positioned sounds
    // get pan control, and flat ones get neither.
    const bool placed = !m_flat && hardware3d;
    if (!m_flat) {
        if (placed) {
            desc.flags |= SND_CAPS_CTRL3D | SND_CAPS_MUTE3DATMAXDISTANCE;
            desc.algorithm3d = SND_3DALG_HRTF_LIGHT;
        } else {
            desc.flags |= SND_CAPS_CTRLPAN;
        }
    }
    const sndResult r = m_device->createBuffer(desc, m_buffer);
    if (!sndSucceeded(r) || !m_buffer) {  // "made without virtualisation" counts as made
        m_buffer.reset();
        return;
    }
    m_buffer3d = placed;
    if (placed) m_buffer->set3dMode(SND_3D_NORMAL, SND_3D_DEFERRED);
    if (!sndSucceeded(m_buffer->write(0, sample->data.data(), desc.bytes))) {
        m_buffer.reset();
        return;
    }
    // Muted here because update() starts playback before it sets the first volume.
    m_buffer->setVolume(SND_VOLUME_MIN);
    m_sampleRate = sample->format.sampleRate;
    m_dataSize = desc.bytes;
    m_failed = 0;
}

void wsDsVoice::update(enSoundEmitter& e, const enSoundManager& manager, int32_t views) {
    if (m_failed || !m_buffer) return;
    if (m_playState == 0) {
        // An idle voice makes no device calls; position, pitch and volume catch up on the tick it
        // starts.
        if (e.playing != 1) {
            e.changed = 0;
            return;
        }
        m_buffer->play(e.looping ? SND_PLAY_LOOPING : 0);
        m_playState = 1;
    } else {
        uint32_t status = 0;
        // Only non-looping sounds are polled for their end, as a loop does not finish by itself.
        // Clearing the emitter's flag also lets the game set it again to replay the sound.
        if (!e.looping && sndSucceeded(m_buffer->getStatus(status)) && !(status & SND_STATUS_PLAYING)) {
            e.playing = 0;  // a one-shot that ended
            m_playState = 0;
        }
        if (e.playing == 0) {
            m_buffer->stop();
            m_playState = 0;
        }
    }

    const int32_t frequency = int32_t(frequencyOf(m_sampleRate, e.frequency));
    // Compared after rounding and clamping, so ratio changes too small to alter the whole Hz value
    // cause no call.
    if (frequency != m_lastFrequency) {
        m_buffer->setFrequency(uint32_t(frequency));
        m_lastFrequency = frequency;
    }

    int32_t attenuation;
    if (m_flat) {
        attenuation = wsDsGainToAttenuation(e.volume);
    } else if (!m_buffer3d) {
        const float t = views > 0 ? wsDsListenerGain(manager, views, e.position, e.minDistance, e.maxDistance, e.volume) : 0.0f;
        const wsDsPan pan = wsDsSoftwarePan(manager, e.position);
        // Below 0.05 the sound is cut to silence, where the curve would still give about -7600.
        // The negated test sends a NaN gain the same way.
        attenuation = !(t >= 0.05f) ? SND_VOLUME_MIN : wsDsGainToAttenuation(t) + pan.behind;
        m_buffer->setPan(std::clamp(pan.pan, SND_PAN_LEFT, SND_PAN_RIGHT));  // sent every tick
    } else {
        float placed[3];
        wsDsPlaceForViews(manager, views, e.position, placed);
        const sndVector position = mirrored(placed), velocity = mirrored(e.velocity);
        // The device keeps its 3D settings, so position, velocity and distances are sent only when
        // they differ from the last ones sent.
        if (!(position == m_lastPosition)) {
            m_buffer->setPosition(position, SND_3D_DEFERRED);
            m_lastPosition = position;
        }
        if (!(velocity == m_lastVelocity)) {
            m_buffer->setVelocity(velocity, SND_3D_DEFERRED);
            m_lastVelocity = velocity;
        }
        if (e.minDistance != m_lastMin) {
            m_buffer->setMinDistance(e.minDistance, SND_3D_DEFERRED);
            m_lastMin = e.minDistance;
        }
        if (e.maxDistance != m_lastMax) {
            m_buffer->setMaxDistance(e.maxDistance, SND_3D_DEFERRED);
            m_lastMax = e.maxDistance;
        }
        const float d = wsDsDistance(manager.listenerPosition[0], e.position);
        // The fade band f is an eighth of the range: with 10 and 90 it is 10, so fading starts at
        // 80, and at 85 the gain is half the volume. If the distances are equal, f is 0 and the
        // test below avoids dividing by it.
        const float m = e.minDistance, M = e.maxDistance, f = (M - m) * 0.125f;
        float gain = e.volume;
        if (d > M) gain = 0.0f;
        else if (f > 0.0f && d > M - f) gain = e.volume * (M - d) / f;  // the last eighth of the range fades out
        attenuation = wsDsGainToAttenuation(gain);
    }
    // Needed because the behind term can push an already quiet sound below the device's minimum.
    attenuation = std::clamp(attenuation, SND_VOLUME_MIN, SND_VOLUME_MAX);
    if (attenuation != m_lastVolume) {
        m_buffer->setVolume(attenuation);
        m_lastVolume = attenuation;
    }
    e.changed = 0;
}

// Mutes before stopping and then frees the buffer; a second call finds none and returns.
void wsDsVoice::destroy() {
    if (!m_buffer) return;
    m_buffer->setVolume(SND_VOLUME_MIN);
    m_buffer->stop();
    m_buffer.reset();
}

void wsDsOneShotPlayer::play(const enSoundRequest& r, wsDsCache& cache, const enSoundManager& manager, int32_t views) {
    wsDsBuffer* pooled = cache.freeBuffer(r.sound);
    // With no pooled buffer to use, the request is simply dropped; nothing retries it.
    if (!pooled || !pooled->buffer()) return;
    sndBuffer& b = *pooled->buffer();
    if (!sndSucceeded(b.play(0))) return;
    int32_t volume = SND_VOLUME_MIN, pan = 0;
    if (r.positioned) {
        const float t = views > 0 ? wsDsListenerGain(manager, views, r.position, r.minDistance, r.maxDistance, r.volume) : 0.0f;
        // A positioned request too quiet to matter keeps the silent volume and centre pan set
        // above, although its buffer is already playing.
        if (t >= 0.05f) {
            const wsDsPan p = wsDsSoftwarePan(manager, r.position);
            volume = std::min(wsDsGainToAttenuation(t) + p.behind, 0);
            pan = p.pan;
        }
    } else {
        volume = wsDsGainToAttenuation(r.volume);
        // The request's pan runs from -1 to 1 and is scaled to device units: -0.25 becomes -2500.
        // A non-finite pan is centred.
        const float p = std::isfinite(r.pan) ? std::clamp(r.pan, -1.0f, 1.0f) : 0.0f;
        pan = int32_t(p * 10000.0f);
    }
    uint32_t frequency = SND_FREQUENCY_ORIGINAL;
    // Both 0 and 1 mean the sample's own rate. Other ratios are limited to 0.25 to 2.5, so 1.5 on
    // a 22050 Hz sample gives 33075.
    if (r.frequency != 0.0f && r.frequency != 1.0f && std::isfinite(r.frequency))
        frequency = uint32_t(double(pooled->sampleRate()) * double(std::clamp(r.frequency, 0.25f, 2.5f)));
    // The original-rate constant is a marker and not a rate in Hz, so it must bypass the clamp.
    frequency = frequency == SND_FREQUENCY_ORIGINAL ? frequency : std::clamp(frequency, SND_FREQUENCY_MIN, SND_FREQUENCY_MAX);
    b.setPan(std::clamp(pan, SND_PAN_LEFT, SND_PAN_RIGHT));
    b.setFrequency(frequency);
    b.setVolume(std::clamp(volume, SND_VOLUME_MIN, SND_VOLUME_MAX));
}
