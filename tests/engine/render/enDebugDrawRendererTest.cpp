// Debug drawing over the frame: colour packing, the states and draws each kind makes on the recording
// back-end, entity placement, and an off-screen picture of a rectangle and an additive triangle.
#include "engine/core/en3d.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "engine/render/enDebugDrawRenderer.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/renderFixture.h"
#include "tests/support/keptPicture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks debug drawing from the primitive list to the device, with most expectations read from a
// text log and the last ones from real pixels. The first two tests call the renderer's static
// colour and projection helpers directly and need no device. The others fill the enDebugDraw list,
// run one otherwise empty frame through view 0, and then look at what came out. That list is a
// singleton shared by the whole process, so both fixtures empty it on teardown. Primitives have to
// be added before the frame runs, since the log or picture holds just what that frame drew.
TEST(enDebugDrawRenderer, ColoursPackTruncatedModulo256AlphaOnTop) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is multiplied by 255, truncated and cut to its low 8 bits: 0.5 gives 127.5 and
    // so 0x7F, 2.0 gives 510 and so 0xFE. The negative row goes 1e-6 past -1/255 so that rounding
    // cannot leave it just above -1, where it would truncate to 0 instead of wrapping to 0xFF.
    const struct {
        const char* shows;
        float r, g, b, a;
        uint32_t packed;
    } cases[] = {
        {"opaque red", 1, 0, 0, 1, 0xFFFF0000u},
        {"halves truncate to 127", 0.5f, 0.5f, 0.5f, 0.5f, 0x7F7F7F7Fu},
        {"2.0 is 510, which wraps to 254", 2.0f, 0, 0, 1, 0xFFFE0000u},
        {"just below 1/255 truncates to 0", 0, 0.0039f, 0, 1, 0xFF000000u},
        {"a negative step wraps to 255", 0, 0, -1.0f / 255.0f - 1e-6f, 1, 0xFF0000FFu},
        {"NaN and huge values pack as 0", nan, 1e30f, 0, 1, 0xFF000000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enDebugDrawRenderer::packDebugColour(c.r, c.g, c.b, c.a), c.packed) << c.shows;
}

TEST(enDebugDrawRenderer, OverlayRunsRightAcrossAndDownTheVirtualScreen) {
    const enMatrix44 m = enDebugDrawRenderer::overlayProjection();
    // Points are row vectors, so the translation sits in row 3. Only the scale and translation
    // terms are used, which is enough for a projection that maps each axis by itself.
    auto clip = [&](float x, float y) {
        return std::pair<float, float>(x * m.m[0][0] + m.m[3][0], y * m.m[1][1] + m.m[3][1]);
    };
    EXPECT_FLOAT_EQ(clip(0, 0).first, -1.0f);
    EXPECT_FLOAT_EQ(clip(0, 0).second, 1.0f) << "y 0 is the top";
    // 639 * 2/639 - 1 = 1, so the scale divides by 639; dividing by 640 would leave this corner
    // just short of 1.
    EXPECT_FLOAT_EQ(clip(639, 479).first, 1.0f) << "639, not 640, is the right edge";
    EXPECT_FLOAT_EQ(clip(639, 479).second, -1.0f);
    // Depth maps as (z - near) / (far - near), here (0 + 1) / (1 + 1) = 0.5.
    EXPECT_FLOAT_EQ(m.m[3][2] + 0.0f * m.m[2][2], 0.5f) << "z 0 lies between near -1 and far 1";
}

