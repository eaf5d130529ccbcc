// The state caches on the recording device: redundant sets never reach it, and each material
// (bucket 1) or scene pass (bucket 0) finds the states the previous one changed back at their defaults.
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class enDeviceStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = new gfxRecordingSystem({testAdapter()});
        gfxPresentParams p;
        p.backBufferWidth = 640;
        p.backBufferHeight = 480;
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = GFX_FMT_D16;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), GFX_OK);
        state = std::make_unique<enDeviceState>(device);
        log().clear();
    }
    void TearDown() override {
        state.reset();
        if (device) device->release();
        system->release();
    }
    gfxRecordLog& log() { return *system->log(); }
    std::vector<std::string> lines() { return log().lines; }

    gfxRecordingSystem* system = nullptr;
    gfxDevice* device = nullptr;
    std::unique_ptr<enDeviceState> state;
};

using Lines = std::vector<std::string>;

TEST_F(enDeviceStateTest, ARedundantSetNeverReachesTheDevice) {
    gfxVertexBuffer* vb = nullptr;
    gfxIndexBuffer* ib = nullptr;
    gfxTexture* tex = nullptr;
    gfxVertexShader* vs = nullptr;
    gfxPixelShader* ps = nullptr;
    gfxSurface* rt = nullptr;
    ASSERT_EQ(device->createVertexBuffer(64, 0, 0, GFX_POOL_MANAGED, &vb), GFX_OK);
    ASSERT_EQ(device->createIndexBuffer(64, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &tex), GFX_OK);
    ASSERT_EQ(device->createVertexShader({gfxVertexShaderVersion(1, 1), ""}, &vs), GFX_OK);
    ASSERT_EQ(device->createPixelShader({gfxPixelShaderVersion(1, 4), ""}, &ps), GFX_OK);
    ASSERT_EQ(device->createRenderTarget(320, 240, GFX_FMT_X8R8G8B8, 0, 0, false, &rt), GFX_OK);
    gfxMatrix scale = gfxMatrix::identity();
    scale.m[0][0] = 2.0f;
    const gfxViewport half{0, 0, 320, 240, 0.0f, 1.0f};

    struct Case {
        const char* what;
        std::function<void()> set;
        Lines first;  // what the first set sends; the second set sends nothing
    };
    enDeviceState& s = *state;
    const Case cases[] = {
        {"render state", [&] { s.renderStates().set(GFX_RS_ALPHABLENDENABLE, 1); }, {"RS 27 1"}},
        {"render state at its default", [&] { s.renderStates().set(GFX_RS_ZENABLE, GFX_ZB_TRUE); }, {}},
        {"texture stage", [&] { s.stageStates().set(3, GFX_TSS_COLOROP, GFX_TOP_ADD); }, {"TSS 3 1 7"}},
        {"sampler", [&] { s.samplers().set(7, GFX_SAMP_MAXANISOTROPY, 4); }, {"SS 7 10 4"}},
        {"transform", [&] { s.transforms().set(GFX_TS_WORLD, scale); }, {"XF 256 2 1 1 0"}},
        {"texture", [&] { s.textures().set(2, tex); }, {"TEX 2 tex1"}},
        {"stream", [&] { s.bindings().setStreamSource(0, vb, 16, 16); }, {"STREAM 0 vb1 16 16"}},
        {"indices", [&] { s.bindings().setIndices(ib); }, {"INDICES ib1"}},
        {"vertex shader", [&] { s.bindings().setVertexShader(vs); }, {"VS vs1"}},
        {"pixel shader", [&] { s.bindings().setPixelShader(ps); }, {"PS ps1"}},
        {"fvf", [&] { s.bindings().setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE); }, {"FVF 0x42"}},
        {"viewport", [&] { s.bindings().setViewport(half); }, {"VP 0 0 320 240 0 1"}},
        {"render target", [&] { s.setRenderTarget(0, rt); }, {"RT 0 rt1"}},
        {"depth surface", [&] { s.setDepthStencil(nullptr); }, {"DS 0"}},
        {"software processing", [&] { s.bindings().setSoftwareVertexProcessing(true); }, {"SWVP 1"}},
    };
    for (const Case& c : cases) {
        log().clear();
        c.set();
        EXPECT_EQ(lines(), c.first) << c.what;
        log().clear();
        c.set();
        EXPECT_EQ(lines(), Lines{}) << c.what << " again";
    }
    // Keys outside the caches' ranges are refused without a device call.
    log().clear();
    EXPECT_EQ(s.renderStates().set(196, 1), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(s.stageStates().set(8, GFX_TSS_COLOROP, 1), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(s.stageStates().set(0, 29, 1), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(s.samplers().set(0, 14, 1), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(s.transforms().set(272, scale), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(s.textures().set(8, tex), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(lines(), Lines{});

    state.reset();  // drops the bindings' references
    for (gfxResource* r : std::initializer_list<gfxResource*>{vb, ib, tex, vs, ps, rt}) r->release();
}

TEST_F(enDeviceStateTest, EachMaterialFindsWhatThePreviousOneChangedBackAtTheDefaults) {
    enDeviceState& s = *state;
    gfxMatrix world = gfxMatrix::identity();
    world.m[3][2] = 5.0f;

    ASSERT_TRUE(s.beginMaterial(enName("first"), 0));
    s.renderStates().set(GFX_RS_ALPHABLENDENABLE, 1);
    s.stageStates().set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
    s.samplers().set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    s.transforms().set(GFX_TS_WORLD, world);
    s.bindings().setFVF(GFX_FVF_XYZRHW);
    log().clear();
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{});  // nothing pending yet

    // The same material and pass again changes nothing.
    EXPECT_FALSE(s.beginMaterial(enName("first"), 0));

    // The second sets blending again (sent nothing: already set) and leaves the rest.
    ASSERT_TRUE(s.beginMaterial(enName("second"), 0));
    log().clear();
    s.renderStates().set(GFX_RS_ALPHABLENDENABLE, 1);
    EXPECT_EQ(lines(), Lines{});
    s.applyChanges();
    EXPECT_EQ(lines(), (Lines{"TSS 0 1 4", "XF 256 identity", "FVF 0x2", "SS 0 6 1"}));  // caches in their order

    // The third sets nothing: blending goes back too.
    ASSERT_TRUE(s.beginMaterial(enName("third"), 1));
    log().clear();
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{"RS 27 0"});
    log().clear();
    ASSERT_TRUE(s.beginMaterial(enName("fourth"), 0));
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{});
}

TEST_F(enDeviceStateTest, TargetsAndViewportAreRestoredOnlyWhenTheScenePassOpensBucketZero) {
    enDeviceState& s = *state;
    gfxSurface* rt = nullptr;
    ASSERT_EQ(device->createRenderTarget(320, 240, GFX_FMT_X8R8G8B8, 0, 0, false, &rt), GFX_OK);
    gfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(device->createVertexBuffer(64, 0, 0, GFX_POOL_MANAGED, &vb), GFX_OK);

    s.openBucket(0);
    ASSERT_TRUE(s.beginMaterial(enName("a"), 0));
    s.setRenderTarget(0, rt);
    s.bindings().setViewport({10, 10, 100, 100, 0.0f, 1.0f});
    s.bindings().setStreamSource(0, vb, 0, 16);
    ASSERT_TRUE(s.beginMaterial(enName("b"), 0));
    log().clear();
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{"STREAM 0 0 0 0"});  // bucket 1 only

    log().clear();
    s.openBucket(0);
    EXPECT_EQ(s.currentMaterial(), enName());
    EXPECT_TRUE(s.beginMaterial(enName("b"), 0));  // forgotten by the bucket
    s.applyChanges();
    // The device resets its viewport with the target: the cache knows, so no viewport follows.
    EXPECT_EQ(lines(), Lines{"RT 0 bb0"});

    // A viewport alone is put back by the next scene pass, not by the next material.
    s.bindings().setViewport({10, 10, 100, 100, 0.0f, 1.0f});
    ASSERT_TRUE(s.beginMaterial(enName("c"), 0));
    log().clear();
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{});
    s.openBucket(0);
    s.applyChanges();
    EXPECT_EQ(lines(), Lines{"VP 0 0 640 480 0 1"});
    state.reset();
    rt->release();
    vb->release();
}

