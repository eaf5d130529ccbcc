// sndGenContent: each sound from a recipe of oscillators, seeded noise and filters. Loops hold whole cycles
// of every periodic part, and their noise is filtered round the loop, so they repeat without a seam.
#include "tools/soundgen/sndGenContent.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/sound/wsWaveFile.h"
#include "tools/soundgen/sndGenSynth.h"

const char* const kSndGenEngineTypes[2] = {"buggy", "aibuggy"};

namespace {
constexpr double kRate = 22050.0;
constexpr double kMusicRate = 44100.0;
constexpr double kTwoPi = 2.0 * kSndGenPi;

double frac(double x) { return x - std::floor(x); }

sndGenFile wave(const std::string& name, const sndGenSignal& x) {
    const std::vector<int16_t> pcm = sndGenPcm(x);
    return {"pc/audio/" + name + ".wav", wsWriteWave16(pcm.data(), pcm.size(), 1, uint32_t(kRate))};
}

sndGenFile waveStereo(const std::string& name, const sndGenSignal& l, const sndGenSignal& r, double rate) {
    const std::vector<int16_t> pcm = sndGenPcmStereo(l, r);
    return {"pc/audio/" + name + ".wav", wsWriteWave16(pcm.data(), pcm.size() / 2, 2, uint32_t(rate))};
}

sndGenFile text(const std::string& path, const std::string& body) { return {path, std::vector<uint8_t>(body.begin(), body.end())}; }

// An engine at one speed: a firing pulse train of f0 (a multiple of 4 Hz, so half a second holds whole
// cycles of it and of its half-speed rumble), its harmonics falling by `tilt`, combustion noise on each
// firing, and a little roughness from cycle to cycle.
sndGenSignal engineLoop(double f0, double tilt, double growl, uint32_t seed) {
    const size_t n = size_t(kRate / 2);
    sndGenNoise noise(seed);
    sndGenSignal crackle(n);
    for (double& v : crackle) v = noise.white();
    sndGenFilterLoop(crackle, sndGenBiquad::bandpass(kRate, 900.0 + f0 * 6.0, 0.8));
    const int cycles = int(f0 / 2.0);
    std::vector<double> roughness(size_t(cycles) + 1);
    for (double& r : roughness) r = 1.0 + 0.18 * noise.white();
    double phases[16];
    for (double& p : phases) p = noise.uniform(0.0, kTwoPi);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double cycle = f0 * t;
        double tone = 0.0;
        for (int h = 1; h <= 14; ++h) tone += std::sin(kTwoPi * h * cycle + phases[h]) / std::pow(double(h), tilt);
        const double rumble = std::sin(kTwoPi * 0.5 * cycle) * growl;
        const double pulse = std::exp(-7.0 * frac(cycle));
        const double rough = roughness[size_t(std::floor(cycle)) % roughness.size()];
        x[i] = rough * (tone * (0.55 + 0.45 * pulse) + rumble) + 1.6 * crackle[i] * pulse;
    }
    sndGenFilterLoop(x, sndGenBiquad::lowpass(kRate, 2200.0 + f0 * 10.0, 0.707));
    sndGenNormalise(x, 0.7);
    return x;
}

sndGenSignal loopedNoise(size_t n, uint32_t seed, sndGenBiquad filter) {
    sndGenNoise noise(seed);
    sndGenSignal x(n);
    for (double& v : x) v = noise.white();
    sndGenFilterLoop(x, filter);
    return x;
}

// Tyres scrubbing on tarmac: a squeal wobbling six times a second over a hiss.
sndGenSignal tarmacSkid() {
    const size_t n = size_t(kRate);
    sndGenSignal hiss = loopedNoise(n, 11, sndGenBiquad::bandpass(kRate, 2600.0, 1.2));
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double wobble = 0.9 * std::sin(kTwoPi * 6.0 * t);
        const double squeal = std::sin(kTwoPi * 1480.0 * t + wobble) + 0.35 * std::sin(kTwoPi * 2960.0 * t + 2.0 * wobble) +
                              0.12 * std::sin(kTwoPi * 4440.0 * t + 3.0 * wobble);
        x[i] = 0.6 * squeal * (0.8 + 0.2 * std::sin(kTwoPi * 3.0 * t)) + 1.4 * hiss[i];
    }
    sndGenNormalise(x, 0.6);
    return x;
}

