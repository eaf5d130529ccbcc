// sfSampleRaceRig: the data paths onto the project's data/, the engine's start on the sample race and its end.
#include "tests/support/sampleRaceRig.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/ui/enUIHooks.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "game/race/gaRaceData.h"
#include "tests/support/tempFolder.h"

namespace {
// Scenes, profiles and models from the project's data/, saves below a temporary folder.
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

private:
    enPathManager m_source;
};
}  // namespace

struct sfSampleRaceRig::Folders {
    sfTest::TempFolder folder;
    std::unique_ptr<SourcePaths> paths;
};

sfSampleRaceRig::sfSampleRaceRig() = default;
sfSampleRaceRig::~sfSampleRaceRig() { unload(); }

bool sfSampleRaceRig::load(const std::function<void()>& beforeStart) {
    unload();
    m_loaded = true;
    wsPlatform::install(&platform);
    m_folders = std::make_unique<Folders>();
    m_folders->folder.write("data/pc/scenes/.keep", "");
    m_folders->folder.write("data/pc/config/.keep", "");
    m_folders->paths = std::make_unique<SourcePaths>(m_folders->folder.path().c_str());
    enPathManager::setInstance(m_folders->paths.get());
    enPhysicsHooks::install();
    // The models, their collision and the segment tester, as the display window would make them.
    enModelsInstall();
    enRenderSystem::instance();
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    enUIHooks::install();
    gaGameHooks::instance().setStartTokens("-loadscene", "samplerace");
    if (!wsInputManager::instance().init(1, &input)) return false;
    enGame& game = enGame::instance();
    game.loadSettings();
    if (!game.init()) return false;
    // The start merges the scene's own profile after the race table's defaults, as the executable
    // does; what a race launch writes comes after it, before the scene loads on the first tick.
    game.start();
    if (beforeStart) beforeStart();
    for (int i = 0; i < 10 && !gaPhysicsManager::find(); ++i) tick();
    return enSceneManager::instance().currentScene == enName("samplerace");
}

void sfSampleRaceRig::unload() {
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
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
    enPathManager::setInstance(nullptr);
    m_folders.reset();
    wsPlatform::install(nullptr);
}

void sfSampleRaceRig::tick() {
    wsInputManager::instance().update();
    enGame::instance().stepBegin();
    enGame::instance().stepUpdate();
    enGame::instance().stepEnd();
    enFileRequestQueue::instance().process();
    if (afterTick) afterTick();
}
