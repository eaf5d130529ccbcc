// The game's sound content made from code: engine loops for two engine types, surface loops, crashes,
// ambient sounds, the countdown, the front end's five sounds, the race music and the name lists that
// preload them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct sndGenFile {
    std::string path;  // relative to the data folder, "/" separated ("pc/audio/vehicles/dirt.wav")
    std::vector<uint8_t> bytes;
};

/// Every generated file, in a fixed order. False (with one line) when the MP3 encoder is missing.
bool sndGenMakeContent(std::vector<sndGenFile>& out);

/// Encodes 44100 Hz stereo frames as a bit-exact MP3 stream (constant 128 kbit/s, no tags).
bool sndGenEncodeMp3(const std::vector<int16_t>& frames, std::vector<uint8_t>& out);

/// The two engine types: the sample car's and its "ai" twin, as "enfxrevs.dat" names their sections.
extern const char* const kSndGenEngineTypes[2];
