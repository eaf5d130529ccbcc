// The generated walker from data/ drawn with OpenGL off screen through its skinned material: posed
// by its channels at two phases of "walk", its near arm covers a probed window ahead of the body in
// one and behind it in the other, while its head is drawn in both. The pictures are kept.
#include "tests/support/modelFixture.h"

#include "engine/core/en3d.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enModelFileReader.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/pngWriter.h"
#include "tests/support/screenPoint.h"

#include <cmath>
#include <cstring>

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

class enSkinnedFigurePictureTest : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        // The walker and its animation set are the generated files of data/.
        enModelCache::setReader([](const char* path) { return enModelFileReader().read(path); });
    }
    void TearDown() override {
        ModelFixture::TearDown();
        s_factory = nullptr;
    }
    /// The walker at the origin posed at `phase` of "walk", seen from `eye` along `rows`.
    std::vector<uint32_t> posed(float phase, const float rows[4][3], const char* picture) {
        enEgg* walker = egg("figures\\walker");
        walker->part3d()->setAnimationSet(enResourceRef::fromPath("figures\\walker"));
        auto* channels = new enAnimChannelSet();
        walker->setAnimation(channels);
        channels->reset();
        channels->channels[0].setEnabled(1);
        channels->channels[0].setAnimation(enName("walk"));
        channels->channels[0].setTime(phase);
        enMatrix44 view = enMatrix44::identity();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) view.m[r][c] = rows[r][c];
        camera(view);
        frame({walker});
        std::vector<uint32_t> px(640 * 480);
        gfxSurface* back = nullptr;
        EXPECT_EQ(rs().device()->backBuffer(0, 0, &back), GFX_OK);
        if (!back) return px;
        gfxLockedRect lr;
        EXPECT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        for (int y = 0; y < 480; ++y) std::memcpy(&px[size_t(y) * 640], static_cast<uint8_t*>(lr.bits) + y * lr.pitch, 640 * 4);
        const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
        EXPECT_TRUE(writePng(dir + "/test-output/" + picture, lr.bits, 640, 480, uint32_t(lr.pitch)));
        back->unlockRect();
        back->release();
        for (uint32_t& p : px) p &= 0xFFFFFF;
        walker->kill();
        enEggManager::instance().update();
        return px;
    }
    bool screenOf(float x, float y, float z, int& sx, int& sy) { return sfTest::screenOf({x, y, z}, sx, sy); }
    uint32_t at(const std::vector<uint32_t>& px, float x, float y, float z) {
        int sx = 0, sy = 0;
        EXPECT_TRUE(screenOf(x, y, z, sx, sy)) << x << " " << y << " " << z;
        return px[size_t(sy) * 640 + size_t(sx)];
    }
};

TEST_F(enSkinnedFigurePictureTest, TheWalkersArmSwingsBetweenTwoPhasesOfWalk) {
    // From its right side, 4 m away at hip height, looking along -x (screen right is -z).
    const float side[4][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {4, 1, 0}};
    const std::vector<uint32_t> forward = posed(0.25f, side, "enSkinnedWalkerQuarter.png");
    const std::vector<uint32_t> back = posed(0.75f, side, "enSkinnedWalkerThreeQuarters.png");
    int differ = 0;
    for (size_t i = 0; i < forward.size(); ++i) differ += forward[i] != back[i];
    EXPECT_GT(differ, 1000) << "the two phases pose the figure differently";
    // The drawn pixels of a window of the picture (the fallback texture's dark cells count as not
    // drawn, so windows are compared, not single pixels).
    const auto lit = [](const std::vector<uint32_t>& px, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px[size_t(y) * 640 + size_t(x)] != 0;
        return n;
    };
    // The near arm's hand, at the waist: ahead of the body (screen right) at a quarter, behind it at
    // three quarters.
    EXPECT_GT(lit(forward, 338, 356, 200, 236), lit(back, 338, 356, 200, 236) * 5 / 4) << "the hand swings forward";
    EXPECT_GT(lit(back, 284, 302, 200, 236), lit(forward, 284, 302, 200, 236) * 3 / 2) << "and back";
    // The head is where it is in both.
    EXPECT_GT(lit(forward, 305, 335, 128, 158), 200);
    EXPECT_GT(lit(back, 305, 335, 128, 158), 200);
}

}  // namespace
