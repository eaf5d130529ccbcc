// wsMainMenu: the menu table, the command dispatch, and the Game and Scene commands with their error
// boxes and read-only checks.
#include "app/wsMainMenu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/wsApp.h"
#include "tools/wsEditorDumps.h"
#include "tools/wsMainCmdDataBuilder.h"
#include "tools/wsMainCmdZipBuilder.h"
#include "app/ui/wsFileDialog.h"
#include "app/wsMainCmd.h"
#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsMessagePump.h"
#include "app/ui/wsUiBackend.h"
#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/wsDsDevice.h"

namespace {
// Both scene flags live in the broker, not in the menu class: build seeds and shows them,
// sceneCommand toggles them and hands them to loadScene.
const enName kHatch("Scene/HatchEggsOnLoad");
const enName kResetOnLoad("Scene/ResetSceneOnLoad");
const enName kSoundEnabled("Sound/Enabled");
constexpr uint32_t kErrorIcon = 0x10;

void errorBox(const char* text, const char* title) {
    wsUiBackend::current().messageBox(text, title, WS_MB_OK | kErrorIcon);
}

// True only for the OK answer. WS_MB_DEFBUTTON2 preselects Cancel, so a stray Enter does not throw
// the current game or scene away.
bool confirm(const char* text, const char* title) {
    return wsUiBackend::current().messageBox(text, title, WS_MB_OKCANCEL | WS_MB_ICONWARNING | WS_MB_DEFBUTTON2) == WS_IDOK;
}

// The parts are joined as they are, so any backslash between them has to come from the parts
// themselves; the branches passed here bring their trailing one.
std::string dataFolder(const char* branch) {
    enPathManager& paths = enPathManager::instance();
    return std::string(paths.sceneDataPath()) + paths.platform() + branch;
}

/// The file may be written when it does not exist or is not read-only; else one error box.
bool fileCheck(const char* path, const char* format, const char* title) {
    if (enFile::canWrite(path)) return true;
    char text[512];
    // The format must hold exactly one %s, for the path. A very long path is cut with the message
    // at 511 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, format, path);
    errorBox(text, title);
    return false;
}

// Where a save of the profile or scene writes; asked of the path manager, which changes nothing.
std::string configFile(const std::string& profile) { return enPathManager::instance().configSavePath(profile.c_str()).c_str(); }
std::string sceneFile(const std::string& scene) { return enPathManager::instance().sceneSavePath(scene.c_str()).c_str(); }

// Cuts at the last ".xml" and drops whatever follows it: "race.xml" gives "race", "race" stays as
// it is, and a null name gives an empty string. The match is case-sensitive.
std::string withoutXml(const char* name) {
    std::string s = name ? name : "";
    const size_t at = s.rfind(".xml");
    if (at != std::string::npos) s.resize(at);
    return s;
}

void closeEditors() { wsApp::instance().closeEditors(); }
}  // namespace

// Matching runs on a lowered copy, so folder and cut must be passed in lower case.
// "D:/Data/Config/Cup/Race.XML" with "config\" and ".xml" gives "cup\race": subfolders stay part
// of the name. error is written only on failure, and after error 1 name already holds the uncut
// rest, so use name only when the result is true.
bool wsMainMenu::nameInFolder(const std::string& chosen, const char* folder, const char* cut, bool cutRequired,
                              std::string& name, int& error) {
    std::string path = chosen;
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : path) c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
    // The last occurrence wins, so "d:\config\old\config\race.xml" yields "race" and not
    // "old\config\race".
    const size_t at = path.rfind(folder);
    if (at == std::string::npos) return error = 0, false;
    name = path.substr(at + std::strlen(folder));
    // Only the last cut and what follows it go: with "." the name "final.lap.xml" becomes
    // "final.lap". Saves pass cutRequired false, so a name typed without an extension is accepted
    // whole.
    const size_t end = name.rfind(cut);
    if (end == std::string::npos) {
        if (cutRequired) return error = 1, false;
    } else {
        name.resize(end);
    }
    return true;
}

void wsMainMenu::build() { build(wsApp::instance().mainWindow()); }