TEST_F(enDeviceStateTest, ARefusedTargetLeavesTheCachedTargetAndViewport) {
    enDeviceState& s = *state;
    gfxSurface* depth = nullptr;  // 256 by 256, not a colour target: the device refuses it
    ASSERT_EQ(device->createDepthStencilSurface(256, 256, GFX_FMT_D16, 0, 0, false, &depth), GFX_OK);
    s.bindings().setViewport({0, 0, 100, 100, 0.0f, 1.0f});
    EXPECT_EQ(s.setRenderTarget(0, depth), GFX_ERR_INVALIDCALL);
    // The device kept its viewport, so the cache must not take the refused surface's size.
    s.bindings().setViewport({0, 0, 256, 256, 0.0f, 1.0f});
    gfxViewport v;
    device->viewport(v);
    EXPECT_EQ(v, (gfxViewport{0, 0, 256, 256, 0.0f, 1.0f}));
    depth->release();
}

TEST_F(enDeviceStateTest, ABucketOneDrawerBetweenTwoDrawsOfAMaterialMakesItSetItsStatesAgain) {
    enDeviceState& s = *state;
    ASSERT_TRUE(s.beginMaterial(enName("paint"), 0));
    EXPECT_FALSE(s.beginMaterial(enName("paint"), 0)) << "the same material again skips its states";
    s.openBucket(1);  // a 2D part sets blending outside any material
    s.renderStates().set(GFX_RS_ALPHABLENDENABLE, 1);
    EXPECT_TRUE(s.beginMaterial(enName("paint"), 0));
}

