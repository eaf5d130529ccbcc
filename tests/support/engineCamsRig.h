// The "enginecams" scene from data/ with its profile, loaded in process as the program's start loads it, on
// the scripted platform and a given graphics device; shared by the scene's tests and the panel benchmark.
#pragma once
#include <memory>
#include <string>

#include "engine/data/enPathManager.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

class enEgg;
class gfxSystem;

namespace sfTest {

class EngineCamsRig {
public:
    EngineCamsRig() = default;
    ~EngineCamsRig();
    EngineCamsRig(const EngineCamsRig&) = delete;
    EngineCamsRig& operator=(const EngineCamsRig&) = delete;

    /// Starts the device at 640 by 480 and the game on the scene, ticking until the rider is hatched;
    /// false with the reason in `output` (which holds everything printed meanwhile).
    bool open(gfxSystem* (*device)(), std::string& output);
    /// One tick as the main loop's engine step, then the file queue.
    void tick();
    static enEgg* egg(const char* name);

    wsScriptedPlatform platform;

private:
    std::unique_ptr<enPathManager> m_paths;
    bool m_open = false;
};

}  // namespace sfTest
