// Sound requests and sound objects; until sound arrives, its scene reset and per-tick update do nothing.
#pragma once

class enSoundManager {
public:
    static enSoundManager& instance() {
        static enSoundManager* manager = new enSoundManager();
        return *manager;
    }
    void reset() {}
    /// Moves sounds attached to entities to their entities' positions.
    void update() {}
};