// Fills a wsMenuBuilder between begin and attach; every beginSubMenu needs its own endSubMenu, or
// later items land in the wrong menu. The item numbers are the ids that execute, gameCommand and
// sceneCommand switch on, so a changed number must change there too. Exit appears twice under the
// same id, 16.
void wsMainMenu::build(wsWindow& window) {
    enBroker& broker = enBroker::instance();
    wsMenuBuilder m;
    m.begin(window);
    m.beginSubMenu("&Game", true);
    m.addItem(19, "&Reset...", true);
    m.addItem(18, "&Open...", true);
    m.addSeparator();
    m.addItem(20, "&Save", true);
    m.addItem(21, "Save &As...", true);
    m.addSeparator();
    m.addItem(22, "Options Save...", true);
    m.addSeparator();
    m.addItem(23, "Player State Save...", true);
    m.addSeparator();
    m.addItem(24, "PS2 Version Save...", true);
    m.addSeparator();
    m.beginSubMenu("&Dump", true);
    m.addItem(10, "&AIs", true);
    m.addItem(11, "&Broker", true);
    m.addItem(14, "&Particles", false);
    m.endSubMenu();
    m.addSeparator();
    m.addItem(16, "E&xit", true);
    m.endSubMenu();

    // Seeds each flag only when it is absent, before the check items below read it. Without the
    // exists test, the rebuild after every command would undo the user's toggle.
    if (!broker.exists(kHatch)) broker.setBool(kHatch, true);
    if (!broker.exists(kResetOnLoad)) broker.setBool(kResetOnLoad, true);
    m.beginSubMenu("&Scene", true);
    m.addItem(35, "&Reset...", true);
    m.addItem(34, "&Open...", true);
    m.addSeparator();
    m.addItem(36, "&Save", true);
    m.addItem(37, "Save &As...", true);
    m.addSeparator();
    m.addItem(38, "Save &Then Reload", true);
    m.addItem(39, "Re&load", true);
    m.addSeparator();
    m.addCheckItem(40, "Hatch On Load", true, broker.getBool(kHatch));
    m.addCheckItem(41, "Reset On Load", true, broker.getBool(kResetOnLoad));
    m.addSeparator();
    m.beginSubMenu("&Dump", true);
    m.addItem(13, "&Entitites", true);
    m.endSubMenu();
    m.addSeparator();
    m.addItem(16, "E&xit", true);
    m.endSubMenu();

    m.beginSubMenu("&View", true);
    m.addItem(8, "&Broker", true);
    m.addItem(15, "&Eggs", true);
    m.addItem(25, "&Markers", true);
    m.addItem(29, "&Particles", true);
    m.addSeparator();
    m.addItem(42, "&Arrange", true);
    m.endSubMenu();

    m.beginSubMenu("&Engine", true);
    m.addItem(26, "&View Model (Orbit)", true);
    m.addItem(27, "&View Model (Fly)", true);
    m.beginSubMenu("&Dump", true);
    m.addItem(28, "&Dump Names", true);
    m.endSubMenu();
    m.endSubMenu();

    wsDsDevice& ds = wsDsDevice::instance();
    const bool sound = ds.starting == 0;  // greyed while the sound layer's start has not completed
    m.beginSubMenu("&Hardware", true);
    m.beginSubMenu("&Audio", true);
    m.addItem(1, "Play &Music", sound);
    m.addItem(2, "Play &Sound", sound);
    m.addSeparator();
    m.addItem(3, "&Print Buffer Stats", true);
    m.addItem(6, "Dump &Cache Stats", true);
    // Tick marks are a snapshot of the device and broker taken while building; they change on
    // screen only through the next build.
    m.addCheckItem(4, "&Draw Debug Lines", sound, ds.rangeDebug != 0);
    m.addCheckItem(5, "Sound &Enabled", sound, broker.getBool(kSoundEnabled));
    m.endSubMenu();
    m.beginSubMenu("&Video", true);
    m.addItem(7, "Play &Video", true);
    m.endSubMenu();
    m.beginSubMenu("Controllers", true);
    m.addItem(9, "&Dump", true);
    m.endSubMenu();
    m.endSubMenu();

    m.beginSubMenu("&Builder", true);
    m.addItem(17, "&Flow Builder (removed)", true);
    m.addItem(43, "&Data Builder", true);
    m.addItem(44, "Data &Builder (no models)", true);
    m.addItem(45, "&XML Checker", true);
    m.addItem(46, "&ZIP Builder", true);
    m.endSubMenu();

    m.beginSubMenu("&Biped Animation", true);
    m.addItem(47, "&Setup", true);
    m.addItem(48, "&Mixer", true);
    m.endSubMenu();

    m.beginSubMenu("&Viewer", true);
    m.addItem(49, "&Start Viewer", true);
    m.endSubMenu();
    m.attach();
}

