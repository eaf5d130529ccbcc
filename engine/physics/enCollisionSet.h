// A model's collision data, each member set by its own model-file chunk: the index table (1), the
// auxiliary record (2), the node-object plane tree (100), the entity-collision template (101), the
// cylinder-volume template (102) and the indexed plane tree (103). The model owns it; the collision
// manager reads it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"

class enByteCursor;

/// The auxiliary record, kept as read (no query uses it).
struct enCollisionAuxRecord {
    float value1 = 0.0f;
    float vector2[3] = {0, 0, 0};
    int32_t ints3[3] = {0, 0, 0};
    int32_t ints4[3] = {0, 0, 0};
    float vector5[3] = {0, 0, 0};
    float vector6[3] = {0, 0, 0};
    int32_t ints7[3] = {0, 0, 0};
    int32_t value8 = 0;
    std::vector<std::vector<std::array<int32_t, 3>>> lists;
};

class enCollisionSet {
public:
    static constexpr bool isCollisionChunk(int32_t id) { return id == 1 || id == 2 || (id >= 100 && id <= 103); }

    enCollisionSet() = default;
    /// A tree that leaves with its model is taken out of every collision manager's world slot first.
    ~enCollisionSet();
    enCollisionSet(const enCollisionSet&) = delete;
    enCollisionSet& operator=(const enCollisionSet&) = delete;

    /// Reads the body of a collision chunk into its member, replacing what an earlier chunk of the same
    /// id set. False, with the one line the loader printed, when the body is bad: the load fails.
    bool readChunk(int32_t id, enByteCursor& in);

    std::vector<int32_t> indexTable;
    std::unique_ptr<enCollisionAuxRecord> auxRecord;
    std::unique_ptr<enBspFileTree> nodeTree;
    std::unique_ptr<enEntityCollision> entityCollision;
    std::unique_ptr<enEntityVolume> entityVolume;
    std::unique_ptr<enBspIndexTree> indexTree;
};
