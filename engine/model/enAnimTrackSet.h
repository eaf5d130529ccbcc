// The rotation tracks of one animation: per bone a run of packed keys, the animation's frame and
// bone counts, its looping flag and per-bone layer masks; shared through counted handles.
#pragma once
#include "engine/core/enName.h"

#include <cstdint>
#include <vector>

/// Five 16-bit words P, Q, R, T, F: three signed 14-bit angles packed in P, Q and R, the span of
/// further frames in R's low six bits, the translation index T and the frame F.
struct enPackedKey {
    uint16_t p = 0, q = 0, r = 0, t = 0, f = 0;

    static constexpr float kAngleUnit = 0.0003834952f;  // 2 pi / 16384 radians
    int32_t angle1() const;
    int32_t angle2() const;
    int32_t angle3() const;
    int32_t span() const { return r & 0x3F; }
    /// Packs three 14-bit angle values (taken modulo 2^14) and a span below 64.
    static enPackedKey pack(int32_t a1, int32_t a2, int32_t a3, int32_t span, uint16_t translation, uint16_t frame);
};

/// A rotation as a quaternion x, y, z, w.
struct enAnimQuat {
    float x = 0, y = 0, z = 0, w = 1;
};

/// One bone's layer mask record: the bone's name id and whether a layered animation drives it (1).
struct enAnimBoneMask {
    int32_t bone = 0;
    int32_t driven = 0;
};

/// A record of the track set's first further vector, kept as read.
struct enAnimTrackExtra {
    enName name;
    int32_t value = 0;
    float amount = 0.0f;
};

class enAnimTrackSet {
public:
    static constexpr size_t kHeaderBytes = 36;

    /// A new track set held by one handle (count 1).
    static enAnimTrackSet* create();
    /// Lowers the count of a handle; destroys the set when it reaches 0. Null is ignored.
    static void release(enAnimTrackSet* set);
    /// Another handle to the set.
    static enAnimTrackSet* retain(enAnimTrackSet* set);
    int32_t handleCount() const { return m_count; }

    /// The rotation of one frame of a bone and the key's translation index. A bone outside the
    /// tracks, or a track without keys, answers the identity and index 0.
    enAnimQuat sampleKey(int32_t bone, int32_t frame, uint16_t& translation) const;
    /// The rotation at a fractional frame position, with the translation indices of the two frames used.
    enAnimQuat sample(int32_t bone, float time, bool looping, uint16_t& translation0, uint16_t& translation1) const;

    std::vector<std::vector<enPackedKey>> tracks;  // track i is bone i's keys
    enName name;
    int32_t frameCount = 0;
    int32_t boneCount = 0;
    uint8_t looping = 0;
    uint8_t headerRest[kHeaderBytes - 13] = {};  // header bytes 13 to 35, kept as read
    std::vector<enAnimBoneMask> masks;
    std::vector<enAnimTrackExtra> extras;
    std::vector<int32_t> furtherSecond;

private:
    enAnimTrackSet() = default;
    ~enAnimTrackSet() = default;
    int32_t m_count = 1;
};

/// Spherical interpolation of q0 and q1 (already on q0's side) at u.
enAnimQuat enAnimSlerp(const enAnimQuat& q0, const enAnimQuat& q1, float u);
