// End to end: the engine in process loads the figures scene from data/ with the real models
// subsystem on the recording device; the renderer is told of the scene, every entity's model and
// bank and every hinted resource is cached after the load, and the walker poses once channels
// drive it, as the figures' behaviours will.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enSceneManager.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enCrowdImpostorBatch.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enTextureManager.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/core/enView.h"
#include "game/world/gaCrowdBootAi.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/sceneRig.h"

namespace {

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }

class FiguresEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        rig.device = recording;
        rig.ready = [] { return sfSceneRig::entity("Walker") != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    void TearDown() override { rig.unload(); }
    void tick() { rig.tick(); }
    enResourceManager& resources() { return *enModelServices::instance().manager(); }
    template <class Cache>
    static bool cached(Cache& cache, const char* name) {
        const auto* e = cache.entry(enResourceRef::fromPath(name).id());
        return e && e->object;
    }

    sfSceneRig rig{"figures"};
    std::string output;
};

TEST_F(FiguresEndToEnd, TheSceneLoadsWithItsResourcesCachedAndTheWalkerPoses) {
    ASSERT_EQ(enSceneManager::instance().currentScene, enName("figures")) << output;
    const std::string scene = std::string(SF_SOURCE_DIR) + "\\data\\pc\\scenes\\figures.xml";
    EXPECT_NE(output.find("Hardware was informed that scene [" + scene + "] has been loaded\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Parse error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Cannot load"), std::string::npos) << output;
    // The entities' models and bank, then the hint list's four resources.
    enResourceManager& r = resources();
    EXPECT_TRUE(cached(r.models(), "figures\\walker"));
    EXPECT_TRUE(cached(r.models(), "figures\\stand"));
    EXPECT_TRUE(cached(r.imageBanks(), "fonts\\sample"));
    EXPECT_TRUE(cached(r.animationSets(), "figures\\walker"));
    EXPECT_TRUE(cached(r.imageBanks(), "hud\\gauge"));
    EXPECT_TRUE(cached(r.models(), "vehicles\\samplecar\\car"));
    EXPECT_TRUE(r.textures().contains(enResourceRef::fromPath("fonts\\sample_tex")));
    // The stand's crowd has its impostor batch from the model's first finish.
    enModel* stand = r.models().get(enResourceRef::fromPath("figures\\stand"));
    ASSERT_NE(stand, nullptr);
    EXPECT_NE(stand->findCrowdBatch(enName("Stand")), nullptr);
    EXPECT_NE(stand->findBatchGroup(enName("StandSeats")), nullptr);
    // Game code reaches them through the draw interface with the entity's part.
    en3d* standPart = enEggManager::instance().findByName(enName("Stand"))->part3d();
    enGraphicsInterface& draw = *enGraphicsHooks::instance().draw;
    EXPECT_EQ(draw.findCrowdBatch(standPart, enName("Stand")), static_cast<enCrowdBatch*>(stand->findCrowdBatch(enName("Stand"))));
    EXPECT_EQ(draw.findBatchGroup(standPart, enName("StandSeats")), stand->findBatchGroup(enName("StandSeats")));
    std::vector<enCrowdBatch*> crowds;
    draw.listCrowdBatches(standPart, crowds);
    EXPECT_EQ(crowds.size(), 1u);
    EXPECT_EQ(draw.findCrowdBatch(standPart, enName("Nobody")), nullptr);

    // The walker with its animation set and channels, as a figure's behaviour would set it.
    enEgg* walker = enEggManager::instance().findByName(enName("Walker"));
    ASSERT_NE(walker, nullptr);
    en3d* part = walker->part3d();
    part->setAnimationSet(enResourceRef::fromPath("figures\\walker"));
    auto* channels = new enAnimChannelSet();
    walker->setAnimation(channels);
    channels->channels[0].setEnabled(1);
    channels->channels[0].setAnimation(enName("walk"));
    channels->channels[1].setEnabled(1);
    channels->channels[1].setAnimation(enName("wave"));
    channels->channels[1].setWeight(1.0f);
    const enBoneMatrices* pose = part->getBoneMatrices();
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->records.size(), 6u);
    EXPECT_EQ(pose->records[3].bone, enName("armR"));
    EXPECT_EQ(part->getBoneMatrices(), pose) << "kept while no channel changes";
    channels->channels[0].setTime(0.5f);
    EXPECT_EQ(part->flags3d & EN3D_POSE_VALID, 0);
    EXPECT_NE(part->getBoneMatrices(), nullptr);
    // A frame draws the scene with the posed walker and the sign.
    testing::internal::CaptureStdout();
    enSceneRenderer& renderer = *enRenderSystem::instance().sceneRenderer;
    renderer.beginFrame(1.0f);
    renderer.beginView();
    for (const char* name : {"Walker", "Stand", "Sign"}) renderer.drawEntity(enEggManager::instance().findByName(enName(name)), true);
    renderer.endView();
    renderer.endFrame();
    testing::internal::GetCapturedStdout();
    enEgg* sign = enEggManager::instance().findByName(enName("Sign"));
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(sign->part2d(), nullptr);
    EXPECT_NE(sign->part2d()->drawObject(), nullptr) << "the sign got its sprite instance";
}


