// The post-effects chain and the render-to-texture set on the recording back-end: the chain's
// targets in order, the supersampled frame, the passes of a frame (glare, bloom, heat or
// softening, glow, present), what disables or shortens the chain, and the set's texture pairs and
// the drawing of a frame's requests.
#include "engine/core/en3d.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enSceneManager.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enRenderTargetSet.h"
#include "tests/engine/render/effectFixture.h"

#include <string>
#include <vector>

namespace {

// Each test rebuilds the device through restart() with the options it needs, draws frames with the
// base fixture's frame(), and then reads what happened from two records: passes, which the chain
// fills through its passLog pointer, and log(), the calls that reached the recording back-end.
// Texture creation is read from resources->textures.added. Both records grow from frame to frame,
// so a test that draws several frames sees them end to end unless it empties them. TearDown()
// undoes the pointer and the singleton state that tests change.
class enPostEffectsTest : public EffectFixture {
protected:
    void TearDown() override {
        // passes belongs to the fixture and dies with it, so the chain must let go of its address
        // first. The debug primitives and the view count below live in singletons and would
        // otherwise change the frames of whichever test runs next.
        if (rs().postEffects) rs().postEffects->passLog = nullptr;
        enDebugDraw::instance().clear();
        enViewSet::instance().activeViews = 1;
        EffectFixture::TearDown();
    }
    /// Rebuilds the device with these display options; the new chain logs its passes.
    enPostEffects& restart(bool postFX, bool reflections, bool videoWall, enMultisample aa = {0, 0}) {
        enDisplayModeList& modes = *rs().displayModes;
        modes.options().postFX = postFX;
        modes.options().reflections = reflections;
        modes.options().videoWall = videoWall;
        EXPECT_TRUE(modes.setMultisample(aa));
        // Emptied before the start, so that the list afterwards holds what this start adds, in the
        // order it was added.
        resources->textures.added.clear();
        // The start's printed output is caught here and kept in chainOutput instead of mixing with
        // the test's own output.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(rs().setVideoMode());
        chainOutput = testing::internal::GetCapturedStdout();
        // The pointer is set after setVideoMode(), on the chain that exists once the device is up;
        // the log is emptied so that later searches see the frames and not the start.
        rs().postEffects->passLog = &passes;
        log().clear();
        return *rs().postEffects;
    }
    std::vector<std::string> addedNames() const {
        std::vector<std::string> out;
        for (const auto& [name, desc] : resources->textures.added) out.push_back(name);
        return out;
    }
    // The names come back in lower case, whatever the spelling passed to fromPath():
    // "_frameBufferRenderTarget" is listed as "_framebufferrendertarget". Expected lists have to
    // be written that way.
    std::vector<std::string> passTargets() const {
        std::vector<std::string> out;
        for (const enPostPass& p : passes) out.push_back(p.target.getName());
        return out;
    }
    std::vector<enPostPass> passes;
    std::string chainOutput;
};

TEST_F(enPostEffectsTest, TargetsAreMadeInTableOrderWithTheirSizesAndFlags) {
    // Postprocessing, reflections and the video wall are all on, so the optional targets appear
    // among the fixed ones and their place in the order is checked too.
    enPostEffects& chain = restart(true, true, true);
    EXPECT_TRUE(chain.enabled());
    EXPECT_TRUE(chain.shaderPath());
    struct Row {
        const char* name;
        int32_t width, height;
        uint32_t flags;
    };
    // Compared index by index, so a target made earlier or later fails even when its size and
    // flags are right. The small images are a quarter of the back buffer each way: 640 / 4 = 160
    // and 480 / 4 = 120.
    const Row rows[] = {
        {"_proxyframebuffer_", 640, 480, 0x81},  {"_proxyframebufferds_", 640, 480, 0x201}, {"$videowall()", 128, 128, 0x01},
        {"$reflection()", 256, 256, 0x01},       {"_fbsmaller_", 160, 120, 0x81},          {"_fbheat_", 640, 480, 0x81},
        {"_fbsmaller2_", 160, 120, 0x81},        {"_fbsmaller3_", 160, 120, 0x81},         {"_fbsmaller4_", 160, 120, 0x81},
        {"_hdrtarget_", 160, 120, 0x81},         {"_fbae_", 160, 120, 0x81},
    };
    const auto& added = resources->textures.added;
    // Fatal on purpose: the loop below runs to added.size() and indexes rows with the same i, so a
    // longer list would read past the table.
    ASSERT_EQ(added.size(), std::size(rows));
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i].first, rows[i].name) << i;
        EXPECT_EQ(added[i].second.width, rows[i].width) << rows[i].name;
        EXPECT_EQ(added[i].second.height, rows[i].height) << rows[i].name;
        EXPECT_EQ(added[i].second.flags, rows[i].flags) << rows[i].name;
        EXPECT_EQ(added[i].second.levels, 1) << rows[i].name;
    }
    EXPECT_EQ(chain.madeTargets().size(), std::size(rows));
    // A device stop removes them again, so the next start can make them anew.
    rs().stopDevice();
    for (const Row& r : rows) EXPECT_FALSE(resources->textures.contains(enResourceRef::fromPath(r.name))) << r.name;
}

