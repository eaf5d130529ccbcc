// EngineCamsRig: the installs and the start of the program on the engine cameras' scene, and the way back.
#include "tests/support/engineCamsRig.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/ui/enUIHooks.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"

namespace sfTest {

// Looks the name up afresh on each call; open() relies on a null result while no entity has that
// name.
enEgg* EngineCamsRig::egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }

bool EngineCamsRig::open(gfxSystem* (*device)(), std::string& output) {
    // Set before the first install, so the destructor also undoes an open() that returns false
    // part-way.
    m_open = true;
    wsPlatform::install(&platform);
    // The rig owns the path manager and the global instance is only a raw pointer to it, so the
    // rig must outlive every use of that instance.
    m_paths = std::make_unique<enPathManager>(SF_SUPPORT_SOURCE_DIR);
    enPathManager::setInstance(m_paths.get());
    enPhysicsHooks::install();  // the game's settings name the surface-type records
    enUIHooks::install();
    enCameraHooks::install();
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    gaGameHooks::instance().setStartTokens("-loadscene", "enginecams");
    gfxSetSystemFactory(device);
    enRendererInstall();
    enModelsInstall();
    enRenderSystem& rs = enRenderSystem::instance();
    rs.displayModes->setFullscreen(false);
    rs.displayModes->setResolution(640, 480, 0);
    rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
    // The comma expression stores the reason in output and then yields false; the later failure
    // returns work the same way.
    if (!rs.startDevice(WS_NO_WINDOW)) return output = "the device did not start", false;
    enGame& game = enGame::instance();
    game.loadSettings();
    if (!game.init()) return output = "the game did not initialise", false;
    game.start();
    // The rider is looked for before each tick, at most 16 times. If it appears during the third
    // tick, the loop stops there and the extra tick below makes four in all.
    for (int i = 0; i < 16 && !egg("Rider"); ++i) tick();
    tick();
    if (!(enSceneManager::instance().currentScene == enName("enginecams"))) return output = "the scene did not load", false;
    return egg("Rider") != nullptr || (output = "no rider", false);
}

// The file queue runs last, so requests queued during the engine step get their first processing
// within the same tick.
void EngineCamsRig::tick() {
    enGame::instance().stepBegin();
    enGame::instance().stepUpdate();
    enGame::instance().stepEnd();
    enFileRequestQueue::instance().process();
}

EngineCamsRig::~EngineCamsRig() {
    // A rig that was never opened leaves the global instances alone.
    if (!m_open) return;
    gaGameHooks::instance().setStartTokens("", "");
    enGame::instance().reset();
    enEggManager::instance().update();
    // Pumps the queue until no load or save is counted, and only then deletes the finished
    // requests.
    enFileRequestQueue& q = enFileRequestQueue::instance();
    while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
    q.deleteFinished();
    enRenderSystem::destroy();
    gfxSetSystemFactory(nullptr);
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
    // Members are destroyed after this body, so the globals must let go of m_paths and platform
    // here or they would dangle.
    enPathManager::setInstance(nullptr);
    wsPlatform::install(nullptr);
}

}  // namespace sfTest
