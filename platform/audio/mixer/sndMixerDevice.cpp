// sndMixerDevice: the main thread writes each voice's settings freely; update() hands them to the mixer
// and takes back which voices stopped, all under one short lock shared with the render.
#include "platform/audio/mixer/sndMixerDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {
constexpr float kSpeedOfSound = 343.0f;  // metres per second, for the Doppler shift
constexpr int32_t kBearingPan = 2000;    // a source straight to one side: the far ear loses 20 dB
constexpr size_t kStreamQueueFrames = 66150;  // 1.5 s at 44100 Hz
// Checked in createBuffer before the sample memory is allocated, so an oversized request is
// refused rather than attempted.
constexpr uint32_t kMaxBufferBytes = 64u << 20;

// Held three times per voice: deferred3d collects settings, now3d is what counts after an
// immediate set or a commit, and Mix::p3d is the copy the render reads after the next update.
struct Params3d {
    sndMode3d mode = SND_3D_NORMAL;
    sndVector position, velocity;
    float minDistance = 1.0f;
    float maxDistance = 1.0e9f;
};

// The default axes give right = cross(top, front) = (1, 0, 0), so +x is to the right and +z ahead.
// Front and top need not be unit length here, as the render normalises them.
struct ListenerParams {
    sndVector position, velocity;
    sndVector front{0.0f, 0.0f, 1.0f}, top{0.0f, 1.0f, 0.0f};
    float rolloff = 1.0f;
    float doppler = 1.0f;
};

// One block can belong to several voices: duplicateBuffer copies the shared pointer, so a write
// through one buffer is heard through its duplicates, and the samples live until the last voice
// lets go.
struct SampleData {
    std::vector<int16_t> pcm;  // interleaved by channel, 8-bit samples widened
    uint16_t channels = 1;
    uint32_t frames = 0;
};

// Hundredths of a decibel to a linear gain. Dividing by 2000 is the usual 20 per decade times 100:
// -2000 gives 10^-1 = 0.1, and -600 about 0.5. The bottom of the range is true silence, and the
// result never exceeds 1, which the integer mixing below relies on.
float dbGain(int32_t hundredths) {
    if (hundredths <= SND_VOLUME_MIN) return 0.0f;
    if (hundredths >= 0) return 1.0f;
    return std::pow(10.0f, float(hundredths) / 2000.0f);
}
// 15-bit fixed point: 1.0 becomes 32768 and 0.5 becomes 16384. A gain under about 1/65536 rounds
// to 0, which the render treats as silence.
int32_t q15(float gain) { return int32_t(std::lround(std::clamp(gain, 0.0f, 4.0f) * 32768.0f)); }

