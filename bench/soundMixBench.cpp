// The mixer: 64 playing voices, 16 of them 3D with Doppler, every one resampled, mixed into 10 ms of output.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/capture/sndCaptureDevice.h"

static void BM_Mix64VoicesInto10ms(benchmark::State& state) {
    sndCaptureDevice device;
    device.open();
    std::vector<std::unique_ptr<sndBuffer>> voices;
    // One second of mono sound at 22,050 samples a second, shared as the source for all voices.
    std::vector<int16_t> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(std::lround(std::sin(i * 0.07) * 9000));
    for (int v = 0; v < 64; ++v) {
        const bool placed = v < 16;
        sndBufferDesc desc;
        // A voice has either 3D or pan control, never both, which is why setPan is called only in
        // the else branch.
        desc.flags = SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLFREQUENCY | (placed ? SND_CAPS_CTRL3D : SND_CAPS_CTRLPAN);
        desc.bytes = uint32_t(tone.size() * 2);
        desc.format = sndFormat{1, 1, 22050, 44100, 2, 16};
        std::unique_ptr<sndBuffer> b;
        device.createBuffer(desc, b);
        b->write(0, tone.data(), desc.bytes);
        // Rates run from 15,000 to 76,551. The nearest to 44,100 are 43,333 (v = 29) and 44,310 (v
        // = 30).
        b->setFrequency(uint32_t(15000 + v * 977));  // none at the output rate: all resampled
        b->setVolume(-300 - v * 20);
        if (placed) {
            b->setPosition({float(v) - 8.0f, 1.0f, 12.0f}, SND_3D_IMMEDIATE);
            b->setVelocity({0.0f, 0.0f, 20.0f + float(v)}, SND_3D_IMMEDIATE);
            b->setMinDistance(3.0f, SND_3D_IMMEDIATE);
            b->setMaxDistance(80.0f, SND_3D_IMMEDIATE);
        } else {
            b->setPan(v * 150 - 4000);
        }
        // Looping keeps all voices sounding however many iterations run. Voices that ended would
        // make later ones cheaper.
        b->play(SND_PLAY_LOOPING);
        voices.push_back(std::move(b));
    }
    device.setLogging(false);
    device.update();
    // 441 frames of two channels: 10 ms at 44,100 frames a second.
    std::vector<int16_t> out(441 * 2);
    for (auto _ : state) {
        device.render(out.data(), 441);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(device.mixedVoiceCount());
}
BENCHMARK(BM_Mix64VoicesInto10ms)->Unit(benchmark::kMicrosecond);
