// The engine in process on one of data/'s scenes (the scene with its profile, models, collision and
// sounds from data/, saves below a temporary folder), on the scripted platform and input: started as
// the program starts it, ticked as the main loop ticks, and taken down again, for tests and
// benchmarks. Without a device nothing is drawn; with one, the render system starts it off screen at
// 640x480.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/scripted/inpScriptedSystem.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

class gfxSystem;
class enEgg;

class sfSceneRig {
public:
    explicit sfSceneRig(const char* scene = "samplerace");
    ~sfSceneRig();

    /// Starts the engine on the scene: `beforeStart` runs after the start has merged the scene's profile,
    /// before the scene's entities hatch on the first tick (where a race launch writes the race
    /// description); then ticks once, and on until `ready` answers true (by default: the scene's own
    /// file has loaded; the loads it asks for, a race's HUD groups, may follow it), at most `maxTicks` in all.
    /// False when the device did not start or `ready` did not come to hold.
    bool load(const std::function<void()>& beforeStart = {});
    /// Takes the engine down; load may run again after it.
    void unload();
    /// One tick as the main loop runs it, without drawing; then `afterTick` when set.
    void tick();
    /// The tick without its file-queue run: what the tick asked to load waits for runFiles (a test reads a
    /// scene's end before the next scene's reset).
    void tickHoldingFiles();
    void runFiles();
    /// Draws one frame through the display window and reads the back buffer back (0xRRGGBB a pixel,
    /// 640x480, top row first); with `png` set, also writes it there. Empty when there is no device or
    /// the picture could not be read or written.
    static std::vector<uint32_t> drawFrame(const std::string& png = "");
    /// The back buffer as it stands, read back as drawFrame reads it.
    static std::vector<uint32_t> readFrame(const std::string& png = "");

    /// The entity of that name in the loaded scene, or null.
    static enEgg* entity(const char* name);
    /// Kills a race's camera directors, which would move view 0 every tick: the test holds the camera itself.
    static void holdCamera();

    /// Set before load: makes the device the render system starts (off screen, windowed, 32-bit).
    gfxSystem* (*device)() = nullptr;
    /// Set before load: false leaves the resource services the test installed in place of the models
    /// subsystem.
    bool models = true;
    std::function<bool()> ready;
    int maxTicks = 16;
    std::function<void()> afterTick;
    wsScriptedPlatform platform;
    inpScriptedSystem input;

private:
    struct Folders;
    std::string m_scene;
    std::unique_ptr<Folders> m_folders;
    bool m_loaded = false;
};