float dot(const sndVector& a, const sndVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
sndVector cross(const sndVector& a, const sndVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
sndVector sub(const sndVector& a, const sndVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// A vector too short to have a direction gives zero instead of a division by nearly zero. If the
// listener's top and front are parallel, the right axis comes out zero and world-positioned sounds
// sit in the centre.
sndVector normalised(const sndVector& v) {
    const float l = std::sqrt(dot(v, v));
    return l > 1e-12f ? sndVector{v.x / l, v.y / l, v.z / l} : sndVector{};
}
// The setters refuse NaN and infinity with this, because one such value would spread through the
// distance into the gains and the step, where conversion to an integer has no defined result.
bool finite(const sndVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// blockAlign must agree with the other fields, for example 4 for 16-bit stereo, since byte offsets
// are turned into frames by dividing by it. A format that passes has a blockAlign of 1, 2 or 4,
// never 0.
bool validFormat(const sndFormat& f) {
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= SND_FREQUENCY_MIN && f.samplesPerSec <= SND_FREQUENCY_MAX &&
           f.blockAlign == f.channels * f.bitsPerSample / 8;
}
}  // namespace

// One voice: a primary buffer, a secondary buffer or a stream. The main-thread fields are written by the
// buffer objects; `mix` belongs to the render and is filled from them at update.
class sndMixVoice {
public:
    uint32_t id = 0;
    enum Kind { kPrimary, kBuffer, kStream } kind = kBuffer;
    sndBufferDesc desc;
    std::shared_ptr<SampleData> data;
    bool orphan = false;    // the device closed: calls answer SND_ERR_NOT_OPEN
    bool released = false;  // the owner let it go: dropped at the next update

    int32_t volume = 0, pan = 0;
    uint32_t frequency = SND_FREQUENCY_ORIGINAL;
    // Each 3D setter writes deferred3d, and an immediate one writes now3d as well. A later commit
    // copies the whole of deferred3d, so without the double write it would undo earlier immediate
    // settings.
    Params3d now3d, deferred3d;
    bool playing = false, looping = false;
    // A counter and not a flag, so that update can tell a fresh play or stop from a state it has
    // already passed on. See syncLocked.
    uint32_t command = 0;  // raised by every play and stop
    // Raised by each setCurrentPosition, so that seeking twice to the same frame still moves the
    // voice twice.
    uint32_t positionSerial = 0;
    uint32_t newPosition = 0;  // frames
    // What getCurrentPosition answers: refreshed from the mix at update, or set at once by a seek.
    uint32_t positionFrames = 0;

    struct Mix {
        int32_t volume = 0, pan = 0;
        uint32_t frequency = 0;
        Params3d p3d;
        bool playing = false, looping = false;
        uint32_t command = 0, positionSerial = 0;
        uint64_t position = 0;  // frames, 32.32 fixed point
    } mix;

    // Streams: the queue shared with the producer, guarded by its own small lock.
    std::mutex queueLock;
    // A ring of kStreamQueueFrames stereo frames, two samples each. queueHead is the oldest frame
    // and queueCount how many are waiting, both counted in frames.
    std::vector<int16_t> queue;
    size_t queueHead = 0, queueCount = 0;
    // Tells a finished stream from a late producer: an empty queue without the mark plays silence
    // and the stream stays playing.
    bool endMark = false;
    sndStreamSource* source = nullptr;
    // Atomic because the render sets it without holding queueLock, while the owner polls it
    // through complete().
    std::atomic<bool> complete{false};
    uint64_t played = 0;  // frames taken by the render since the stream was made or flushed (queueLock)
};

// Keeps the listener's settings in the same three steps as a voice: deferred, then now, then mix
// at update. Each setter checks its values before it logs or stores them, so a refused call leaves
// no trace in either. A commit made here goes through the device, because it covers the 3D voices
// as well as the listener.
class sndMixListener : public sndListener {
public:
    explicit sndMixListener(sndMixerDevice* device) : m_device(device) {}
    sndResult setPosition(const sndVector& p, sndApply apply) override {
        if (!finite(p)) return SND_ERR_INVALID_PARAM;
        log("setPosition %.3f %.3f %.3f %d", p.x, p.y, p.z, apply);
        deferred.position = p;
        if (apply == SND_3D_IMMEDIATE) now.position = p;
        return SND_OK;
    }
    sndResult setVelocity(const sndVector& v, sndApply apply) override {
        if (!finite(v)) return SND_ERR_INVALID_PARAM;
        log("setVelocity %.3f %.3f %.3f %d", v.x, v.y, v.z, apply);
        deferred.velocity = v;
        if (apply == SND_3D_IMMEDIATE) now.velocity = v;
        return SND_OK;
    }
    sndResult setOrientation(const sndVector& front, const sndVector& top, sndApply apply) override {
        if (!finite(front) || !finite(top)) return SND_ERR_INVALID_PARAM;
        log("setOrientation %.3f %.3f %.3f %.3f %.3f %.3f %d", front.x, front.y, front.z, top.x, top.y, top.z, apply);
        deferred.front = front;
        deferred.top = top;
        if (apply == SND_3D_IMMEDIATE) {
            now.front = front;
            now.top = top;
        }
        return SND_OK;
    }
    sndResult setRolloffFactor(float f, sndApply apply) override {
        // Since rolloff can't be negative, the divisor in the distance formula never drops below
        // the minimum distance, which keeps the gain between 0 and 1. A factor of 0 switches the
        // fall-off with distance off.
        if (!std::isfinite(f) || f < 0.0f || f > 10.0f) return SND_ERR_INVALID_PARAM;
        log("setRolloffFactor %.3f %d", f, apply);
        deferred.rolloff = f;
        if (apply == SND_3D_IMMEDIATE) now.rolloff = f;
        return SND_OK;
    }
    sndResult setDopplerFactor(float f, sndApply apply) override {
        if (!std::isfinite(f) || f < 0.0f || f > 10.0f) return SND_ERR_INVALID_PARAM;
        log("setDopplerFactor %.3f %d", f, apply);
        deferred.doppler = f;
        if (apply == SND_3D_IMMEDIATE) now.doppler = f;
        return SND_OK;
    }
    sndResult commitDeferredSettings() override {
        log("commitDeferredSettings");
        m_device->commitDeferred();
        return SND_OK;
    }

    // The render reads only mix; now is copied into it by syncLocked under the device lock.
    ListenerParams now, deferred, mix;

private:
    // The text is formatted only while logging is on. snprintf cuts a longer line at 255
    // characters and still ends it with a zero.
    template <typename... A> void log(const char* format, A... args) {
        if (!m_device->logging()) return;
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        m_device->logCall("listener %s", line);
    }
    sndMixerDevice* m_device;
};

// The owner's handle on one buffer voice, primary or secondary. Its setters mostly check that the
// device is open and the control was asked for, check the range, log the call and store the value
// in the voice, where the next update picks it up. The voice is shared with the device, so a
// handle outliving close() finds it marked orphan and answers SND_ERR_NOT_OPEN without touching
// the device. Sample writes are the exception: they go straight into memory the render reads,
// under the device lock.
class sndMixBuffer : public sndBuffer {
public:
    sndMixBuffer(sndMixerDevice* device, std::shared_ptr<sndMixVoice> voice) : m_device(device), m_voice(std::move(voice)) {}
    ~sndMixBuffer() override {
        if (!m_voice->orphan) log("release");
        // Only marks the voice. The device keeps its own reference until the next update, so a
        // render in progress doesn't lose the voice under its feet.
        m_voice->released = true;
    }

    sndResult write(uint32_t offset, const void* bytes, uint32_t count) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->kind != sndMixVoice::kBuffer || !bytes) return SND_ERR_INVALID_PARAM;
        const sndFormat& f = m_voice->desc.format;
        // Written as a subtraction because offset + count could wrap in 32 bits. The first test
        // guarantees that the subtraction itself doesn't go below zero.
        if (offset > m_voice->desc.bytes || count > m_voice->desc.bytes - offset) return SND_ERR_INVALID_PARAM;
        log("write %u %u", offset, count);
        const size_t sampleBytes = f.bitsPerSample / 8;
        if (offset % sampleBytes) return SND_ERR_INVALID_PARAM;  // samples are written whole
        const uint8_t* src = static_cast<const uint8_t*>(bytes);
        std::lock_guard<std::mutex> hold(m_device->m_lock);  // the render may be reading shared samples
        std::vector<int16_t>& pcm = m_voice->data->pcm;
        // Counts whole samples only: 5 bytes of 16-bit data at offset 0 give last = 2, and the odd
        // byte is ignored.
        const size_t last = std::min(pcm.size(), (size_t(offset) + count) / sampleBytes);
        // 8-bit samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512. 16-bit samples are put together low byte first, whatever the byte order
        // of the machine.
        for (size_t i = offset / sampleBytes; i < last; ++i, src += sampleBytes)
            pcm[i] = sampleBytes == 1 ? int16_t((int32_t(src[0]) - 128) * 256) : int16_t(uint16_t(src[0] | (src[1] << 8)));
        return SND_OK;
    }
    // Doesn't touch the position: a stopped voice resumes where it was, and one that ran to its
    // end starts from the front because the mixer put it back to 0. Looping is decided anew by
    // each play. The primary buffer has nothing to play and just succeeds.
    sndResult play(uint32_t flags) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->kind == sndMixVoice::kPrimary) return SND_OK;
        log("play %u", flags);
        m_voice->playing = true;
        m_voice->looping = (flags & SND_PLAY_LOOPING) != 0;
        ++m_voice->command;
        return SND_OK;
    }
    sndResult stop() override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        log("stop");
        m_voice->playing = false;
        ++m_voice->command;
        return SND_OK;
    }
    // Answers from the main thread's fields, so a voice that reached its end in the render still
    // counts as playing until the next update takes that back.
    sndResult getStatus(uint32_t& status) override {
        status = 0;
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->playing) status = SND_STATUS_PLAYING | (m_voice->looping ? uint32_t(SND_STATUS_LOOPING) : 0u);
        return SND_OK;
    }
    sndResult setCurrentPosition(uint32_t byteOffset) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->kind != sndMixVoice::kBuffer || byteOffset >= m_voice->desc.bytes) return SND_ERR_INVALID_PARAM;
        log("setCurrentPosition %u", byteOffset);
        // Rounds down to a whole frame: byte 7 with a blockAlign of 4 is frame 1, which reads back
        // as byte 4.
        m_voice->newPosition = byteOffset / m_voice->desc.format.blockAlign;
        // Lets getCurrentPosition answer the new place at once, before any update has handed it to
        // the mixer.
        m_voice->positionFrames = m_voice->newPosition;
        ++m_voice->positionSerial;
        return SND_OK;
    }
    sndResult getCurrentPosition(uint32_t& byteOffset) override {
        byteOffset = 0;
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        byteOffset = m_voice->positionFrames * m_voice->desc.format.blockAlign;
        return SND_OK;
    }
    sndResult setVolume(int32_t volume) override {
        if (sndResult r = check(SND_CAPS_CTRLVOLUME); r != SND_OK) return r;
        if (volume < SND_VOLUME_MIN || volume > SND_VOLUME_MAX) return SND_ERR_INVALID_PARAM;
        log("setVolume %d", volume);
        // The primary buffer's volume is the master level, applied to the finished sum of all
        // voices once update has passed it on.
        if (m_voice->kind == sndMixVoice::kPrimary) m_device->m_masterVolume = volume;
        m_voice->volume = volume;
        return SND_OK;
    }
    sndResult getVolume(int32_t& volume) override {
        // Filled in even when the check below fails, so the caller must look at the result and not
        // only at the value.
        volume = m_voice->volume;
        return check(SND_CAPS_CTRLVOLUME);
    }
    sndResult setPan(int32_t pan) override {
        if (sndResult r = check(SND_CAPS_CTRLPAN); r != SND_OK) return r;
        if (pan < SND_PAN_LEFT || pan > SND_PAN_RIGHT) return SND_ERR_INVALID_PARAM;
        log("setPan %d", pan);
        m_voice->pan = pan;
        return SND_OK;
    }
    sndResult getPan(int32_t& pan) override {
        pan = m_voice->pan;
        return check(SND_CAPS_CTRLPAN);
    }
    // Changes only the speed at which the render steps through the samples. The stored data stays
    // as it is, so pitch and duration change together.
    sndResult setFrequency(uint32_t hz) override {
        if (sndResult r = check(SND_CAPS_CTRLFREQUENCY); r != SND_OK) return r;
        if (hz != SND_FREQUENCY_ORIGINAL && (hz < SND_FREQUENCY_MIN || hz > SND_FREQUENCY_MAX)) return SND_ERR_INVALID_PARAM;
        log("setFrequency %u", hz);
        m_voice->frequency = hz;
        return SND_OK;
    }
    sndResult getFrequency(uint32_t& hz) override {
        hz = m_voice->frequency == SND_FREQUENCY_ORIGINAL ? m_voice->desc.format.samplesPerSec : m_voice->frequency;
        return check(SND_CAPS_CTRLFREQUENCY);
    }
    sndResult setFormat(const sndFormat& format) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->kind != sndMixVoice::kPrimary) return SND_ERR_UNSUPPORTED;
        if (!validFormat(format)) return SND_ERR_INVALID_PARAM;
        log("setFormat %u %u %u", format.channels, format.samplesPerSec, format.bitsPerSample);
        return SND_OK;  // the mixer always renders 44100 Hz stereo 16-bit, which getFormat answers
    }
    sndResult getFormat(sndFormat& format) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (m_voice->kind == sndMixVoice::kPrimary) {
            format = sndFormat{1, 2, sndMixerDevice::kOutputRate, sndMixerDevice::kOutputRate * 4, 4, 16};
        } else {
            format = m_voice->desc.format;
        }
        return SND_OK;
    }
    // Only a primary buffer created with 3D control leads to the listener. The device owns it and
    // destroys it in close(), so the pointer must not be kept beyond that.
    sndListener* listener() override {
        if (m_voice->orphan || m_voice->kind != sndMixVoice::kPrimary || !(m_voice->desc.flags & SND_CAPS_CTRL3D))
            return nullptr;
        return m_device->m_listener.get();
    }
    sndResult set3dMode(sndMode3d mode, sndApply apply) override {
        if (sndResult r = check(SND_CAPS_CTRL3D); r != SND_OK) return r;
        if (mode < SND_3D_NORMAL || mode > SND_3D_DISABLE) return SND_ERR_INVALID_PARAM;
        log("set3dMode %d %d", mode, apply);
        m_voice->deferred3d.mode = mode;
        if (apply == SND_3D_IMMEDIATE) m_voice->now3d.mode = mode;
        return SND_OK;
    }
    sndResult setPosition(const sndVector& p, sndApply apply) override {
        if (sndResult r = check(SND_CAPS_CTRL3D); r != SND_OK) return r;
        if (!finite(p)) return SND_ERR_INVALID_PARAM;
        log("setPosition %.3f %.3f %.3f %d", p.x, p.y, p.z, apply);
        m_voice->deferred3d.position = p;
        if (apply == SND_3D_IMMEDIATE) m_voice->now3d.position = p;
        return SND_OK;
    }
    sndResult setVelocity(const sndVector& v, sndApply apply) override {
        if (sndResult r = check(SND_CAPS_CTRL3D); r != SND_OK) return r;
        if (!finite(v)) return SND_ERR_INVALID_PARAM;
        log("setVelocity %.3f %.3f %.3f %d", v.x, v.y, v.z, apply);
        m_voice->deferred3d.velocity = v;
        if (apply == SND_3D_IMMEDIATE) m_voice->now3d.velocity = v;
        return SND_OK;
    }
    sndResult setMinDistance(float d, sndApply apply) override {
        if (sndResult r = check(SND_CAPS_CTRL3D); r != SND_OK) return r;
        // Zero is refused as well as negatives: with a rolloff of 0 the distance gain would become
        // 0 divided by 0.
        if (!std::isfinite(d) || d <= 0.0f) return SND_ERR_INVALID_PARAM;
        log("setMinDistance %.3f %d", d, apply);
        m_voice->deferred3d.minDistance = d;
        if (apply == SND_3D_IMMEDIATE) m_voice->now3d.minDistance = d;
        return SND_OK;
    }
    sndResult setMaxDistance(float d, sndApply apply) override {
        if (sndResult r = check(SND_CAPS_CTRL3D); r != SND_OK) return r;
        if (!std::isfinite(d) || d <= 0.0f) return SND_ERR_INVALID_PARAM;
        log("setMaxDistance %.3f %d", d, apply);
        m_voice->deferred3d.maxDistance = d;
        if (apply == SND_3D_IMMEDIATE) m_voice->now3d.maxDistance = d;
        return SND_OK;
    }
    const sndBufferDesc& desc() const override { return m_voice->desc; }

    const std::shared_ptr<sndMixVoice>& voice() const { return m_voice; }