TEST_F(FiguresEndToEnd, TheStandsCrowdIsSetUpByItsBootAndDrawnAsQuadsAtTheParticlePriority) {
    ASSERT_EQ(enSceneManager::instance().currentScene, enName("figures")) << output;
    tick();  // the world update removes what was killed while the scene hatched
    EXPECT_EQ(enEggManager::instance().findByName(enName("StandCrowd")), nullptr) << "the boot's entity has gone\n" << output;
    enEgg* host = enEggManager::instance().findByName(enName("Stand"));
    ASSERT_NE(host, nullptr);
    auto* updater = dynamic_cast<gaCrowdAi*>(host->behaviour(0));
    ASSERT_NE(updater, nullptr) << "the host carries the crowd updater";
    EXPECT_EQ(updater->crowds, std::vector<enName>{enName("Stand")});
    enModel* stand = resources().models().get(enResourceRef::fromPath("figures\\stand"));
    ASSERT_NE(stand, nullptr);
    enCrowdImpostorBatch* batch = stand->findCrowdBatch(enName("Stand"));
    ASSERT_NE(batch, nullptr);
    // One figure model, one animation, four phases; four cloths, each plain and mirrored.
    EXPECT_EQ(batch->impostors.size(), 4u);
    EXPECT_EQ(batch->variants.size(), 32u);
    ASSERT_EQ(batch->nodes.size(), 1u);
    int32_t figures = 0;
    for (const auto& [first, count] : batch->nodes[0]->runs) figures += count;
    EXPECT_EQ(figures, batch->nodes[0]->figureCount());
    // A frame drawn through the scene's own draw order: the camera at the particle priority comes
    // last and the crowd's quads are drawn then, one call per impostor texture in use.
    gfxRecordLog& log = static_cast<gfxRecordingDevice*>(enRenderSystem::instance().device())->log();
    enSceneRenderer& renderer = *enRenderSystem::instance().sceneRenderer;
    enView& view = enViewSet::instance().view(0);
    view.setViewport(0, 0, 640, 480);
    testing::internal::CaptureStdout();
    renderer.setCamera(&view);
    renderer.beginFrame(1.0f);
    renderer.setCamera(&view);
    renderer.beginView();
    renderer.drawEntity(host, true);
    log.clear();
    renderer.drawEntity(enEggManager::instance().findByName(enName("DebugCamera")), true);
    const size_t draws = log.matching("DRAW ").size();
    renderer.endView();
    renderer.endFrame();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_GE(draws, 1u) << said;
    EXPECT_LE(draws, batch->impostors.size()) << "one call per impostor texture at most";
    EXPECT_EQ(said.find("enCrowdSpriteBatch"), std::string::npos) << said;
}
}  // namespace
