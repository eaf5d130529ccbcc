// What the crowd sprite batcher asks of a crowd: the texture of a sprite frame and the frame table,
// and the 36-byte sprite record of a crowd's sprite list. The models subsystem's crowds answer it.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

/// One sprite of a crowd's sprite list: its centre, the extents of its quad from the centre, a
/// further word and its index into the crowd's frame table.
struct enCrowdSprite {
    static constexpr size_t kBytes = 36;
    float x = 0, y = 0, z = 0;
    float left = 0, right = 0, bottom = 0, top = 0;
    uint32_t further = 0;
    int32_t frame = 0;

    /// The record at `index` of a sprite list; the caller keeps the index inside the list.
    static enCrowdSprite at(const std::vector<uint8_t>& sprites, size_t index) {
        enCrowdSprite s;
        std::memcpy(&s, sprites.data() + index * kBytes, kBytes);
        return s;
    }
    /// The number of whole records in a sprite list.
    static size_t count(const std::vector<uint8_t>& sprites) { return sprites.size() / kBytes; }
};
static_assert(sizeof(enCrowdSprite) == enCrowdSprite::kBytes, "the sprite record is 36 bytes");

class enCrowd {
public:
    /// A frame-table entry: a word of the crowd's, whether the frame is drawn mirrored, and the
    /// word handed to the shader with every vertex (the tint of a crowd sprite).
    struct Frame {
        int32_t word = 0;
        uint8_t mirrored = 0;
        uint32_t frameWord = 0xFFFFFFFFu;
    };

    virtual ~enCrowd() = default;
    /// The texture of a frame; an empty reference for an index outside the frame table.
    virtual enResourceRef frameTexture(int32_t frame) const = 0;
    /// The frame-table entry; false for an index outside the table.
    virtual bool frameEntry(int32_t frame, Frame& out) const = 0;
    /// The name messages give the crowd by.
    virtual enName crowdName() const = 0;
};