private:
    // A closed device is reported before a missing control, so callers see SND_ERR_NOT_OPEN
    // whatever flags the buffer was created with.
    sndResult check(uint32_t control) const {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        return (m_voice->desc.flags & control) ? SND_OK : SND_ERR_CONTROL_UNAVAIL;
    }
    template <typename... A> void log(const char* format, A... args) {
        if (m_voice->orphan || !m_device->logging()) return;
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        m_device->logCall("b%u %s", m_voice->id, line);
    }

    sndMixerDevice* m_device;
    std::shared_ptr<sndMixVoice> m_voice;
};

// The producer's handle on a stream voice, fed either by write() into the queue or by a source the
// render pulls from. The queue calls take only queueLock, so a producer never waits for a whole
// mix, while changing the source takes the device lock. Play, stop and volume are plain voice
// settings that reach the mixer at the next update. After endOfStream the render drains the queue
// and then raises complete, which play and flush clear again.
class sndMixStream : public sndStream {
public:
    sndMixStream(sndMixerDevice* device, std::shared_ptr<sndMixVoice> voice) : m_device(device), m_voice(std::move(voice)) {}
    ~sndMixStream() override {
        if (!m_voice->orphan && m_device->logging()) m_device->logCall("s%u release", m_voice->id);
        m_voice->released = true;
    }
    size_t write(const int16_t* frames, size_t count) override {
        sndMixVoice& v = *m_voice;
        std::lock_guard<std::mutex> hold(v.queueLock);
        // Takes what fits and returns that number, which may be 0. The caller must offer the rest
        // again later.
        const size_t fit = std::min(count, kStreamQueueFrames - v.queueCount);
        for (size_t i = 0; i < fit; ++i) {
            // The ring wraps by the remainder: with the head at 66000 and 100 frames queued, new
            // frame 60 lands at 66160 - 66150 = 10.
            const size_t at = (v.queueHead + v.queueCount + i) % kStreamQueueFrames;
            v.queue[at * 2] = frames[i * 2];
            v.queue[at * 2 + 1] = frames[i * 2 + 1];
        }
        v.queueCount += fit;
        return fit;
    }
    size_t space() override {
        std::lock_guard<std::mutex> hold(m_voice->queueLock);
        return kStreamQueueFrames - m_voice->queueCount;
    }
    void endOfStream() override {
        std::lock_guard<std::mutex> hold(m_voice->queueLock);
        m_voice->endMark = true;
    }
    // Empties the queue and restarts the count of played frames, but leaves the playing state and
    // the source alone, so a playing stream goes on with whatever is written next.
    void flush() override {
        std::lock_guard<std::mutex> hold(m_voice->queueLock);
        m_voice->queueHead = m_voice->queueCount = 0;
        m_voice->endMark = false;
        m_voice->complete = false;
        m_voice->played = 0;
    }
    uint64_t framesPlayed() override {
        std::lock_guard<std::mutex> hold(m_voice->queueLock);
        return m_voice->played;
    }
    void setSource(sndStreamSource* source) override {
        if (m_voice->orphan) return;
        // The render pulls from the source while holding this lock, so once setSource returns no
        // pull from the previous source is still running and its owner may destroy it. A source
        // must not call setSource from its own pull, as the lock isn't recursive.
        std::lock_guard<std::mutex> hold(m_device->m_lock);
        m_voice->source = source;
    }
    bool complete() override { return m_voice->complete; }
    sndResult play() override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        log("play");
        m_voice->playing = true;
        m_voice->complete = false;
        ++m_voice->command;
        return SND_OK;
    }
    sndResult stop() override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        log("stop");
        m_voice->playing = false;
        ++m_voice->command;
        return SND_OK;
    }
    sndResult setVolume(int32_t volume) override {
        if (m_voice->orphan) return SND_ERR_NOT_OPEN;
        if (volume < SND_VOLUME_MIN || volume > SND_VOLUME_MAX) return SND_ERR_INVALID_PARAM;
        // Only changes are logged, unlike the buffers, which log every accepted call.
        if (volume != m_voice->volume) log("setVolume %d", volume);
        m_voice->volume = volume;
        return SND_OK;
    }
    sndResult getVolume(int32_t& volume) override {
        volume = m_voice->volume;
        return m_voice->orphan ? SND_ERR_NOT_OPEN : SND_OK;
    }

