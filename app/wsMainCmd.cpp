// The main menu's command objects: media chosen in file dialogs, the sound layer's switches and
// reports, the dumps, and the entities of the model viewer, the animation mixer and the viewer.
#include "app/wsMainCmd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/wsApp.h"
#include "app/ui/wsFileDialog.h"
#include "engine/camera/aiRotateCamera.h"
#include "engine/core/aiTestCamera.h"
#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGame.h"
#include "engine/core/enView.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enResourceManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/ui/enMovieRequest.h"
#include "game/control/wsInputManager.h"
#include "tools/aiEditBoneAnimation.h"
#include "tools/aiViewerShell.h"

namespace {
// Program-wide dialogs: given their settings the first time their command runs.
wsFileDialog g_musicDialog, g_soundDialog, g_videoDialog, g_modelDialog;

// Finds the last occurrence, or null when there is none. Callers cut extensions with it, so
// "a.wav.wav" loses only its final ".wav".
const char* rfind(const char* text, const char* part) {
    const char* last = nullptr;
    for (const char* p = std::strstr(text, part); p; p = std::strstr(p + 1, part)) last = p;
    return last;
}

/// A fresh behaviour of the class from the registry's prototypes; null, with one line naming the
/// command and the class, when the class is not there or is not the one expected.
template <typename T> T* behaviourOf(const char* command, const char* className) {
    const enName name(className);
    enAIRegistry& registry = enAIRegistry::instance();
    // The prototype is looked up first, so create is called only for a registered name.
    enAI* made = registry.findPrototype(name) ? registry.create(name) : nullptr;
    // A cast of null gives null, so a missing class and an object of another class both end in the
    // branch below.
    T* behaviour = dynamic_cast<T*>(made);
    if (!behaviour) {
        // An object of the wrong class still belongs to this function; deleting null does nothing.
        delete made;
        std::printf("%s: no behaviour class %s in this program\n", command, className);
    }
    return behaviour;
}

/// Rows two and four of the transform made those of the identity, as the tool entities want them.
void identityRowsTwoAndFour(en3d& part) {
    const enMatrix44 I = enMatrix44::identity();
    for (int c = 0; c < 4; ++c) {
        part.transform.m[1][c] = I.m[1][c];
        part.transform.m[3][c] = I.m[3][c];
    }
}
}  // namespace

wsMainCmdHistory& wsMainCmdHistory::instance() {
    // The static holds a pointer that is not deleted here, so the history is not torn down by
    // static destructors at exit.
    static wsMainCmdHistory* history = new wsMainCmdHistory();
    return *history;
}

// Null is ignored. The command is stored and counted before it runs, so the count includes
// commands that return early, as when a file dialog is cancelled.
void wsMainCmdHistory::run(wsMainCmd* command) {
    if (!command) return;
    m_commands.emplace_back(command);
    ++m_count;
    command->execute();
}

// Turns a full path into the name the engine asks for: what follows the first occurrence of the
// folder, less its extension. With "audio\", the path "c:\game\audio\cars\horn.wav" gives
// "cars\horn". Without the folder it returns false and leaves out untouched.
bool wsMediaName(const char* path, const char* folder, const std::vector<const char*>& extensions, std::string& out) {
    const char* at = std::strstr(path, folder);
    if (!at) return false;
    const char* rest = at + std::strlen(folder);
    out = rest;
    // The search respects case, which is why callers list both ".wav" and ".WAV". The first listed
    // extension found ends the loop; if none is found the name keeps its ending.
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
    // A file outside an audio folder ends the command silently, before the current music request
    // is touched.
    if (!wsMediaName(d.file().c_str(), "audio\\", {".wav", ".mid", ".WAV", ".MID", ".mp3", ".MP3"}, track)) return;
    enMusicRequest& music = enMusicRequest::instance();
    // The request is one shared object, so it is reset before the new track and volume go in.
    music.reset();
    music.track = enName(track.c_str());
    music.volume = 1.0f;
    music.play();
}