class DebugDrawFrame : public RenderFixture {
protected:
    void TearDown() override {
        // Primitives left in the singleton would be drawn again by the next test's frame and upset
        // its draw counts.
        enDebugDraw::instance().clear();
        RenderFixture::TearDown();
    }
    // Submits nothing between beginView and endView, so the DRAW lines in the log come from the
    // debug list alone.
    void frame() {
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        renderer().setCamera(&v);
        renderer().beginFrame(1.0f);
        renderer().beginView();
        renderer().applyViewport();
        renderer().endView();
        renderer().endFrame();
    }
    /// The log lines from the first one starting with `from` up to the next DRAW line, inclusive.
    std::vector<std::string> upToDraw(size_t& at) {
        // `at` is both input and output: it is left just past the DRAW line, so repeated calls
        // return the slices of successive draws. Without a further DRAW the rest of the log is
        // returned.
        std::vector<std::string> out;
        for (; at < log().lines.size(); ++at) {
            out.push_back(log().lines[at]);
            if (log().lines[at].rfind("DRAW ", 0) == 0) {
                ++at;
                break;
            }
        }
        return out;
    }
    // Compares whole lines, so "RS 7 1" is not satisfied by a longer line that merely begins with
    // it.
    static bool has(const std::vector<std::string>& lines, const char* line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
};

TEST_F(DebugDrawFrame, EachKindDrawsOnePrimitiveWithItsBlendAndDepthStates) {
    enDebugDraw& list = enDebugDraw::instance();
    // Alpha picks the blend mode: 1 is opaque, 0 is additive and anything between is ordinary
    // blending. 0.999 sits close to 1 to show that only full alpha switches blending off.
    const float opaque[4] = {1, 0, 0, 1}, almost[4] = {0, 1, 0, 0.999f}, additive[4] = {0, 0, 1, 0};
    const float a[2] = {10, 20}, b[2] = {110, 70};
    // The 2D kinds go in ahead of the 3D ones, so the order of the draws below shows the
    // regrouping and not just the order of insertion.
    list.addRect2d(a, b, opaque);
    list.addLine2d(a, b, almost);
    list.addTriangle({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, additive, nullptr);
    list.addLine({0, 0, 5}, {1, 1, 5}, opaque, nullptr);
    list.addPoint({0, 0, 5}, almost, nullptr);
    enDebugPrimitive odd = list.primitives().back();
    odd.kind = 7;
    // The list is exposed read-only and the add methods used here each choose their own kind, so
    // an unknown kind can only get in through the cast.
    const_cast<std::vector<enDebugPrimitive>&>(list.primitives()).push_back(odd);
    frame();

    const std::vector<std::string> draws = log().matching("DRAW ");
    ASSERT_EQ(draws.size(), 5u) << "kind 7 is skipped";
    // 3D kinds in list order first, then the 2D kinds.
    EXPECT_EQ(draws[0].substr(0, 7), "DRAW 4 ");
    EXPECT_EQ(draws[1].substr(0, 7), "DRAW 2 ");
    EXPECT_EQ(draws[2].substr(0, 7), "DRAW 1 ");
    EXPECT_EQ(draws[3].substr(0, 7), "DRAW 5 ");
    EXPECT_EQ(draws[3].substr(draws[3].size() - 2), " 2") << "the rectangle is a strip of two triangles";
    EXPECT_EQ(draws[4].substr(0, 7), "DRAW 2 ");

    // Each primitive's lines run from the camera's transforms (or the previous draw) to its draw.
    size_t at = 0;
    // Stops at the first DRAW and leaves `at` just after the last transform line before it, so the
    // camera's setup stays out of the first slice.
    for (size_t i = 0; i < log().lines.size() && log().lines[i].rfind("DRAW ", 0) != 0; ++i)
        if (log().lines[i].rfind("XF ", 0) == 0) at = i + 1;
    const auto triangle = upToDraw(at);
    EXPECT_TRUE(has(triangle, "RS 27 1") && has(triangle, "RS 19 2") && has(triangle, "RS 20 2"))
        << "alpha 0 blends one plus one";
    EXPECT_TRUE(has(triangle, "RS 7 0") && has(triangle, "RS 22 1")) << "no depth test, no culling";
    const auto line3d = upToDraw(at);
    EXPECT_TRUE(has(line3d, "RS 22 3") && has(line3d, "RS 27 0") && has(line3d, "RS 7 1"))
        << "culling back to counter-clockwise, blending off for the opaque line, depth on";
    const auto point3d = upToDraw(at);
    // 0x62 is position (0x02), point size (0x20) and diffuse colour (0x40).
    EXPECT_TRUE(has(point3d, "FVF 0x62") && has(point3d, "RS 27 1")) << "points carry a size; 0.999 blends";
    const auto rect = upToDraw(at);
    EXPECT_TRUE(has(rect, "RS 7 0") && has(rect, "RS 27 0")) << "the overlay has no depth test; alpha 1.0 is opaque";
    const auto line2d = upToDraw(at);
    EXPECT_TRUE(has(line2d, "RS 27 1")) << "alpha 0.999 turns blending on";
}

TEST_F(DebugDrawFrame, EntitiesPlaceTheirPrimitivesAndGoneOnesDrawUnplaced) {
    enDebugDraw& list = enDebugDraw::instance();
    const float white[4] = {1, 1, 1, 1};
    enEgg* placed = new enEgg();
    placed->part3d()->transform = enMatrix44::identity();
    placed->part3d()->transform.m[3][2] = 7.0f;
    enEgg* gone = new enEgg();
    enMatrix44 own = enMatrix44::identity();
    // The two matrices differ only in their z translation, 7 against 3, so the last number of a
    // logged world transform tells which one was used.
    own.m[3][2] = 3.0f;
    list.addLine({0, 0, 0}, {1, 0, 0}, white, nullptr);
    list.attachLast(placed);
    list.addLine({0, 0, 0}, {1, 0, 0}, white, &own);
    list.addLine({0, 0, 0}, {1, 0, 0}, white, &own);
    list.attachLast(gone);  // drops the matrix, which could point into the entity
    gone->kill();
    // kill() alone is not enough: the entity goes away in the update, which must run before the
    // frame for the list to meet a dead one.
    enEggManager::instance().update();  // the world update deletes it
    ASSERT_TRUE(enEggHandle(placed).get() != nullptr);
    frame();

    std::vector<std::string> worlds;
    for (const std::string& l : log().lines)
        if (l.rfind("XF 256", 0) == 0) worlds.push_back(l);
    // One world transform per line. Had attachLast kept the matrix, the third would end in 3 like
    // the second.
    ASSERT_EQ(worlds.size(), 3u);
    EXPECT_EQ(worlds[0], "XF 256 1 1 1 7") << "placed by its entity's 3D part";
    EXPECT_EQ(worlds[1], "XF 256 1 1 1 3") << "a primitive's own matrix";
    EXPECT_EQ(worlds[2], "XF 256 identity") << "the gone entity's line draws unplaced";
    EXPECT_EQ(log().matching("DRAW 2 ").size(), 3u);
}

// The same frame on an off-screen OpenGL device, kept as a picture.
class DebugDrawPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping here still runs TearDown, with `resources` never created, hence the null check
        // there.
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        enBroker::instance().clear();
        enEggManager::instance().clear();
        gfxSetSystemFactory([]() -> gfxSystem* { return new gfxGlSystem(); });
        enRendererInstall();
        resources = std::make_unique<sfTest::TestResources>();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        // The capture is ended before the assertion, because a failed ASSERT returns at once and
        // would leave stdout captured for the tests that follow.
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << out;
    }
    void TearDown() override {
        enDebugDraw::instance().clear();
        // Device objects are released while the render system still exists; the resources
        // themselves go after it is destroyed.
        if (resources) resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enRenderSystem::destroy();
        resources.reset();
        // Takes the OpenGL factory away again, so that later tests do not create their devices
        // through it.
        gfxSetSystemFactory(nullptr);
        enBroker::instance().clear();
    }
    std::vector<uint32_t> drawFrame(const char* picture) {
        enRenderSystem& rs = enRenderSystem::instance();
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        enSceneRenderer& r = *rs.sceneRenderer;
        r.setCamera(&v);
        r.beginFrame(1.0f);
        r.beginView();
        r.applyViewport();
        r.endView();
        r.endFrame();
        return sfTest::backBufferPicture(picture);
    }
    /// Where a world point lands through view 0's camera set; false behind the camera.
    static bool screenOf(const enVector3& p, float& x, float& y) {
        // Reads the matrices that setCamera left in the transform stack, so it is meaningful only
        // after drawFrame.
        const enTransformSet& s = enRenderSystem::instance().transformStack->set(0);
        enMatrix44 vp;
        enMatrix44::multiply(s.viewMatrix, s.projection, vp);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = p.x * vp.m[0][k] + p.y * vp.m[1][k] + p.z * vp.m[2][k] + vp.m[3][k];
        // With w at or below 0 the divide would mirror the point or blow up.
        if (c[3] <= 0.0f) return false;
        x = (c[0] / c[3] + 1.0f) * 0.5f * 640.0f;
        // Clip y grows upwards and picture rows downwards, hence the flip; clip (0, 0) lands on
        // pixel (320, 240).
        y = (1.0f - c[1] / c[3]) * 0.5f * 480.0f;
        return true;
    }
    std::unique_ptr<sfTest::TestResources> resources;
};

