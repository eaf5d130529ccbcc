// A model's bones for skeletal animation: the bind pose with its hierarchy links, each bone's
// offset matrix, the per-vertex skin records and the bone names.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"

#include <cstdint>
#include <vector>

/// 72 bytes as stored: the matrix, whether the next bone is this one's first child, the index of
/// the next sibling (-1 for none) and four bytes kept as read.
struct enBone {
    enMatrix44 matrix = enMatrix44::identity();
    int16_t hasChildren = 0;
    int16_t nextSibling = -1;
    uint8_t further[4] = {0, 0, 0, 0};
};

/// 36 bytes as stored: the influence count, then per influence a weight and a bone id.
struct enSkinRecord {
    uint16_t count = 0;
    uint16_t unused = 0;
    struct Influence {
        float weight = 0.0f;
        uint16_t bone = 0;
        uint16_t unused = 0;
    } influences[4];
};
static_assert(sizeof(enSkinRecord) == 36, "the skin record keeps its stored size");

struct enModelSkeleton {
    std::vector<enBone> bindPose;  // depth first: a bone's first child is the next bone
    std::vector<enBone> offsets;
    std::vector<enSkinRecord> skin;  // one per vertex of the model
    std::vector<enName> boneNames;
    bool hasBones() const { return !bindPose.empty(); }
};
