// The engine in process on data/pc/scenes/sampletrack.xml, drawn on the recording device: each
// texture file read once, the water's frames by the scripted clock and held while paused, the
// scene's resource group released by a scene change and a failed name tried again after it, the
// car's "LOD" switch choosing which meshes reach the device, and the sun published once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/wsDisplayWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"
#include "engine/model/enTextureManager.h"
#include "engine/model/enTextureObject.h"
#include "platform/fs/fsFile.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/sceneRig.h"

namespace {
gfxRecordingSystem* g_system = nullptr;  // the render system's, alive while it is
gfxSystem* makeRecording() {
    g_system = new gfxRecordingSystem();
    return g_system;
}

// Opens asked of the platform, by lower-cased path with "/" separators: [0] failed, [1] opened.
std::map<std::string, std::array<int, 2>> g_opens;
void countOpen(const char* path, bool opened) {
    std::string p(path ? path : "");
    for (char& c : p) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    ++g_opens[p][opened ? 1 : 0];
}
bool isTexture(const std::string& p) {
    auto ends = [&](const char* e) { return p.size() > 4 && p.compare(p.size() - 4, 4, e) == 0; };
    return ends(".dxt") || ends(".dds");
}

class SampleTrackScene : public ::testing::Test {
protected:
    void SetUp() override {
        g_opens.clear();
        fsSetOpenObserver(countOpen);
        rig.device = makeRecording;
        rig.ready = [] { return sfSceneRig::entity("Car0") != nullptr; };
        testing::internal::CaptureStdout();
        // As the race start does: what the race scene loads is kept in the group "race".
        const bool loaded = rig.load([] { enResourceGroupStack::instance().push(enName("race"), true); });
        if (loaded) tick();
        // The first frame reads the models the scene's entities show.
        view(-314.0f, 3.95f, -217.0f);
        if (loaded && g_system) frame();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
        ASSERT_TRUE(g_system);
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        rig.unload();
        g_system = nullptr;
        enResourceGroupStack::instance().clear();
        fsSetOpenObserver(nullptr);
    }
    void tick() { rig.tick(); }
    /// View 0 at the place, looking along (dx, 0, dz) tilted down by 0.2 (rows: right, up, back, eye).
    void view(float x, float y, float z, float dx = 1.0f, float dz = 0.0f) {
        enView& v = enViewSet::instance().view(0);
        const float rows[4][3] = {{-dz, 0, dx}, {0.2f * dx, 0.98f, 0.2f * dz}, {-0.98f * dx, 0.2f, -0.98f * dz}, {x, y, z}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) v.transform.m[r][c] = rows[r][c];
        v.storePrevious();
    }
    /// One frame through the display window; the device lines it drew.
    std::vector<std::string> frame() {
        g_system->log()->clear();
        wsDisplayWindow window;
        window.render(1.0f);
        return g_system->log()->lines;
    }
    enResourceManager& resources() { return *enResourceManager::current(); }
    static enResourceRef ref(const char* path) { return enResourceRef::fromPath(path); }

