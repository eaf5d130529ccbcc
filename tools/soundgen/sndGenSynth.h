// The sample generator's synthesis kit: seeded noise, oscillators, filters, envelopes and the conversion to
// 16-bit samples. Everything is plain double arithmetic from fixed seeds, so the output repeats exactly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using sndGenSignal = std::vector<double>;

/// A seeded generator of white noise and uniform draws (xorshift).
class sndGenNoise {
public:
    explicit sndGenNoise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1).
    double white();
    /// Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * (white() * 0.5 + 0.5); }

private:
    uint32_t m_state;
};

/// A second-order filter section (the usual cookbook forms).
struct sndGenBiquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    static sndGenBiquad lowpass(double rate, double hz, double q);
    static sndGenBiquad highpass(double rate, double hz, double q);
    static sndGenBiquad bandpass(double rate, double hz, double q);
    double step(double x);
};

constexpr double kSndGenPi = 3.14159265358979323846;

/// Filters a loop twice round and keeps the second pass, so that its end runs into its start without a seam.
void sndGenFilterLoop(sndGenSignal& x, sndGenBiquad filter);
void sndGenFilter(sndGenSignal& x, sndGenBiquad filter);
/// Adds `gain` x source into the signal from a sample offset, growing nothing.
void sndGenMix(sndGenSignal& into, const sndGenSignal& source, size_t offset, double gain);
/// Scales the signal so its largest magnitude is `peak` (of full scale 1).
void sndGenNormalise(sndGenSignal& x, double peak);
/// Rounded, clipped 16-bit samples.
std::vector<int16_t> sndGenPcm(const sndGenSignal& x);
/// Two channels interleaved into 16-bit frames.
std::vector<int16_t> sndGenPcmStereo(const sndGenSignal& left, const sndGenSignal& right);
/// A short fade at both ends of a one-shot, so it starts and stops without a click.
void sndGenEdgeFade(sndGenSignal& x, size_t samples);