TEST_F(enDeviceStateTest, SetAlphaWriteChangesTheDefaultForEveryLaterReset) {
    enDeviceState& s = *state;
    s.renderStates().setAlphaWrite(true);
    EXPECT_EQ(lines(), Lines{"RS 168 15"});
    EXPECT_EQ(enRenderStateCache::colourWriteDefault(), 15u);
    log().clear();
    s.resetAll();
    EXPECT_TRUE(log().matching("RS 168").empty());  // 15 is the default now
    // The next device's caches start from it too.
    state = std::make_unique<enDeviceState>(device);
    EXPECT_EQ(state->renderStates().cached(GFX_RS_COLORWRITEENABLE), 15u);
    state->renderStates().setAlphaWrite(false);
    EXPECT_EQ(enRenderStateCache::colourWriteDefault(), 7u);
}

TEST_F(enDeviceStateTest, UnfilteredResetSendsEveryDefaultFilteredResetOnlyTheChanged) {
    enDeviceState& s = *state;
    // Everything is at its default already; only the vertex format goes through its two setters,
    // "no declaration" then the default FVF, which share one slot and so never filter each other.
    s.resetAll();
    EXPECT_EQ(lines(), (Lines{"DECL 0", "FVF 0x2"}));
    s.renderStates().set(GFX_RS_CULLMODE, GFX_CULL_NONE);
    log().clear();
    s.resetAll();
    EXPECT_EQ(lines(), (Lines{"RS 22 3", "DECL 0", "FVF 0x2"}));
    log().clear();
    s.resetAllUnfiltered();
    EXPECT_TRUE(s.filter());
    // 3 tables of render states, 8 stages of 17 and 8 samplers of 10 states, 26 transforms.
    EXPECT_GE(log().matching("RS ").size(), 60u);
    EXPECT_EQ(log().matching("TSS ").size(), 8u * 17u);
    EXPECT_EQ(log().matching("SS ").size(), 8u * 10u);
    EXPECT_EQ(log().matching("XF ").size(), 26u);
    EXPECT_EQ(log().matching("TEX ").size(), 8u);
    EXPECT_GE(log().find("RS 7 1"), 0);
    EXPECT_GE(log().find("TSS 5 11 5"), 0);  // TEXCOORDINDEX is the stage number
}

}  // namespace
