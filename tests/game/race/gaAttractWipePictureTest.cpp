// The attract wipe drawn off screen with OpenGL, four ticks after it began over a white screen: the tile at
// the origin (no delay) is full and black, the far corner's (delay 17) not there yet.
#include <gtest/gtest.h>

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
#include "game/race/gaAttractModeAI.h"
#include "game/race/gaTransitionAI.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/renderScene.h"
#include "tests/support/glPictureFixture.h"

namespace {
class gaAttractWipePicture : public GlPictureFixture {
protected:
    void addResources(sfTest::TestResources& r) override {
        r.textures.add("misc\\fade\\block32_tex", 2, 2, std::vector<uint32_t>(4, 0xFF000000));
        r.textures.add("white_tex", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
        r.addBank("white", sfTest::glyphBank({{0, sfTest::texturedPart("white_tex", 0, -32, 32, 0)}}));
        r.addBank("misc/fade/block32",
                           sfTest::glyphBank({{0, sfTest::texturedPart("misc\\fade\\block32_tex", 0, -32, 32, 0)}}));
    }
};

}  // namespace

TEST_F(gaAttractWipePicture, FourTicksInTheFirstTileIsBlackAndTheLastNotYet) {
    enEgg* screen = new enEgg();
    screen->set2d(new en2d());
    screen->part2d()->setModel(enResourceRef::fromPath("white"));
    screen->part2d()->appendIndex(0);
    enMatrix44::scaled(enMatrix44::identity(), 60.0f, screen->part2d()->transform);
    screen->part2d()->transform.m[3][0] = -50.0f;
    screen->part2d()->transform.m[3][1] = -100.0f;

    enBroker::instance().setBool(enName("Race/AttractMode"), true);
    enBroker::instance().setInt(enName("Race/AttractTime"), 30);
    (new enEgg())->setBehaviour(0, new gaAttractModeAI());
    int wiped = -1;
    for (int t = 0; t < 12 && wiped < 0; ++t) {
        enEggManager::instance().update();
        if (enEggManager::instance().count() > 300) wiped = t;
    }
    ASSERT_GE(wiped, 0);
    for (int t = 0; t < 4; ++t) enEggManager::instance().update();
    std::vector<enEgg*> eggs = {screen};
    for (int p = 0; p < 7; ++p) {
        const enEggList& list = enEggManager::instance().tickList(p);
        for (enEgg* e = list.front(); e; e = list.next(e))
            if (e->behaviour(0) && e->behaviour(0)->className == enName("gaTransitionAI")) eggs.push_back(e);
    }
    ASSERT_EQ(eggs.size(), 301u);
    const std::vector<uint32_t> px = drawFrame(eggs, "attractWipe4Ticks.png");
    auto at = [&px](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    // The virtual screen's y runs up and the picture's rows down: tile (0, 0) is drawn in the picture's
    // bottom-left corner, tile (608, 448) in its top-right.
    EXPECT_EQ(at(16, 463), 0u) << "tile (0, 0): no delay, full and black";
    EXPECT_EQ(at(623, 16), 0xFFFFFFu) << "tile (608, 448): delay 17, not there yet";
    EXPECT_EQ(at(320, 240), 0xFFFFFFu);
}
