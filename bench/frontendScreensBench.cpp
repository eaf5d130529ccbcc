// The front-end screens' hot paths. Saving a slot: the three player files (state, options and the saved-game
// list) through the settings profiles and the file queue, next to writing, syncing and renaming the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "game/ui/gaPlayerFileHelper.h"
#include "tests/support/tempFolder.h"

namespace {
const char* const kPlayerFiles[] = {"PlayerState1", "PlayerOptions1", "PlayerFileInfo"};

/// A player of some weight: 200 progress values, 120 options and the four slots' keys.
void fillPlayer() {
    enBroker& b = enBroker::instance();
    b.clear();
    for (int i = 0; i < 200; ++i) {
        const enName key(("Progress/Race" + std::to_string(i) + "/Best").c_str());
        b.setInt(key, i * 37);
        b.setSavePlayerState(key, true);
    }
    for (int i = 0; i < 120; ++i) {
        const enName key(("Options/Setting" + std::to_string(i)).c_str());
        b.setFloat(key, float(i) * 0.25f);
        b.setSaveWithOptions(key, true);
    }
    for (int slot = 0; slot < 4; ++slot)
        for (const char* field : {"Valid", "Name", "Percentage", "DayTime"}) {
            const enName key(("FileInfo/SavedGameData/SavedGame" + std::to_string(slot) + field).c_str());
            b.setString(key, "07/03/2004 18:05:09");
            b.setPersistent(key, true);
        }
    b.setInt(enName("FileInfo/CurrentSavedGame"), 1);
}

struct PlayerFolder {
    sfTest::TempFolder home;
    PlayerFolder() {
        fillPlayer();
        enPathManager::instance().setUserFolder(home.path() + "/");
        enGame::setFiles(&enDataFiles::instance());
    }
    ~PlayerFolder() {
        enGame::setFiles(nullptr);
        enPathManager::instance().setUserFolder("");
        enBroker::instance().clear();
    }
    std::string file(const char* name) const { return home.at(std::string("config/") + name + ".xml"); }
};

bool saveThree() {
    const gaPlayerFileHelper files;
    enFileOutcomePtr state, options, info;
    files.savePlayerState(state);
    files.savePlayerOptions(options);
    files.savePlayerFileInfo(info);
    enFileRequestQueue::instance().process();
    enFileRequestQueue::instance().deleteFinished();
    return state && state->done() && options && options->done() && info && info->done();
}

void BM_PlayerFilesSave(benchmark::State& state) {
    PlayerFolder folder;
    if (!saveThree()) state.SkipWithError("the player files could not be saved");
    for (auto _ : state)
        if (!saveThree()) state.SkipWithError("a save failed");
    state.SetItemsProcessed(state.iterations() * 3);
}

/// The floor: the same three files' bytes written to a temporary file, synced and renamed over the file.
void BM_PlayerFilesWriteSyncRename(benchmark::State& state) {
    PlayerFolder folder;
    saveThree();
    std::vector<std::pair<std::string, std::string>> files;
    size_t bytes = 0;
    for (const char* name : kPlayerFiles) {
        std::ifstream in(folder.file(name), std::ios::binary);
        files.push_back({folder.file(name), std::string(std::istreambuf_iterator<char>(in), {})});
        bytes += files.back().second.size();
    }
    for (auto _ : state) {
        for (const auto& [path, content] : files) {
            const std::string temporary = path + ".tmp";
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, content.data(), content.size()) != ssize_t(content.size()) || ::fsync(fd) != 0)
                state.SkipWithError("write failed");
            if (fd >= 0) ::close(fd);
            if (std::rename(temporary.c_str(), path.c_str()) != 0) state.SkipWithError("rename failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["bytes"] = double(bytes);
}
}  // namespace

BENCHMARK(BM_PlayerFilesSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFilesWriteSyncRename)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
