// A picture of the name screen from data/ on off-screen OpenGL (kept under test-output/): the wheel's chosen
// letter in front, larger than its neighbours, in its glow, and a typed letter in the name line.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "game/frontend/gaFEScreenNameAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

struct NameWheelPicture : ::testing::Test {
    void TearDown() override {
        if (rig) rig->unload();
        frontendMouse() = gaFrontendMouseState();
        enSoundManager::instance().requests.clear();
    }
    /// Letter pixels: the white glyphs, also where the orange glow lies over them.
    int lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (x < 0 || x >= 640 || y < 0 || y >= 480) continue;
                const uint32_t c = px[size_t(479 - y) * 640 + size_t(x)];
                n += ((c >> 8) & 0xFF) > 150 ? 1 : 0;
            }
        return n;
    }
    std::unique_ptr<sfSceneRig> rig;
    std::vector<uint32_t> px;
};
}  // namespace

TEST_F(NameWheelPicture, TheChosenLetterStandsLargestInFront) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    enSoundManager::instance();
    frontendMouse() = gaFrontendMouseState();
    rig = std::make_unique<sfSceneRig>("FrontendScreens/Name");
    rig->device = makeGl;
    rig->ready = [] { return enEggManager::instance().findByName(enName("NameEntryLetter")) != nullptr; };
    testing::internal::CaptureStdout();
    const bool loaded = rig->load([] {
        // Kept across the scene's reset, as the screens that open this one keep them.
        for (auto [key, value] : {std::pair{"Frontend/Name", "Settings/Player1Name"}, std::pair{"Settings/Player1Name", "K"}}) {
            enBroker::instance().setString(enName(key), value);
            enBroker::instance().setScope(enName(key), 0);
        }
    });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << out;
    for (int i = 0; i < 30; ++i) rig->tick();
    px = sfTest::drawnPicture("nameWheel.png");

    // "A" is chosen: in front at (320, 255), twice its size; its neighbours stand smaller either side.
    float ax, ay, as, bx, by, bs;
    gaFEScreenNameAI::wheelPlace(0, 0, ax, ay, as);
    gaFEScreenNameAI::wheelPlace(1, 0, bx, by, bs);
    const int glyphW = 18, glyphH = 24;  // the letter font's glyph cell
    const auto letterBox = [&](float x, float y, float s) {
        return lit(int(x - float(glyphW) * s / 2) - 1, int(y) - 1, int(x + float(glyphW) * s / 2) + 1, int(y + float(glyphH) * s) + 1);
    };
    const int chosen = letterBox(ax, ay, as), beside = letterBox(bx, by, bs);
    EXPECT_GT(chosen, 150) << "the chosen letter is drawn";
    EXPECT_GT(beside, 20) << "its neighbour is drawn";
    EXPECT_GT(chosen, 2 * beside) << "the chosen letter is larger: " << chosen << " against " << beside;
    // The glow around the chosen letter: orange below its foot, where no glyph is.
    const uint32_t glow = px[size_t(479 - int(ay - 3)) * 640 + size_t(int(ax))];
    EXPECT_GT(int((glow >> 16) & 0xFF), int(glow & 0xFF) + 40) << std::hex << glow;
    // The stored name's letter stands in the name line at y 130.
    EXPECT_GT(lit(170, 128, 470, 130 + 26), 20) << "\"K\" in the name line";
}
