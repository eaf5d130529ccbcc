// The main menu's command objects: media chosen in file dialogs, the sound layer's switches and
// reports, and the dumps.
#include "app/wsMainCmd.h"

#include <cstdio>
#include <cstring>

#include "app/wsApp.h"
#include "app/wsFileDialog.h"
#include "engine/core/enBroker.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/ui/enMovieRequest.h"
#include "game/control/wsInputManager.h"

namespace {
// Program-wide dialogs: given their settings the first time their command runs.
wsFileDialog g_musicDialog, g_soundDialog, g_videoDialog;

const char* rfind(const char* text, const char* part) {
    const char* last = nullptr;
    for (const char* p = std::strstr(text, part); p; p = std::strstr(p + 1, part)) last = p;
    return last;
}
}  // namespace

wsMainCmdHistory& wsMainCmdHistory::instance() {
    static wsMainCmdHistory* history = new wsMainCmdHistory();
    return *history;
}

void wsMainCmdHistory::run(wsMainCmd* command) {
    if (!command) return;
    m_commands.emplace_back(command);
    ++m_count;
    command->execute();
}

bool wsMediaName(const char* path, const char* folder, const std::vector<const char*>& extensions, std::string& out) {
    const char* at = std::strstr(path, folder);
    if (!at) return false;
    const char* rest = at + std::strlen(folder);
    out = rest;
    for (const char* e : extensions)
        if (const char* cut = rfind(rest, e)) {
            out.assign(rest, size_t(cut - rest));
            break;
        }
    return true;
}

void wsMainCmdMusic::execute() {
    wsFileDialog& d = g_musicDialog;
    if (!d.used()) {
        d.addFilter("Mp3 files", "*.mp3");
        d.addFilter("Midi files", "*.mid");
        d.addFilter("Wav files", "*.wav");
        d.setInitialFolder(enPathManager::instance().audioPath());
        d.setTitle("Play Audio");
    }
    if (!d.chooseOpen(&wsApp::instance().mainWindow())) return;
    std::string track;
    if (!wsMediaName(d.file().c_str(), "audio\\", {".wav", ".mid", ".WAV", ".MID", ".mp3", ".MP3"}, track)) return;
    enMusicRequest& music = enMusicRequest::instance();
    music.reset();
    music.track = enName(track.c_str());
    music.volume = 1.0f;
    music.play();
}

void wsMainCmdAudio::execute() {
    wsDsDevice& ds = wsDsDevice::instance();
    switch (kind) {
    case 1: {
        wsFileDialog& d = g_soundDialog;
        if (!d.used()) {
            d.addFilter("Wav files", "*.wav");
            d.setInitialFolder(enPathManager::instance().audioPath());
            d.setTitle("Play Audio");
        }
        if (!d.chooseOpen(&wsApp::instance().mainWindow())) return;
        std::string sound;
        if (wsMediaName(d.file().c_str(), "audio\\", {".wav", ".WAV"}, sound))
            enSoundManager::instance().play2dDefault(enName(sound.c_str()));
        return;
    }
    case 2:
        std::printf("wsDsDevice: %zu emitter voices, %zu engine voices\n", ds.emitterVoiceCount(), ds.engineVoiceCount());
        return;
    case 3: ds.rangeDebug = !ds.rangeDebug; return;
    case 4: {
        const enName key("Sound/Enabled");
        enBroker::instance().setBool(key, !enBroker::instance().getBool(key));
        return;
    }
    case 5:
        if (ds.cache()) ds.cache()->printStats();
        return;
    default: return;
    }
}

void wsMainCmdVideo::execute() {
    wsFileDialog& d = g_videoDialog;
    if (!d.used()) {
        d.addFilter("AVI files", "*.avi");
        d.addFilter("MPG files", "*.mpg");
        d.addFilter("MPG files", "*.wmv");
        d.setInitialFolder(enPathManager::instance().videoPath());
        d.setTitle("Play Video");
    }
    if (!d.chooseOpen(&wsApp::instance().mainWindow())) return;
    std::string movie;
    if (!wsMediaName(d.file().c_str(), "video\\", {".avi", ".AVI", ".mpg", ".MPG", ".wmv", ".WMV"}, movie)) return;
    enMovieRequest& request = enMovieRequest::instance();
    request.movie = enName(movie.c_str());
    request.requestPlay();
}

void wsMainCmdDump::execute() {
    if (kind == 4) {
        std::printf("\nwsInputManager: \n");
        wsInputManager::instance().dump();
    }
    // Kind 2 walks the name pool's statistics and writes nothing.
}

void wsMainCmdNotBuilt::execute() { std::printf("%s: this tool is not built in this program\n", name()); }