    sfSceneRig rig{"sampletrack"};
    std::string output;
};

TEST_F(SampleTrackScene, EachTextureFileIsReadOnceHoweverOftenItIsDrawn) {
    // Frames from the start (the first drawn as the fixture started), from the far end of the
    // straight, from the pond's south bank looking north over the water, and the start again.
    view(-120.0f, 6.0f, -217.0f);
    frame();
    view(-390.0f, 12.0f, 20.0f, 0.0f, 1.0f);
    frame();
    view(-314.0f, 3.95f, -217.0f);
    frame();
    frame();
    std::set<std::string> read;
    for (const auto& [path, n] : g_opens) {
        if (!isTexture(path) || n[1] == 0) continue;
        read.insert(path.substr(path.find("graphics/") == std::string::npos ? 0 : path.find("graphics/")));
        EXPECT_EQ(n[1], 1) << path << " opened " << n[1] << " times";
    }
    // The track's road, grass and pond, and the car's paint are among them.
    for (const char* expected : {"graphics/course/sampletrack/tarmac.dxt", "graphics/course/sampletrack/grass.dxt",
                                 "graphics/course/sampletrack/water.dxt", "graphics/vehicles/samplecar/paint.dxt"})
        EXPECT_EQ(read.count(expected), 1u) << expected << " was not read";
}

TEST_F(SampleTrackScene, WaterFramesFollowTheScriptedClockAndHoldWhilePaused) {
    enTextureManager& t = resources().textures();
    const enResourceRef water = ref("misc/water/watersurface3");
    enTextureObject* frames[4];
    for (int f = 0; f < 4; ++f) {
        frames[f] = t.find(ref(("misc/water/watersurface3[f_" + std::to_string(f) + "]").c_str()));
        ASSERT_NE(frames[f], nullptr);
        ASSERT_NE(frames[f]->asTexture(), t.fallbackTexture()) << "frame " << f << " read";
    }
    // Six frames a second (divisor 10), from the scene's load; the ticks between frames move nothing.
    const struct {
        double advance;
        bool paused;
        int frame;
        const char* why;
    } steps[] = {
        {0.0, false, 0, "the first frame at the load"},
        {0.1, false, 0, "floor(0.6) = 0"},
        {0.1, false, 1, "floor(1.2) = 1"},
        {0.0, true, 1, "paused at 0.2 s"},
        {0.3, true, 1, "held while paused"},
        {0.0, false, 3, "resumed at the clock's own time: floor(3.0) = 3"},
        {0.2, false, 0, "floor(4.2) = 4, modulo 4"},
    };
    for (const auto& s : steps) {
        rig.platform.advanceSeconds(s.advance);
        enEggManager::instance().setFrozen(s.paused);
        tick();
        frame();
        EXPECT_EQ(t.find(water), frames[s.frame]) << s.why;
    }
}

TEST_F(SampleTrackScene, ASceneChangeReleasesItsGroupAndAFailedNameLoadsAgain) {
    frame();
    enModelCache& models = resources().models();
    enTextureManager& t = resources().textures();
    const enResourceRef track = ref("course/sampletrack/sampletrack"), tarmac = ref("course/sampletrack/tarmac");
    ASSERT_NE(models.entry(track.id()), nullptr);
    ASSERT_NE(models.entry(track.id())->object, nullptr);
    ASSERT_TRUE(t.contains(tarmac));
    // A model that is not there, asked twice in the race: one attempt.
    const enResourceRef missing = ref("course/sampletrack/nosuchprop");
    auto attempts = [] {
        int n = 0;
        for (const auto& [path, c] : g_opens)
            if (path.find("nosuchprop") != std::string::npos) n += c[0] + c[1];
        return n;
    };
    EXPECT_EQ(models.get(missing), nullptr);
    EXPECT_EQ(models.get(missing), nullptr);
    const int first = attempts();
    EXPECT_GT(first, 0);
    EXPECT_EQ(models.entry(missing.id())->loadCount, 1);

    // Back to another scene as the race's exit does: the front end's group replaces the race's,
    // released at the end of the next world update.
    enResourceGroupStack::instance().push(enName("frontend"), true);
    testing::internal::CaptureStdout();
    enSceneManager::instance().loadScene(enName("demo"), true, true, 1);
    for (int i = 0; i < 16 && enSceneManager::instance().currentScene != enName("demo"); ++i) tick();
    tick();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(enSceneManager::instance().currentScene, enName("demo")) << out;
    EXPECT_EQ(models.entry(track.id()), nullptr) << "the track went with the race's group";
    EXPECT_FALSE(t.contains(tarmac)) << "and its textures";
    EXPECT_EQ(models.entry(missing.id()), nullptr) << "the failure is forgotten";
    EXPECT_EQ(models.get(missing), nullptr);
    EXPECT_GT(attempts(), first) << "the failed name is tried again";
    frame();
}

// The draw signature of a mesh node: its index range's first element and triangle count.
using Draw = std::pair<uint32_t, uint32_t>;
// The draws under n; of a switch nested in it (a lamp), only case 1, the state a part starts its switches in.
void meshDraws(enNode* n, std::set<Draw>& out) {
    enBufferManager* b = enRenderSystem::instance().bufferManager;
    for (; n; n = n->nextSiblingNode()) {
        if (enMeshDrawNode* d = n->asMeshDrawNode(); d && d->indexBuffer() && d->mesh()) {
            if (const enBufferRecord* r = b->indexBufferSlot(d->indexBuffer())) out.insert({r->firstElement, r->count / 3});
        }
        if (enSwitchCaseNode* k = n->asSwitchCaseNode(); k && k->caseValue != 1) continue;
        meshDraws(n->firstChildNode(), out);
    }
}
// The draws of each case of the first switch of that name under n.
bool caseDraws(enNode* n, enName name, std::map<int32_t, std::set<Draw>>& out) {
    for (; n; n = n->nextSiblingNode()) {
        if (enSwitchNode* s = n->asSwitchNode(); s && s->switchName == name) {
            for (enNode* c = s->firstChildNode(); c; c = c->nextSiblingNode())
                if (enSwitchCaseNode* k = c->asSwitchCaseNode()) meshDraws(k->firstChildNode(), out[k->caseValue]);
            return true;
        }
        if (caseDraws(n->firstChildNode(), name, out)) return true;
    }
    return false;
}
std::set<Draw> drawsIn(const std::vector<std::string>& lines) {
    std::set<Draw> out;
    for (const std::string& l : lines) {
        unsigned type = 0, min = 0, count = 0, start = 0, prims = 0;
        int base = 0;
        if (std::sscanf(l.c_str(), "DRAWI %u %d %u %u %u %u", &type, &base, &min, &count, &start, &prims) == 6)
            out.insert({start, prims});
    }
    return out;
}

TEST_F(SampleTrackScene, TheLodSwitchDrawsOneCaseOfTheCarAndNotTheOther) {
    frame();
    enEgg* car = enEggManager::instance().findByName(enName("Car0"));
    ASSERT_NE(car, nullptr);
    enModel* model = resources().models().get(ref("vehicles/samplecar/car"));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->processedTree && model->processedTree->root);
    std::map<int32_t, std::set<Draw>> cases;
    ASSERT_TRUE(caseDraws(model->processedTree->root.get(), enName("LOD"), cases));
    ASSERT_FALSE(cases[1].empty());
    ASSERT_FALSE(cases[2].empty());
    en3dSwitch* lod = car->part3d()->findSwitch(enName("LOD"));
    ASSERT_NE(lod, nullptr);
    for (int32_t shown : {1, 2, 1}) {
        lod->state = shown;
        const std::set<Draw> drawn = drawsIn(frame());
        const int32_t other = shown == 1 ? 2 : 1;
        for (const Draw& d : cases[shown]) EXPECT_EQ(drawn.count(d), 1u) << "case " << shown << " draws its mesh at " << d.first;
        for (const Draw& d : cases[other])
            if (!cases[shown].count(d)) {
                EXPECT_EQ(drawn.count(d), 0u) << "case " << other << "'s mesh at " << d.first << " with LOD " << shown;
            }
    }
}

TEST_F(SampleTrackScene, TheTrackIsReadOnceAndPublishesItsSun) {
    size_t lines = 0;
    for (size_t at = output.find("solar light loaded: "); at != std::string::npos; at = output.find("solar light loaded: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << output;
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;
    const float* dir = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
    ASSERT_NE(dir, nullptr);
    EXPECT_GT(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2], 0.5f);
    EXPECT_LT(dir[1], 0.0f) << "the sun shines down";
}
}  // namespace
