// A 3D part's tyre-track renderer: whether the part leaves tracks and takes them, and how many track
// pieces it keeps by the tyre-track quality. The track strips themselves are drawn by the renderer's
// tyre-track pass when it lands.
#pragma once
#include <cstdint>

#include "engine/core/enPartObjects.h"

class enTyreTracks : public enTrackSettings {
public:
    /// A renderer sized by "DirectX/Options/TyretrackQuality": 1 keeps 66 pieces, 2 133, 3 or no key
    /// 200; any other value disables it (0 pieces, nothing drawn).
    static enTyreTracks* create();
    bool enabled() const { return capacity > 0; }

    int32_t capacity = 0;
};
