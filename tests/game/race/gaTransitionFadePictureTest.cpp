// The colour fade drawn off screen with OpenGL: a black fade half way over a white screen reads mid grey
// everywhere; the picture is kept under test-output/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enSceneRenderer.h"
#include "game/race/gaTransitionFadeAI.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/renderScene.h"
#include "tests/support/glPictureFixture.h"

namespace {
// The fade's block: one white 32 by 32 image for glyph 0, drawn up and right from the pen.
enImageBank* whiteBlock(const char* texture) { return sfTest::glyphBank({{0, sfTest::texturedPart(texture, 0, -32, 32, 0)}}); }

class gaTransitionFadePicture : public GlPictureFixture {
protected:
    void addResources(sfTest::TestResources& r) override {
        r.textures.add("misc\\fade\\block32w_tex", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
        r.addBank(gaTransitionFadeAI::kBlock, whiteBlock("misc\\fade\\block32w_tex"));
    }
};
}  // namespace

TEST_F(gaTransitionFadePicture, ABlackFadeHalfWayOverWhiteReadsMidGrey) {
    // The white screen: the same block in screen space, drawn in the view before the overlays.
    enEgg* screen = new enEgg();
    screen->set2d(new en2d());
    en2d& white = *screen->part2d();
    white.setModel(enResourceRef::fromPath(gaTransitionFadeAI::kBlock));
    white.appendIndex(0);
    enMatrix44::scaled(enMatrix44::identity(), 60.0f, white.transform);
    white.transform.m[3][0] = -50.0f;
    white.transform.m[3][1] = -100.0f;

    enEgg* fadeEgg = new enEgg();
    auto* fade = new gaTransitionFadeAI();
    fadeEgg->setBehaviour(0, fade);
    const float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) fade->startColour[i] = from[i], fade->endColour[i] = to[i];
    fade->restart();
    for (int u = 0; u < 15; ++u) fade->update(fadeEgg);
    ASSERT_FLOAT_EQ(fade->level, 0.5f);

    const std::vector<uint32_t> px = drawFrame({screen, fadeEgg}, "transitionFadeHalfBlack.png");
    const struct {
        int x, y;
    } probes[] = {{320, 240}, {2, 2}, {637, 2}, {2, 477}, {637, 477}};
    for (const auto& p : probes) {
        const uint32_t c = px[size_t(p.y) * 640 + size_t(p.x)];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((c >> shift) & 0xFF), 128, 2) << "at " << p.x << "," << p.y << std::hex << " 0x" << c;
    }
}