// Wheels spinning in dirt: a crunching roar with bursts of thrown grit.
sndGenSignal dirtSkid() {
    const size_t n = size_t(kRate);
    sndGenSignal roar = loopedNoise(n, 12, sndGenBiquad::lowpass(kRate, 900.0, 0.9));
    sndGenSignal grit = loopedNoise(n, 13, sndGenBiquad::bandpass(kRate, 3200.0, 2.0));
    sndGenNoise bursts(14);
    sndGenSignal x(n);
    double envelope = 0.0;
    for (size_t i = 0; i < n; ++i) {
        if (bursts.uniform(0.0, 1.0) < 40.0 / kRate) envelope = bursts.uniform(0.5, 1.0);
        envelope *= 0.9985;
        const double t = double(i) / kRate;
        x[i] = roar[i] * (0.7 + 0.3 * std::sin(kTwoPi * 5.0 * t)) + grit[i] * (0.3 + 2.5 * envelope);
    }
    sndGenNormalise(x, 0.6);
    return x;
}

// Rolling over dirt and gravel: a low rumble with stones ticking off the underbody.
sndGenSignal dirtRoll() {
    const size_t n = size_t(kRate);
    sndGenSignal rumble = loopedNoise(n, 21, sndGenBiquad::lowpass(kRate, 220.0, 0.8));
    sndGenNoise stones(22);
    sndGenSignal ticks(n, 0.0);
    for (int k = 0; k < 26; ++k) {
        const size_t at = size_t(stones.uniform(0.0, double(n - 400)));
        const double pitch = stones.uniform(1800.0, 4200.0), level = stones.uniform(0.2, 0.6);
        for (size_t i = 0; i < 300; ++i) ticks[at + i] += level * std::sin(kTwoPi * pitch * double(i) / kRate) * std::exp(-double(i) / 40.0);
    }
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        x[i] = rumble[i] * (0.8 + 0.2 * std::sin(kTwoPi * 8.0 * t)) * 3.0 + ticks[i];
    }
    sndGenNormalise(x, 0.6);
    return x;
}

// Rolling on tarmac: a tyre roar with a faint tread hum.
sndGenSignal tarmacRoll() {
    const size_t n = size_t(kRate);
    sndGenSignal roar = loopedNoise(n, 31, sndGenBiquad::bandpass(kRate, 450.0, 0.7));
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        x[i] = roar[i] * 2.0 + 0.12 * std::sin(kTwoPi * 96.0 * t) + 0.05 * std::sin(kTwoPi * 192.0 * t);
    }
    sndGenNormalise(x, 0.55);
    return x;
}

// A collision: a body thump sweeping down, a burst of crunch, metal panels ringing and, for the big ones,
// glass and loose parts falling after.
sndGenSignal crash(uint32_t seed, bool big) {
    sndGenNoise r(seed);
    const double seconds = big ? r.uniform(1.2, 1.6) : r.uniform(0.45, 0.8);
    const size_t n = size_t(seconds * kRate);
    sndGenSignal x(n, 0.0);
    sndGenSignal crunch(n);
    for (double& v : crunch) v = r.white();
    sndGenFilter(crunch, sndGenBiquad::lowpass(kRate, big ? 2600.0 : 3400.0, 0.7));
    const double thumpFrom = r.uniform(90.0, 150.0), decay = big ? 0.35 : 0.18;
    double phase = 0.0;
    double partials[6], decays[6], levels[6];
    for (int k = 0; k < 6; ++k) {
        partials[k] = r.uniform(280.0, 3100.0);
        decays[k] = r.uniform(0.08, big ? 0.6 : 0.3);
        levels[k] = r.uniform(0.1, 0.35);
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        phase += kTwoPi * (35.0 + (thumpFrom - 35.0) * std::exp(-t / 0.06)) / kRate;
        double v = std::sin(phase) * std::exp(-t / 0.12) * 1.2;
        v += crunch[i] * std::exp(-t / decay) * 1.4;
        for (int k = 0; k < 6; ++k) v += levels[k] * std::sin(kTwoPi * partials[k] * t) * std::exp(-t / decays[k]);
        x[i] = v;
    }
    if (big) {
        for (int k = 0; k < 30; ++k) {
            const size_t at = size_t(r.uniform(0.08, seconds - 0.15) * kRate);
            const double pitch = r.uniform(3000.0, 7000.0), level = r.uniform(0.05, 0.25);
            for (size_t i = 0; i < 1500 && at + i < n; ++i)
                x[at + i] += level * std::sin(kTwoPi * pitch * double(i) / kRate) * std::exp(-double(i) / 250.0);
        }
    }
    sndGenEdgeFade(x, 64);
    sndGenNormalise(x, big ? 0.95 : 0.85);
    return x;
}