// A plain TEST without the fixture, since supersampleFactors() is static and needs no device.
TEST(enPostEffectsFactors, SupersamplingLevelsMultiplyTheTargetSize) {
    struct Row {
        int32_t level, x, y;
    };
    // Where the two factors differ, the larger one goes to the width: level 6 gives 3 by 2, which
    // would turn 640 by 480 into 1920 by 960. The last three levels, 3, 0 and -4, are not in the
    // supported set and fall back to 1 by 1, an unscaled target.
    const Row rows[] = {{2, 2, 1}, {4, 2, 2}, {6, 3, 2}, {8, 4, 2}, {9, 3, 3}, {12, 4, 3}, {16, 4, 4}, {3, 1, 1}, {0, 1, 1}, {-4, 1, 1}};
    for (const Row& r : rows) {
        // Starting from 0 makes the 1 by 1 rows meaningful: a function that left its outputs alone
        // for an unknown level would give 0 and fail.
        int32_t x = 0, y = 0;
        enPostEffects::supersampleFactors(r.level, x, y);
        EXPECT_EQ(x, r.x) << r.level;
        EXPECT_EQ(y, r.y) << r.level;
    }
}

TEST_F(enPostEffectsTest, SupersamplingByFourDrawsAt1280By960AndReducesWithLinearFiltering) {
    enPostEffects& chain = restart(false, false, false, {4, 0});
    ASSERT_TRUE(chain.enabled()) << "anti-aliasing alone turns the chain on";
    EXPECT_TRUE(chain.antiAliased());
    EXPECT_EQ(chain.targetWidth(), 1280);
    EXPECT_EQ(chain.targetHeight(), 960);
    // Antialiasing needs the large frame and its depth surface and none of the small images, so
    // the list stops after the first pair.
    EXPECT_EQ(addedNames(), (std::vector<std::string>{"_proxyframebuffer_", "_proxyframebufferds_"}));
    frame({});
    EXPECT_EQ(chain.frameWidth(), 1280u);
    EXPECT_EQ(chain.frameHeight(), 960u);
    // passes.back() on an empty vector is undefined, so the test has to stop here if no pass ran.
    ASSERT_FALSE(passes.empty());
    const enPostPass& present = passes.back();
    EXPECT_EQ(present.target, enResourceRef::fromPath("_frameBufferRenderTarget"));
    // Linear filtering and the missing shift belong together. Back-buffer pixel 50 reads
    // coordinate 50 / 640 = 100 / 1280, which is the edge between target texels 99 and 100, so the
    // filter averages them, and likewise down the frame. A half-texel shift would spoil that even
    // weighting.
    EXPECT_EQ(present.filter[0], 1) << "linear";
    EXPECT_FLOAT_EQ(present.coordStart[0][0], 0.0f) << "no half-texel shift";
}

