// The engine's game object: starts, steps and stops the engine through the game interface.
#pragma once
#include "engine/core/enName.h"

class enGameHooks;

class enGame {
public:
    static enGame& instance();

    /// Installs the game interface (not owned); null puts the do-nothing one back.
    static void setHooks(enGameHooks* hooks);
    static enGameHooks& hooks();

    void loadSettings();
    /// Sets the broker's defaults, then answers the game interface's init.
    bool init();
    bool start();
    void shutdown();
    /// The full engine reset.
    void reset();
    void stepBegin();
    void stepUpdate();
    void stepEnd();

    enName currentProfile;

private:
    enGame();
};
