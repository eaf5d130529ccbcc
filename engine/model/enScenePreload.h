// Scene preload: when a scene has loaded, every model and image bank its live entities name is
// loaded, then every resource of the scene's hint list (".hnt" beside the scene file).
#pragma once
#include "engine/core/enName.h"

class enResourceManager;
class enString;

class enScenePreload {
public:
    explicit enScenePreload(enResourceManager& resources) : m_resources(resources) {}

    /// The scene's file path with "/" turned into "\" and everything from its last ".xml" (case
    /// sensitive) replaced by ".hnt"; false when the name holds no ".xml".
    static bool hintPathForScene(enName scene, enString& out);
    /// Reads the scene's hint list, when it has one, and applies each line.
    void loadHintList(enName scene);
    /// Applies one hint line: a type word and a name in brackets ("texture [water][f_2]").
    void parseHintLine(int number, const char* line);
    /// The models (and their textures) and image banks of every entity that is not dead.
    void preloadSceneEntities();
    /// The whole preload of a loaded scene: its entities, then its hint list.
    void run(enName scene) {
        preloadSceneEntities();
        loadHintList(scene);
    }

private:
    enResourceManager& m_resources;
};
