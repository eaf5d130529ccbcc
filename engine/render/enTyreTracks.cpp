// enTyreTracks: the capacity by quality.
#include "engine/render/enTyreTracks.h"

#include "engine/core/enBroker.h"

enTyreTracks* enTyreTracks::create() {
    auto* tracks = new enTyreTracks();
    enBroker& broker = enBroker::instance();
    const enName quality("DirectX/Options/TyretrackQuality");
    const int32_t level = broker.exists(quality) ? broker.getInt(quality) : 3;
    switch (level) {
    case 1: tracks->capacity = 66; break;
    case 2: tracks->capacity = 133; break;
    case 3: tracks->capacity = 200; break;
    default: tracks->capacity = 0; break;
    }
    return tracks;
}
