// Loads, saves, resets and names scenes; keeps the countdown of frames not drawn after a load; runs the
// engine's fixed per-tick steps around the world update.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/data/enFileRequest.h"

/// One load or save of a scene file on the deferred file queue.
class enSceneJob : public enFileRequest {
public:
    uint8_t hatch = 0;
    uint8_t reset = 0;

    /// The load completion: reset (or only the EGG lists cleared), parse, apply, hatch, tell the listeners.
    void dataArrived() override;
    void saved() override;
    void openFailed() override;
    void failed() override;
};

class enSceneManager {
public:
    static enSceneManager& instance();

    /// Queues a load of the scene, run at the file queue's next pass. Loading "frontend" is skipped while
    /// "BeenInRace" exists and is false.
    void loadScene(enName name, bool reset, bool hatch, int32_t framesNotDrawn);
    void loadSceneDefault(enName name) { loadScene(name, true, true, 1); }
    /// Queues a save of the current EGG and marker lists as the scene of that name (with its ".bak" copy).
    void saveScene(enName name, bool reloadAfter);
    /// The scene reset: every engine manager that holds scene state starts again.
    void reset();
    /// Where in the reset a subsystem's own step runs.
    enum ResetStep : int {
        RESET_WITH_SOUND,     // after the sound manager and the music request (the movie request)
        RESET_AFTER_COUNTER,  // after the scene frame counter restarts (surface probe cache, crowd records)
        RESET_STEP_COUNT
    };
    /// A step of the reset that a subsystem above the core installs (the core names none of them);
    /// hooks of a step run in the order added. Adding one twice keeps one.
    void addResetHook(void (*hook)(), ResetStep step = RESET_AFTER_COUNTER);
    void loadFinished(bool success) { currentScene = success ? requestedScene : enName("Default"); }
    /// Records the name as requested; answers the existing scene file's full path.
    enName findSceneFile(enName name);
    /// Records the name as requested; answers the path scenes are written to ("/" separators).
    enName makeScenePath(enName name);
    /// Adds a name to the list of known scene names (the editors offer them).
    void addListName(enName name) { listNames.push_back(name); }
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
    std::vector<enName> listNames;

private:
    std::vector<void (*)()> m_resetHooks[RESET_STEP_COUNT];
};

/// One-shot jobs run at the start of the next tick.
class enPendingJob {
public:
    virtual ~enPendingJob() = default;
    virtual void run() = 0;
};

class enPendingJobs {
public:
    static enPendingJobs& instance();
    /// The list owns the job from now on.
    void add(enPendingJob* job) { m_jobs.emplace_back(job); }
    /// Runs and destroys the jobs in order, also those that running jobs add.
    void runAll();
    size_t count() const { return m_jobs.size(); }

private:
    std::vector<std::unique_ptr<enPendingJob>> m_jobs;
};