// Wind over open ground: a band of noise swelling twice in its four seconds.
sndGenSignal wind() {
    const size_t n = size_t(kRate * 4);
    sndGenSignal low = loopedNoise(n, 41, sndGenBiquad::bandpass(kRate, 380.0, 0.9));
    sndGenSignal high = loopedNoise(n, 42, sndGenBiquad::bandpass(kRate, 1300.0, 3.0));
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double swell = 0.75 + 0.25 * std::sin(kTwoPi * 0.5 * t), whistle = 0.6 + 0.4 * std::sin(kTwoPi * 0.25 * t + 1.0);
        x[i] = low[i] * swell + 0.4 * high[i] * whistle;
    }
    sndGenNormalise(x, 0.5);
    return x;
}

// A crowd by the track in stereo: two decorrelated murmurs with cheers rising and falling.
void crowd(sndGenSignal& left, sndGenSignal& right) {
    const size_t n = size_t(kRate * 3);
    const sndGenSignal l1 = loopedNoise(n, 51, sndGenBiquad::bandpass(kRate, 600.0, 1.5));
    const sndGenSignal l2 = loopedNoise(n, 52, sndGenBiquad::bandpass(kRate, 1700.0, 2.0));
    const sndGenSignal r1 = loopedNoise(n, 53, sndGenBiquad::bandpass(kRate, 620.0, 1.5));
    const sndGenSignal r2 = loopedNoise(n, 54, sndGenBiquad::bandpass(kRate, 1650.0, 2.0));
    left.assign(n, 0.0);
    right.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double cheerL = 0.6 + 0.4 * std::sin(kTwoPi * t / 3.0), cheerR = 0.6 + 0.4 * std::sin(kTwoPi * t / 3.0 + 2.0);
        left[i] = l1[i] * cheerL + 0.6 * l2[i] * cheerL * cheerL;
        right[i] = r1[i] * cheerR + 0.6 * r2[i] * cheerR * cheerR;
    }
    sndGenNormalise(left, 0.5);
    sndGenNormalise(right, 0.5);
}

// A bird call: a few falling chirps with a trill.
sndGenSignal bird(uint32_t seed) {
    sndGenNoise r(seed);
    const int chirps = 2 + int(r.uniform(0.0, 3.0));
    const size_t chirpLength = size_t(kRate * 0.09), gap = size_t(kRate * 0.05);
    sndGenSignal x((chirpLength + gap) * size_t(chirps) + gap, 0.0);
    for (int c = 0; c < chirps; ++c) {
        const double from = r.uniform(3800.0, 5200.0), to = r.uniform(2400.0, 3400.0), trill = r.uniform(25.0, 45.0);
        double phase = 0.0;
        for (size_t i = 0; i < chirpLength; ++i) {
            const double u = double(i) / double(chirpLength);
            phase += kTwoPi * (from + (to - from) * u + 180.0 * std::sin(kTwoPi * trill * u * 0.09)) / kRate;
            x[size_t(c) * (chirpLength + gap) + i] += std::sin(phase) * std::sin(kSndGenPi * u);
        }
    }
    sndGenNormalise(x, 0.5);
    return x;
}

