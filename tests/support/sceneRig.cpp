// sfSceneRig: the data paths onto the project's data/, the engine's start on a scene, its ticks, a drawn
// frame read back, and the engine's end.
#include "tests/support/sceneRig.h"

#include <cstring>

#include "app/wsDisplayWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enResourceServices.h"
#include "engine/ui/enUIHooks.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/pngWriter.h"
#include "tests/support/tempFolder.h"

namespace {
// Scenes, profiles, models, sounds and movies from the project's data/, saves below a temporary folder.
class SourcePaths : public enPathManager {
public:
    explicit SourcePaths(const char* saveRoot) : enPathManager(saveRoot), m_source(SF_SUPPORT_SOURCE_DIR) {}
    enString resolveScene(const char* name) override { return m_source.resolveScene(name); }
    enString resolveConfig(const char* name, const char* extension) override {
        return m_source.resolveConfig(name, extension);
    }
    enString resolveGraphics(const char* name, const char* extension) override {
        return m_source.resolveGraphics(name, extension);
    }
    const enString& graphicsPath() const override { return m_source.graphicsPath(); }
    const enString& secondGraphicsPath() const override { return m_source.secondGraphicsPath(); }
    const char* audioPath() const override { return m_source.audioPath(); }
    const char* videoPath() const override { return m_source.videoPath(); }

private:
    enPathManager m_source;
};
}  // namespace

struct sfSceneRig::Folders {
    sfTest::TempFolder folder;
    std::unique_ptr<SourcePaths> paths;
};

sfSceneRig::sfSceneRig(const char* scene) : m_scene(scene) {}
sfSceneRig::~sfSceneRig() { unload(); }

enEgg* sfSceneRig::entity(const char* name) { return enEggManager::instance().findByName(enName(name)); }

void sfSceneRig::holdCamera() {
    for (const char* director : {"CameraDirector0", "CameraDirector1"})
        if (enEgg* e = entity(director)) e->kill();
}

bool sfSceneRig::load(const std::function<void()>& beforeStart) {
    unload();
    m_loaded = true;
    wsPlatform::install(&platform);
    m_folders = std::make_unique<Folders>();
    m_folders->folder.write("data/pc/scenes/.keep", "");
    m_folders->folder.write("data/pc/config/.keep", "");
    m_folders->paths = std::make_unique<SourcePaths>(m_folders->folder.path().c_str());
    enPathManager::setInstance(m_folders->paths.get());
    // What the program's entry and its display window install, in their order.
    enPhysicsHooks::install();
    if (device) {
        gfxSetSystemFactory(device);
        enRendererInstall();
    }
    if (models) enModelsInstall();
    enRenderSystem& rs = enRenderSystem::instance();
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    enUIHooks::install();
    enCameraHooks::install();
    gaGameHooks::instance().setStartTokens("-loadscene", m_scene.c_str());
    bool started = true;
    if (device) {
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        started = rs.startDevice(WS_NO_WINDOW);
    }
    if (!wsInputManager::instance().init(1, &input)) return false;
    enGame& game = enGame::instance();
    game.loadSettings();
    if (!game.init()) return false;
    // The start merges the scene's own profile after the race table's defaults, as the executable
    // does; what a race launch writes comes after it, before the scene loads on the first tick.
    game.start();
    if (beforeStart) beforeStart();
    // A race launched from the front end queues its HUD groups while it hatches, and the current scene
    // takes the last name asked for: the scene counts as come up once its own file has loaded.
    struct Reached : enSceneListener {
        explicit Reached(enName file) : file(file) {}
        void sceneLoaded() override { reached = reached || enSceneListeners::instance().loadedSceneName() == file; }
        enName file;
        bool reached = false;
    } seen(enName::fromString(enPathManager::instance().resolveScene(m_scene.c_str())));
    auto up = [&] { return ready ? ready() : seen.reached; };
    // The start queues the scene, which hatches its entities on the first tick.
    for (int i = 0; i < maxTicks && (i == 0 || !up()); ++i) tick();
    return started && up();
}

void sfSceneRig::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    wsInputManager::instance().release();
    enInputManager::instance().resetToDefaults();
    gaGameHooks::instance().setStartTokens("", "");
    enGame::instance().reset();
    enEggManager::instance().update();
    enFileRequestQueue& q = enFileRequestQueue::instance();
    while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
    q.deleteFinished();
    enRenderSystem::destroy();
    if (models) {
        enRenderSystem::setResourceMaker(nullptr);
        enResourceServices::install(nullptr);
        enModelCache::setReader(nullptr);
    }
    gfxSetSystemFactory(nullptr);
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
    enPathManager::setInstance(nullptr);
    m_folders.reset();
    wsPlatform::install(nullptr);
}

void sfSceneRig::tick() {
    tickHoldingFiles();
    runFiles();
}

void sfSceneRig::tickHoldingFiles() {
    wsInputManager::instance().update();
    enGame::instance().stepBegin();
    enGame::instance().stepUpdate();
    enGame::instance().stepEnd();
}

void sfSceneRig::runFiles() {
    enFileRequestQueue::instance().process();
    if (afterTick) afterTick();
}

std::vector<uint32_t> sfSceneRig::drawFrame(const std::string& png) {
    wsDisplayWindow window;
    window.render(1.0f);
    return readFrame(png);
}

std::vector<uint32_t> sfSceneRig::readFrame(const std::string& png) {
    std::vector<uint32_t> px(640 * 480);
    gfxDevice* d = enRenderSystem::instance().device();
    gfxSurface* back = nullptr;
    if (!d || d->backBuffer(0, 0, &back) != GFX_OK || !back) return {};
    gfxLockedRect lr;
    if (back->lockRect(lr, nullptr, GFX_LOCK_READONLY) != GFX_OK) {
        back->release();
        return {};
    }
    for (int y = 0; y < 480; ++y)
        std::memcpy(&px[size_t(y) * 640], static_cast<const uint8_t*>(lr.bits) + size_t(y) * lr.pitch, 640 * 4);
    if (!png.empty() && !writePng(png, lr.bits, 640, 480, uint32_t(lr.pitch))) px.clear();
    back->unlockRect();
    back->release();
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
}
