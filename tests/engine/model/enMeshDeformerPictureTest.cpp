// A dent drawn off screen with OpenGL: two entities of one grid model side by side, one hit at
// its centre vertex; there its pixel is darker by the darkening factor while the other entity's
// is as before. The picture is kept.
#include "tests/support/deformScenario.h"
#include "tests/support/modelFixture.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/pngWriter.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

class enMeshDeformerPictureTest : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        rs().displayModes->options().textureDepth = 32;
        // A 4 m grid of 5 by 5 vertices, grey, on a white texture: a pixel is its vertex colour.
        enModelDescription d;
        d.hasGeometry = true;
        sfTest::appendGrid(d, 5, 1.0f, 0xFFC8C8C8);
        d.root.children.push_back(sfTest::meshRecord(0, 25, 0, 96, "default", {"block32w_tex"}));
        addModel("cars\\panel", d, "misc\\fade\\");
        // Looking straight down from 14 m: screen right is +x, screen up is -z.
        enMatrix44 view = enMatrix44::identity();
        view.m[1][1] = 0.0f, view.m[1][2] = -1.0f;
        view.m[2][1] = 1.0f, view.m[2][2] = 0.0f;
        view.m[3][1] = 14.0f;
        camera(view);
    }
    void TearDown() override {
        ModelFixture::TearDown();
        s_factory = nullptr;
    }
    std::vector<uint32_t> picture(const std::vector<enEgg*>& drawn, const char* name) {
        frame(drawn);
        gfxSurface* back = nullptr;
        std::vector<uint32_t> px(640 * 480);
        EXPECT_EQ(rs().device()->backBuffer(0, 0, &back), GFX_OK);
        if (!back) return px;
        gfxLockedRect lr;
        EXPECT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        for (int y = 0; y < 480; ++y) std::memcpy(&px[size_t(y) * 640], static_cast<uint8_t*>(lr.bits) + y * lr.pitch, 640 * 4);
        if (name) {
            const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
            EXPECT_TRUE(writePng(dir + "/test-output/" + name, lr.bits, 640, 480, uint32_t(lr.pitch)));
        }
        back->unlockRect();
        back->release();
        return px;
    }
    /// The green channel of the pixel over a world point through view 0's camera set.
    int greenAt(const std::vector<uint32_t>& px, float x, float y, float z) {
        const enTransformSet& s = rs().transformStack->set(0);
        enMatrix44 vp;
        enMatrix44::multiply(s.viewMatrix, s.projection, vp);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = x * vp.m[0][k] + y * vp.m[1][k] + z * vp.m[2][k] + vp.m[3][k];
        const int sx = int(std::floor((c[0] / c[3] + 1.0f) * 0.5f * 640.0f)), sy = int(std::floor((1.0f - c[1] / c[3]) * 0.5f * 480.0f));
        EXPECT_TRUE(sx >= 0 && sx < 640 && sy >= 0 && sy < 480);
        return int((px[size_t(std::clamp(sy, 0, 479)) * 640 + size_t(std::clamp(sx, 0, 639))] >> 8) & 0xFF);
    }
};

TEST_F(enMeshDeformerPictureTest, ADentedInstanceIsDarkerByTheFactorAndTheOtherIsNot) {
    enMatrix44 left = enMatrix44::identity(), right = enMatrix44::identity();
    left.m[3][0] = -3.0f;
    right.m[3][0] = 3.0f;
    enEgg* hit = egg("cars\\panel", left);
    enEgg* other = egg("cars\\panel", right);
    const std::vector<uint32_t> before = picture({hit, other}, nullptr);
    const int plain = greenAt(before, -3.0f, 0.0f, 0.0f);
    EXPECT_NEAR(plain, 0xC8, 8);
    // Speed 20 gives e = 0.2 at the impact vertex; a darkening strength of 4 keeps 1 - 0.8 = 20%.
    enBroker::instance().setFloat(enName("DirectX/Damage/DarkenStrength"), 4.0f);
    enBroker::instance().setBool(enName("DirectX/Damage/MoveVerts"), false);
    enImpactRecord r;
    r.speed = 20.0f;
    r.direction[1] = -1.0f;
    hit->part3d()->setImpactList(new std::vector<enImpactRecord>{r});
    const std::vector<uint32_t> after = picture({hit, other}, "enMeshDeformerDent.png");
    EXPECT_NEAR(greenAt(after, -3.0f, 0.0f, 0.0f), int(0xC8 * 0.2f), 12) << "darker by the factor at the impact";
    EXPECT_EQ(greenAt(after, 3.0f, 0.0f, 0.0f), greenAt(before, 3.0f, 0.0f, 0.0f)) << "the other instance is unchanged";
    EXPECT_EQ(greenAt(after, -4.5f, 0.0f, 1.5f), greenAt(before, -4.5f, 0.0f, 1.5f)) << "far from the impact nothing changed";
}

}  // namespace