private:
    template <typename... A> void log(const char* format, A... args) {
        if (m_voice->orphan || !m_device->logging()) return;
        char line[128];
        std::snprintf(line, sizeof line, format, args...);
        m_device->logCall("s%u %s", m_voice->id, line);
    }
    sndMixerDevice* m_device;
    std::shared_ptr<sndMixVoice> m_voice;
};

sndMixerDevice::sndMixerDevice(uint32_t hw3dVoices) : m_hw3dVoices(hw3dVoices) {}

// A derived class is already gone at this point, so its logCall override isn't reached from here.
// It sees the close only if close() was called earlier.
sndMixerDevice::~sndMixerDevice() { close(); }

sndResult sndMixerDevice::open() {
    if (m_open) return SND_OK;
    if (m_logging) logCall("open");
    m_listener = std::make_unique<sndMixListener>(this);
    // Set before openOutput, so that code called from there finds an open device with its
    // listener. A failure undoes both, and open can be tried again.
    m_open = true;
    const sndResult r = openOutput();
    if (!sndSucceeded(r)) {
        m_open = false;
        m_listener.reset();
    }
    return r;
}

void sndMixerDevice::close() {
    if (!m_open) return;
    if (m_logging) logCall("close");
    // Done before the lock is taken: an output waiting here for its last render to finish would
    // never return if that render were waiting for m_lock.
    closeOutput();
    std::lock_guard<std::mutex> hold(m_lock);
    // Buffers and streams still held by their owners share these voices, so the mark is how they
    // learn that the device has closed.
    for (auto& v : m_voices) v->orphan = true;
    m_voices.clear();
    m_mixVoices.clear();
    m_listener.reset();
    m_masterVolume = m_mixMasterVolume = 0;
    m_open = false;
}