TEST_F(enPostEffectsTest, WithOnlyReflectionsTheSmallCopiesRunAndNoProgramIsMade) {
    enPostEffects& chain = restart(false, true, false);
    ASSERT_TRUE(chain.enabled());
    EXPECT_FALSE(chain.shaderPath());
    EXPECT_EQ(addedNames(), (std::vector<std::string>{"_proxyframebuffer_", "_proxyframebufferds_", "$reflection()", "_fbsmaller_"}));
    // Two frames show that the second repeats the three passes of the first; passes is not emptied
    // between them, so the expected list holds the sequence twice.
    frame({});
    frame({});
    EXPECT_EQ(passTargets(), (std::vector<std::string>{"_fbsmaller_", "$reflection()", "_framebufferrendertarget", "_fbsmaller_", "$reflection()",
                                                       "_framebufferrendertarget"}));
    EXPECT_TRUE(log().matching("PS ps").empty()) << "no pixel program bound";
    const enPostPass& present = passes.back();
    // Here the frame and the back buffer have the same size, so a pixel has to read exactly one
    // texel. The shift of half a texel moves the sample from the texel's edge to its centre; start
    // and end move by the same amount, so the span stays 1 and nothing is scaled.
    EXPECT_EQ(present.filter[0], 0) << "point filtering";
    EXPECT_FLOAT_EQ(present.coordStart[0][0], 0.5f / 640.0f) << "half a target texel";
    EXPECT_FLOAT_EQ(present.coordEnd[0][1], 1.0f + 0.5f / 480.0f);
}

TEST_F(enPostEffectsTest, NothingAskedForLeavesTheChainDisabled) {
    enPostEffects& chain = restart(false, false, false);
    EXPECT_FALSE(chain.enabled());
    EXPECT_TRUE(addedNames().empty());
    frame({});
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(log().matching("CLEAR 7").size(), 1u) << "the frame is cleared in the back buffer";
}

TEST_F(enPostEffectsTest, PendingDebugPrimitivesDrawTheFrameStraightIntoTheBackBuffer) {
    // With these options the chain would normally run its passes on a 1280 by 960 frame, so the
    // empty pass list and the width of 640 below can be put down to the pending rectangle alone.
    enPostEffects& chain = restart(true, true, true, {4, 0});
    const float red[4] = {1, 0, 0, 1}, a[2] = {10, 10}, b[2] = {110, 110};
    enDebugDraw::instance().addRect2d(a, b, red);
    frame({});
    EXPECT_TRUE(passes.empty()) << "no pass runs";
    EXPECT_EQ(chain.frameWidth(), 640u) << "the frame is the back buffer's size";
    // The surface has to exist for the next check to mean anything: it was made at the start and
    // is then left unbound, which find() reports as -1.
    gfxSurface* proxy = resources->textures.renderSurface(enResourceRef::fromPath("_proxyFramebuffer_"));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(log().find(std::string("RT 0 ") + proxy->label()), -1) << "the proxy is never bound";
}

TEST_F(enPostEffectsTest, AProxyLostSinceTheStartDrawsTheFrameIntoTheBackBufferAndRunsNoPass) {
    enPostEffects& chain = restart(true, false, false);
    // The chain is enabled by the start, and the texture goes afterwards. The frame therefore has
    // to notice the loss when it begins, since the start's decision no longer holds.
    ASSERT_TRUE(chain.enabled());
    resources->textures.removeTexture(enResourceRef::fromPath("_proxyFramebuffer_"));
    frame({});
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(chain.frameWidth(), 640u);
    EXPECT_EQ(log().matching("CLEAR 7").size(), 1u) << "the back buffer is cleared instead";
}

