// End to end: the "enginecams" scene from data/ with its profile, in process on the recording device: the
// hub turns the car, four engine cameras ride with it over 600 ticks (follow behind the car and out of the
// ground, the marker list cutting from marker to marker, the rotate camera above the ground, the orbit
// camera looking down), open editors freeze all but the orbit camera, the panel's widgets draw and its
// mover reaches B; an off-screen picture just after the marker camera cuts; and the executable headless
// on the scene until SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enView.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/ui/enUIState.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gameProcess.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenEngineCams.h"

namespace {

using namespace anmEngineCams;

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }
gfxSystem* makeGl() { return new gfxGlSystem(); }

enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }
enVector3 eyeOf(int view) { return enViewSet::instance().view(view).transform.row(3); }

/// The height of the landscape's highest triangle on the vertical through the point; false off the grid.
bool groundBelow(const enVector3& p, float& height) {
    std::vector<enSurfaceHit> hits;
    enSurfaceProbe::instance().probe(egg("landscape"), p, hits);
    bool found = false;
    for (const enSurfaceHit& h : hits) {
        const enVector3 a = h.corners[0], n = enVector3::cross(h.corners[1] - a, h.corners[2] - a);
        if (std::fabs(n.y) < 1e-6f) continue;
        const float y = a.y - (n.x * (p.x - a.x) + n.z * (p.z - a.z)) / n.y;
        if (!found || y > height) height = y;
        found = true;
    }
    return found;
}

