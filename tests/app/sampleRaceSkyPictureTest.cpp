// The sample race drawn off screen with OpenGL: a camera looking up over the start straight sees the sky
// dome at the same pixel, sky blue, from 3 m and from 150 m up, since the dome keeps its height and follows
// the camera across. The pictures are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

/// View 0 at the eye, looking along +x and 40 degrees up: rows right, up, back (the view looks along minus
/// its z row) and the eye.
void lookUp(const enVector3& eye) {
    enView& v = enViewSet::instance().view(0);
    const float c = 0.76604444f, s = 0.64278761f;
    const enVector3 rows[4] = {{0, 0, 1}, {s, c, 0}, {-c, -s, 0}, eye};
    for (int r = 0; r < 4; ++r) v.transform.m[r][0] = rows[r].x, v.transform.m[r][1] = rows[r].y, v.transform.m[r][2] = rows[r].z;
    v.storePrevious();
}

struct Rgb {
    int r, g, b;
};
Rgb at(const std::vector<uint32_t>& px, int x, int y) {
    const uint32_t c = px[size_t(y) * 640 + size_t(x)];
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}
}  // namespace

TEST(SampleRaceSkyPicture, OneSkyPixelFromTwoCameraHeights) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfSceneRig rig{"samplerace"};
    rig.device = makeGl;
    rig.ready = [] { return sfSceneRig::entity("Sky") != nullptr && sfSceneRig::entity("Car0") != nullptr; };
    rig.maxTicks = 40;
    testing::internal::CaptureStdout();
    const bool loaded = rig.load();
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << output;
    sfSceneRig::holdCamera();
    struct Shot {
        float height;
        const char* picture;
    } shots[] = {{3.0f, "sampleRaceSkyLow.png"}, {150.0f, "sampleRaceSkyHigh.png"}};
    Rgb seen[2];
    for (int i = 0; i < 2; ++i) {
        const enVector3 eye{-150.0f, shots[i].height, -217.0f};
        // A second of frames first: the race starter covers the screen black for its first ticks.
        for (int t = 0; t < 30; ++t) {
            lookUp(eye);
            rig.tick();
            lookUp(eye);
            sfSceneRig::drawFrame();
        }
        const std::vector<uint32_t> px = sfTest::drawnPicture(shots[i].picture);
        seen[i] = at(px, 320, 60);
        EXPECT_GT(seen[i].b, seen[i].r + 30) << "sky blue from " << shots[i].height << " m";
        EXPECT_GT(seen[i].b, 120) << "sky blue from " << shots[i].height << " m";
    }
    EXPECT_LT(std::abs(seen[0].r - seen[1].r) + std::abs(seen[0].g - seen[1].g) + std::abs(seen[0].b - seen[1].b), 40)
        << "the same sky: (" << seen[0].r << "," << seen[0].g << "," << seen[0].b << ") and (" << seen[1].r << "," << seen[1].g << ","
        << seen[1].b << ")";
    rig.unload();
}
