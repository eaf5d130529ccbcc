// A render system started at 640 by 480 with the renderer and the models subsystem installed (its
// resource manager is the real one), the data folder of the source tree, and model files stood in
// for by descriptions the builder turns into models through the model cache's reader slot.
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
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ModelFixture : public ::testing::Test {
protected:
    /// The back-end; the recording one unless a test picks another before SetUp.
    static inline gfxSystem* (*s_factory)() = nullptr;
    static gfxSystem* recording() {
        s_system = new gfxRecordingSystem({testAdapter()});
        return s_system;
    }

    void SetUp() override {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        enResourceGroupStack::instance().clear();
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        gfxSetSystemFactory(s_factory ? s_factory : &ModelFixture::recording);
        enRendererInstall();
        enModelsInstall();
        enModelCache::setReader([this](const char* path) -> std::unique_ptr<enModel> {
            ++reads[path];
            auto it = files.find(path);
            if (it == files.end()) return nullptr;
            std::unique_ptr<enModel> m = sfTest::buildModel(it->second.description, it->second.folder);
            m->name = path;
            return m;
        });
        testing::internal::CaptureStdout();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        started = rs.startDevice(WS_NO_WINDOW);
        startOutput = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << startOutput;
        if (s_system) s_system->log()->clear();
    }
    void TearDown() override {
        eggs.clear();
        enEggManager::instance().clear();  // the entities and their model instances go first
        enRenderSystem::destroy();
        enRenderSystem::setResourceMaker(nullptr);
        enResourceServices::install(nullptr);
        enModelCache::setReader(nullptr);
        gfxSetSystemFactory(nullptr);
        s_system = nullptr;
        enPathManager::setInstance(nullptr);
        enResourceGroupStack::instance().clear();
        enBroker::instance().clear();
    }

    /// The file a model name resolves to, as the cache resolves it.
    static std::string pathOf(const char* name) { return enPathManager::instance().resolveGraphics(enResourceRef::fromPath(name).getName(), "dx").c_str(); }
    /// Makes the model name loadable from the description; texture names in it are under `folder`.
    void addModel(const char* name, const enModelDescription& d, const std::string& folder = "") { files[pathOf(name)] = {d, folder}; }
    int readsOf(const char* name) { return reads[pathOf(name)]; }

    enRenderSystem& rs() { return enRenderSystem::instance(); }
    enResourceManager& resources() { return *dynamic_cast<enResourceManager*>(rs().resources); }
    enModel* model(const char* name) { return resources().models().get(enResourceRef::fromPath(name)); }
    gfxRecordLog& log() { return *s_system->log(); }

    /// An entity showing the model at the place (the entity manager owns it).
    enEgg* egg(const char* modelName, const enMatrix44& place = enMatrix44::identity()) {
        auto* e = new enEgg();
        e->part3d()->setModel(enResourceRef::fromPath(modelName));
        e->part3d()->transform = place;
        eggs.push_back(e);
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
    static inline gfxRecordingSystem* s_system = nullptr;
    std::unique_ptr<enPathManager> paths;
    std::map<std::string, File> files;
    std::map<std::string, int> reads;
    std::vector<enEgg*> eggs;
    std::string startOutput;
    bool started = false;
};
