// The scene files loaded while a test runs, with the tick each came in, looked up by scene name
// ("FrontendScreens/MainMenu") whatever the file's case and slashes.
#pragma once
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enName.h"
#include "engine/data/enSceneListener.h"

namespace sfTest {

/// The path in lower case with "/" for "\\".
inline std::string lowered(std::string s) {
    for (char& c : s) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct SceneLoadLog : enSceneListener {
    const int* tick = nullptr;  // the test's tick counter, when it wants each load's tick (else 0)
    std::vector<std::pair<int, std::string>> loads;
    void sceneLoaded() override {
        const enName n = enSceneListeners::instance().loadedSceneName();
        loads.push_back({tick ? *tick : 0, lowered(n.text() ? n.text() : "")});
    }
    /// The tick the scene first came in at or after `from`, or -1.
    int loadedAt(const std::string& scene, int from = 0) const {
        const std::string tail = "/scenes/" + lowered(scene) + ".xml";
        for (const auto& [t, file] : loads)
            if (t >= from && file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0) return t;
        return -1;
    }
    bool loaded(const std::string& scene) const { return loadedAt(scene) >= 0; }
};

}  // namespace sfTest
