// Second base of every sound object: where it sounds and over which range it fades.
#pragma once
#include <cstdint>

#include "engine/core/enEggHandle.h"

class enSound3dParams {
public:
    virtual ~enSound3dParams() = default;

    /// A minimum distance of exactly this marks a sound without a range of its own.
    static constexpr float kDefaultMinDistance = 8000.0f;
    static constexpr float kDefaultMaxDistance = 9000.0f;

    /// The gain heard at a distance: the volume inside the minimum distance, 0 beyond the maximum,
    /// falling linearly between (the volume when both distances are equal).
    float rangeGain(float distance, float volume) const;
    /// Gains of several listeners: t = g + t for one view, t = g + 0.65 t for more, limited to 1 after
    /// each view.
    static float combineListenerGains(const float* gains, int count);
    bool hasOwnRange() const { return minDistance != kDefaultMinDistance; }

    enEggHandle attached;  // the entity whose position the sound follows; a destroyed one reads empty
    float position[3] = {0.0f, 0.0f, 0.0f};  // world position (followed from the entity while attached)
    float velocity[3] = {0.0f, 0.0f, 0.0f};  // metres per second, for hardware 3D voices
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
    int32_t flat = 0;  // non-zero (read as a byte): played in 2D, without position
};