void wsMainCmdAudio::execute() {
    wsDsDevice& ds = wsDsDevice::instance();
    // One class serves several menu entries, told apart by kind; a value without a case does
    // nothing.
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
        // There may be no cache, in which case nothing is printed.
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
    // The movie has to be named before requestPlay, since the call itself carries no name.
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

// Gives the path below the graphics folder without its extension: "d:\game\graphics\cars\van.gxm"
// becomes "cars\van". Unlike wsMediaName it fails when no known extension is found, and it accepts
// a null path.
bool wsMainCmdViewModel::modelName(const char* path, std::string& out) {
    const char* at = path ? std::strstr(path, "graphics\\") : nullptr;
    if (!at) return false;
    const char* rest = at + std::strlen("graphics\\");
    const char* cut = rfind(rest, ".gxm");
    const size_t length = std::strlen(rest);
    // ".dx" counts only at the very end of the name, and the length test keeps the pointer from
    // landing before the start of rest.
    if (!cut && length >= 3 && std::strcmp(rest + length - 3, ".dx") == 0) cut = rest + length - 3;
    if (!cut) return false;
    out.assign(rest, size_t(cut - rest));
    return true;
}

void wsMainCmdViewModel::orbitFor(bool hasRadius, float radius, float& distance, float& zoomStep) {
    // A radius under 1 counts as 1: the camera never stands closer than 1.2 to the model's centre.
    const float r = std::max(hasRadius ? radius : 5.0f, 1.0f);
    // A radius of 10 gives distance 12 and step 0.5. A radius of 2 gives 2.4, and its step of 0.1
    // is raised to 0.2, a floor that holds below radius 4. An unknown radius counts as 5, giving 6
    // and 0.25.
    distance = 1.2f * r;
    zoomStep = std::max(0.05f * r, 0.2f);
}

// Everything that can fail on the user's choice, from the dialog to reading the model, comes
// before the game reset. After it the scene is rebuilt with one entity that carries both the model
// and the camera behaviour.
void wsMainCmdViewModel::execute() {
    wsFileDialog& d = g_modelDialog;
    if (!d.used()) {
        d.addFilter("Game Model", "*.gxm");
        d.addFilter("Game Model", "*.dx");
        enPathManager& paths = enPathManager::instance();
        d.setInitialFolder((std::string(paths.sceneDataPath()) + paths.platform() + "graphics\\").c_str());
        d.setTitle("View Model");
    }
    if (!d.chooseOpen(&wsApp::instance().mainWindow())) return;
    std::string model;
    // The empty test is needed as well: a file called just ".gxm" passes modelName with nothing
    // left of its name.
    if (!modelName(d.file().c_str(), model) || model.empty()) {
        std::printf("wsMainCmdViewModel: [%s] is not a model file in a graphics folder\n", d.file().c_str());
        return;
    }
    const enResourceRef ref = enResourceRef::fromPath(model.c_str());
    enResourceManager* resources = enResourceManager::current();
    // Checked before the reset, so that a model that cannot be read leaves the scene as it was.
    if (resources && !resources->models().get(ref)) {
        std::printf("wsMainCmdViewModel: cannot read the model [%s]; nothing changed\n", model.c_str());
        return;
    }

    enGame::instance().reset();
    enEgg* egg = new enEgg();
    egg->collisionMask = 0xFFFFFFFFu;
    en3d& part = *egg->part3d();
    part.setModel(ref);
    part.transform = enMatrix44::identity();
    part.setDrawRecord(new wsModelViewRecord(enName(ref.getName()), 0.05f));
    enView& view = enViewSet::instance().view(0);
    // Only the first three entries of row 3 are cleared; the rest of the view's transform stays as
    // the reset left it.
    view.transform.m[3][0] = view.transform.m[3][1] = view.transform.m[3][2] = 0.0f;

    if (fly) {
        // If the class is missing, behaviourOf has already printed a line, and the model stays in
        // the scene without this behaviour.
        if (aiTestCamera* camera = behaviourOf<aiTestCamera>(name(), "aiTestCamera")) {
            egg->setBehaviour(3, camera);
            camera->speed = 0.01f;  // after its start, which sets the slow speed
        }
    } else if (aiOrbitCamera* camera = behaviourOf<aiOrbitCamera>(name(), "aiOrbitCamera")) {
        // The reset may have let the model go with the scene's resources; asking again reads it back.
        const enModel* loaded = resources ? resources->models().get(ref) : nullptr;
        // The manager, the model and its bounds may each be null; any gap leads to the default
        // radius in orbitFor.
        const enModel::Bounds* bounds = loaded ? loaded->bounds.get() : nullptr;
        // A stored radius of zero is treated as unknown, so such a model is viewed from 6 and not
        // from the minimum of 1.2.
        orbitFor(bounds && bounds->radius > 0.0f, bounds ? bounds->radius : 0.0f, camera->distance, camera->zoomSpeed);
        camera->speed = 0.01f;
        // Attached after its distance and speeds are set, the reverse of the fly camera above,
        // whose start would overwrite the speed.
        egg->setBehaviour(3, camera);
    }
    wsApp& app = wsApp::instance();
    if (app.displayWindow().window().hasSystemWindow()) wsPlatform::current().bringToFront(app.displayWindow().window().handle());
}

void wsMainCmdAnimation::execute() {
    enGame::instance().reset();
    enEgg* egg = new enEgg();
    egg->setName(enName("AnimationMixer_Entity"));
    en3d& part = *egg->part3d();
    part.setModel(enResourceRef::fromPath(kDriverFigure));
    part.setAnimationSet(enResourceRef::fromPath("drivers/anims/turnleft"));
    // The flag is added with OR so that the part's other flags survive.
    part.flags3d |= EN3D_VISIBLE;
    identityRowsTwoAndFour(part);
    egg->setDrawPriority(1);
    auto* channels = new enAnimChannelSet();
    channels->reset();
    egg->setAnimation(channels);
    // The camera goes in slot 3 and the tool in slot 0, so the mixer below is still attached when
    // the camera class is missing.
    if (aiTestCamera* camera = behaviourOf<aiTestCamera>(name(), "aiTestCamera")) {
        egg->setBehaviour(3, camera);
        camera->speed = 0.55f;  // after its start, which sets the slow speed
    }
    egg->setBehaviour(0, new aiEditBoneAnimation());
}

void wsMainCmdViewer::execute() {
    enGame::instance().reset();
    enEgg* egg = new enEgg();
    egg->setName(enName("Viewer_NotifyOutput"));
    en3d& part = *egg->part3d();
    part.flags3d |= EN3D_VISIBLE;
    // Applied to the part's existing transform, so rows one and three keep their values.
    identityRowsTwoAndFour(part);
    egg->setDrawPriority(0);
    // Made here, never through the behaviour lists: no scene can name the viewer.
    egg->setBehaviour(0, new aiViewerShell());
}

// Prints the command's own name, so one class can stand behind several menu entries and still say
// which was picked.
void wsMainCmdNotBuilt::execute() { std::printf("%s: this tool is not built in this program\n", name()); }