sndResult sndMixerDevice::getCaps(sndCaps& caps) {
    if (!m_open) return SND_ERR_NOT_OPEN;
    caps.maxHw3dAllBuffers = m_hw3dVoices;
    caps.primarySampleRate = kOutputRate;
    if (m_logging) logCall("getCaps");
    return SND_OK;
}

sndResult sndMixerDevice::setCooperativeLevel(uint32_t window, int32_t level) {
    if (!m_open) return SND_ERR_NOT_OPEN;
    if (m_logging) logCall("setCooperativeLevel %u %d", window, level);
    return SND_OK;
}

// Buffers and streams share one run of ids. Only the main list is changed, and no lock is needed
// for that because the render walks m_mixVoices; a new voice is therefore not mixed before the
// next update rebuilds that list.
void sndMixerDevice::addVoice(const std::shared_ptr<sndMixVoice>& voice) {
    voice->id = m_nextId++;
    m_voices.push_back(voice);
    m_voicesChanged = true;
}

sndResult sndMixerDevice::createBuffer(const sndBufferDesc& desc, std::unique_ptr<sndBuffer>& out) {
    out.reset();
    if (!m_open) return SND_ERR_NOT_OPEN;
    auto voice = std::make_shared<sndMixVoice>();
    voice->desc = desc;
    if (desc.flags & SND_CAPS_PRIMARY) {
        voice->kind = sndMixVoice::kPrimary;
        // A primary voice has no samples of its own. It starts with the current master level, so
        // getVolume on it answers what is in force.
        voice->desc.bytes = 0;
        voice->volume = m_masterVolume;
    } else {
        const sndFormat& f = desc.format;
        // The last test makes sure of at least one whole frame.
        if (!validFormat(f) || desc.bytes == 0 || desc.bytes > kMaxBufferBytes || desc.bytes < f.blockAlign)
            return SND_ERR_INVALID_PARAM;
        // A 3D voice is mono and places itself; the model refuses a pan control beside it.
        if ((desc.flags & SND_CAPS_CTRL3D) && (f.channels != 1 || (desc.flags & SND_CAPS_CTRLPAN)))
            return SND_ERR_INVALID_PARAM;
        voice->data = std::make_shared<SampleData>();
        voice->data->channels = f.channels;
        // Drops a partial frame at the end: 10 bytes with a blockAlign of 4 give 2 frames, and
        // desc.bytes becomes 8, the size later offsets are checked against. The samples start as
        // silence.
        voice->data->frames = desc.bytes / f.blockAlign;
        voice->data->pcm.assign(size_t(voice->data->frames) * f.channels, 0);
        voice->desc.bytes = voice->data->frames * f.blockAlign;  // whole frames only
    }
    addVoice(voice);
    if (m_logging)
        logCall("createBuffer b%u flags 0x%x bytes %u channels %u rate %u bits %u", voice->id, desc.flags, voice->desc.bytes,
                desc.format.channels, desc.format.samplesPerSec, desc.format.bitsPerSample);
    out = std::make_unique<sndMixBuffer>(this, voice);
    const bool virtualised = (desc.flags & SND_CAPS_CTRL3D) && desc.algorithm3d != SND_3DALG_DEFAULT;
    return virtualised ? SND_NO_VIRTUALIZATION : SND_OK;  // every algorithm is rendered by plain panning
}

