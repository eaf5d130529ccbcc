// The program's entry: fills the argument store and runs the application object.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/enArgs.h"
#include "app/wsApp.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/enGame.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enPathManager.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/ui/enUIHooks.h"
#include "game/gaGameHooks.h"
#include "platform/fs/fsUserFolder.h"
#include "platform/window/wsPlatform.h"

namespace {
// The command line as one text, so the same tokenizer rules hold as for a typed line.
std::string joinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!line.empty()) line += ' ';
        if (arg.find(' ') != std::string::npos || arg.empty()) line += '"' + arg + '"';
        else line += arg;
    }
    return line;
}
}  // namespace

int main(int argc, char** argv) {
    // Written to a file or a pipe, every line is passed on when it ends, so a watcher (a test, a log
    // follower) sees the run as it goes and nothing is lost if the process is killed.
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOLBF, 0);
    char path[255];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);  // a longer path is cut to 254
    if (n > 0) {
        path[n] = 0;
        enArgs::instance().append(path);
    }
    std::string line = joinArguments(argc, argv);
    enArgs::instance().appendCommandLine(line.c_str());

    wsPlatformStartup();
    // What the game saves for the player goes to the player's folder, never into data/.
    enPathManager::instance().setUserFolder(fsUserFolder());
    enPhysicsHooks::install();
    enUIHooks::install();
    enCameraHooks::install();
    enRendererInstall();  // also enters the renderer's engine behaviours before the first registration
    gaGameHooks::instance().setStartTokens(enArgs::instance().get(1), enArgs::instance().get(2));
    enGame::setHooks(&gaGameHooks::instance());
    enGame::setFiles(&enDataFiles::instance());
    wsApp& app = wsApp::instance();
    if (!app.init()) {
        wsPlatformShutdown();
        return 1;  // scripts must see that the game did not start
    }
    app.run();
    app.shutdown();
    wsPlatformShutdown();
    return 0;
}
