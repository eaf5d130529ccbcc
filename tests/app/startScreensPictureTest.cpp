// Pictures of the start-up screens from data/ on off-screen OpenGL (kept under test-output/): the main
// menu's highlighted entry beside the plain ones (every entry enabled now), the mouse cursor where the cursor rule puts
// it, and the loading screen's advert button showing the advert's colour bars.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/sound/enSoundManager.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenFrontendStart.h"

namespace {
using namespace anmFrontendStart;

gfxSystem* makeGl() { return new gfxGlSystem(); }

struct Rgb {
    int r, g, b;
};

/// A mouse the test moves by a given step on the next tick only.
struct StepMouse : enMouse {
    float dx = 0, dy = 0;
    float x() override {
        const float v = dx;
        dx = 0;
        return v;
    }
    float y() override {
        const float v = dy;
        dy = 0;
        return v;
    }
};

class StartScreensPicture : public ::testing::Test {
protected:
    void start(const char* scene) {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        enSoundManager::instance();
        gaFEScreenMainMenuAI::resetRun();
        frontendMouse() = gaFrontendMouseState();
        rig = std::make_unique<sfSceneRig>(scene);
        rig->device = makeGl;
        rig->ready = [] { return enEggManager::instance().findByName(enName("ButtonManager")) != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig->load();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << out;
        enInputManager::instance().setMouse(&mouse);
    }
    void TearDown() override {
        enInputManager::instance().setMouse(nullptr);
        if (rig) rig->unload();
        frontendMouse() = gaFrontendMouseState();
        enSoundManager::instance().requests.clear();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) rig->tick();
    }
    void draw(const char* picture) { px = sfTest::drawnPicture(picture); }
    /// The pixel at (x, y), y counted up from the bottom as the 2D parts place it.
    Rgb at(int x, int y) const {
        const uint32_t c = px[size_t(479 - y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    static bool near(const Rgb& c, int r, int g, int b, int tolerance) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    static bool white(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    std::unique_ptr<sfSceneRig> rig;
    StepMouse mouse;
    std::vector<uint32_t> px;
};
}  // namespace

TEST_F(StartScreensPicture, MainMenuHighlightsItsFirstEntryAndDrawsTheCursor) {
    start("FrontendScreens/MainMenu");
    ticks(20);
    draw("startMainMenu.png");
    // A strip along each button's foot, below its centred label.
    const int y0 = kMenuTopY + 2, x0 = kMenuX + 60;
    const Rgb highlighted = at(x0, y0), plain = at(x0, y0 - kMenuStep), multiplayer = at(x0, y0 - 2 * kMenuStep),
              options = at(x0, y0 - 3 * kMenuStep);
    EXPECT_TRUE(highlighted.r > 150 && highlighted.r > highlighted.b + 80) << "QUICK RACE in the highlighted orange: " << highlighted.r << " "
                                                                          << highlighted.g << " " << highlighted.b;
    EXPECT_TRUE(plain.b > plain.r + 60) << "SORNFURY in the plain blue: " << plain.r << " " << plain.g << " " << plain.b;
    EXPECT_TRUE(multiplayer.b > multiplayer.r + 60) << "MULTIPLAYER enabled, in the plain blue: " << multiplayer.r << " " << multiplayer.b;
    EXPECT_TRUE(options.b > options.r + 60) << "OPTIONS enabled, in the plain blue: " << options.r << " " << options.b;
    EXPECT_GT(count(kMenuX, kMenuTopY + 8, kMenuX + 120, kMenuTopY + 24, [](const Rgb& c) { return c.g > 180 && c.b > 100; }), 60)
        << "the highlighted label, light over the orange";

    // The cursor: the white block of 7 by 7 pixels its picture places 13 right of and 41 above the pen at
    // (x - 19, y - 47): left of and just below the cursor's point; at the start (320, 240).
    const auto cursorBox = [&](int x, int y) { return count(x - 10, y - 9, x - 3, y - 2, white); };
    const int before = cursorBox(320, 240);
    EXPECT_GE(before, 30) << "the cursor at its start";
    mouse.dx = 100.0f;
    ticks(1);
    draw("startMainMenuCursor.png");
    EXPECT_GE(cursorBox(420, 240), 30) << "the cursor moved right with the mouse";
    EXPECT_LT(cursorBox(320, 240), 10);
}

TEST_F(StartScreensPicture, LoadingScreenShowsTheAdvertsBarsOnItsButton) {
    start("FrontendScreens/Loading");
    ticks(2);
    draw("startLoadingAdvert.png");
    // The television advert's seven bars stretched over the 206 pixels; sampled at each bar's middle,
    // at the picture's half height (inside the bars whichever way the texture runs).
    static const int bars[7][3] = {{0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0}, {0, 0xC0, 0xC0}, {0, 0xC0, 0}, {0xC0, 0, 0xC0}, {0xC0, 0, 0}, {0, 0, 0xC0}};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const int x = kAdX + kAdWidth * (2 * k + 1) / 14;
        const Rgb c = at(x, kAdY + kAdHeight / 2);
        EXPECT_TRUE(near(c, bars[k][0], bars[k][1], bars[k][2], 10)) << c.r << " " << c.g << " " << c.b;
    }
    EXPECT_EQ(count(kAdX - 10, kAdY + 20, kAdX - 2, kAdY + 150, [](const Rgb& c) { return c.r + c.g + c.b > 60; }), 0)
        << "nothing left of the advert";
}