sndResult sndMixerDevice::duplicateBuffer(sndBuffer& original, std::unique_ptr<sndBuffer>& out) {
    out.reset();
    if (!m_open) return SND_ERR_NOT_OPEN;
    // Only this mixer's own buffers carry a voice to copy. Any other implementation fails the cast
    // and is refused.
    auto* source = dynamic_cast<sndMixBuffer*>(&original);
    if (!source || source->voice()->orphan || source->voice()->kind != sndMixVoice::kBuffer) return SND_ERR_INVALID_PARAM;
    const sndMixVoice& from = *source->voice();
    auto voice = std::make_shared<sndMixVoice>();
    voice->desc = from.desc;
    voice->data = from.data;  // the same sample memory
    voice->volume = from.volume;
    voice->pan = from.pan;
    voice->frequency = from.frequency;
    // Starts from the original's settings in force; values it has deferred but not committed are
    // not carried over. Playing state and position aren't copied either, so the duplicate begins
    // stopped at frame 0.
    voice->now3d = voice->deferred3d = from.now3d;
    addVoice(voice);
    if (m_logging) logCall("duplicateBuffer b%u of b%u", voice->id, from.id);
    out = std::make_unique<sndMixBuffer>(this, voice);
    return SND_OK;
}

sndResult sndMixerDevice::createStream(std::unique_ptr<sndStream>& out) {
    out.reset();
    if (!m_open) return SND_ERR_NOT_OPEN;
    auto voice = std::make_shared<sndMixVoice>();
    voice->kind = sndMixVoice::kStream;
    voice->desc.format = sndFormat{1, 2, kOutputRate, kOutputRate * 4, 4, 16};
    voice->queue.assign(kStreamQueueFrames * 2, 0);
    addVoice(voice);
    if (m_logging) logCall("createStream s%u", voice->id);
    out = std::make_unique<sndMixStream>(this, voice);
    return SND_OK;
}

// Applies to every 3D voice and the listener together, so a whole scene changes in one step. It
// fills only the now copies; the sound follows at the next update.
void sndMixerDevice::commitDeferred() {
    for (auto& v : m_voices)
        if (v->desc.flags & SND_CAPS_CTRL3D) v->now3d = v->deferred3d;
    if (m_listener) m_listener->now = m_listener->deferred;
}

void sndMixerDevice::update() {
    std::lock_guard<std::mutex> hold(m_lock);
    syncLocked();
}

void sndMixerDevice::syncLocked() {
    if (m_voicesChanged || std::any_of(m_voices.begin(), m_voices.end(), [](auto& v) { return v->released; })) {
        // Dropping a voice may destroy it, so the raw pointers in m_mixVoices are rebuilt right
        // after, under the same lock. Primary voices are left out because they have no sample data
        // to render.
        std::erase_if(m_voices, [](const std::shared_ptr<sndMixVoice>& v) { return v->released; });
        m_mixVoices.clear();
        for (auto& v : m_voices)
            if (v->kind != sndMixVoice::kPrimary) m_mixVoices.push_back(v.get());
        m_voicesChanged = false;
    }
    for (sndMixVoice* v : m_mixVoices) {
        sndMixVoice::Mix& m = v->mix;
        m.volume = v->volume;
        m.pan = v->pan;
        m.frequency = v->frequency;
        m.p3d = v->now3d;
        // Seek before play or stop: a voice given both since the last update starts at its new
        // frame. The whole frame number goes in the upper 32 bits and the fraction starts at 0.
        if (m.positionSerial != v->positionSerial) {
            m.positionSerial = v->positionSerial;
            m.position = uint64_t(v->newPosition) << 32;
        }
        // Only a new command overrides the mixer's state. Without this test a voice that ended in
        // the render, but still reads as playing on the main side, would be started again at every
        // update.
        if (m.command != v->command) {
            m.command = v->command;
            m.playing = v->playing;
            m.looping = v->looping;
        }
        // Now the news goes the other way: a voice that ended by itself is seen as stopped from
        // here on.
        v->playing = m.playing;
        v->positionFrames = uint32_t(m.position >> 32);
    }
    if (m_listener) m_listener->mix = m_listener->now;
    m_mixMasterVolume = m_masterVolume;
}

