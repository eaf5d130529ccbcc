// A render system started at 640 by 480 with the renderer and the models subsystem installed (its
// resource manager is the real one), the data folder of the source tree, and model files stood in
// for by descriptions the builder turns into models through the model cache's reader slot. Shared
// by the model tests and benchmarks.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enView.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/modelBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sfTest {

class ModelScene {
public:
    /// Installs everything and starts the device on the factory's back-end; see started().
    explicit ModelScene(gfxSystemFactory factory) {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        enResourceGroupStack::instance().clear();
        m_paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(m_paths.get());
        gfxSetSystemFactory(factory);
        enRendererInstall();
        enModelsInstall();
        enModelCache::setReader([this](const char* path) -> std::unique_ptr<enModel> {
            ++reads[path];
            auto it = files.find(path);
            if (it == files.end()) return nullptr;
            std::unique_ptr<enModel> m = buildModel(it->second.description, it->second.folder);
            m->name = path;
            return m;
        });
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        m_started = rs.startDevice(WS_NO_WINDOW);
        if (m_started) setFarView();
    }
    ~ModelScene() {
        enEggManager::instance().clear();  // the entities and their model instances go first
        enRenderSystem::destroy();
        enRenderSystem::setResourceMaker(nullptr);
        enResourceServices::install(nullptr);
        enModelCache::setReader(nullptr);
        gfxSetSystemFactory(nullptr);
        enPathManager::setInstance(nullptr);
        enResourceGroupStack::instance().clear();
        enBroker::instance().clear();
    }
    ModelScene(const ModelScene&) = delete;
    ModelScene& operator=(const ModelScene&) = delete;
    bool started() const { return m_started; }
    /// The renderer's view distances: the widest class, 1000 m (again after every device start).
    void setFarView() {
        enEnvironment e;
        e.distanceClass = 4;
        e.farDistance = 1000.0f;
        rs().sceneRenderer->setEnvironment(e);
    }

    /// The file a model name resolves to, as the cache resolves it.
    static std::string pathOf(const char* name) {
        return enPathManager::instance().resolveGraphics(enResourceRef::fromPath(name).getName(), "dx").c_str();
    }
    /// Makes the model name loadable from the description; texture names in it are under `folder`.
    void addModel(const char* name, const enModelDescription& d, const std::string& folder = "") { files[pathOf(name)] = {d, folder}; }
    int readsOf(const char* name) { return reads[pathOf(name)]; }

    enRenderSystem& rs() { return enRenderSystem::instance(); }
    enResourceManager& resources() { return *dynamic_cast<enResourceManager*>(rs().resources); }
    enModel* model(const char* name) { return resources().models().get(enResourceRef::fromPath(name)); }

    /// An entity showing the model at the place (the entity manager owns it).
    enEgg* egg(const char* modelName, const enMatrix44& place = enMatrix44::identity()) {
        auto* e = new enEgg();
        e->part3d()->setModel(enResourceRef::fromPath(modelName));
        e->part3d()->transform = place;
        return e;
    }
    /// View 0 at the place (rows: side, up, back, position), over the whole back buffer.
    enView& camera(const enMatrix44& place) {
        enView& v = enViewSet::instance().view(0);
        v.reset();
        v.transform = place;
        v.previousTransform = place;
        v.setViewport(0, 0, 640, 480);
        return v;
    }
    /// One frame of view 0 with the entities.
    void frame(const std::vector<enEgg*>& drawn) {
        enSceneRenderer& r = *rs().sceneRenderer;
        enView& v = enViewSet::instance().view(0);
        r.setCamera(&v);
        r.beginFrame(1.0f);
        r.beginView();
        r.applyViewport();
        for (enEgg* e : drawn) r.drawEntity(e, true);
        r.endView();
        r.endFrame();
    }

    struct File {
        enModelDescription description;
        std::string folder;
    };
    std::map<std::string, File> files;
    std::map<std::string, int> reads;

private:
    std::unique_ptr<enPathManager> m_paths;
    bool m_started = false;
};

}  // namespace sfTest
