// The draw protocol on the recording back-end: texture slots, a draw without a texture list, a
// repeated material, fog and the object's depth and culling bits, and texture scrolling.
#include "engine/render/enShaderBasic.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTextureScrollClock.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/renderFixture.h"

#include <cmath>
#include <limits>

namespace {

// Runs single material passes against the recording back-end and checks which texture, render
// state and texture stage lines reach the log. A test builds a pass context, draws a row with it
// and reads the log, clearing it between draws so that each check sees one draw. The device state
// is not reset in between, so what an earlier draw bound or set decides what a later one still has
// to send. The scroll tests cover the offset formula and the clock by themselves.
class enDrawProtocolTest : public RenderFixture {
protected:
    /// One pass of the row, begun and ended as a drawer does.
    void draw(const enShaderInstance& row, enPassContext& c) {
        // Tells whether the material differs from the one before; both pass calls take the answer,
        // which lets a repeated material skip its states.
        const bool changed = rs().deviceState->beginMaterial(row.material, 0);
        row.mergeInto(c, 0xF0, 0);
        row.passBegin(0, c, changed);
        // Has to come between passBegin and passEnd, where a drawer would issue its geometry, so
        // that the pass's states are in force for it.
        rs().deviceState->applyChanges();
        row.passEnd(0, c, changed);
    }
    enPassContext context() {
        enPassContext c;
        c.state = rs().deviceState;
        return c;
    }
    // The name must be a registered material, since the result is dereferenced unchecked.
    const enShaderInstance& row(const char* material) { return *rs().shaderRegistry->resolve(enName(material), 4, enShaderRegistry::kAllSlots); }
    /// The last value a render state was set to in the log, or -1.
    int64_t lastState(uint32_t state) {
        int64_t value = -1;
        // The trailing space keeps state 1 from matching the lines of state 14. Values are read as
        // 64 bits so that a colour such as 0xFF7F3FFF stays positive and -1 can only mean never
        // set.
        const std::string prefix = "RS " + std::to_string(state) + " ";
        for (const std::string& l : log().lines)
            if (l.rfind(prefix, 0) == 0) value = std::stoll(l.substr(prefix.size()));
        return value;
    }
};

TEST_F(enDrawProtocolTest, TextureSlotsBindTheirTexturesAndNoListKeepsTheStages) {
    resources->textures.add("tex\\one", 1, 1, {0xFF112233});
    const std::vector<enResourceRef> list = {enResourceRef::fromPath("tex\\one")};
    // An empty list is not the same as no list: with no list the stage is left alone, while an
    // empty one makes slot 0 fall back.
    const std::vector<enResourceRef> empty;
    enPassContext c = context();
    c.textures = &list;
    draw(row("shader/sign"), c);
    ASSERT_EQ(log().matching("TEX 0 ").size(), 1u);
    const std::string bound = log().matching("TEX 0 ")[0];
    log().clear();
    enPassContext none = context();
    draw(row("shader/treealpha"), none);
    EXPECT_TRUE(log().matching("TEX 0").empty()) << "without a list the stage keeps its texture";
    log().clear();
    enPassContext past = context();
    past.textures = &empty;  // slot 0 past the list: the fallback texture
    draw(row("shader/sign"), past);
    ASSERT_EQ(log().matching("TEX 0 ").size(), 1u);
    EXPECT_NE(log().matching("TEX 0 ")[0], bound);
    // A stage whose slot is 255 is cleared.
    struct ClearingPass : enShaderPass {
        explicit ClearingPass(const uint8_t* slots) : enShaderPass(1, slots) {}
        // Sets no states, so the texture line in the log can come only from the slot handling.
        void applyStates(enPassContext&) override {}
    };
    const uint8_t noTexture[1] = {enShaderPass::kNoTexture};
    enShaderType type;
    type.addPass(new ClearingPass(noTexture));
    enShaderInstance clearing;
    clearing.type = &type;
    clearing.material = enName("shader/clearing");
    log().clear();
    enPassContext again = context();
    again.textures = &list;
    draw(clearing, again);
    EXPECT_EQ(log().matching("TEX 0"), std::vector<std::string>{"TEX 0 0"});
}

TEST_F(enDrawProtocolTest, ARepeatedMaterialSkipsItsStatesAndTheObjectsBitsWin) {
    enPassContext first = context();
    draw(row("shader/sign"), first);
    log().clear();
    enPassContext second = context();
    draw(row("shader/sign"), second);
    EXPECT_TRUE(log().matching("RS 14").empty()) << "the same material: no states again";
    // Fog from the environment's colour, and no depth test, no depth writes, no culling.
    enEnvironment e = *renderer().environment();
    // The expected fog colour comes from these: 0.5 gives 127 (7F), 0.25 gives 63 (3F) and 1 gives
    // FF.
    e.carried1[0] = 0.5f, e.carried1[1] = 0.25f, e.carried1[2] = 1.0f;
    renderer().setEnvironment(e);
    log().clear();
    enPassContext fogged = context();
    fogged.flags = EN_SHADER_FOG | EN_SHADER_NO_DEPTH_TEST | EN_SHADER_NO_DEPTH_WRITE | EN_SHADER_TWO_SIDED;
    // Uses another material than the draws before it; repeating shader/sign would skip the
    // material's states.
    draw(row("shader/treealpha"), fogged);
    EXPECT_EQ(lastState(GFX_RS_FOGENABLE), 1);
    EXPECT_EQ(lastState(GFX_RS_FOGCOLOR), int64_t(0xFF7F3FFFu)) << "each channel times 255, truncated";
    EXPECT_EQ(lastState(GFX_RS_FOGVERTEXMODE), int64_t(GFX_FOG_LINEAR));
    EXPECT_EQ(lastState(GFX_RS_ZENABLE), 0);
    EXPECT_EQ(lastState(GFX_RS_ZWRITEENABLE), 0) << "wins over the blended pass's own setting";
    EXPECT_EQ(lastState(GFX_RS_CULLMODE), int64_t(GFX_CULL_NONE));
    // mergeInto with mask 0 lets the row decide everything.
    enPassContext c;
    c.flags = 0xF0;
    row("shader/treealpha").mergeInto(c, 0, 0);
    // The caller's 0xF0 is gone and only the row's own flags remain, whereas draw() passes 0xF0 as
    // the mask so that those bits of the object survive.
    EXPECT_EQ(c.flags, 1);
}

TEST(enScrollOffsetTest, ScrollingStepsBySixtiethsOfThePeriodAndABadPeriodIsOneSecond) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        double seconds;
        float period, rate, offset;
    };
    // The offset is the whole steps, floor(seconds * 60 / period), times the rate, with the whole
    // part dropped: 5 steps of 0.25 make 1.25 and so 0.25. The added 1e-9 pushes a time past its
    // step boundary, so that rounding cannot land it in the step before.
    const Case cases[] = {
        {"just before the first step", 0.0166, 1.0f, 0.25f, 0.0f},
        {"the first step", 1.0 / 60.0 + 1e-9, 1.0f, 0.25f, 0.25f},
        {"five steps wrap to a quarter", 5.0 / 60.0 + 1e-9, 1.0f, 0.25f, 0.25f},
        {"a two-second period halves the steps", 2.0 / 60.0 + 1e-9, 2.0f, 0.1f, 0.1f},
        {"a period of 0 counts as one second", 3.0 / 60.0 + 1e-9, 0.0f, 0.1f, 0.3f},
        {"a period of NaN counts as one second", 3.0 / 60.0 + 1e-9, nan, 0.1f, 0.3f},
        {"a NaN rate leaves the coordinates", 1.0, 1.0f, nan, 0.0f},
    };
    for (const Case& c : cases) {
        const float got = enScrollOffset(c.seconds, c.period, c.rate);
        EXPECT_FALSE(std::isnan(got)) << c.what;
        EXPECT_NEAR(got, c.offset, 1e-5f) << c.what;
    }
}

