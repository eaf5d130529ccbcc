// sndGenSynth: the synthesis kit.
#include "tools/soundgen/sndGenSynth.h"

#include <algorithm>
#include <cmath>

// Generates noise, filters it and converts the result to 16-bit samples. The noise comes from a
// xorshift state that is never zero, since zero would repeat for ever. The filter builders return
// coefficients with cleared memory, and `step` advances that memory one sample at a time. The
// filter functions take their section by value, so a caller's copy keeps its own state.
double sndGenNoise::white() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return double(m_state) / 2147483648.0 - 1.0;
}

namespace {
sndGenBiquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
    sndGenBiquad f;
    // Dividing by a0 here lets `step` leave that coefficient out.
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}
}  // namespace

sndGenBiquad sndGenBiquad::lowpass(double rate, double hz, double q) {
    const double w = 2.0 * kSndGenPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

sndGenBiquad sndGenBiquad::highpass(double rate, double hz, double q) {
    const double w = 2.0 * kSndGenPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

sndGenBiquad sndGenBiquad::bandpass(double rate, double hz, double q) {
    const double w = 2.0 * kSndGenPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double sndGenBiquad::step(double x) {
    const double y = b0 * x + z1;
    // z1 must be updated first, as it needs z2 from the previous sample.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

void sndGenFilterLoop(sndGenSignal& x, sndGenBiquad f) {
    for (double v : x) f.step(v);  // the first pass only settles the state
    for (double& v : x) v = f.step(v);
}

void sndGenFilter(sndGenSignal& x, sndGenBiquad f) {
    for (double& v : x) v = f.step(v);
}

void sndGenMix(sndGenSignal& into, const sndGenSignal& source, size_t offset, double gain) {
    for (size_t i = 0; i < source.size() && offset + i < into.size(); ++i) into[offset + i] += gain * source[i];
}

void sndGenNormalise(sndGenSignal& x, double peak) {
    double m = 0.0;
    for (double v : x) m = std::max(m, std::fabs(v));
    // Silence stays as it is, which also avoids dividing by zero.
    if (m <= 0.0) return;
    for (double& v : x) v *= peak / m;
}

std::vector<int16_t> sndGenPcm(const sndGenSignal& x) {
    std::vector<int16_t> out(x.size());
    // The upper limit is one step below 1 because 32768 does not fit in int16_t: 1.0 gives 32767,
    // 0.5 gives 16384 and -1.0 gives -32768.
    for (size_t i = 0; i < x.size(); ++i) out[i] = int16_t(std::lround(std::clamp(x[i], -1.0, 32767.0 / 32768.0) * 32768.0));
    return out;
}

std::vector<int16_t> sndGenPcmStereo(const sndGenSignal& left, const sndGenSignal& right) {
    const std::vector<int16_t> l = sndGenPcm(left), r = sndGenPcm(right);
    // The shorter channel sets the length; extra samples in the longer one are dropped.
    std::vector<int16_t> out(std::min(l.size(), r.size()) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i) {
        out[i * 2] = l[i];
        out[i * 2 + 1] = r[i];
    }
    return out;
}

void sndGenEdgeFade(sndGenSignal& x, size_t samples) {
    // At most half the signal, so the two ramps never overlap. With n = 4 the gains run 0, 0.25,
    // 0.5, 0.75 inwards from each end.
    const size_t n = std::min(samples, x.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const double g = double(i) / double(n);
        x[i] *= g;
        x[x.size() - 1 - i] *= g;
    }
}
