// Objects told when a scene file has been loaded or saved, and the registry that tells them.
#pragma once
#include <vector>

#include "engine/core/enName.h"

class enSceneListener {
public:
    /// Registers with enSceneListeners for the object's whole life.
    enSceneListener();
    virtual ~enSceneListener();
    enSceneListener(const enSceneListener&) = delete;
    enSceneListener& operator=(const enSceneListener&) = delete;

    virtual void sceneLoaded() {}
    virtual void sceneSaved() {}
};

class enSceneListeners {
public:
    static enSceneListeners& instance();
    /// Stores the file name, then tells every listener in registration order. Listeners must not
    /// register or unregister listeners from inside a notice: the list is walked in place (one added
    /// then is told as well; one removed may make the next be skipped).
    void notifyLoaded(enName fileName);
    void notifySaved(enName fileName);
    /// The file of the scene last loaded or saved; 0 before the first notice.
    enName loadedSceneName() const { return m_sceneFile; }
    size_t count() const { return m_listeners.size(); }

private:
    friend class enSceneListener;
    std::vector<enSceneListener*> m_listeners;
    enName m_sceneFile;
};