sndGenSignal beep(double hz, double seconds, double decay) {
    const size_t n = size_t(kRate * seconds);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        x[i] = (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 3 * hz * t) + 0.1 * std::sin(kTwoPi * 5 * hz * t)) *
               std::exp(-t / decay);
    }
    sndGenEdgeFade(x, 80);
    sndGenNormalise(x, 0.7);
    return x;
}

// A car horn's quick blast: two reedy tones a third apart with a soft attack and release.
sndGenSignal horn(double low, double high, double seconds) {
    const size_t n = size_t(kRate * seconds);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double envelope = (1.0 - std::exp(-t / 0.01)) * std::min(1.0, (seconds - t) / 0.04);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h) v += (std::sin(kTwoPi * low * h * t) + std::sin(kTwoPi * high * h * t)) / (h * h);
        x[i] = std::tanh(1.8 * v) * envelope;
    }
    sndGenEdgeFade(x, 80);
    sndGenNormalise(x, 0.7);
    return x;
}

sndGenSignal click() {
    const size_t n = size_t(kRate * 0.06);
    sndGenNoise r(61);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        x[i] = r.white() * std::exp(-t / 0.002) + 0.6 * std::sin(kTwoPi * 2100.0 * t) * std::exp(-t / 0.012);
    }
    sndGenNormalise(x, 0.6);
    return x;
}

// Going back or hitting the end of a list: the choosing notes falling, lower.
sndGenSignal negative() {
    const size_t n = size_t(kRate * 0.2);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double hz = t < 0.08 ? 440.0 : 294.0;
        x[i] = (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t)) * std::exp(-std::fmod(t, 0.08) / 0.06);
    }
    sndGenEdgeFade(x, 60);
    sndGenNormalise(x, 0.6);
    return x;
}

// A refusal: a short low buzz of odd harmonics.
sndGenSignal disabled() {
    const size_t n = size_t(kRate * 0.15);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double buzz = 0.0;
        for (int h = 1; h <= 9; h += 2) buzz += std::sin(kTwoPi * 130.0 * h * t) / h;
        x[i] = buzz * std::exp(-t / 0.09);
    }
    sndGenEdgeFade(x, 60);
    sndGenNormalise(x, 0.55);
    return x;
}

// Changing a value: a quick blip gliding up.
sndGenSignal browse() {
    const size_t n = size_t(kRate * 0.05);
    sndGenSignal x(n);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        phase += kTwoPi * (1200.0 + 8000.0 * t) / kRate;
        x[i] = std::sin(phase) * std::exp(-t / 0.015);
    }
    sndGenEdgeFade(x, 40);
    sndGenNormalise(x, 0.5);
    return x;
}

sndGenSignal select() {
    const size_t n = size_t(kRate * 0.18);
    sndGenSignal x(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double hz = t < 0.07 ? 660.0 : 990.0;
        x[i] = std::sin(kTwoPi * hz * t) * std::exp(-std::fmod(t, 0.07) / 0.05);
    }
    sndGenEdgeFade(x, 60);
    sndGenNormalise(x, 0.6);
    return x;
}

