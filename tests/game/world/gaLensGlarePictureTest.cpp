// The lens glare drawn off screen with OpenGL, the camera facing the sun: the sun sprites bright at the projected
// sun and flares 1 and 6 on the line through the screen centre; with the sun reported hidden, the ray gone and
// the flares faded out; and with the device's own pixel counts, a wall in front hiding the ray and fading the
// flares. The pictures are kept under test-output/.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "game/world/gaLensGlareAI.h"
#include "tests/support/effectScene.h"
#include "tests/support/glPictureFixture.h"
#include "tests/support/imageBankBuilder.h"

namespace {
enImageBank* whiteSquare(const char* texture) { return sfTest::glyphBank({{0, sfTest::texturedPart(texture, -16, -16, 16, 16)}}); }

class gaLensGlarePicture : public GlPictureFixture {
protected:
    void addResources(sfTest::TestResources& r) override {
        r.textures.add("misc\\flare\\white_tex", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
        r.textures.add("test\\grey", 1, 1, {0xFF404040});
        // A block of wall 100 units toward the sun, drawn when the test puts it in front.
        auto* wall = new sfTest::EffectModel();
        wall->addMesh("shader/sign", sfTest::boxTriangles(40, 40, 40), "test\\grey");
        wall->fitBox();
        r.addModel("test\\wall", wall);
        for (const char* bank : {"misc\\flare\\Glow-128", "misc\\flare\\StarRays-128", "misc\\flare\\flare1", "misc\\flare\\flare2",
                                 "misc\\flare\\flare3", "misc\\fade\\block32w"})
            r.addBank(bank, whiteSquare("misc\\flare\\white_tex"));
    }
    void aimAtTheSun() {
        enView& v = enViewSet::instance().view(0);
        const enVector3 f = enVector3::normalizeOrZero({-1928.0f, 6207.0f, -7761.0f}, 1e-12);
        const enVector3 right = enVector3::normalizeOrZero(enVector3::cross({0, 1, 0}, f), 1e-12);
        const enVector3 up = enVector3::cross(f, right);
        const enVector3 rows[4] = {right, up, -f, {0, 0, 0}};
        v.transform = enMatrix44::identity();
        for (int r = 0; r < 4; ++r) v.transform.m[r][0] = rows[r].x, v.transform.m[r][1] = rows[r].y, v.transform.m[r][2] = rows[r].z;
        v.fov = 60.0f;
        v.setViewport(0, 0, 640, 480);
        v.update();
        enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
        enEnvironment env = draw->environment() ? *draw->environment() : enEnvironment{};
        env.nearDistance = 1.0f;
        env.farDistance = 1000.0f;
        draw->setEnvironment(env);
    }
    std::vector<enEgg*> sprites(enEgg* glare) {
        std::vector<enEgg*> out;
        for (const char* n : {"solar sample #1", "solar sample #2", "solar rays #1", "solar rays #2"})
            out.push_back(enEggManager::instance().findByName(enName(n)));
        for (const enEggHandle& h : ai->flares) out.push_back(h.get());
        out.push_back(glare);
        return out;
    }
    static int red(const std::vector<uint32_t>& px, float x, float y) {
        // Screen space has y up; the read-back rows run from the top.
        const int ix = int(x + 0.5f), iy = 479 - int(y + 0.5f);
        if (ix < 0 || ix >= 640 || iy < 0 || iy >= 480) return -1;
        return int((px[size_t(iy) * 640 + size_t(ix)] >> 16) & 0xFF);
    }
    gaLensGlareAI* ai = nullptr;
};
}  // namespace

TEST_F(gaLensGlarePicture, FacingTheSunTheSpritesShineAtItAndTheFlaresLineUpThenHiddenTheyFade) {
    aimAtTheSun();
    enEgg* glare = new enEgg();
    ai = new gaLensGlareAI();
    glare->setBehaviour(0, ai);
    for (int t = 0; t < 30; ++t) {
        // The counts the renderer reports for the two samples: all of the sun in sight.
        enEggManager::instance().findByName(enName("solar sample #1"))->part2d()->visiblePixels = 1000;
        enEggManager::instance().findByName(enName("solar sample #2"))->part2d()->visiblePixels = 1000;
        ai->update(glare);
    }
    ASSERT_FALSE(ai->occluded);
    const float sx = ai->sunScreen[0], sy = ai->sunScreen[1];
    const std::vector<uint32_t> lit = drawFrame(sprites(glare), "lensGlareFacingTheSun.png");
    EXPECT_GT(red(lit, sx, sy), 200) << "bright at the projected sun " << sx << "," << sy;
    for (float factor : {0.625f, -0.625f}) {
        const float fx = (sx - 320.0f) * factor + 320.0f, fy = (sy - 240.0f) * factor + 240.0f;
        EXPECT_GT(red(lit, fx, fy), 60) << "a flare at " << fx << "," << fy;
    }
    EXPECT_LT(red(lit, 320.0f, 460.0f), 10) << "the sky away from the line stays dark";
    // 38 pixels above the sun: past the glow's edge (34), inside the larger ray sprite, which adds 0.4.
    const int ray = red(lit, sx, sy + 38.0f);
    EXPECT_GT(ray, 70);
    EXPECT_LT(ray, 140);

    // The sun hidden: no samples reach the screen; 30 ticks on the ray and flares are gone.
    for (int t = 0; t < 30; ++t) {
        enEggManager::instance().findByName(enName("solar sample #1"))->part2d()->visiblePixels = 1000;
        enEggManager::instance().findByName(enName("solar sample #2"))->part2d()->visiblePixels = 0;
        ai->update(glare);
    }
    ASSERT_TRUE(ai->occluded);
    const std::vector<uint32_t> hidden = drawFrame(sprites(glare), "lensGlareSunHidden.png");
    // Flare 1 lies within the glow here; flare 6 beside it.
    const float fx = (sx - 320.0f) * -0.625f + 320.0f, fy = (sy - 240.0f) * -0.625f + 240.0f;
    EXPECT_LT(red(hidden, fx, fy), 10) << "no flare at " << fx << "," << fy;
    EXPECT_LT(red(hidden, sx, sy + 38.0f), 10) << "no ray";
    EXPECT_GT(red(hidden, sx, sy), 200) << "the samples are drawn still: they are the probe";
}

TEST_F(gaLensGlarePicture, TheSamplesCountTheirPixelsAFrameLateAndAWallInFrontHidesTheRayAndFadesTheFlares) {
    aimAtTheSun();
    enEgg* glare = new enEgg();
    ai = new gaLensGlareAI();
    glare->setBehaviour(0, ai);
    en2d* sample2 = enEggManager::instance().findByName(enName("solar sample #2"))->part2d();
    // Each tick: the glare's update, then a frame; a frame's counts are read by the next frame's draw.
    auto tickAndDraw = [&](const std::vector<enEgg*>& before, const char* picture) {
        ai->update(glare);
        std::vector<enEgg*> eggs = before;
        for (enEgg* e : sprites(glare)) eggs.push_back(e);
        return drawFrame(eggs, picture);
    };
    for (int t = 0; t < 20; ++t) tickAndDraw({}, nullptr);
    EXPECT_GT(ai->storedCount[0], 100) << "sample #1's pixels counted by the device";
    EXPECT_EQ(ai->storedCount[1], ai->storedCount[0]) << "the same square through the same depth";
    EXPECT_FALSE(ai->occluded);
    EXPECT_TRUE(sample2->flags2d & EN2D_VISIBLE);
    ASSERT_GT(ai->flareStrength, 0.4f);

    const enVector3 f = enVector3::normalizeOrZero({-538.0f, 6207.0f, -7544.0f}, 1e-12) * 100.0f;
    enEgg* wall = sfTest::modelEgg("Wall", "test\\wall", f.x, f.y, f.z);
    int hiddenAt = -1, fadedAt = -1;
    for (int t = 1; t <= 40; ++t) {
        tickAndDraw({wall}, nullptr);
        if (hiddenAt < 0 && ai->occluded) hiddenAt = t;
        if (fadedAt < 0 && ai->flareStrength <= 0.0005f) fadedAt = t;
    }
    EXPECT_GE(hiddenAt, 1);
    EXPECT_LE(hiddenAt, 3) << "hidden once the wall's counts arrive";
    EXPECT_EQ(ai->storedCount[0], 0);
    EXPECT_GT(fadedAt, hiddenAt + 10) << "the flares fade, not snap";
    EXPECT_LE(fadedAt, hiddenAt + 30);
    const std::vector<uint32_t> px = tickAndDraw({wall}, "lensGlareBehindAWall.png");
    EXPECT_NEAR(red(px, ai->sunScreen[0], ai->sunScreen[1] + 38.0f), 0x40, 4) << "the wall, no ray over it";
}
