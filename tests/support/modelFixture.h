// The model scene as a test fixture: started on the recording back-end unless a test picks
// another, with its log empty; stopped after the test.
#pragma once
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Builds a ModelScene before each test and tears it down after, with most helpers passing straight
// through to it. s_factory is static, so a test's choice must be made before SetUp and stays for
// later tests until reset. log() needs the recording back-end, because only recording() sets
// s_system.
class ModelFixture : public ::testing::Test {
protected:
    /// The back-end; the recording one unless a test picks another before SetUp.
    static inline gfxSystem* (*s_factory)() = nullptr;
    static gfxSystem* recording() {
        s_system = new gfxRecordingSystem({testAdapter()});
        return s_system;
    }

    void SetUp() override {
        // Start-up output is held back and shown only if the device fails to start.
        testing::internal::CaptureStdout();
        m_scene = std::make_unique<sfTest::ModelScene>(s_factory ? s_factory : &ModelFixture::recording);
        startOutput = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(m_scene->started()) << startOutput;
        // Drops what start-up recorded, so tests see only their own calls; s_system is null under
        // another factory.
        if (s_system) s_system->log()->clear();
    }
    void TearDown() override {
        // Only the pointers go here; the entities are cleared by the scene's destructor.
        eggs.clear();
        m_scene.reset();
        // Otherwise a later test on another back-end would find a stale pointer.
        s_system = nullptr;
    }

    static std::string pathOf(const char* name) { return sfTest::ModelScene::pathOf(name); }
    void addModel(const char* name, const enModelDescription& d, const std::string& folder = "") { m_scene->addModel(name, d, folder); }
    int readsOf(const char* name) { return m_scene->readsOf(name); }
    void forgetModels() { m_scene->files.clear(); }
    enRenderSystem& rs() { return m_scene->rs(); }
    enResourceManager& resources() { return m_scene->resources(); }
    enModel* model(const char* name) { return m_scene->model(name); }
    gfxRecordLog& log() { return *s_system->log(); }
    enEgg* egg(const char* modelName, const enMatrix44& place = enMatrix44::identity()) {
        enEgg* e = m_scene->egg(modelName, place);
        eggs.push_back(e);
        return e;
    }
    enView& camera(const enMatrix44& place) { return m_scene->camera(place); }
    void frame(const std::vector<enEgg*>& drawn) { m_scene->frame(drawn); }
    void setFarView() { m_scene->setFarView(); }

    static inline gfxRecordingSystem* s_system = nullptr;
    std::vector<enEgg*> eggs;
    std::string startOutput;

private:
    std::unique_ptr<sfTest::ModelScene> m_scene;
};