// Counts the voices as of the last update, stopped ones included and primary ones not.
size_t sndMixerDevice::mixedVoiceCount() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_mixVoices.size();
}

void sndMixerDevice::render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(m_lock);
    renderLocked(out, frames);
}

namespace {
// Moves a silent voice on as if it had played: looping voices wrap, others stop at the end.
void advanceSilently(sndMixVoice::Mix& m, uint64_t step, size_t frames, uint32_t length) {
    const uint64_t end = uint64_t(length) << 32;
    // With 100 frames, position 90, a step of 1.0 and 20 output frames, next is 110: a looping
    // voice goes on at 10, and any other stops and returns to 0, ready for a new play.
    const uint64_t next = m.position + step * frames;
    if (next < end) {
        m.position = next;
    } else if (m.looping) {
        m.position = next % end;
    } else {
        m.playing = false;
        m.position = 0;
    }
}

// Mixes a voice with the two channel gains (Q15) and the 32.32 step; linear interpolation between frames.
template <int Channels>
void mixVoice(sndMixVoice::Mix& m, const SampleData& data, int32_t* acc, size_t frames, int32_t gl, int32_t gr, uint64_t step) {
    const int16_t* pcm = data.pcm.data();
    const uint32_t n = data.frames;
    uint64_t pos = m.position;
    for (size_t f = 0; f < frames; ++f) {
        uint32_t i = uint32_t(pos >> 32);
        if (i >= n) {
            if (!m.looping) {
                m.playing = false;
                pos = 0;
                break;
            }
            // A remainder and not one subtraction, since with a very short loop a single step can
            // pass the end more than once. The fraction is kept, so the loop doesn't drift.
            pos %= uint64_t(n) << 32;
            i = uint32_t(pos >> 32);
        }
        // The neighbour to blend towards: on the last frame a loop blends into frame 0, and a
        // one-shot holds its last sample rather than reading past the end.
        const uint32_t j = i + 1 < n ? i + 1 : (m.looping ? 0 : i);
        // The upper 16 bits of the fraction. Halfway between 1000 and 2000 it is 32768, giving
        // 1500. The product is taken in 64 bits because a full swing of 65535 times the fraction
        // would overflow 32.
        const int64_t frac = int64_t((pos >> 16) & 0xFFFF);
        if constexpr (Channels == 1) {
            const int32_t a = pcm[i], b = pcm[j];
            const int32_t s = a + int32_t((int64_t(b - a) * frac) >> 16);
            // A 16-bit sample times a gain of at most 32768 fits in 32 bits. The voices are added
            // up unclamped, and only the final sum is limited.
            acc[f * 2] += (s * gl) >> 15;
            acc[f * 2 + 1] += (s * gr) >> 15;
        } else {
            const int32_t al = pcm[i * 2], bl = pcm[j * 2], ar = pcm[i * 2 + 1], br = pcm[j * 2 + 1];
            const int32_t sl = al + int32_t((int64_t(bl - al) * frac) >> 16);
            const int32_t sr = ar + int32_t((int64_t(br - ar) * frac) >> 16);
            acc[f * 2] += (sl * gl) >> 15;
            acc[f * 2 + 1] += (sr * gr) >> 15;
        }
        pos += step;
    }
    m.position = pos;
}
}  // namespace