TEST_F(enDrawProtocolTest, TheScrollClockHoldsWhileFrozenAndRestartsAtASceneLoad) {
    wsScriptedPlatform platform;
    // Installed ahead of the clock's reset, so that the clock starts from scripted time.
    wsPlatform::install(&platform);
    enTextureScrollClock& clock = enTextureScrollClock::instance();
    clock.reset();
    platform.advanceSeconds(2.0);
    clock.update();
    EXPECT_NEAR(clock.seconds(), 2.0, 1e-9);
    enEggManager::instance().setFrozen(true);
    // Updating before time moves lets the clock see the freeze at 2 seconds; the 5 seconds that
    // follow then do not count.
    clock.update();
    platform.advanceSeconds(5.0);
    clock.update();
    EXPECT_NEAR(clock.seconds(), 2.0, 1e-9) << "held while frozen";
    enEggManager::instance().setFrozen(false);
    // This update picks the clock up again at the present time. The last second is then read
    // without another update, so seconds() runs on between updates: 2 + 1 = 3.
    clock.update();
    platform.advanceSeconds(1.0);
    EXPECT_NEAR(clock.seconds(), 3.0, 1e-9) << "goes on from where it stopped";
    enSceneListeners::instance().notifyLoaded(enName("scene.xml"));
    EXPECT_NEAR(clock.seconds(), 0.0, 1e-9);
    // The platform is a local object, so it must be uninstalled before the test returns and the
    // pointer dangles.
    wsPlatform::install(nullptr);
}

TEST_F(enDrawProtocolTest, AScrollingTextureSetsATwoComponentTransform) {
    sfTest::TexelTexture* t = resources->textures.add("tex\\river", 1, 1, {0xFF0000FF});
    t->uSpeed = 0.5f;
    const std::vector<enResourceRef> list = {enResourceRef::fromPath("tex\\river")};
    enPassContext c = context();
    c.textures = &list;
    draw(row("shader/sign"), c);
    // Texture stage state 24 is the transform flags: 2 transforms two coordinates and 0 turns the
    // transform off.
    EXPECT_GE(log().find("TSS 0 24 2"), 0);
    t->uSpeed = 0.0f;
    log().clear();
    enPassContext still = context();
    still.textures = &list;
    // The material repeats here, yet the transform must still be sent, because it follows the
    // texture's speed and not the material.
    draw(row("shader/sign"), still);
    EXPECT_GE(log().find("TSS 0 24 0"), 0) << "no scroll rates: the transform is off";
}

}  // namespace
