// SoundRig: the capture device reaches the sound layer through the device factory.
#include "tests/support/soundRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsWaveFile.h"
#include "platform/audio/sndDeviceFactory.h"

namespace sfTest {
namespace {
// The factory is a plain function without state, so the device it hands out waits here. There is
// one slot, so only one SoundRig should exist at a time.
std::shared_ptr<sndDevice> g_next;
std::shared_ptr<sndDevice> nextDevice() { return g_next; }
const enName kEnabled("Sound/Enabled");
const enName kNoSound("Sound/NoSound");
}  // namespace

// Shuts down whatever an earlier user left running before the new paths and factory go in. Nothing
// is opened here: start() does that, so a test can write its samples first.
SoundRig::SoundRig(uint32_t hw3dVoices) : device(std::make_shared<sndCaptureDevice>(hw3dVoices)) {
    wsDsDevice::instance().shutdown();
    enSoundManager::instance().reset();
    folder.write("data/pc/audio/.keep", "");
    paths = std::make_unique<enPathManager>(folder.path().c_str());
    enPathManager::setInstance(paths.get());
    g_next = device;
    sndSetDeviceFactory(nextDevice);
    enBroker::instance().setBool(kNoSound, false);
}

// The sound layer goes down while the factory, device and paths are still in place. The path
// manager is uninstalled in the body because `paths` itself is destroyed only after it.
SoundRig::~SoundRig() {
    wsDsDevice::instance().shutdown();
    wsDsDevice::instance().noSound = 0;
    enSoundManager::instance().reset();
    sndSetDeviceFactory(nullptr);
    g_next.reset();
    enPathManager::setInstance(nullptr);
    enBroker::instance().setBool(kEnabled, false);
    enBroker::instance().setBool(kNoSound, false);
}

// The length is cut to whole frames: 0.5 s at 22050 Hz gives 11025. Every channel gets the same
// signal. Amplitude must stay within -1 to 1 to fit 16 bits; a constant 0.5 is stored as 16384.
void SoundRig::writeTone(const std::string& name, double hz, double seconds, double amplitude, uint32_t rate, uint16_t channels) {
    const size_t frames = size_t(seconds * rate);
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const double v = hz > 0.0 ? std::sin(2.0 * 3.14159265358979 * hz * double(i) / rate) * amplitude : amplitude;
        for (uint16_t c = 0; c < channels; ++c) samples[i * channels + c] = int16_t(std::lround(v * 32767.0));
    }
    const std::vector<uint8_t> bytes = wsWriteWave16(samples.data(), frames, channels, rate);
    folder.write("data/pc/audio/" + name + ".wav", std::string(bytes.begin(), bytes.end()));
}

void SoundRig::writePcFile(const std::string& relative, const std::string& bytes) { folder.write("data/pc/" + relative, bytes); }

// The setting stays on even when the start answers false; the destructor turns it off.
bool SoundRig::start() {
    enBroker::instance().setBool(kEnabled, true);
    return wsDsDevice::instance().start(0);
}

void SoundRig::tick() {
    enSoundManager::instance().updateListeners();
    wsDsDevice::instance().update();
}

// Taking 10 * log10 of the mean square equals 20 * log10 of the RMS. A constant 16384 is 0.5 of
// full scale, mean square 0.25, so about -6.02 dB.
double channelLevelDb(const std::vector<int16_t>& frames, int channel, size_t first, size_t count) {
    const size_t total = frames.size() / 2;
    // SIZE_MAX means up to the end and is handled apart, because adding `first` to it would wrap
    // round.
    const size_t end = count == SIZE_MAX ? total : std::min(total, first + count);
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = first; i < end; ++i, ++n) {
        const double v = frames[i * 2 + size_t(channel)] / 32768.0;
        sum += v * v;
    }
    // Silence and an empty range both answer -200, which keeps log10 away from zero and the
    // division away from n = 0.
    if (n == 0 || sum <= 0.0) return -200.0;
    return 10.0 * std::log10(sum / double(n));
}

double channelFrequency(const std::vector<int16_t>& frames, int channel, size_t first, size_t count, double rate) {
    const size_t end = std::min(frames.size() / 2, first + count);
    int crossings = 0;
    size_t firstCrossing = 0, lastCrossing = 0;
    for (size_t i = first + 1; i < end; ++i) {
        // Counts only steps from below zero to zero or above, so each cycle of a plain sine counts
        // once.
        if (frames[(i - 1) * 2 + size_t(channel)] < 0 && frames[i * 2 + size_t(channel)] >= 0) {
            if (crossings == 0) firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    // One period needs two crossings. Crossings at frames 100, 200 and 300 span two periods in 200
    // frames: 2 * 44100 / 200 = 441 Hz.
    if (crossings < 2) return 0.0;
    return double(crossings - 1) * rate / double(lastCrossing - firstCrossing);
}

}  // namespace sfTest
