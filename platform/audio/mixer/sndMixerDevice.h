// Our own mixer behind the sound device: voices in creation order mixed into 44100 Hz stereo 16-bit with
// fixed-point resampling, so the same calls give the same bytes. The SDL and capture back-ends drive it.
#pragma once
#include <cstdarg>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/sndDevice.h"

class sndMixVoice;
class sndMixListener;

class sndMixerDevice : public sndDevice {
public:
    static constexpr uint32_t kOutputRate = 44100;

    /// `hw3dVoices`: the count of 3D voices the device reports (0 makes callers pan in software).
    explicit sndMixerDevice(uint32_t hw3dVoices = 64);
    ~sndMixerDevice() override;

    sndResult open() override;
    void close() override;
    sndResult getCaps(sndCaps& caps) override;
    sndResult setCooperativeLevel(uint32_t window, int32_t level) override;
    sndResult createBuffer(const sndBufferDesc& desc, std::unique_ptr<sndBuffer>& out) override;
    sndResult duplicateBuffer(sndBuffer& original, std::unique_ptr<sndBuffer>& out) override;
    sndResult createStream(std::unique_ptr<sndStream>& out) override;
    void update() override;

    /// Mixes `frames` stereo frames into out (interleaved left, right). Called by the output's own
    /// thread or by the capture back-end; takes the device lock for the whole block.
    void render(int16_t* out, size_t frames);

    /// Voices the output knows (after the last update): for tests and benchmarks.
    size_t mixedVoiceCount();

    /// One line per call, for the capture back-end's call log; the mixer itself logs nothing.
    virtual void logCall(const char* format, ...) __attribute__((format(printf, 2, 3))) { (void)format; }
    bool logging() const { return m_logging; }
    void setLogging(bool on) { m_logging = on; }

protected:
    /// Called by open before the voice lists are made, and by close after they went.
    virtual sndResult openOutput() { return SND_OK; }
    virtual void closeOutput() {}

private:
    friend class sndMixBuffer;
    friend class sndMixStream;
    friend class sndMixListener;

    void addVoice(const std::shared_ptr<sndMixVoice>& voice);
    void syncLocked();
    void commitDeferred();
    void renderLocked(int16_t* out, size_t frames);

    std::mutex m_lock;  // between the main thread's update and the output's render
    bool m_open = false;
    bool m_logging = false;
    uint32_t m_hw3dVoices;
    uint32_t m_nextId = 1;
    int32_t m_masterVolume = 0;  // the primary buffer's volume
    int32_t m_mixMasterVolume = 0;
    std::unique_ptr<sndMixListener> m_listener;
    std::vector<std::shared_ptr<sndMixVoice>> m_voices;  // main thread's list, creation order
    std::vector<sndMixVoice*> m_mixVoices;               // what the render walks; rebuilt at update
    bool m_voicesChanged = false;
    std::vector<int32_t> m_accumulator;
    std::vector<int16_t> m_streamScratch;
};