TEST_F(enPostEffectsTest, AFrameRunsGlareBloomGlowAndPresentInOrder) {
    restart(true, false, false);
    frame({});
    const std::vector<std::string> expected = {
        "_fbsmaller_",                                                                    // reduce
        "_fbsmaller4_",                                                                   // bright parts
        "_fbsmaller2_", "_hdrtarget_", "_fbsmaller2_", "_hdrtarget_",                     // glare
        "_fbsmaller2_", "_hdrtarget_", "_fbsmaller2_", "_hdrtarget_",                     //
        "_fbsmaller4_",                                                                   // bloom source
        "_fbsmaller2_", "_fbsmaller3_", "_fbsmaller2_", "_fbsmaller3_", "_fbsmaller2_", "_hdrtarget_",  // bloom
        "_proxyframebuffer_",                                                             // glow
        "_framebufferrendertarget",                                                       // present
    };
    // Fatal, because the checks below use fixed positions in this list of 19: 0 reduces, 1 takes
    // the bright parts, 2 to 9 are the glare, 10 is the bloom's source, 11 to 16 its blurs, 17 the
    // glow and 18 the present.
    ASSERT_EQ(passTargets(), expected);
    // The glare's directions: the first overwrites, the others add; stage 1 of each first step is
    // 1.5 texels along the direction plus half a texel.
    const float directions[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // A direction takes two passes, first into _fbsmaller2_ and then into _hdrtarget_, so
    // direction d sits at 2 + 2d and 3 + 2d: d = 3 reads passes 8 and 9.
    for (int d = 0; d < 4; ++d) {
        const enPostPass& a = passes[size_t(2 + 2 * d)];
        const enPostPass& b = passes[size_t(3 + 2 * d)];
        // The first direction has to replace what _hdrtarget_ held from the previous frame; adding
        // there would let the glare build up from frame to frame. The other three add, so that all
        // four streaks remain.
        EXPECT_EQ(b.blend, d == 0 ? 0 : 2) << d;
        // For d = 0 this is (-1.5 + 0.5) / 160 = -1 / 160, for d = 1 it is (1.5 + 0.5) / 160 = 2 /
        // 160. The half texel does not change sign with the direction.
        EXPECT_FLOAT_EQ(a.coordStart[1][0], (1.5f * directions[d][0] + 0.5f) / 160.0f) << d;
        EXPECT_FLOAT_EQ(a.coordStart[1][1], (1.5f * directions[d][1] + 0.5f) / 120.0f) << d;
        // Level 1: taps 4 texels apart.
        EXPECT_FLOAT_EQ(b.coordStart[1][0], (4.5f * directions[d][0] + 0.5f) / 160.0f) << d;
    }
    // The bloom: two dilations, then averages; the last adds into the glow image.
    const enPostPass& dilate = passes[11];
    // The stages read 1.5 texels away from the centre on either side: stage 0 starts at -1 / 160
    // across and stage 3 at 2 / 120 down.
    EXPECT_FLOAT_EQ(dilate.coordStart[0][0], (0.5f - 1.5f) / 160.0f);
    EXPECT_FLOAT_EQ(dilate.coordStart[3][1], (0.5f + 1.5f) / 120.0f);
    // Pass 16 writes into _hdrtarget_, which already holds the glare from pass 9, so it has to
    // add; replacing would leave the bloom alone in the glow image.
    EXPECT_EQ(passes[16].blend, 2);
    const enPostPass& glow = passes[17];
    // The glow is drawn over the finished scene in the proxy, so it too has to add. Its colour of
    // 0.4 scales the contribution down.
    EXPECT_EQ(glow.blend, 2);
    EXPECT_FLOAT_EQ(glow.colour[0], 0.4f);
    EXPECT_FLOAT_EQ(glow.coordStart[0][0], 1.0f / 160.0f);
    EXPECT_FLOAT_EQ(glow.coordStart[0][1], 1.0f / 120.0f);
    // The bright parts read with point filtering, half a small texel in.
    EXPECT_EQ(passes[1].filter[0], 0);
    EXPECT_EQ(passes[1].filter[1], 0);
    EXPECT_FLOAT_EQ(passes[1].coordStart[1][0], 0.5f / 160.0f);
    // The average passes' gain: constant 1 holds 1.25 x 0.25 (seen as the program's constant upload).
    EXPECT_FALSE(log().matching("PSC 1 1").empty());
}

TEST_F(enPostEffectsTest, TheUnusedGlowImageIsClearedEveryFrame) {
    restart(true, false, false);
    gfxSurface* ae = resources->textures.renderSurface(enResourceRef::fromPath("_FBAE_"));
    ASSERT_NE(ae, nullptr);
    // The log is kept over both frames, so after frame f the count must be exactly f: one clear a
    // frame, neither skipped the second time nor doubled.
    for (int f = 1; f <= 2; ++f) {
        frame({});
        int clears = 0;
        const std::string bind = std::string("RT 0 ") + ae->label();
        // Walks through each binding of this surface and counts it when the very next call is the
        // colour clear, so clears of other targets do not count. The search resumes one line
        // further on, or it would find the same binding for ever; the bounds check covers a
        // binding on the last line.
        for (int at = log().find(bind); at >= 0; at = log().find(bind, size_t(at) + 1))
            if (size_t(at) + 1 < log().lines.size() && log().lines[size_t(at) + 1].rfind("CLEAR 1 00000000", 0) == 0) ++clears;
        EXPECT_EQ(clears, f) << "frame " << f;
    }
}

TEST_F(enPostEffectsTest, TwoViewsSkipGlareAndBloomAndTheVideoWallShowsTheFirstView) {
    restart(true, false, true);
    // Set after restart(), so the chain is built for one view and has to look at the count when it
    // draws the frame. TearDown() puts it back to 1.
    enViewSet::instance().activeViews = 2;
    frame({});
    EXPECT_EQ(passTargets(), (std::vector<std::string>{"_fbsmaller_", "$videowall()", "_framebufferrendertarget"}));
    const enPostPass& wall = passes[1];
    // Reading stops halfway down the frame, at the lower edge of the first of the two views, so
    // the second does not show on the wall.
    EXPECT_FLOAT_EQ(wall.coordEnd[0][1], 0.5f);
    EXPECT_FLOAT_EQ(wall.coordEnd[1][0], 4.0f) << "the mask repeats four times";
    // Coordinates that run to 4 need wrapping on stage 1; clamping would show the mask once and
    // stretch its last texel over the rest. On the 128 texel wall one repeat is 32 texels wide.
    EXPECT_FALSE(wall.clamp[1]);
}

TEST_F(enPostEffectsTest, HeatRunsItsThreePassesOnShaderModelTwo) {
    restart(true, false, false);
    enBroker::instance().setBool(enName("EnRender/doHeat"), true);
    frame({});
    const std::vector<std::string> t = passTargets();
    ASSERT_GE(t.size(), 5u);
    // Counted from the end, where glow and present are the last two, so the heat's three passes
    // are size - 5 to size - 3. With the 17 passes up to the bloom in front of them, that is 17 to
    // 19 of 22.
    EXPECT_EQ(std::vector<std::string>(t.end() - 5, t.end() - 2),
              (std::vector<std::string>{"_fbheat_", "_proxyframebuffer_", "_proxyframebuffer_"}));
    // The third heat pass adds its result onto the frame that the second has just written to the
    // proxy, so it cannot come before it.
    const enPostPass& shimmer = passes[passes.size() - 3];
    EXPECT_EQ(shimmer.blend, 2);
    EXPECT_FLOAT_EQ(shimmer.colour[0], 0.1f);
    EXPECT_FLOAT_EQ(passes[passes.size() - 5].colour[0], 0.66f);
    EXPECT_FLOAT_EQ(shimmer.coordStart[0][0], 1.0f / 640.0f) << "one back-buffer texel";
}

/// A device with pixel programs of model 1.1 only: no heat.
class enPostEffectsModelOneTest : public enPostEffectsTest {
protected:
    void adapt(gfxFakeAdapter& a) override { a.caps.pixelShaderVersion = gfxPixelShaderVersion(1, 1); }
};

TEST_F(enPostEffectsModelOneTest, HeatFallsBackToSofteningOrToNothing) {
    struct Row {
        bool heat, antialiasing;
        std::vector<std::string> before;  // the passes between the bloom and the glow
    };
    const Row rows[] = {
        {true, true, {"_fbheat_", "_proxyframebuffer_"}},
        {true, false, {}},
        {false, true, {"_fbheat_", "_proxyframebuffer_"}},
    };
    enPostEffects& chain = restart(true, false, false);
    // Model 1.1 still has the shader path with glare and bloom; heat alone is refused. That is why
    // the 17 leading passes are the same as on the stronger device.
    ASSERT_TRUE(chain.shaderPath());
    EXPECT_FALSE(chain.heatAllowed());
    // One device serves all rows. Both switches are written for each row, and passes is emptied,
    // so nothing of the row before remains.
    for (const Row& r : rows) {
        enBroker::instance().setBool(enName("EnRender/doHeat"), r.heat);
        enBroker::instance().setBool(enName("EnRender/doAntialiasing"), r.antialiasing);
        passes.clear();
        frame({});
        const std::vector<std::string> t = passTargets();
        ASSERT_GE(t.size(), 17u);
        // The 17 passes up to the bloom come first, and glow and present last, so what lies
        // between is the row's own part. For the row with heat alone there are 19 passes, 17 and
        // 19 - 2 meet, and the range is empty.
        EXPECT_EQ(std::vector<std::string>(t.begin() + 17, t.end() - 2), r.before) << r.heat << r.antialiasing;
        if (!r.before.empty()) {
            EXPECT_EQ(passes[17].params, nullptr) << "the softening has no program";
        }
    }
}

// ---- the render-to-texture set ----

class enRenderTargetSetTest : public EffectFixture {
protected:
    enRenderTargetSet& set() { return *rs().renderTargets; }
    // Adds a model with one box mesh, places an entity with it 5 units down the negative z axis
    // and hides it, so that any draw counted on the mesh comes from a render-to-texture request
    // and not from the ordinary scene. The model is kept in the model member so a test can read
    // the count; a second call would replace it.
    enEgg* hiddenBox(const char* name) {
        const std::string path = std::string("test\\") + name;
        sfTest::EffectModel* m = addModel(path.c_str());
        m->addMesh("shader/sign", sfTest::boxTriangles(0.5f, 0.5f, 0.5f));
        m->fitBox();
        model = m;
        enEgg* e = sfTest::modelEgg(name, path.c_str(), 0, 0, -5);
        enEggManager::instance().update();
        // Clears the one visibility bit and leaves the entity's other flags as they are.
        e->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
        return e;
    }
    int bindsOf(const enRenderTargetRecord& r) {
        gfxSurface* s = resources->textures.renderSurface(r.targets->colour);
        // Returns -1 when the colour texture has no surface, so a missing texture is told apart
        // from one that was never bound, which gives 0.
        return s ? int(log().matching((std::string("RT 0 ") + s->label()).c_str()).size()) : -1;
    }
    sfTest::EffectModel* model = nullptr;
};

TEST_F(enRenderTargetSetTest, FlagsChooseTheTexturesNamedAfterTheKey) {
    struct Row {
        const char* key;
        int32_t flags;
        const char* colour;
        const char* depth;  // empty: none
        uint32_t colourFlags;
    };
    // Bit 0 of the flags asks for the depth texture, as rows 1 and 3 show; setting bit 1 as well
    // turns the colour texture's flags from 0x01 into 0x81. Texture names are the key in lower
    // case with _tex or _texds appended.
    const Row rows[] = {
        {"crowdARTT0000", 3, "crowdartt0000_tex", "crowdartt0000_texds", 0x81},
        {"plain", 0, "plain_tex", "", 0x01},
        {"deep", 1, "deep_tex", "deep_texds", 0x01},
    };
    for (const Row& r : rows) {
        resources->textures.added.clear();
        ASSERT_TRUE(set().addTarget(enName(r.key), 1, 64, 128, r.flags));
        const enRenderTargetRecord* rec = set().findTarget(enName(r.key));
        ASSERT_NE(rec, nullptr);
        ASSERT_NE(rec->targets, nullptr);
        EXPECT_STREQ(rec->targets->colour.getName(), r.colour);
        // An empty reference is compared as an empty string, without asking it for a name.
        EXPECT_STREQ(rec->targets->depth.isEmpty() ? "" : rec->targets->depth.getName(), r.depth);
        const auto& added = resources->textures.added;
        ASSERT_EQ(added.size(), r.depth[0] ? 2u : 1u) << r.key;
        EXPECT_EQ(added[0].second.flags, r.colourFlags) << r.key;
        EXPECT_EQ(added[0].second.width, 64);
        EXPECT_EQ(added[0].second.height, 128);
        if (r.depth[0]) {
            EXPECT_EQ(added[1].second.kind, int32_t(enTextureDesc::kRenderSurface)) << r.key;
            EXPECT_EQ(added[1].second.flags, 0x100u) << r.key;
        }
    }
    EXPECT_TRUE(set().removeTarget(enName("plain")));
    EXPECT_TRUE(resources->textures.contains(enResourceRef::fromPath("plain_tex"))) << "the texture stays in the manager";
}

TEST_F(enRenderTargetSetTest, RequestsDrawTheirEntitiesWithTheRecordsCameraAndAreEmptiedEachFrame) {
    enEgg* figure = hiddenBox("Figure");
    ASSERT_TRUE(set().addTarget(enName("rtt"), 2, 64, 128, 0));
    enRenderTargetRecord& r = *set().findTarget(enName("rtt"));
    // Layer 0 stays empty and layer 1 holds one real entity and one name that matches nothing,
    // which must be passed over without stopping the layer.
    r.layers[1].push_back(enName("Figure"));
    r.layers[1].push_back(enName("NobodyOfThatName"));
    r.fieldOfView = 30.0f;
    r.camera.m[3][2] = 4.0f;
    set().requestRender(enName("rtt"), {1, 7, -1});  // the out-of-range layers are ignored
    set().requestRender(enName("rtt"), {0});          // the second rendering clears the first
    set().requestRender(enName("notthere"), {0});
    log().clear();
    frame({});
    EXPECT_TRUE(set().requests().empty());
    // Two renderings but one draw: the first request draws layer 1 with the figure, the second
    // asks for the empty layer 0 and only clears.
    EXPECT_EQ(model->meshes[0]->draws, 1) << "drawn into the target though hidden";
    EXPECT_FALSE(figure->part3d()->flags3d & EN3D_VISIBLE) << "and hidden again";
    EXPECT_EQ(bindsOf(r), 2) << "rendered twice";
    EXPECT_EQ(log().matching("CLEAR 1 00000000 1 0").size(), 2u) << "colour only: flags 0 has no depth";
    // The set has a view of its own, and after the frame it still holds the values of the last
    // rendering: the record's field of view and camera, and a viewport of the target's size
    // instead of the window's.
    const enView& v = set().localView();
    EXPECT_FLOAT_EQ(v.fov, 30.0f);
    EXPECT_FLOAT_EQ(v.transform.m[3][2], 4.0f);
    EXPECT_EQ(v.viewport[2], 64);
    EXPECT_EQ(v.viewport[3], 128);
    frame({});
    // The count is cumulative, so staying at 1 means that the second frame added no draw: requests
    // last for one frame.
    EXPECT_EQ(model->meshes[0]->draws, 1) << "nothing asked, nothing drawn";
}

TEST_F(enRenderTargetSetTest, ASceneResetEmptiesTheSet) {
    ASSERT_TRUE(set().addTarget(enName("rtt"), 1, 64, 128, 3));
    enSceneManager::instance().reset();
    EXPECT_EQ(set().targetCount(), 0u);
}

}  // namespace
