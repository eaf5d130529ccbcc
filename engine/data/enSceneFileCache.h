// The scene file preload cache, stepped once per tick.
#pragma once

class enSceneFileCache {
public:
    static enSceneFileCache& instance();
    void update() {}
};