class EngineCamsScene : public ::testing::Test {
protected:
    explicit EngineCamsScene(gfxSystem* (*device)() = recording) : rig("enginecams") { rig.device = device; }
    void SetUp() override {
        rig.ready = [] { return egg("Rider") != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        if (loaded) rig.tick();  // the cameras have placed their views once
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    void tick() { rig.tick(); }
    /// The marker of "CameraList" at the point, or -1.
    static int markerAt(const enVector3& p) {
        const enMarkerList* list = enMarkerListRegistry::instance().find(enName("CameraList"));
        if (!list) return -1;
        for (size_t i = 0; i < list->size(); ++i) {
            const enMarker& m = *list->at(i);
            if ((p - enVector3{m.x, m.y, m.z}).length() < 0.001f) return int(i);
        }
        return -1;
    }

    sfSceneRig rig;
    std::string output;
};

TEST_F(EngineCamsScene, FourCamerasFollowTheTurningCarForSixHundredTicks) {
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_FALSE(sfTest::hasErrorLine(output)) << output;
    EXPECT_EQ(enViewSet::instance().activeViews, 4) << "the orbit camera on view 3 opens four views";
    enEgg* rider = egg("Rider");
    int cuts = 0, markerChanges = 0, lastMarker = -2, behind = 0, ahead = 0, underground = 0;
    float clearance = 1e9f, lowestRotate = 1e9f, travelled = 0;
    enVector3 lastCar = rider->part3d()->transform.row(3);
    for (int t = 0; t < 600; ++t) {
        tick();
        const enMatrix44& car = rider->part3d()->transform;
        const enVector3 P = car.row(3), forward = car.row(2);
        const float step = (P - lastCar).length();
        EXPECT_NEAR(step, kRiderOut * 36.0f / 30.0f * 3.14159265f / 180.0f, 0.01f) << t << ": the car keeps its pace";
        if (enVector3::dot(P - lastCar, forward) > 0) travelled += step;
        lastCar = P;
        EXPECT_NEAR((P - enVector3{kHubX, kHubY, kHubZ}).length(), kRiderOut, 0.01f) << t;

        const enVector3 e0 = eyeOf(0);
        (enVector3::dot(e0 - P, forward) < 0 ? behind : ahead) += 1;
        float ground = 0;
        if (groundBelow(e0, ground)) clearance = std::min(clearance, e0.y - ground);
        else ++underground;

        const enView& v1 = enViewSet::instance().view(1);
        const int m = markerAt(v1.transform.row(3));
        EXPECT_GE(m, 0) << t << ": view 1's eye stands on a marker";
        if (m != lastMarker && lastMarker != -2) {
            ++markerChanges;
            if (v1.cut) ++cuts;
        }
        lastMarker = m;
        lowestRotate = std::min(lowestRotate, eyeOf(2).y);
        const enMatrix44& v3 = enViewSet::instance().view(3).transform;
        EXPECT_NEAR(v3.m[2][1], 1.0f, 1e-4) << t << ": view 3 looks straight down";
        EXPECT_NEAR(eyeOf(3).y - P.y, 18.0f, 1e-3) << t;
    }
    EXPECT_NEAR(travelled, 2 * 2 * 3.14159265f * kRiderOut, 1.0f) << "two turns, driven forwards";
    EXPECT_EQ(ahead, 0) << "view 0's eye stays behind the car";
    EXPECT_EQ(underground, 0) << "the landscape lies under view 0's eye";
    EXPECT_GT(clearance, 0.5f) << "and the eye stays out of it";
    EXPECT_LT(clearance, 4.0f) << "a few metres up, as the follow camera sets it";
    EXPECT_GE(markerChanges, 10) << "the car passes the six markers twice";
    EXPECT_EQ(cuts, markerChanges) << "every change of marker cuts";
    EXPECT_GE(lowestRotate, 1.0f - 1e-4f) << "the rotate camera keeps a metre over the ground plane";
}

TEST_F(EngineCamsScene, OpenEditorsFreezeEveryViewButTheOrbit) {
    for (int t = 0; t < 30; ++t) tick();
    enMatrix44 before[4];
    for (int v = 0; v < 4; ++v) before[v] = enViewSet::instance().view(v).transform;
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    for (int t = 0; t < 10; ++t) tick();
    for (int v = 0; v < 3; ++v)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(enViewSet::instance().view(v).transform.m[r][c], before[v].m[r][c]) << "view " << v;
    EXPECT_GT((eyeOf(3) - before[3].row(3)).length(), 1.0f) << "the orbit camera runs on";
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 0);
    tick();
    EXPECT_GT((eyeOf(0) - before[0].row(3)).length(), 1.0f) << "closed again, the follow camera moves";
}

TEST_F(EngineCamsScene, PanelWidgetsDrawAndTheMoverReachesB) {
    // The glyphs or images an entity draws, and the runs (records holding any) they come in.
    const auto glyphs = [](const char* name, bool runs = false) {
        enEgg* e = egg(name);
        int n = 0;
        if (e && e->part2d())
            for (const en2dEntry& r : e->part2d()->records()) n += runs ? int(!r.indices.empty()) : int(r.indices.size());
        return n;
    };
    bool reachedB = false;
    float farthest = 0;
    for (int t = 0; t < 600 && !reachedB; ++t) {
        tick();
        const float* row = egg("Mover")->part2d()->transform.m[3];
        farthest = std::max(farthest, row[0]);
        reachedB = std::fabs(row[0] - kMoverB.x) < 1e-3f && std::fabs(row[1] - kMoverB.y) < 1e-3f;
    }
    EXPECT_TRUE(reachedB) << "farthest x " << farthest;
    EXPECT_EQ(glyphs("TileBox"), kTileBoxW * kTileBoxH) << "corner, edges, corner in each row";
    EXPECT_EQ(glyphs("TileBox", true), kTileBoxH);
    EXPECT_EQ(glyphs("Frame"), (kFrameW + 2) * (kFrameH + 2)) << "the simple box's inside and its border";
    EXPECT_EQ(glyphs("Gradient", true), 1 + kLevel) << "the background and the lit cells";
    EXPECT_EQ(glyphs("Browser", true), 2 * kBrowserRows) << "each row and its shadow";
    EXPECT_EQ(glyphs("Image"), 1);
    EXPECT_EQ(egg("Image")->part2d()->current().resource, enResourceRef::fromPath((std::string(kDigitBank) + "_1").c_str()))
        << "image 6 is image 2 of the second bank of four";
    EXPECT_EQ(glyphs("Title"), int(std::char_traits<char>::length(kTitle)));
    EXPECT_EQ(glyphs("Value"), 1) << "the value 3";
}

// --- the picture ---

struct Rgb {
    int r, g, b;
};

class EngineCamsPicture : public EngineCamsScene {
protected:
    EngineCamsPicture() : EngineCamsScene(makeGl) {}
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        EngineCamsScene::SetUp();
    }
    /// One frame, kept as a PNG under test-output/.
    static std::vector<uint32_t> draw(const char* picture) {
        const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
        return sfSceneRig::drawFrame(dir + "/test-output/" + picture);
    }
    /// The pixel at column x and row y counted from the top.
    static Rgb top(const std::vector<uint32_t>& px, int x, int y) {
        const uint32_t c = px[size_t(y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    /// The same with y counted up from the bottom, as the 2D parts place things.
    static Rgb up(const std::vector<uint32_t>& px, int x, int y) { return top(px, x, 479 - y); }
    // Bank textures hold 16-bit colours: a channel may lie up to 16 from the generator's.
    static bool near(const Rgb& c, int r, int g, int b, int tolerance = 12) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    static bool black(const Rgb& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
};

TEST_F(EngineCamsPicture, JustAfterACutEachViewShowsTheCarAndThePanelDraws) {
    // Run to a tick on which view 1 has just cut to another marker.
    int lastMarker = markerAt(eyeOf(1));
    bool cut = false;
    for (int t = 0; t < 300 && !cut; ++t) {
        tick();
        const int m = markerAt(eyeOf(1));
        cut = m != lastMarker && enViewSet::instance().view(1).cut;
        lastMarker = m;
    }
    ASSERT_TRUE(cut);
    const std::vector<uint32_t> shown = draw("engineCams.png");
    ASSERT_EQ(shown.size(), 640u * 480u);
    en3d* car = egg("Rider")->part3d();
    car->flags3d = uint8_t(car->flags3d & ~EN3D_VISIBLE);
    const std::vector<uint32_t> hidden = draw("engineCamsWithoutCar.png");
    ASSERT_EQ(hidden.size(), 640u * 480u);
    car->flags3d = uint8_t(car->flags3d | EN3D_VISIBLE);

    // Each quarter, 318 by 238 with its corner at the top left of its quarter, shows the car's paint
    // around the view's projection of the car's centre: pixels that change when the car is hidden.
    const int corners[4][2] = {{0, 0}, {320, 0}, {320, 240}, {0, 240}};
    const enVector3 centre = egg("Rider")->part3d()->transform.row(3);
    for (int v = 0; v < 4; ++v) {
        // The window puts view 0 back on the whole screen after drawing: project in the quarter.
        enView view = enViewSet::instance().view(v);
        view.setViewport(corners[v][0], corners[v][1], 318, 238);
        float at[2];
        ASSERT_TRUE(view.projectToScreen(centre, at)) << v;
        const int x = corners[v][0] + int(at[0]), y = corners[v][1] + view.viewport[3] - int(at[1]);
        int changed = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = std::clamp(x + dx, 0, 639), py = std::clamp(y + dy, 0, 479);
                const Rgb a = top(shown, px, py), b = top(hidden, px, py);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
            }
        EXPECT_GT(changed, 20) << "view " << v << " at (" << x << ", " << y << ")";
    }
    // The cleared strips between the quarters, away from the panel along the top and bottom edges.
    for (int y = 60; y < 420; ++y)
        for (int x : {318, 319, 638, 639}) ASSERT_TRUE(black(top(shown, x, y))) << x << " " << y;
    for (int x = 0; x < 640; ++x)
        for (int y : {238, 239}) ASSERT_TRUE(black(top(shown, x, y))) << x << " " << y;

    // The tile box's four corners (red, green, blue, yellow tiles) and its grey edge.
    const int bx = int(kTileBox.x), by = int(kTileBox.y), right = bx + (kTileBoxW - 1) * kTile;
    const int high = by + (kTileBoxH - 1) * kTile;
    EXPECT_TRUE(near(up(shown, bx + 4, high + 4), 255, 32, 32)) << "top left";
    EXPECT_TRUE(near(up(shown, right + 4, high + 4), 32, 255, 32)) << "top right";
    EXPECT_TRUE(near(up(shown, bx + 4, by + 4), 32, 32, 255)) << "bottom left";
    EXPECT_TRUE(near(up(shown, right + 4, by + 4), 255, 255, 32)) << "bottom right";
    EXPECT_TRUE(near(up(shown, bx + 12, high + 4), 128, 128, 128)) << "the top edge";
    // The simple tile box: its corners round one row of three centre tiles, hanging from its pen.
    const int fx = int(kFrame.x), fy = int(kFrame.y);
    EXPECT_TRUE(near(up(shown, fx + 4, fy - 4), 255, 32, 32)) << "its top left";
    EXPECT_TRUE(near(up(shown, fx + (kFrameW + 1) * kTile + 4, fy - (kFrameH + 2) * kTile + 4), 255, 255, 32)) << "its bottom right";
    EXPECT_TRUE(near(up(shown, fx + 12, fy - 12), 48, 48, 48)) << "its centre";
    // The gradient box: five lit cells over the background, then the background alone.
    const int gx = int(kGradient.x) + kGradientOffsetX, gy = int(kGradient.y) + kGradientOffsetY + kCellH / 2;
    for (int i = 0; i < kLevel; ++i) {
        const Rgb c = up(shown, gx + i * kCellW + kCellW / 2, gy);
        EXPECT_TRUE(near(c, 32 * i + 31, 255 - 32 * i, 0, 16)) << "cell " << i << ": " << c.r << " " << c.g << " " << c.b;
    }
    EXPECT_TRUE(near(up(shown, gx + kLevel * kCellW + kCellW / 2, gy), 32, 32, 32)) << "unlit";
}

TEST(GameExecutable, RunsTheEngineCamsSceneHeadlessUntilSigterm) {
    const std::string out = sfTest::expectRunsHeadlessUntilSigterm("enginecams");
    EXPECT_EQ(out.find("no behaviour class"), std::string::npos) << out;
    EXPECT_NE(out.find("enginecams.xml] has been loaded"), std::string::npos) << out;
}

}  // namespace
