// The front-end screens' hot paths: the results table rebuilt for 16 cars (goal 20 µs; it runs every third
// tick), a tick of the trophy cabinet's turntable while the player steps through the trophies (10 µs), and
// saving a slot: the three player files (state, options and the saved-game list) through the settings
// profiles and the file queue, next to writing, syncing and renaming the same bytes; and a tick of the name
// screen with its wheel of 39 letters turning under a held direction and nine letters in the name line (15 µs).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenDynamicRaceResultsAI.h"
#include "game/frontend/gaFEScreenNameAI.h"
#include "game/frontend/gaFEScreenTrophyViewAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaPlayerFileHelper.h"
#include "tests/support/tempFolder.h"

namespace {
/// Sixteen racers, every one finished but the last, in reverse car order.
void sixteenCarRace() {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    race.setNumCars(16);
    race.setNumRacers(16);
    race.setNumPlayers(1);
    fe.setMode(1);
    fe.setRunning(true);
    fe.setPlayerName(0, enString("PLAYER"));
    for (int32_t c = 0; c < 16; ++c) {
        char t[32];
        std::snprintf(t, sizeof t, "C%d/Car%02d", int(c % 5 + 1), int(c));
        race.setCarName(c, enString(t));
        std::snprintf(t, sizeof t, "Driver %d", int(c));
        race.setDriverName(c, enString(t));
        race.setCarPosition(c, 16 - c);
        race.setCarFinished(c, c != 15);
        race.setCarTime(c, 90.0f + float(c) * 1.37f);
        race.setCarBestLap(c, 29.0f + float(c) * 0.41f);
    }
}

enEgg* host(const char* name) {
    auto* e = new enEgg();
    e->set2d(new en2d());
    e->set3d(new en3d());
    e->setName(enName(name));
    return e;
}

void BM_ResultsRebuildSixteenCars(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    sixteenCarRace();
    auto* results = new gaFEScreenDynamicRaceResultsAI();
    host("Screen")->setBehaviour(0, results);
    for (auto _ : state) results->rebuild();
    enEggManager::instance().clear();
}
BENCHMARK(BM_ResultsRebuildSixteenCars);

void BM_TrophyCabinetTick(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    enBroker::instance().setBool(enUIState::keyEnabled(), true);
    enBroker::instance().setInt(enName("Frontend/Trophy/TrophyWon"), 5);
    host("TrophyModel");
    enEgg* screen = host("Screen");
    auto* cabinet = new gaFEScreenTrophyViewAI();
    screen->setBehaviour(0, cabinet);
    enUIState& ui = enUIState::instance();
    int32_t tick = 0;
    for (auto _ : state) {
        // A step to the right every eighth tick, so the table is always easing and the texts change.
        ui.setControl(tick % 8 == 0 ? 3 : 0);
        cabinet->update(screen);
        ++tick;
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_TrophyCabinetTick);
}  // namespace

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

using Files = std::vector<std::pair<std::string, std::string>>;
/// The three files as the save wrote them.
Files savedBytes(const PlayerFolder& folder) {
    Files files;
    for (const char* name : kPlayerFiles) {
        std::ifstream in(folder.file(name), std::ios::binary);
        files.push_back({folder.file(name), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return files;
}
/// The floor: each file's bytes written to a temporary file, synced and renamed over the file.
bool writeSyncRename(const Files& files) {
    bool ok = true;
    for (const auto& [path, content] : files) {
        const std::string temporary = path + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ok = ok && fd >= 0 && ::write(fd, content.data(), content.size()) == ssize_t(content.size()) && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    return ok;
}

void BM_PlayerFilesWriteSyncRename(benchmark::State& state) {
    PlayerFolder folder;
    saveThree();
    const Files files = savedBytes(folder);
    for (auto _ : state)
        if (!writeSyncRename(files)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * 3);
}

/// The two taken in turn, so that the disk's changing latency falls on both alike: the time is the save's,
/// "floor_us" the plain writes' and "ratio" the save over the floor.
void BM_PlayerFilesSaveOverFloor(benchmark::State& state) {
    PlayerFolder folder;
    saveThree();
    const Files files = savedBytes(folder);
    double saving = 0, floor = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        if (!saveThree()) state.SkipWithError("a save failed");
        const auto b = std::chrono::steady_clock::now();
        if (!writeSyncRename(files)) state.SkipWithError("write failed");
        const auto c = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(b - a).count(), f = std::chrono::duration<double>(c - b).count();
        saving += s, floor += f;
        state.SetIterationTime(s);
    }
    state.counters["floor_us"] = benchmark::Counter(floor * 1e6 / double(state.iterations()));
    state.counters["ratio"] = floor > 0 ? saving / floor : 0;
}
/// The name screen's own update, as its entity's tick runs it, with the wheel stepping every other tick.
void BM_NameWheelTick(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    enBroker::instance().setString(enName("Frontend/Name"), "Settings/Player1Name");
    enBroker::instance().setString(enName("Settings/Player1Name"), "ABCDEFGHI");
    auto* host = new enEgg();
    host->setName(enName("Screen"));
    auto* screen = new gaFEScreenNameAI();
    host->setBehaviour(0, screen);
    enEggManager::instance().update();
    screen->update(host);
    int32_t ticks = 0;
    for (auto _ : state) {
        // Held the whole time: the repeats fall to one step every second tick.
        screen->input()->right = 1;
        screen->update(host);
        if ((++ticks & 1023) == 0) enSoundManager::instance().requests.clear();
        benchmark::DoNotOptimize(screen->position);
    }
    if (screen->name.size() != 9) state.SkipWithError("the name changed");
    enSoundManager::instance().requests.clear();
    enEggManager::instance().clear();
    enBroker::instance().clear();
}
}  // namespace

BENCHMARK(BM_PlayerFilesSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFilesWriteSyncRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFilesSaveOverFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameWheelTick);
BENCHMARK_MAIN();
