// The engine in process on the sample race (data/pc/scenes/samplerace.xml with its profile, models and
// collision from data/), without a display, on the scripted platform and input: loaded, ticked as the
// main loop ticks, and taken down again, for tests and benchmarks.
#pragma once
#include <functional>
#include <memory>

#include "platform/input/scripted/inpScriptedSystem.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

class sfSampleRaceRig {
public:
    sfSampleRaceRig();
    ~sfSampleRaceRig();

    /// Loads the sample race; `beforeStart` runs after the start has merged its profile, before the scene
    /// loads (where a race launch writes the race description). False when the
    /// scene did not come up.
    bool load(const std::function<void()>& beforeStart = {});
    /// Takes the engine down; load may run again after it.
    void unload();
    /// One tick as the main loop runs it, without drawing; then `afterTick` when set.
    void tick();

    std::function<void()> afterTick;
    wsScriptedPlatform platform;
    inpScriptedSystem input;

private:
    struct Folders;
    std::unique_ptr<Folders> m_folders;
    bool m_loaded = false;
};
