// The player's view-distance level: loaded from the broker's "EnRender/ViewDistScale" and written back to it.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaViewDistanceSetting {
public:
    static constexpr int32_t kDefaultLevel = 3;
    static constexpr int32_t kMaxLevel = 4;

    static gaViewDistanceSetting& instance();

    /// Level 3, or the broker's integer clamped to 0 to 4 when the key holds a value.
    void load();
    /// Stores the level as the broker integer the renderer reads.
    void apply() const;

    enName key;
    int32_t level = kDefaultLevel;

private:
    gaViewDistanceSetting();
};
