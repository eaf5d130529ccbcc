// The capture back-end: our mixer rendering on demand into memory, with a log of every call, so tests can
// measure what would have been heard and which values were sent.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/mixer/sndMixerDevice.h"

class sndCaptureDevice : public sndMixerDevice {
public:
    /// `hw3dVoices` 0 makes the sound layer pan positioned sounds itself.
    explicit sndCaptureDevice(uint32_t hw3dVoices = 64) : sndMixerDevice(hw3dVoices) { setLogging(true); }

    const char* name() const override { return "capture"; }
    bool realtime() const override { return false; }
    /// Hands over the settings, then renders `framesPerUpdate` frames (0: none) into the capture.
    void update() override;

    /// Settings handed over, the next `frames` frames mixed and appended to the capture, and what ended
    /// taken back.
    void renderFrames(size_t frames);
    /// Every update renders one tick's worth: 1470 frames is 1/30 s.
    void setFramesPerUpdate(size_t frames) { m_framesPerUpdate = frames; }
    /// Makes the next open fail, as a device that cannot be created.
    void setFailOpen(bool fail) { m_failOpen = fail; }

    /// Interleaved left, right samples rendered so far.
    const std::vector<int16_t>& captured() const { return m_captured; }
    void clearCaptured() { m_captured.clear(); }
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// Calls whose line starts with the text.
    size_t countCalls(const char* prefix) const;

    void logCall(const char* format, ...) override __attribute__((format(printf, 2, 3)));

protected:
    sndResult openOutput() override { return m_failOpen ? SND_ERR_GENERIC : SND_OK; }

private:
    std::vector<int16_t> m_captured;
    std::vector<std::string> m_calls;
    size_t m_framesPerUpdate = 0;
    bool m_failOpen = false;
};
