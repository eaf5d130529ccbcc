// A car body on a patch of road, both built from descriptions and drawn off screen with OpenGL
// through the real resource manager and textures from data/: probes on the paint, the road, a
// translucent window and a mesh whose texture is missing (the checkerboard), at 32-bit textures,
// once at 16-bit, and again after a lost device and after a rebuilt one. Pictures are kept.
#include "tests/support/modelFixture.h"

#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureManager.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/screenPoint.h"
#include "tests/support/keptPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using sfTest::appendBox;
using sfTest::appendGroundQuad;
using sfTest::meshRecord;

gfxSystem* makeGl() { return new gfxGlSystem(); }

// The car: a 4.5 by 1.5 by 2 m body, a window pane over its roof, and a box whose texture is
// missing; all vertex colours white, so a pixel is its texel.
constexpr float kBody[3] = {0.0f, 0.75f, 0.0f}, kBodyHalf[3] = {2.25f, 0.75f, 1.0f};
constexpr float kPane[3] = {0.5f, 1.55f, 0.0f}, kPaneHalf[3] = {0.9f, 0.05f, 0.8f};
constexpr float kCrate[3] = {5.0f, 0.5f, 3.0f}, kCrateHalf[3] = {0.8f, 0.5f, 0.8f};

enModelDescription car() {
    enModelDescription d;
    d.hasGeometry = true;
    const int32_t body = appendBox(d, kBody, kBodyHalf, 0xFFFFFFFF);
    const int32_t pane = appendBox(d, kPane, kPaneHalf, 0xFFFFFFFF);
    const int32_t crate = appendBox(d, kCrate, kCrateHalf, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(body, 24, 0, 36, "default", {"paint"}));
    d.root.children.push_back(meshRecord(pane, 24, 36, 36, "treealpha", {"window"}));
    d.root.children.push_back(meshRecord(crate, 24, 72, 36, "default", {"nosuchtexture"}));
    d.hasBounds = true;
    d.bounds.radius = 8.0f;
    return d;
}

enModelDescription road() {
    enModelDescription d;
    d.hasGeometry = true;
    appendGroundQuad(d, -9.0f, -7.0f, 9.0f, 7.0f, 0.0f, 4.0f, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 4, 0, 6, "default", {"tarmac"}));
    return d;
}

int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

