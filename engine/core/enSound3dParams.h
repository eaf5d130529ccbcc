// Second base of every sound object: where it sounds and over which range it fades.
#pragma once
#include <cstdint>

class enEgg;

class enSound3dParams {
public:
    virtual ~enSound3dParams() = default;

    /// An inner distance of exactly this marks a sound without a range of its own.
    static constexpr float kDefaultInnerDistance = 8000.0f;
    static constexpr float kDefaultOuterDistance = 9000.0f;

    /// The gain heard at a distance: the volume inside the inner distance, 0 beyond the outer one,
    /// falling linearly between.
    float rangeGain(float distance, float volume) const;
    /// Gains of several listeners: total = gain + 0.65 x previous total, clamped to 1.
    static float combineListenerGains(const float* gains, int count);
    bool hasOwnRange() const { return innerDistance != kDefaultInnerDistance; }

    enEgg* entity = nullptr;  // when set, the sound follows that entity
    float position[3] = {0.0f, 0.0f, 0.0f};  // used while no entity is attached
    uint8_t reserved[16] = {};
    float innerDistance = kDefaultInnerDistance;
    float outerDistance = kDefaultOuterDistance;
    uint8_t flag = 0;
};