// Each id is offered to gameCommand, sceneCommand and then the switch below. The three handle
// separate ids and ignore the rest, so one command acts once; an id added to two of them would run
// twice. The inner block destroys both dialogs before the switch runs.
void wsMainMenu::execute(int id) {
    {
        wsFileDialog game;
        gameCommand(game, id);
        wsFileDialog scene;
        sceneCommand(scene, id);
    }
    wsApp& app = wsApp::instance();
    wsMainCmdHistory& history = wsMainCmdHistory::instance();
    switch (id) {
    case 1: history.run(new wsMainCmdMusic(1)); break;
    // The menu ids sit one above the command's kinds: id 2 runs kind 1 (play a sound) and id 6
    // runs kind 5 (cache statistics).
    case 2: case 3: case 4: case 5: case 6: history.run(new wsMainCmdAudio(id - 1)); break;
    case 7: history.run(new wsMainCmdVideo(0)); break;
    case 8: app.brokerEditor().open(app.mainWindow().handle()); break;
    case 9: history.run(new wsMainCmdDump(4)); break;
    case 15: app.eggEditor().open(app.mainWindow().handle()); break;
    case 16: wsMessagePump::postQuit(); break;
    case 25: app.markerEditor().open(app.mainWindow().handle()); break;
    case 26: case 27: history.run(new wsMainCmdViewModel(id == 27)); break;
    case 28: history.run(new wsMainCmdDump(2)); break;
    case 29: app.particleEditor().open(app.mainWindow().handle()); break;
    case 42: app.layout(); break;
    // Two flags tell the three builders apart: 43 passes false, true; 44 passes false, false; 45
    // passes true, false.
    case 43: case 44: case 45: history.run(new wsMainCmdDataBuilder(id == 45, id == 43)); break;
    case 46: history.run(new wsMainCmdZipBuilder()); break;
    case 47: history.run(new wsMainCmdAnimation()); break;
    case 48: app.animationMixer().open(app.mainWindow().handle()); break;
    case 49: history.run(new wsMainCmdViewer()); break;
    default: break;
    }
    // Rebuilding also follows cancelled and unknown commands, so the ticks and greyed items match
    // the state just left behind.
    build();
}

// Writes the particle records first, then one parameter file per broker group. Each file is
// checked on its own: a read-only one brings up its error box and is skipped, and the others are
// still written.
void wsMainMenu::saveGame() {
    enGame& game = enGame::instance();
    enBroker& broker = enBroker::instance();
    // Has to come before groups() is read below, since the loop saves just the groups listed
    // there.
    broker.collectGroups();
    const char* profile = game.currentProfile.text() ? game.currentProfile.text() : "";
    // A profile "race" puts its particle records in "raceParticles", apart from the parameter file
    // of a group "race".
    const std::string particles = std::strstr(profile, ".xml") ? withoutXml(profile) : std::string(profile) + "Particles";
    const std::string particlePath = configFile(particles);
    if (fileCheck(particlePath.c_str(), "Can't save game file - The file [%s] is read only", "Save Game"))
        game.saveParticleRecords(enName(particlePath.c_str()));
    const std::vector<enName> groups = broker.groups();  // copied: a save may touch the list
    for (enName group : groups) {
        // These two group names are reserved markers for parameters that get no file.
        if (group == enName("__NO_SAVE") || group == enName("__NO_CHANGE")) continue;
        const std::string name = withoutXml(group.text());
        // The check needs the full path, while saveParameterFile is given the bare name.
        if (fileCheck(configFile(name).c_str(), "Can't save game file - The file [%s] is read only", "Save Game"))
            game.saveParameterFile(enName(name.c_str()), 1, false);
    }
}

