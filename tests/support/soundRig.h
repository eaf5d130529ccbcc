// Sound tests and benchmarks: samples written into a temporary data folder, the capture back-end installed for
// the sound layer to open, and the sound state put back afterwards.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/enPathManager.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "tests/support/tempFolder.h"

namespace sfTest {

class SoundRig {
public:
    /// `hw3dVoices` 0: the device reports no 3D voices, so positioned sounds are panned in software.
    explicit SoundRig(uint32_t hw3dVoices = 64);
    ~SoundRig();
    SoundRig(const SoundRig&) = delete;
    SoundRig& operator=(const SoundRig&) = delete;

    /// A 16-bit sample of a sine (0 Hz: a constant) under the audio folder, as name + ".wav".
    void writeTone(const std::string& name, double hz, double seconds, double amplitude = 0.5, uint32_t rate = 22050,
                   uint16_t channels = 1);
    /// Any file below the data folder's "pc/" branch (for example "audio/enfxrevs.dat").
    void writePcFile(const std::string& relative, const std::string& bytes);
    /// "Sound/Enabled" on and the sound layer started on the capture device.
    bool start();
    /// One tick of the sound side: the listener update, then the sound layer's update.
    void tick();
    /// Mixes `frames` frames into the capture (each tick's update does not render on its own).
    void render(size_t frames) { device->renderFrames(frames); }

    std::shared_ptr<sndCaptureDevice> device;
    TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};

/// RMS level in dB of full scale of one channel (0 left, 1 right) of interleaved stereo frames from `first`.
double channelLevelDb(const std::vector<int16_t>& frames, int channel, size_t first = 0, size_t count = SIZE_MAX);
/// The dominant frequency of one channel by counting rising zero crossings.
double channelFrequency(const std::vector<int16_t>& frames, int channel, size_t first, size_t count, double rate = 44100.0);

}  // namespace sfTest
