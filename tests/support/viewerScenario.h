// The model viewer's scenario for its tests and benchmark: a "model.cfg" of n models in a folder, and
// a started viewer holding them all, each visibility-locked so that every one is shown and spun.
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/tempFolder.h"
#include "tools/aiViewerShell.h"

namespace sfTest {

inline void writeModelList(const TempFolder& folder, int count) {
    std::ofstream cfg(folder.at("model.cfg"), std::ios::binary);
    for (int i = 0; i < count; ++i) cfg << "data\\all\\graphics\\bench\\model_" << i << ".gxm\r\n";
}

/// Starts a viewer over the current path manager's "model.cfg" and adds its first `count` models
/// (at most one list's 20), the last one selected, with the menu open on the SELECT list.
inline std::unique_ptr<aiViewerShell> viewerWithModels(int count) {
    auto viewer = std::make_unique<aiViewerShell>();
    viewer->start(nullptr);
    for (int i = 0; i < count; ++i) {
        viewer->choose(aiViewerShell::ADD_FIRST + i);
        viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
    }
    viewer->setMenuOpen(true);
    viewer->openEntry(aiViewerShell::MODELS);
    viewer->openEntry(aiViewerShell::SELECT);
    return viewer;
}

}  // namespace sfTest