void wsMainMenu::gameCommand(wsFileDialog& d, int id) {
    d.addFilter("Game Files", "*.xml");
    d.setInitialFolder(dataFolder("config\\").c_str());
    enGame& game = enGame::instance();
    wsWindow* owner = &wsApp::instance().mainWindow();
    std::string name;
    int error = 0;
    switch (id) {
    case 19:
        // The editors are closed only once the user agrees, and before the reset; a Cancel leaves
        // them open.
        if (confirm("Are you sure that you want to reset the game?", "Reset Game")) {
            closeEditors();
            game.reset();
            game.start();
        }
        return;
    case 18:
        d.setTitle("Open Game");
        if (!d.chooseOpen(owner)) return;
        if (!nameInFolder(d.file(), "config\\", ".xml", true, name, error)) {
            errorBox(error == 0 ? "Can't open game - file is not in the appropriate directory." : "Can't open game - .xml expected.",
                     "Open Game");
            return;
        }
        closeEditors();
        std::printf("[%s]->[%s]\n", d.file().c_str(), name.c_str());
        game.loadParameterFile(enName(name.c_str()), true, false, false);
        return;
    case 20: saveGame(); return;
    case 21: case 22: case 23: case 24: {
        static const char* const titles[4] = {"Save Game", "Save Options", "Save Player State", "Save PS2 Version"};
        // Ids 21 to 24 become modes 1 to 4, which pick the title (mode 1 is titles[0]) and are
        // passed on to saveParameterFile.
        const int mode = id - 20;
        d.setTitle(titles[mode - 1]);
        if (!d.chooseSave(owner)) return;
        if (!nameInFolder(d.file(), "config\\", ".", false, name, error)) {
            errorBox("Can't save file - you need to specify a filename in the appropriate directory.", "Save Game");
            return;
        }
        const enName profile(name.c_str());
        // Save As moves the group to the new name and makes it the current profile before
        // saveGame, which takes its names from both.
        if (mode == 1) {
            enBroker::instance().renameGroup(game.currentProfile, profile);
            game.currentProfile = profile;
            saveGame();
            return;
        }
        // Checked before the rename, so a refused file leaves the broker's groups untouched.
        if (!fileCheck(configFile(name).c_str(), "Can't save game file - The file [%s] is read only", "Save Game")) return;
        enBroker::instance().renameGroup(game.currentProfile, profile);
        game.saveParameterFile(profile, mode, false);
        return;
    }
    default: return;  // 10 and 11 walk the registry and the broker without output; 16 is posted once below
    }
}

void wsMainMenu::sceneCommand(wsFileDialog& d, int id) {
    d.addFilter("Scene Files", "*.xml");
    d.setInitialFolder(dataFolder("scenes\\").c_str());
    enSceneManager& scenes = enSceneManager::instance();
    enBroker& broker = enBroker::instance();
    wsWindow* owner = &wsApp::instance().mainWindow();
    std::string name;
    int error = 0;
    switch (id) {
    case 35:
        if (confirm("Are you sure that you want to reset the scene?", "Reset Scene")) {
            closeEditors();
            scenes.reset();
        }
        return;
    case 34:
        d.setTitle("Open Scene");
        if (!d.chooseOpen(owner)) return;
        if (!nameInFolder(d.file(), "scenes\\", ".xml", true, name, error)) {
            errorBox(error == 0 ? "Can't open scene - file is not in the appropriate directory." : "Can't open scene - .xml expected.",
                     "Open Scene");
            return;
        }
        // Reached only with a valid name, so a cancelled or refused choice keeps the editors open.
        closeEditors();
        std::printf("[%s]->[%s]\n", d.file().c_str(), name.c_str());
        scenes.loadScene(enName(name.c_str()), broker.getBool(kResetOnLoad), broker.getBool(kHatch), 1);
        return;
    case 36: case 38: {
        if (id == 38) closeEditors();
        // Removes the extension a scene name may carry, so the path check and the save use the
        // same bare name.
        const std::string current = withoutXml(scenes.currentScene.text());
        if (fileCheck(sceneFile(current).c_str(), "Can't save scene - The file [%s] is read only", "Save Scene"))
            scenes.saveScene(enName(current.c_str()), id == 38);
        return;
    }
    case 37: {
        d.setTitle("Save Scene");
        if (!d.chooseSave(owner)) return;
        if (!nameInFolder(d.file(), "scenes\\", ".", false, name, error)) {
            errorBox("Can't save scene - you need to specify a filename in the appropriate directory.", "Save Scene");
            return;
        }
        const enName scene(name.c_str());
        if (!fileCheck(sceneFile(name).c_str(), "Can't save scene - The file [%s] is read only", "Save Scene")) return;
        scenes.saveScene(scene, false);
        // Set only after the check and the save, so a refused file keeps the old scene current;
        // later Save and Reload commands use the new name.
        scenes.currentScene = scene;
        return;
    }
    case 39:
        closeEditors();
        scenes.loadSceneDefault(scenes.currentScene);
        return;
    // Only the broker value flips here; the tick follows when execute rebuilds the bar.
    case 40: broker.setBool(kHatch, !broker.getBool(kHatch)); return;
    case 41: broker.setBool(kResetOnLoad, !broker.getBool(kResetOnLoad)); return;
    case 13: dumpEntities(); return;
    default: return;
    }
}
