// Loads, resets and names scenes; keeps the countdown of frames not drawn after a load.
#pragma once
#include <cstdint>

class enSceneManager {
public:
    static enSceneManager& instance();

    /// Frames the main loop leaves undrawn after a load; it counts this down once per tick.
    int32_t framesNotDrawn = 0;
};
