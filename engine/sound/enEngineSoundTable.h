// The engine-sound table: per engine type up to four looping samples, each faded over a window of the rev
// ratio and pitched across it, read from "enfxrevs.dat".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enName.h"

class enFile;

struct enEngineSample {
    std::string sample;  // the cache's sample name; empty for "__None"
    bool hasSample = false;
    uint8_t enabled = 0;
    float gain = 0.0f;
    int32_t spare = 0;
    float low = 0.0f, fadeInEnd = 0.0f, fadeOutStart = 0.0f, high = 0.0f;
    float pitchLow = 0.0f, pitchHigh = 0.0f;
};

struct enEngineSoundLine {
    std::string name;
    uint8_t flag = 0;
    float values[4] = {};
};

struct enEngineSoundType {
    enName name;
    enEngineSample samples[4];
    float curveA[4][9] = {};
    float curveB[4][9] = {};
    int32_t sampleCount = 0;
    enEngineSoundLine firstLine;   // two values
    enEngineSoundLine secondLine;  // four values
};

class enEngineSoundTable {
public:
    enEngineSoundTable();
    /// The first type with the section name, else the default "Invalid" type without samples.
    const enEngineSoundType& find(enName name) const;
    /// Adds a type, replacing one of the same name.
    void add(const enEngineSoundType& type);
    size_t size() const { return m_types.size(); }

    /// Reads the sections of an open file into the table, line by line (see the reader for the rules).
    void read(enFile& file, const char* fileName);
    /// The same over text in memory (tests and the sample generator's check).
    void readText(const char* text, size_t length, const char* fileName);

private:
    template <typename NextLine> void readLines(NextLine next, const char* fileName);
    std::vector<enEngineSoundType> m_types;  // [0] is the default "Invalid" type
};