TEST_F(DebugDrawPicture, RectangleCoversItsCornersAndAnAdditiveTriangleAddsOverNearerGeometry) {
    enDebugDraw& list = enDebugDraw::instance();
    // Blue's alpha of 0 makes it additive. Truncation turns 0.25 into 63 and 0.5 into 127, and the
    // tolerance of 2 below absorbs the step from 63 to 0x40.
    const float red[4] = {1, 0, 0, 1}, grey[4] = {0.25f, 0.25f, 0.25f, 1}, blue[4] = {0, 0, 0.5f, 0};
    const float a[2] = {10, 20}, b[2] = {110, 70};
    list.addRect2d(a, b, red);
    // An opaque grey triangle in front and a larger additive blue one behind it: blue adds over the grey.
    const float forward = -1.0f;  // view 0 looks along -z before any camera is placed
    list.addTriangle({-1, -1, 4 * forward}, {1, -1, 4 * forward}, {0, 1, 4 * forward}, grey, nullptr);
    list.addTriangle({-3, -3, 8 * forward}, {3, -3, 8 * forward}, {0, 3, 8 * forward}, blue, nullptr);
    const std::vector<uint32_t> px = drawFrame("debug_draw.png");
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };

    EXPECT_EQ(at(12, 22), 0xFF0000u) << "inside the rectangle near its top-left corner";
    EXPECT_EQ(at(108, 68), 0xFF0000u) << "inside near its bottom-right corner, y growing downwards";
    EXPECT_EQ(at(60, 10), 0u) << "above it";
    EXPECT_EQ(at(60, 80), 0u) << "below it";
    EXPECT_EQ(at(120, 40), 0u) << "right of it";

    float cx = 0, cy = 0;
    // Seen from the origin, this point at depth 4 lines up with (0, -0.6) at depth 8, which is
    // inside the blue triangle too, so the pixel gets both colours: about 64 + 127 = 191 in blue.
    ASSERT_TRUE(screenOf({0, -0.3f, 4 * forward}, cx, cy)) << "the near triangle lies in front of the camera";
    const uint32_t both = at(int(cx), int(cy));
    EXPECT_NEAR(int((both >> 16) & 0xFF), 0x40, 2) << "the grey stays";
    EXPECT_NEAR(int(both & 0xFF), 0x40 + 0x7F, 2) << "and the blue adds to it despite lying behind";
    float ox = 0, oy = 0;
    // At depth 4 this line of sight passes (-1, -1.25), below the grey triangle's base at y = -1,
    // so blue is alone here.
    ASSERT_TRUE(screenOf({-2.0f, -2.5f, 8 * forward}, ox, oy));
    EXPECT_NEAR(int(at(int(ox), int(oy)) & 0xFF), 0x7F, 2) << "the additive blue alone over the clear";
}

}  // namespace