// One race track: four bars of drums, bass and a lead arpeggio over a chord loop; `root` in Hz, `bpm`
// beats a minute, `shape` picks the arpeggio.
void musicTrack(double root, double bpm, int shape, uint32_t seed, sndGenSignal& left, sndGenSignal& right) {
    const double beat = 60.0 / bpm;
    const size_t n = size_t(std::lround(beat * 16.0 * kMusicRate));
    left.assign(n, 0.0);
    right.assign(n, 0.0);
    sndGenNoise r(seed);
    sndGenSignal hat(n), snare(n);
    for (double& v : hat) v = r.white();
    for (double& v : snare) v = r.white();
    sndGenFilter(hat, sndGenBiquad::highpass(kMusicRate, 7000.0, 0.7));
    sndGenFilter(snare, sndGenBiquad::bandpass(kMusicRate, 1800.0, 0.6));
    const double chords[4][4] = {{0, 0, 5, 7}, {0, 3, 5, 10}, {0, 5, 7, 3}, {0, 7, 10, 5}};
    const double* roots = chords[shape & 3];
    const double arpeggio[8] = {0, 7, 12, 15, 12, 7, 19, 12};
    double bassPhase = 0.0, leadPhase = 0.0, kickPhase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kMusicRate;
        const double inBeat = std::fmod(t, beat), inEighth = std::fmod(t, beat / 2.0), inSixteenth = std::fmod(t, beat / 4.0);
        const int beatIndex = int(t / beat), sixteenth = int(t / (beat / 4.0));
        const double chordRoot = root * std::pow(2.0, roots[(beatIndex / 4) & 3] / 12.0);
        kickPhase += kTwoPi * (45.0 + 110.0 * std::exp(-inBeat / 0.03)) / kMusicRate;
        const double kick = std::sin(kickPhase) * std::exp(-inBeat / 0.16);
        const double sn = (beatIndex % 2 == 1) ? snare[i] * std::exp(-inBeat / 0.09) * 1.4 : 0.0;
        const double ht = hat[i] * std::exp(-inEighth / 0.025) * 0.5;
        bassPhase += kTwoPi * chordRoot / 2.0 / kMusicRate;
        const double bass = std::tanh(2.5 * std::sin(bassPhase)) * (0.7 + 0.3 * std::exp(-inEighth / 0.1));
        leadPhase += kTwoPi * chordRoot * 2.0 * std::pow(2.0, arpeggio[sixteenth & 7] / 12.0) / kMusicRate;
        const double lead = (frac(leadPhase / kTwoPi) < 0.5 ? 1.0 : -1.0) * std::exp(-inSixteenth / 0.07) * 0.22;
        const double centre = 0.9 * kick + 0.5 * bass + 0.45 * sn;
        left[i] = centre + 0.7 * ht + 0.8 * lead;
        right[i] = centre + 0.4 * ht + 1.0 * lead;
    }
    sndGenFilter(left, sndGenBiquad::lowpass(kMusicRate, 9000.0, 0.707));
    sndGenFilter(right, sndGenBiquad::lowpass(kMusicRate, 9000.0, 0.707));
    sndGenEdgeFade(left, 256);
    sndGenEdgeFade(right, 256);
    sndGenNormalise(left, 0.8);
    sndGenNormalise(right, 0.8);
}

// The finish fanfare: brassy chords, tonic, subdominant, dominant, tonic.
void fanfare(sndGenSignal& left, sndGenSignal& right) {
    const size_t n = size_t(kRate * 3.2);
    left.assign(n, 0.0);
    right.assign(n, 0.0);
    const double steps[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {12, 16, 19}};
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const int chord = std::min(3, int(t / 0.6));
        const double inChord = t - 0.6 * chord;
        const double envelope = (1.0 - std::exp(-inChord / 0.02)) * std::exp(-inChord / (chord == 3 ? 0.9 : 0.45));
        double l = 0.0, r = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double hz = 261.63 * std::pow(2.0, steps[chord][k] / 12.0);
            double saw = 0.0;
            for (int h = 1; h <= 8; ++h) saw += std::sin(kTwoPi * hz * h * t) / h;
            (k == 0 ? l : k == 2 ? r : l) += saw;
            if (k == 1) r += saw;
        }
        left[i] = l * envelope;
        right[i] = r * envelope;
    }
    sndGenEdgeFade(left, 100);
    sndGenEdgeFade(right, 100);
    sndGenNormalise(left, 0.7);
    sndGenNormalise(right, 0.7);
}
}  // namespace