class enModelPictureTest : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        rs().displayModes->options().textureDepth = 32;
        addModel("vehicles\\samplecar\\car", car(), "vehicles\\samplecar\\");
        addModel("course\\sampletrack\\patch", road(), "course\\sampletrack\\");
        // Looking straight down from 14 m: screen right is +x, screen up is -z.
        enMatrix44 view = enMatrix44::identity();
        view.m[1][1] = 0.0f, view.m[1][2] = -1.0f;
        view.m[2][1] = 1.0f, view.m[2][2] = 0.0f;
        view.m[3][1] = 14.0f;
        camera(view);
        scene = {egg("course\\sampletrack\\patch"), egg("vehicles\\samplecar\\car")};
    }
    void TearDown() override {
        ModelFixture::TearDown();
        s_factory = nullptr;
    }

    /// One frame, kept as a PNG; the pixels as 0x00RRGGBB.
    std::vector<uint32_t> picture(const char* name) {
        frame(scene);
        return sfTest::backBufferPicture(name);
    }
    /// Where a world point lands on the back buffer through view 0's camera set.
    bool screenOf(float x, float y, float z, int& sx, int& sy) { return sfTest::screenOf({x, y, z}, sx, sy); }
    /// The texels of a texture's first image.
    const enImage* image(const char* name) {
        enTexture* t = resources().textures().getTexture(enResourceRef::fromPath(name));
        if (!t || t->images().empty() || !t->images()[0]->image) return nullptr;
        return t->images()[0]->image.get();
    }
    /// The texels around (u, v) bound each channel of what a filter may give there.
    static void texelRange(const enImage& im, float u, float v, int lo[3], int hi[3]) {
        const float fu = u - std::floor(u), fv = v - std::floor(v);
        const int cx = int(fu * float(im.width())), cy = int(fv * float(im.height()));
        for (int k = 0; k < 3; ++k) lo[k] = 255, hi[k] = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = (cx + dx + im.width()) % im.width(), y = (cy + dy + im.height()) % im.height();
                const uint32_t t = im.pixel(x, y);
                const int c[3] = {channel(t, 16), channel(t, 8), channel(t, 0)};
                for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
            }
    }
    /// The pixel over a world point is a texel of the texture near (u, v).
    void expectTexel(const std::vector<uint32_t>& px, const char* texture, float x, float y, float z, float u, float v, int tolerance,
                     const char* what) {
        int sx = 0, sy = 0;
        ASSERT_TRUE(screenOf(x, y, z, sx, sy)) << what;
        const enImage* im = image(texture);
        ASSERT_NE(im, nullptr) << what;
        int lo[3], hi[3];
        texelRange(*im, u, v, lo, hi);
        const uint32_t p = px[size_t(sy) * 640 + size_t(sx)];
        const int got[3] = {channel(p, 16), channel(p, 8), channel(p, 0)};
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(got[k], lo[k] - tolerance) << what << " channel " << k << " at " << sx << "," << sy;
            EXPECT_LE(got[k], hi[k] + tolerance) << what << " channel " << k << " at " << sx << "," << sy;
        }
    }
    /// The same over a point of a box's top face, whose u runs along +x and v along -z.
    void expectTopTexel(const std::vector<uint32_t>& px, const char* texture, const float centre[3], const float half[3], float x, float z,
                        int tolerance, const char* what) {
        expectTexel(px, texture, x, centre[1] + half[1], z, (x - centre[0]) / half[0] * 0.5f + 0.5f, (centre[2] - z) / half[2] * 0.5f + 0.5f,
                    tolerance, what);
    }
    /// The probes of the picture.
    void probe(const std::vector<uint32_t>& px, int tolerance) {
        // The paint, away from the pane; the road beside the car.
        expectTopTexel(px, "vehicles\\samplecar\\paint", kBody, kBodyHalf, -1.6f, 0.55f, tolerance, "paint");
        // The road's texture repeats every 4 m from its corner at (-9, -7).
        expectTexel(px, "course\\sampletrack\\tarmac", -5.3f, 0.0f, 4.4f, (-5.3f + 9.0f) / 4.0f, (4.4f + 7.0f) / 4.0f, tolerance, "road");

        // The pane: the window's texels over the paint by the window's alpha.
        int sx = 0, sy = 0;
        const float x = kPane[0] + 0.2f, z = kPane[2] - 0.3f;
        ASSERT_TRUE(screenOf(x, kPane[1] + kPaneHalf[1], z, sx, sy));
        const enImage* glass = image("vehicles\\samplecar\\window");
        const enImage* paint = image("vehicles\\samplecar\\paint");
        ASSERT_TRUE(glass && paint);
        int glo[3], ghi[3], plo[3], phi[3];
        texelRange(*glass, (x - kPane[0]) / kPaneHalf[0] * 0.5f + 0.5f, (kPane[2] - z) / kPaneHalf[2] * 0.5f + 0.5f, glo, ghi);
        texelRange(*paint, (x - kBody[0]) / kBodyHalf[0] * 0.5f + 0.5f, (kBody[2] - z) / kBodyHalf[2] * 0.5f + 0.5f, plo, phi);
        const uint32_t centreTexel = glass->pixel(int(((x - kPane[0]) / kPaneHalf[0] * 0.5f + 0.5f) * float(glass->width())),
                                                  int(((kPane[2] - z) / kPaneHalf[2] * 0.5f + 0.5f) * float(glass->height())));
        const float a = float(centreTexel >> 24) / 255.0f;
        EXPECT_GT(a, 0.1f) << "the window texture is see-through, not clear";
        EXPECT_LT(a, 0.9f);
        const uint32_t p = px[size_t(sy) * 640 + size_t(sx)];
        for (int k = 0; k < 3; ++k) {
            const int shift = 16 - 8 * k;
            const float lo = a * float(glo[k]) + (1 - a) * float(plo[k]), hi = a * float(ghi[k]) + (1 - a) * float(phi[k]);
            EXPECT_GE(channel(p, shift), int(lo) - tolerance - 12) << "window channel " << k;
            EXPECT_LE(channel(p, shift), int(hi) + tolerance + 12) << "window channel " << k;
        }

        // The crate's texture is missing: its top shows the green and black checkerboard.
        int green = 0, black = 0, other = 0;
        for (float cx = kCrate[0] - 0.7f; cx < kCrate[0] + 0.7f; cx += 0.1f)
            for (float cz = kCrate[2] - 0.7f; cz < kCrate[2] + 0.7f; cz += 0.1f) {
                if (!screenOf(cx, kCrate[1] + kCrateHalf[1], cz, sx, sy)) continue;
                const uint32_t c = px[size_t(sy) * 640 + size_t(sx)];
                if (channel(c, 8) > 200 && channel(c, 16) < 40 && channel(c, 0) < 40) ++green;
                else if (channel(c, 8) < 40 && channel(c, 16) < 40 && channel(c, 0) < 40) ++black;
                else ++other;
            }
        EXPECT_GT(green, 20);
        EXPECT_GT(black, 20);
        EXPECT_LT(other, (green + black) / 4) << "only the squares' edges are mixed";
    }

    std::vector<enEgg*> scene;
};

}  // namespace

TEST_F(enModelPictureTest, CarOnRoadWithPaintWindowAndCheckerboardAlsoAfterADeviceLoss) {
    const std::vector<uint32_t> first = picture("enModelPicture.png");
    probe(first, 10);
    EXPECT_EQ(readsOf("vehicles\\samplecar\\car"), 1);

    // Lost and restored: the textures and the models' buffers are made again on their next use.
    rs().framework->invalidateDeviceObjects();
    rs().framework->restoreDeviceObjects();
    const std::vector<uint32_t> lost = picture("enModelPictureLost.png");
    probe(lost, 10);
    EXPECT_EQ(lost, first) << "the same picture after a lost device";

    // A rebuilt device keeps the models and binds them on the new one.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs().setVideoMode());
    testing::internal::GetCapturedStdout();
    rs().displayModes->options().textureDepth = 32;
    setFarView();
    const std::vector<uint32_t> rebuilt = picture("enModelPictureRebuilt.png");
    probe(rebuilt, 10);
    EXPECT_EQ(readsOf("vehicles\\samplecar\\car"), 1) << "kept across the rebuild";
}

TEST_F(enModelPictureTest, SixteenBitTexturesStillShowThePaint) {
    rs().displayModes->options().textureDepth = 16;
    const std::vector<uint32_t> px = picture("enModelPicture16.png");
    // R5G6B5 and A4R4G4B4 keep 4 to 6 bits a channel.
    expectTopTexel(px, "vehicles\\samplecar\\paint", kBody, kBodyHalf, -1.6f, 0.55f, 18, "paint at 16 bits");
}