void sndMixerDevice::renderLocked(int16_t* out, size_t frames) {
    m_accumulator.assign(frames * 2, 0);
    int32_t* acc = m_accumulator.data();
    const ListenerParams listener = m_listener ? m_listener->mix : ListenerParams{};
    // Top comes first in the product; swapping the two would exchange left and right.
    const sndVector right = normalised(cross(listener.top, listener.front));
    const sndVector up = normalised(listener.top), front = normalised(listener.front);

    for (sndMixVoice* v : m_mixVoices) {
        sndMixVoice::Mix& m = v->mix;
        if (!m.playing) continue;
        float left = dbGain(m.volume), rightGain = left;
        if (v->kind == sndMixVoice::kStream) {
            // Grows to the largest block asked for and is then reused.
            if (m_streamScratch.size() < frames * 2) m_streamScratch.resize(frames * 2);
            size_t got = 0;
            bool ended = false;
            if (v->source) {
                got = v->source->pull(m_streamScratch.data(), frames);
                // A source that delivers less than asked is taken as finished, so one that is
                // merely late must fill up with silence itself.
                ended = got < frames;
                // Taken only after the pull, so queueLock isn't held while the source's own code
                // runs. The order is always the device lock first, then this one.
                std::lock_guard<std::mutex> q(v->queueLock);
                v->played += got;
            } else {
                std::lock_guard<std::mutex> q(v->queueLock);
                got = std::min(frames, v->queueCount);
                for (size_t i = 0; i < got; ++i) {
                    const size_t at = (v->queueHead + i) % kStreamQueueFrames;
                    m_streamScratch[i * 2] = v->queue[at * 2];
                    m_streamScratch[i * 2 + 1] = v->queue[at * 2 + 1];
                }
                v->queueHead = (v->queueHead + got) % kStreamQueueFrames;
                v->queueCount -= got;
                v->played += got;
                // If the queue empties exactly at the end of a block, the end is noticed in the
                // next one, when fewer frames come than were asked for.
                ended = v->endMark && v->queueCount == 0 && got < frames;
            }
            const int32_t g = q15(left);
            for (size_t i = 0; i < got * 2; ++i) acc[i] += (int32_t(m_streamScratch[i]) * g) >> 15;
            if (ended) {
                m.playing = false;
                v->complete = true;
            }
            continue;
        }
        const SampleData& data = *v->data;
        if (data.frames == 0) continue;
        double ratio = 1.0;
        if (v->desc.flags & SND_CAPS_CTRL3D) {
            const Params3d& p = m.p3d;
            if (p.mode != SND_3D_DISABLE) {
                sndVector local, offset;
                if (p.mode == SND_3D_HEADRELATIVE) {
                    local = offset = p.position;
                } else {
                    // The distance is taken from offset, in world axes, and only the left-right
                    // bearing from local. A head-relative position already is in the listener's
                    // axes, so it serves as both.
                    offset = sub(p.position, listener.position);
                    local = {dot(offset, right), dot(offset, up), dot(offset, front)};
                }
                const float d = std::sqrt(dot(offset, offset));
                float gain = 1.0f;
                if ((v->desc.flags & SND_CAPS_MUTE3DATMAXDISTANCE) && d > p.maxDistance) {
                    gain = 0.0f;
                } else {
                    const float held = std::min(d, p.maxDistance);  // beyond the maximum the level holds
                    // Full level up to the minimum distance, then falling off: with a minimum of
                    // 1, a rolloff of 1 and a source 5 away the gain is 1 / (1 + 4) = 0.2.
                    if (held > p.minDistance) gain = p.minDistance / (p.minDistance + listener.rolloff * (held - p.minDistance));
                }
                left *= gain;
                rightGain *= gain;
                // A source on top of the listener has no direction, so it stays centred and
                // unshifted, and nothing is divided by zero.
                if (d > 1e-6f) {
                    const float side = std::clamp(local.x / d, -1.0f, 1.0f);
                    // The ear away from the source is turned down by the bearing. A source at (3,
                    // 0, 4) has side 0.6, so the left ear loses 12 dB, a factor of about 0.25, and
                    // the right keeps its level.
                    const float far = dbGain(-int32_t(std::lround(std::fabs(side) * kBearingPan)));
                    if (side > 0.0f) left *= far;
                    else rightGain *= far;
                    if (p.mode == SND_3D_NORMAL && listener.doppler > 0.0f) {
                        const sndVector u{offset.x / d, offset.y / d, offset.z / d};  // listener to source
                        const float towards = dot(listener.velocity, u) * listener.doppler;
                        const float away = dot(p.velocity, u) * listener.doppler;
                        // Positive speeds along u mean the listener closing in and the source
                        // drawing away. A source coming closer at 34.3 m/s gives 343 / 308.7,
                        // about 1.11 times the pitch. The floor of 1 keeps the divisor positive
                        // for very fast sources, and the clamp limits the shift to an octave
                        // either way.
                        const float r = (kSpeedOfSound + towards) / std::max(1.0f, kSpeedOfSound + away);
                        ratio = std::clamp(r, 0.5f, 2.0f);
                    }
                }
            }
        } else if (m.pan > 0) {
            // Panning only lowers the opposite side and never raises the near one, so the gains
            // stay within 1.
            left *= dbGain(-m.pan);
        } else if (m.pan < 0) {
            rightGain *= dbGain(m.pan);
        }
        const uint32_t hz = m.frequency == SND_FREQUENCY_ORIGINAL ? v->desc.format.samplesPerSec : m.frequency;
        // Source frames per output frame in 32.32: 22050 Hz without a shift gives 0.5, or
        // 2147483648, so each source frame spans two output frames.
        const uint64_t step = uint64_t(double(hz) * ratio / double(kOutputRate) * 4294967296.0);
        const int32_t gl = q15(left), gr = q15(rightGain);
        // Tested after rounding, so levels too low to be heard take the short way too. The
        // position must still move on, or a voice that becomes audible again would be out of time.
        if (gl == 0 && gr == 0) {
            advanceSilently(m, step, frames, data.frames);
        } else if (data.channels == 1) {
            mixVoice<1>(m, data, acc, frames, gl, gr, step);
        } else {
            mixVoice<2>(m, data, acc, frames, gl, gr, step);
        }
    }
    const int32_t master = q15(dbGain(m_mixMasterVolume));
    for (size_t i = 0; i < frames * 2; ++i) {
        // At full level the sum passes unchanged. Otherwise the product needs 64 bits, as the sum
        // of many voices can be far beyond 16. Clamping comes after the master gain, so two voices
        // summing to 60000 at half level give 30000 undistorted.
        const int32_t s = master == 32768 ? acc[i] : int32_t((int64_t(acc[i]) * master) >> 15);
        out[i] = int16_t(std::clamp(s, -32768, 32767));
    }
}
