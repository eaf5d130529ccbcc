// The editors' 3D views drawn off screen with OpenGL on "samplerace" seen from above: the centre
// line as a red loop, a four-marker list as a white quad at half strength, and a selected shadow
// entity drawn and hidden on alternate blinks of the cursor. The pictures are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enView.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"
#include "tools/wsEditorCursor.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class EditorViewsPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        rig.device = makeGl;
        rig.ready = [] { return sfSceneRig::entity("Car0") != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        for (int i = 0; loaded && i < 90; ++i) rig.tick();  // the start's fade from black is over
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << out;
    }
    void TearDown() override { rig.unload(); }
    /// View 0 straight down from the height over the point, as the EGG editor's "Top Down" places it.
    static void fromAbove(float x, float height, float z) {
        enView& view = enViewSet::instance().view(0);
        view.transform = wsEditorCursor::cameraRotation(0.0f, 1.5707964f);
        view.transform.m[3][0] = x, view.transform.m[3][1] = height, view.transform.m[3][2] = z, view.transform.m[3][3] = 1.0f;
        view.storePrevious();
    }
    static Rgb at(const std::vector<uint32_t>& px, int x, int y) {
        const uint32_t c = px[size_t(y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    sfSceneRig rig{"samplerace"};
};

TEST_F(EditorViewsPicture, TheCentreLineLoopIsRedAndAQuadListBlendsWhiteAtHalf) {
    fromAbove(0.0f, 900.0f, 0.0f);
    enMarkerList* quad = enMarkerListRegistry::instance().create(enName("EditorQuad"));
    for (const float* p : {(const float[2]){-60, -60}, (const float[2]){60, -60}, (const float[2]){60, 60}, (const float[2]){-60, 60}})
        quad->append({p[0], 80.0f, p[1], 0, 0, 0});  // above the circuit's hills
    enDebugDraw::instance().clear();
    const std::vector<uint32_t> plain = sfTest::drawnPicture("editorViewsPlain.png");

    wsMarkerGfxView line, quads;
    line.list = enName("CentreLine");
    line.kind = 1;
    quads.list = enName("EditorQuad");
    quads.kind = 4;
    enDebugDraw::instance().clear();
    line.update(nullptr);
    quads.update(nullptr);
    const std::vector<uint32_t> px = sfTest::drawnPicture("editorViewsLines.png");
    enDebugDraw::instance().clear();

    // Red somewhere along the segment between the centre line's first two markers.
    const enMarkerList* centre = enMarkerListRegistry::instance().find(enName("CentreLine"));
    ASSERT_TRUE(centre && centre->size() > 2);
    // The line lies on the road, so the ground hides parts of it: most segments on screen show red
    // beside their middle, and the closing one, last marker to first, too.
    int x = 0, y = 0, onScreen = 0, redSegments = 0;
    auto redNear = [&](int cx, int cy) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                if (cx + dx < 0 || cx + dx >= 640 || cy + dy < 0 || cy + dy >= 480) continue;
                const Rgb c = at(px, cx + dx, cy + dy);
                if (c.r > 200 && c.g < 60 && c.b < 60) return true;
            }
        return false;
    };
    const size_t n = centre->size();
    for (size_t i = 0; i < n; ++i) {
        const enMarker& a = centre->markers[i];
        const enMarker& b = centre->markers[(i + 1) % n];
        if (!sfTest::screenOf({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, x, y)) continue;
        ++onScreen;
        redSegments += redNear(x, y);
    }
    EXPECT_GT(onScreen, 20);
    EXPECT_GT(redSegments, onScreen / 3) << redSegments << " of " << onScreen;
    // Where no segment runs the frame is as it was.
    EXPECT_EQ(at(px, 320, 20).r, at(plain, 320, 20).r);

    // The quad's middle: half of white over what was there.
    ASSERT_TRUE(sfTest::screenOf({0.0f, 80.0f, 0.0f}, x, y));
    const Rgb before = at(plain, x, y), after = at(px, x, y);
    EXPECT_NEAR(after.r, (before.r + 255) / 2, 8) << before.r;
    EXPECT_NEAR(after.g, (before.g + 255) / 2, 8) << before.g;
    EXPECT_NEAR(after.b, (before.b + 255) / 2, 8) << before.b;
    enMarkerListRegistry::instance().remove(enName("EditorQuad"));
}

TEST_F(EditorViewsPicture, ASelectedShadowEntityBlinks) {
    enEggDescriptorList* list = enEggListRegistry::instance().createList(enName("BlinkList"));
    enEggDescriptor* d = enEggDescriptor::constructInList(*list);
    d->name = enName("BlinkCrate");
    d->model3d = enResourceRef::fromPath("demo\\crate");
    d->transform3d = enMatrix44::identity();
    d->transform3d.m[3][0] = 40.0f, d->transform3d.m[3][1] = 60.0f, d->transform3d.m[3][2] = 40.0f;
    fromAbove(40.0f, 64.0f, 40.0f);
    wsEggEditorCursor cursor;
    cursor.setList(enName("BlinkList"));
    cursor.rebuild();
    cursor.setSelection({true});
    cursor.startEditing();
    fromAbove(40.0f, 64.0f, 40.0f);
    rig.tick();  // the shadow entity arrives
    enEgg& holder = *new enEgg();
    const std::vector<uint32_t> shown = sfTest::drawnPicture("editorBlinkShown.png");
    cursor.update(&holder);  // counter 0: the selected shadow hides
    fromAbove(40.0f, 64.0f, 40.0f);
    const std::vector<uint32_t> hidden = sfTest::drawnPicture("editorBlinkHidden.png");
    for (int i = 0; i < 5; ++i) cursor.update(&holder);  // the next counter 0 shows it again
    fromAbove(40.0f, 64.0f, 40.0f);
    const std::vector<uint32_t> again = sfTest::drawnPicture("editorBlinkAgain.png");
    const Rgb s = at(shown, 320, 240), h = at(hidden, 320, 240), g = at(again, 320, 240);
    EXPECT_NE(s.r + s.g + s.b, h.r + h.g + h.b) << "the crate is drawn, then not";
    EXPECT_EQ(s.r, g.r);
    EXPECT_EQ(s.g, g.g);
    EXPECT_EQ(s.b, g.b);
    cursor.stopEditing();
    cursor.removeShadows();
    holder.kill();
}

}  // namespace
