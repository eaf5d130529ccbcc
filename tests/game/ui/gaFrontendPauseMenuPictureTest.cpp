// The pause menu drawn off screen with OpenGL: over a grey road the open menu darkens the screen to half
// and its first option bar stands lit above the others; the picture is kept under test-output/.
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
#include "game/ui/gaFrontendPauseMenuAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/renderScene.h"
#include "tests/support/glPictureFixture.h"

namespace {
// Half of 0x80 is 0x40, which is why the assertions below look for 0x404040 wherever the open menu
// darkens bare road.
constexpr uint32_t kRoad = 0xFF808080;
// Indexed by the record number inside the "bar" bank. The test finds record 1 on the chosen bar
// and record 0 on the other two, so all that tells a lit bar from a plain one here is its colour.
constexpr uint32_t kBar[4] = {0xFF304060, 0xFFE0A020, 0xFF303030, 0xFF605030};
constexpr int kBarWidth = 290, kBarHeight = 40;

class gaFrontendPauseMenuPicture : public GlPictureFixture {
protected:
    void addResources(sfTest::TestResources& r) override {
        // The block is opaque black, so any road that shines through the darkened picture comes
        // from the alpha the menu gives it, not from the texture.
        r.textures.add("misc\\fade\\block32_tex", 2, 2, std::vector<uint32_t>(4, 0xFF000000));
        r.addBank("misc/fade/block32",
                           sfTest::glyphBank({{0, sfTest::texturedPart("misc\\fade\\block32_tex", 0, -32, 32, 0)}}));
        r.textures.add("road_tex", 2, 2, std::vector<uint32_t>(4, kRoad));
        r.addBank("road", sfTest::glyphBank({{0, sfTest::texturedPart("road_tex", 0, -32, 32, 0)}}));
        static const char* const kTex[4] = {"bar0_tex", "bar1_tex", "bar2_tex", "bar3_tex"};
        for (int s = 0; s < 4; ++s) r.textures.add(kTex[s], 2, 2, std::vector<uint32_t>(4, kBar[s]));
        r.addBank("bar",
                           sfTest::glyphBank({{0, sfTest::texturedPart(kTex[0], 0, -kBarHeight, kBarWidth, 0)},
                                              {1, sfTest::texturedPart(kTex[1], 0, -kBarHeight, kBarWidth, 0)},
                                              {2, sfTest::texturedPart(kTex[2], 0, -kBarHeight, kBarWidth, 0)},
                                              {3, sfTest::texturedPart(kTex[3], 0, -kBarHeight, kBarWidth, 0)}}));
    }
};

// Compares the three low bytes one by one and ignores the top byte, so 0x404040 matches 0xFF424040
// at tolerance 2 but not 0xFF434040. The bytes become int before the subtraction, so a difference
// can go negative and both signs are tested.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}
}  // namespace

TEST_F(gaFrontendPauseMenuPicture, TheOpenMenuHalvesTheRoadAndLightsTheChosenBar) {
    enEgg* road = new enEgg();
    road->set2d(new en2d());
    road->part2d()->setModel(enResourceRef::fromPath("road"));
    road->part2d()->appendIndex(0);
    // The 32-unit part grows to 1920 units and starts at x -50, so it spans x -50 to 1870 and
    // leaves no bare edge in the 640-pixel frame.
    enMatrix44::scaled(enMatrix44::identity(), 60.0f, road->part2d()->transform);
    road->part2d()->transform.m[3][0] = -50.0f;
    road->part2d()->transform.m[3][1] = -100.0f;

    std::vector<enEgg*> bars;
    for (int k = 0; k < 3; ++k) {
        enEgg* e = new enEgg();
        e->setName(enName(("PauseMenuBarOption" + std::to_string(k)).c_str()));
        // Clearing the flags also clears EN_EGG_FREEZABLE, so the freeze that comes with opening
        // does not hold the bars still.
        e->flags = 0;
        e->set2d(new en2d());
        e->part2d()->setModel(enResourceRef::fromPath("bar"));
        e->part2d()->appendIndex(0);
        e->part2d()->drawMode = 2;
        auto* b = new gaFrontendStandardButtonAI();
        // Ids start at 1 because the menu's selection does: bar 0 answers to selection 1.
        b->buttonId = k + 1;
        b->forceVisibility = false;
        b->activeColour = false;
        e->setBehaviour(2, b);
        bars.push_back(e);
    }
    enEgg* menuEgg = new enEgg();
    menuEgg->flags = 0;
    auto* menu = new gaFrontendPauseMenuAI();
    menuEgg->setBehaviour(0, menu);
    enBroker::instance().setBool(enName("Race/PauseMenu/Enabled"), true);
    // The fade reaches half after 8 ticks and then holds, so ten ticks leave a little room without
    // changing the picture.
    for (int t = 0; t < 10; ++t) enEggManager::instance().update();
    ASSERT_EQ(menu->state(), 1);
    ASSERT_EQ(menu->fade(), 0.5f);

    // The expected colours need the fade block over the road but under the bars: the road comes
    // out halved while the bars keep their full colours.
    const std::vector<uint32_t> px =
        drawFrame({road, menu->fadeBlock(), bars[0], bars[1], bars[2]}, "pauseMenuOpen.png");
    auto at = [&px](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    // A road pixel away from the bars: half its grey.
    for (const auto& p : {std::pair{20, 20}, std::pair{620, 460}, std::pair{100, 240}})
        EXPECT_TRUE(near(at(p.first, p.second), 0x404040, 2))
            << p.first << "," << p.second << std::hex << " 0x" << at(p.first, p.second);
    // Down the middle column: one lit bar above two plain ones, 60 pixels apart.
    int lit = 0, plain = 0, firstLit = -1, firstPlain = -1;
    // The bars run from x 175 to 465, so column 320 cuts through their middle. The 20-row gaps
    // between them match neither colour and count for nothing.
    for (int y = 0; y < 480; ++y) {
        const uint32_t c = at(320, y);
        if (near(c, kBar[1] & 0xFFFFFF, 3)) lit += 1, firstLit = firstLit < 0 ? y : firstLit;
        if (near(c, kBar[0] & 0xFFFFFF, 3)) plain += 1, firstPlain = firstPlain < 0 ? y : firstPlain;
    }
    EXPECT_EQ(lit, kBarHeight);
    EXPECT_EQ(plain, 2 * kBarHeight);
    EXPECT_LT(firstLit, firstPlain) << "the first option stands on top";
    // Five pixels left of the bar's edge, on a row inside the lit bar, the halved road must still
    // show.
    EXPECT_TRUE(near(at(170, firstLit + 5), 0x404040, 2)) << "the bar starts at x 175";
}
