// enSceneListeners: an ordered, non-owning list of listeners, walked in place by index so that a listener
// made or destroyed inside a notice cannot leave the walk on a freed element.
#include "engine/data/enSceneListener.h"

#include <algorithm>

enSceneListener::enSceneListener() { enSceneListeners::instance().m_listeners.push_back(this); }

enSceneListener::~enSceneListener() {
    auto& list = enSceneListeners::instance().m_listeners;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

enSceneListeners& enSceneListeners::instance() {
    static enSceneListeners* listeners = new enSceneListeners();
    return *listeners;
}

void enSceneListeners::notifyLoaded(enName fileName) {
    m_sceneFile = fileName;
    for (size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i]->sceneLoaded();
}

void enSceneListeners::notifySaved(enName fileName) {
    m_sceneFile = fileName;
    for (size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i]->sceneSaved();
}
