// Loads, resets and names scenes; keeps the countdown of frames not drawn after a load; runs the engine's
// fixed per-tick steps around the world update.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"

class enSceneManager {
public:
    static enSceneManager& instance();

    /// Asks for a load. Until scene files are read the request is only recorded (see loadRequests).
    void loadScene(enName name, bool reset, bool hatch, int32_t framesNotDrawn);
    void loadSceneDefault(enName name) { loadScene(name, true, true, 1); }
    void saveScene(enName name, bool reloadAfter);
    /// The scene reset: every engine manager that holds scene state starts again.
    void reset();
    void loadFinished(bool success) { currentScene = success ? requestedScene : enName("Default"); }
    void addPreloadScene(enName id) {
        if (!id.isNull()) preloadScenes.push_back(id);
    }

    void stepBegin();
    void worldUpdate();
    void stepEnd();

    enName currentScene{"Default"};
    enName requestedScene;
    uint8_t reloadAfterSave = 0;
    /// Frames the main loop leaves undrawn after a load; it counts this down once per tick.
    int32_t framesNotDrawn = 0;
    std::vector<enName> preloadScenes;

    struct LoadRequest {
        enName name;
        bool reset;
        bool hatch;
        int32_t framesNotDrawn;
    };
    /// Loads asked for, in order; the scene-file reader takes them over.
    std::vector<LoadRequest> loadRequests;
};
