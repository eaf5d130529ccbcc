// The generated stand from data/ drawn with OpenGL off screen: once its impostor batch is built, its
// crowd node hands its runs to the crowd sprite batcher, which draws a quad over every figure when
// the draw priority reaches the particles'. A figure without an animation leaves its target clear
// (black), which the crowd material draws as is; so the band of seats behind the front row of
// figures turns dark but for the gaps between them, and the band below their feet stays. A figure
// playing an animation is drawn into its target by the target's own camera. The pictures are kept.
#include "tests/support/modelFixture.h"

#include "engine/core/en3d.h"
#include "engine/model/enCrowdImpostorBatch.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

class enCrowdImpostorPictureTest : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        enModelCache::setReader([](const char* path) { return enModelFileReader().read(path); });
        // From 8 m in front of the stand at 2 m high, looking along -z.
        enMatrix44 view = enMatrix44::identity();
        view.m[3][1] = 2.0f, view.m[3][2] = 8.0f;
        camera(view);
    }
    void TearDown() override {
        ModelFixture::TearDown();
        s_factory = nullptr;
    }
    std::vector<uint32_t> picture(const std::vector<enEgg*>& drawn, const char* name) {
        frame(drawn);
        return sfTest::backBufferPicture(name);
    }
    bool screenOf(float x, float y, float z, int& sx, int& sy) {
        const enTransformSet& s = rs().transformStack->set(0);
        enMatrix44 vp;
        enMatrix44::multiply(s.viewMatrix, s.projection, vp);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = x * vp.m[0][k] + y * vp.m[1][k] + z * vp.m[2][k] + vp.m[3][k];
        if (!(c[3] > 0.0f)) return false;
        sx = int(std::floor((c[0] / c[3] + 1.0f) * 0.5f * 640.0f));
        sy = int(std::floor((1.0f - c[1] / c[3]) * 0.5f * 480.0f));
        return true;
    }
    /// The summed brightness of the screen rectangle between two world points (the fallback's
    /// checker has dark cells, so bands are compared, not single pixels).
    int64_t band(const std::vector<uint32_t>& px, const float a[3], const float b[3]) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EXPECT_TRUE(screenOf(a[0], a[1], a[2], x0, y0) && screenOf(b[0], b[1], b[2], x1, y1)) << "in front of the camera";
        // Kept to the picture: a band may reach past its edge.
        const int left = std::clamp(std::min(x0, x1), 0, 639), right = std::clamp(std::max(x0, x1), 0, 639);
        const int top = std::clamp(std::min(y0, y1), 0, 479), bottom = std::clamp(std::max(y0, y1), 0, 479);
        int64_t sum = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) sum += brightness(px[size_t(y) * 640 + size_t(x)]);
        return sum;
    }
    static int brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }
};

TEST_F(enCrowdImpostorPictureTest, TheStandsFiguresAreDrawnAsQuadsOnceItsBatchIsBuilt) {
    enEgg* stand = egg("figures\\stand");
    enEgg* particles = new enEgg();  // the particle priority, after the stand
    particles->setDrawPriority(0);
    eggs.push_back(particles);
    enEggManager::instance().update();
    const std::vector<uint32_t> empty = picture({stand, particles}, "enCrowdStandEmpty.png");
    enModel* m = model("figures\\stand");
    ASSERT_NE(m, nullptr);
    enCrowdImpostorBatch* batch = m->findCrowdBatch(enName("Stand"));
    ASSERT_NE(batch, nullptr);
    batch->addFigureModel(enResourceRef::fromPath("figures\\walker"));
    batch->addColour(1.0f, 0.2f, 0.2f, 1.0f);
    batch->update();
    ASSERT_FALSE(batch->nodes.empty());
    ASSERT_FALSE(batch->nodes[0]->runs.empty());
    const std::vector<uint32_t> crowd = picture({stand, particles}, "enCrowdStand.png");
    // The front tier's eight figures stand from x -4.4 to 4.35 on its top (y 0.5), their quads
    // 1.07 m wide from 0.43 m up: from 1 to 2 m up they hide the second tier's face but for the
    // gaps between them. Below their feet the front tier's own face shows in both pictures.
    const float behindA[3] = {-4.8f, 1.0f, 0.0f}, behindB[3] = {4.75f, 2.0f, 0.0f};
    const int64_t before = band(empty, behindA, behindB), after = band(crowd, behindA, behindB);
    EXPECT_GT(before, 0);
    EXPECT_LT(after * 100, before * 35) << after << " of " << before << ": the quads cover the seats behind";
    const float belowA[3] = {-4.8f, 0.1f, 0.4f}, belowB[3] = {4.75f, 0.3f, 0.4f};
    const int64_t faceBefore = band(empty, belowA, belowB), faceAfter = band(crowd, belowA, belowB);
    EXPECT_GT(faceBefore, 0);
    EXPECT_NEAR(double(faceAfter), double(faceBefore), double(faceBefore) * 0.05) << "nothing is drawn below the feet";
}

TEST_F(enCrowdImpostorPictureTest, TheImpostorTargetsHoldTheFigureDrawnByTheirOwnCamera) {
    enEgg* stand = egg("figures\\stand");
    enEggManager::instance().update();
    enModel* m = model("figures\\stand");
    ASSERT_NE(m, nullptr);
    enCrowdImpostorBatch* batch = m->findCrowdBatch(enName("Stand"));
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(model("figures\\walker"), nullptr);
    batch->addFigureModel(enResourceRef::fromPath("figures\\walker"));
    batch->addAnimation(enResourceRef::fromPath("figures\\walker"), enName("walk"), 1.0f);
    batch->update();
    ASSERT_FALSE(batch->impostors.empty());
    frame({stand});

    gfxSurface* target = enResourceServices::instance().textures().renderSurface(batch->impostors[0].texture);
    ASSERT_NE(target, nullptr) << "the target set made the impostor's texture";
    gfxLockedRect lr;
    ASSERT_EQ(target->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    // Whatever the alpha format's texel size, a texel of all zero bits is the clear.
    const int bytes = lr.pitch / 64;
    ASSERT_TRUE(bytes == 2 || bytes == 4) << lr.pitch;
    const auto cleared = [&](int x, int y) {
        const uint8_t* t = static_cast<const uint8_t*>(lr.bits) + y * lr.pitch + x * bytes;
        return std::all_of(t, t + bytes, [](uint8_t b) { return b == 0; });
    };
    int covered = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) covered += !cleared(x, y);
    // The figure stands in the middle of its 64 by 128 target; the corners keep the clear.
    EXPECT_GT(covered, 64 * 128 / 50) << "the figure is drawn into its target";
    EXPECT_LT(covered, 64 * 128 / 2);
    EXPECT_TRUE(cleared(0, 0));
    EXPECT_TRUE(cleared(63, 127));
    target->unlockRect();
}

}  // namespace