bool sndGenMakeContent(std::vector<sndGenFile>& out) {
    out.clear();
    // Engine speeds of the sample car (a big-bore growl) and of its computer-driven twin (a brighter
    // note), in multiples of 4 Hz.
    const double speeds[2][4] = {{40, 72, 112, 164}, {44, 80, 124, 176}};
    const char* bands[4] = {"idle", "low", "mid", "high"};
    for (int type = 0; type < 2; ++type)
        for (int b = 0; b < 4; ++b)
            out.push_back(wave(std::string("engines/") + kSndGenEngineTypes[type] + "_" + bands[b],
                               engineLoop(speeds[type][b], type == 0 ? 1.15 : 0.85, type == 0 ? 0.6 : 0.3, uint32_t(100 + type * 10 + b))));
    out.push_back(wave("vehicles/dirt_skid", dirtSkid()));
    out.push_back(wave("vehicles/tarmac_skid", tarmacSkid()));
    out.push_back(wave("vehicles/dirt", dirtRoll()));
    out.push_back(wave("vehicles/tarmac", tarmacRoll()));
    for (int i = 1; i <= 4; ++i) out.push_back(wave("vehicles/big_crash" + std::to_string(i), crash(uint32_t(200 + i), true)));
    for (int i = 4; i <= 12; ++i) out.push_back(wave("vehicles/crash" + std::to_string(i), crash(uint32_t(300 + i), false)));
    // The traffic's horns: odd-numbered cars sound the first, even-numbered the second.
    out.push_back(wave("vehicles/horn1quick", horn(392.0, 494.0, 0.45)));
    out.push_back(wave("vehicles/horn2quick", horn(330.0, 415.0, 0.4)));
    out.push_back(wave("ambient/wind", wind()));
    for (int i = 1; i <= 3; ++i) out.push_back(wave("ambient/bird" + std::to_string(i), bird(uint32_t(400 + i))));
    sndGenSignal left, right;
    crowd(left, right);
    out.push_back(waveStereo("ambient/crowd", left, right, kRate));
    out.push_back(wave("countdown/countdown", beep(880.0, 0.35, 0.15)));
    out.push_back(wave("countdown/start1", beep(1760.0, 0.9, 0.35)));
    // The front end's five sounds, by the names the widgets ask for.
    out.push_back(wave("frontend/ButtonClick", click()));
    out.push_back(wave("frontend/ButtonPositive", select()));
    out.push_back(wave("frontend/ButtonNegative", negative()));
    out.push_back(wave("frontend/ButtonDisabled", disabled()));
    out.push_back(wave("frontend/Browse", browse()));
    // The name screen's letter taken from the wheel: a short high blip.
    out.push_back(wave("frontend/letterSelect", beep(1318.5, 0.08, 0.03)));

    const double roots[4] = {82.41, 98.0, 73.42, 110.0};
    const double tempos[4] = {128.0, 140.0, 120.0, 150.0};
    for (int i = 0; i < 4; ++i) {
        musicTrack(roots[i], tempos[i], i, uint32_t(500 + i), left, right);
        sndGenFile track{"pc/audio/music/track0" + std::to_string(i + 1) + ".mp3", {}};
        if (!sndGenEncodeMp3(sndGenPcmStereo(left, right), track.bytes)) return false;
        out.push_back(std::move(track));
    }
    fanfare(left, right);
    out.push_back(waveStereo("music/finish", left, right, kRate));
    // The front end's track ("Music/Frontend"), slower and lower than the race tracks.
    musicTrack(65.41, 96.0, 1, 510u, left, right);
    {
        sndGenFile track{"pc/audio/music/frontend.mp3", {}};
        if (!sndGenEncodeMp3(sndGenPcmStereo(left, right), track.bytes)) return false;
        out.push_back(std::move(track));
    }
    // The stings' sounds, each loaded by its bank while its movie plays.
    out.push_back(wave("stings/publisher", beep(523.25, 1.2, 0.6)));
    out.push_back(wave("stings/developer", beep(392.0, 1.2, 0.6)));
    out.push_back(text("pc/audio/publisher.bnd", "stings/publisher\n"));
    out.push_back(text("pc/audio/developer.bnd", "stings/developer\n"));

    // The race's samples preloaded by a bank, the demo's by its scene hint list.
    out.push_back(text("pc/audio/race.bnd",
                       "vehicles/dirt_skid\nvehicles/tarmac_skid\nvehicles/dirt\nvehicles/tarmac\n"
                       "countdown/countdown\ncountdown/start1\n"));
    out.push_back(text("pc/scenes/demo.aht", "ambient/wind\nambient/crowd\nambient/bird1\nambient/bird2\nambient/bird3\n"));
    return true;
}
