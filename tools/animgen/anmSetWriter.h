// The writer of animation-set files from a description, in the layout the animation-set reader
// takes; it can also list where each count and length field lies, so tests can damage them.
#pragma once
#include "engine/model/enAnimTrackSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct anmTrackSetDesc {
    std::string name;
    uint32_t nameSlot = 0;  // the header's first word; the reader overwrites it
    int32_t frameCount = 1;
    int32_t boneCount = -1;  // -1: the number of tracks
    uint8_t looping = 0;
    std::vector<std::vector<enPackedKey>> tracks;  // per bone
    struct Mask {
        std::string bone;
        int32_t driven = 0;
    };
    std::vector<Mask> masks;
    struct Extra {
        std::string name;
        int32_t value = 0;
        float amount = 0.0f;
    };
    std::vector<Extra> extras;
};

struct anmEntryDesc {
    std::string name;
    float motion[3] = {0, 0, 0};
    float frameCount = 1.0f;
    float framesPerSecond = 30.0f;
    int32_t further = 0;
    struct Event {
        std::string name;
        float phase = 0.0f;
    };
    std::vector<Event> events;
};

struct anmSetDesc {
    int32_t magic = 53261;
    int32_t version = 3;
    int32_t headWord = 0;
    std::vector<anmTrackSetDesc> trackSets;
    std::vector<std::array<float, 3>> translations;
    std::vector<anmEntryDesc> entries;
};

/// Where one field of a written file lies: its name ("entry 1 event count") and byte offset.
struct anmField {
    std::string name;
    size_t offset;
    bool shortString;  // a 16-bit string length, else an int32 count
};

/// The file's bytes; `fields`, when given, receives every count and string length in file order.
std::vector<uint8_t> anmWriteSetFile(const anmSetDesc& set, std::vector<anmField>* fields = nullptr);
