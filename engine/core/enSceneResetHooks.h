// The scene state that later subsystems keep and the scene reset empties: the movie request, the
// surface probe's cache and the crowd impostors' record registry. Each slot holds a do-nothing
// holder until its subsystem installs its own.
#pragma once

/// One holder of scene state; sceneReset empties what the scene left in it.
class enSceneStateHolder {
public:
    virtual ~enSceneStateHolder() = default;
    virtual void sceneReset() {}
};

class enSceneResetHooks {
public:
    enum Slot : int {
        MOVIE_REQUEST,   // reset after the music request
        SURFACE_PROBE,   // its cache of landscape triangles under points
        CROWD_RECORDS,   // the crowd impostors' records, when the registry exists
        SLOT_COUNT
    };

    static enSceneResetHooks& instance();
    /// Installs a holder (not owned); null puts the do-nothing holder back.
    void install(Slot slot, enSceneStateHolder* holder);
    enSceneStateHolder& holder(Slot slot) const;

private:
    enSceneStateHolder* m_holders[SLOT_COUNT] = {};
};
