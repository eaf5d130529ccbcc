// The sample track scene from data/ drawn off screen with OpenGL through the display window's frame
// and the real models subsystem: the track and car read from their model files, seen from behind
// the car at the start; the road shows grey and the grass beside it green; from the scene's start
// camera the car's red roof, over the pond its water at the deep middle and the shallow rim, and
// from inside the tunnel's first zone its walls and roof, and car 0's projected shadow on the road
// under the track's sun, its blob on the tunnel's flagged road, and with the race start's layers the steam at the scene's jet and the
// off-screen images under the sky dome. The pictures are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"
#include "tests/support/renderScene.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }

struct Rgb {
    int r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << c.r << " " << c.g << " " << c.b; }

class SampleTrackPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        rig.device = makeGl;
        rig.ready = [] { return sfSceneRig::entity("Car0") != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        if (loaded) {
            tick();
            tick();
        }
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    void TearDown() override { rig.unload(); }
    void tick() { rig.tick(); }
    std::vector<uint32_t> drawFrame(const char* picture) { return sfTest::drawnPicture(picture); }
    /// View 0 at the eye looking at the target, level sideways (rows: right, up, back, eye).
    static void look(const enVector3& eye, const enVector3& target) {
        float f[3] = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
        const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (float& c : f) c /= fl;
        // right = forward x up, up' = back x right
        float r[3] = {-f[2], 0.0f, f[0]};
        const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
        r[0] /= rl;
        r[2] /= rl;
        const float b[3] = {-f[0], -f[1], -f[2]};
        const float u[3] = {b[1] * r[2] - b[2] * r[1], b[2] * r[0] - b[0] * r[2], b[0] * r[1] - b[1] * r[0]};
        const float rows[4][3] = {{r[0], r[1], r[2]}, {u[0], u[1], u[2]}, {b[0], b[1], b[2]}, {eye.x, eye.y, eye.z}};
        enView& view = enViewSet::instance().view(0);
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c) view.transform.m[i][c] = rows[i][c];
        view.storePrevious();
    }
    /// The pixel where the world point shows in the picture (a failure when off screen).
    Rgb probe(const std::vector<uint32_t>& px, const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) {
            ADD_FAILURE() << "off screen: " << p.x << " " << p.y << " " << p.z;
            return {};
        }
        const uint32_t c = px[size_t(y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }

    sfSceneRig rig{"sampletrack"};
    std::string output;
};

TEST_F(SampleTrackPicture, TheRoadAndTheGrassFromTheStart) {
    // The start camera: behind car 0 and above it, looking down the straight (+x), tilted down a
    // little; a view looks along minus its z row.
    enView& view = enViewSet::instance().view(0);
    const float tilt = 0.6f;
    const float rows[4][3] = {{0, 0, 1}, {std::sin(tilt), std::cos(tilt), 0}, {-std::cos(tilt), std::sin(tilt), 0}, {-314.0f, 3.95f, -217.0f}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.transform.m[r][c] = rows[r][c];
    view.storePrevious();
    testing::internal::CaptureStdout();
    const std::vector<uint32_t> px = drawFrame("sampleTrack.png");
    const std::string drawn = testing::internal::GetCapturedStdout();
    EXPECT_EQ(drawn.find("enMeshDrawNode"), std::string::npos) << drawn;
    EXPECT_EQ(output.find("enMeshDrawNode"), std::string::npos) << output;
    auto at = [&](const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) {
            ADD_FAILURE() << "off screen: " << p.x << " " << p.z;
            return 0u;
        }
        return px[size_t(y) * 640 + size_t(x)];
    };
    auto channels = [](uint32_t c, int& r, int& g, int& b) {
        r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    };
    // 50 m ahead on the road's centre: grey tarmac; 45 m ahead and 15 m to the side, past the verge:
    // green grass.
    int r, g, b;
    channels(at({-264.0f, 0.0f, -220.0f}), r, g, b);
    EXPECT_LT(std::abs(r - g) + std::abs(g - b), 40) << "the road is grey: " << r << " " << g << " " << b;
    EXPECT_GT(r, 30) << "the road is drawn: " << r << " " << g << " " << b;
    channels(at({-269.0f, 0.0f, -205.0f}), r, g, b);
    EXPECT_GT(g, r + 20) << "the grass is green: " << r << " " << g << " " << b;
    EXPECT_GT(g, b + 20) << "the grass is green: " << r << " " << g << " " << b;
}

TEST_F(SampleTrackPicture, AnOverviewFromAboveTheStartShowsTheCircuit) {
    // High over the start's south-west, looking north-east and down at the circuit: the picture is
    // kept for people; the probe only asks that the ground fills most of the lower half (the view
    // takes in the world's edge at its lower left).
    enView& view = enViewSet::instance().view(0);
    const float yaw = 0.6f, tilt = 0.45f;
    const float fx = std::cos(yaw) * std::cos(tilt), fz = std::sin(yaw) * std::cos(tilt), fy = -std::sin(tilt);
    const float right[3] = {-std::sin(yaw), 0.0f, std::cos(yaw)};
    // up = back x right, back being minus the facing.
    const float up[3] = {-(right[1] * -fz - right[2] * -fy), -(right[2] * -fx - right[0] * -fz), -(right[0] * -fy - right[1] * -fx)};
    const float rows[4][3] = {{right[0], right[1], right[2]}, {up[0], up[1], up[2]}, {-fx, -fy, -fz}, {-520.0f, 140.0f, -380.0f}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.transform.m[r][c] = rows[r][c];
    view.storePrevious();
    const std::vector<uint32_t> px = drawFrame("sampleTrackOverview.png");
    int lit = 0;
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 640; ++x) lit += px[size_t(y) * 640 + size_t(x)] != 0;
    EXPECT_GT(lit, 640 * 240 / 2);
}


TEST_F(SampleTrackPicture, TheSceneStartCameraSeesRoadGrassAndTheCar) {
    // The scene's debug camera: at (-314, 3.95, -217) looking level down the straight (+x).
    look({-314.0f, 3.95f, -217.0f}, {-264.0f, 3.95f, -217.0f});
    const std::vector<uint32_t> px = drawFrame("sampleTrackStart.png");
    const Rgb road = probe(px, {-264.0f, 0.0f, -220.0f});
    EXPECT_LT(std::abs(road.r - road.g) + std::abs(road.g - road.b), 40) << "the road is grey: " << road;
    EXPECT_GT(road.r, 30) << "the road is drawn: " << road;
    const Rgb grass = probe(px, {-269.0f, 0.0f, -205.0f});
    EXPECT_GT(grass.g, grass.r + 20) << "the grass is green: " << grass;
    EXPECT_GT(grass.g, grass.b + 20) << "the grass is green: " << grass;
    // Car 0 stands on the road, 3 m left of its centre: road both sides of it, just ahead.
    for (const float z : {-219.5f, -215.0f}) {
        const Rgb beside = probe(px, {-296.0f, 0.0f, z});
        EXPECT_LT(std::abs(beside.r - beside.g) + std::abs(beside.g - beside.b), 40) << "road beside the car at z " << z << ": " << beside;
    }
    // Car 0 faces +x from (-300, 0.95, -217); its roof's top is 0.75 m over the body's centre and
    // its left half lies towards -z. The body draws through the car-paint program (the default
    // paint sets, reflecting the scene), so the probes ask only that the car, not the road
    // behind it, is what shows there.
    const auto differs = [&](const Rgb& a) { return std::abs(a.r - road.r) + std::abs(a.g - road.g) + std::abs(a.b - road.b) > 60; };
    const Rgb roof = probe(px, {-300.15f, 1.7f, -217.5f});
    EXPECT_TRUE(differs(roof)) << "the car's roof is drawn: " << roof << " against the road " << road;
    const Rgb rear = probe(px, {-302.3f, 1.0f, -217.6f});
    EXPECT_TRUE(differs(rear)) << "the car's tail is drawn: " << rear << " against the road " << road;
}

TEST_F(SampleTrackPicture, ThePondShowsWaterOverItsDeepMiddleAndItsShallowRim) {
    // The pond: centre (-390, 95), 52 m across its basin, the water at -0.6 m out to 49.5 m over a
    // bed 4.2 m deep at the middle; seen from above its south side.
    look({-390.0f, 45.0f, 15.0f}, {-390.0f, -0.6f, 95.0f});
    const std::vector<uint32_t> px = drawFrame("sampleTrackPond.png");
    const struct {
        enVector3 at;
        const char* what;
    } water[] = {
        {{-390.0f, -0.6f, 95.0f}, "the deep middle"},
        {{-390.0f, -0.6f, 95.0f + 44.0f}, "the shallow far rim"},
        {{-390.0f - 44.0f, -0.6f, 95.0f}, "the shallow west rim"},
        {{-390.0f, -0.6f, 95.0f - 44.0f}, "the shallow near rim"},
    };
    for (const auto& w : water) {
        const Rgb c = probe(px, w.at);
        EXPECT_GT(c.b, c.r + 15) << w.what << " shows blue water: " << c;
    }
    // The sand bank outside the water is not blue.
    const Rgb bank = probe(px, {-390.0f, 0.0f, 95.0f - 53.0f});
    EXPECT_GT(bank.r, bank.b) << "the bank is sand: " << bank;
}

TEST_F(SampleTrackPicture, FromTheTunnelsFirstZoneItsWallsAndRoofAreDrawn) {
    // The tunnel: three 50 m zones from x = 100 along the straight (z = -220), walls 7.5 m each
    // side, the roof from 6 m. The eye is in the first zone, looking on down the road.
    look({110.0f, 2.0f, -220.0f}, {160.0f, 2.0f, -220.0f});
    const std::vector<uint32_t> px = drawFrame("sampleTrackTunnel.png");
    const struct {
        enVector3 at;
        const char* what;
    } stone[] = {
        {{130.0f, 5.99f, -220.0f}, "the first zone's roof"},
        {{130.0f, 3.0f, -213.05f}, "the first zone's left wall"},
        {{130.0f, 3.0f, -226.95f}, "the first zone's right wall"},
        {{170.0f, 3.0f, -213.05f}, "the second zone's wall, through the portal"},
    };
    for (const auto& s : stone) {
        const Rgb c = probe(px, s.at);
        EXPECT_GT(c.r + c.g + c.b, 30) << s.what << " is drawn: " << c;
        EXPECT_LT(std::abs(c.r - c.b), 50) << s.what << " is grey stone: " << c;
        EXPECT_LE(c.b, c.r + 10) << s.what << " is not sky: " << c;
    }
}

TEST_F(SampleTrackPicture, CarZerosShadowFallsOnTheRoadAlongTheTracksSun) {
    // What the race start asks for: car 0 casts a projected shadow, the landscape receives it.
    enEgg* car = enEggManager::instance().findByName(enName("Car0"));
    enEgg* land = enEggManager::instance().findByName(enName("landscape"));
    ASSERT_TRUE(car && land);
    car->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, car, 5.0f));
    land->part3d()->setShadow(enShadowRequest::create(0, 1, land, 5.0f));
    const float* sun = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
    ASSERT_LT(sun[1], -0.5f) << "the track's solar light, published when its model loaded";
    // The body (4.5 m along +x, 2 m across, 1.5 m high, its centre 0.95 m over the road at (-300, -217))
    // throws its silhouette along the sun's travel: a road point g is shadowed when g - h (sun.x, sun.z) /
    // -sun.y lies in the footprint for a height h of the body (0.2 to 1.7 m). Walking from the footprint's
    // centre along the travel, the first points past the footprint are shadowed (h about 1); further out no
    // height reaches.
    const float kx = -sun[0] / sun[1], kz = -sun[2] / sun[1];
    auto inFootprint = [](float x, float z) { return x >= -302.25f && x <= -297.75f && z >= -218.0f && z <= -216.0f; };
    auto shadowed = [&](float x, float z) {
        for (float h = 0.2f; h <= 1.7f; h += 0.05f)
            if (inFootprint(x - h * kx, z - h * kz)) return true;
        return false;
    };
    const float tl = std::sqrt(kx * kx + kz * kz);
    const float tx = kx / tl, tz = kz / tl;
    float d = 0.0f;
    while (d < 10.0f && inFootprint(-300.0f + tx * d, -217.0f + tz * d)) d += 0.05f;
    const enVector3 inShadow{-300.0f + tx * (d + 0.3f), 0.0f, -217.0f + tz * (d + 0.3f)};
    // Across the travel from it, 3 m toward the car's rear: the road in the sun.
    const enVector3 open{inShadow.x - tz * 3.0f, 0.0f, inShadow.z + tx * 3.0f};
    ASSERT_TRUE(shadowed(inShadow.x, inShadow.z));
    ASSERT_FALSE(shadowed(open.x, open.z));
    ASSERT_FALSE(inFootprint(inShadow.x, inShadow.z)) << "outside the car's footprint";
    // High behind the car on the shadow's side, so the car hides neither point.
    look({-312.0f, 9.0f, -209.0f}, inShadow);
    const std::vector<uint32_t> px = drawFrame("sampleTrackShadow.png");
    const Rgb dark = probe(px, inShadow), lit = probe(px, open);
    EXPECT_LT(std::abs(lit.r - lit.g) + std::abs(lit.g - lit.b), 40) << "road: " << lit;
    // "shader/shadowinv" darkens the frame by the silhouette's alpha times 0x50 of 255.
    const float kept = 1.0f - float(0x50) / 255.0f;
    for (const auto& [d, l] : {std::pair{dark.r, lit.r}, std::pair{dark.g, lit.g}, std::pair{dark.b, lit.b}})
        EXPECT_NEAR(float(d), float(l) * kept, 0.06f * float(l) + 3.0f) << dark << " against " << lit;
}

TEST_F(SampleTrackPicture, WithTheRaceLayersTheJetSteamsAndTheOffscreenImagesAreDrawn) {
    // What the race start adds: the car's reflection and the water's layers (drawn from "ModelSpec" 2),
    // car 0's projected shadow and the landscape receiving it.
    enBroker::instance().setInt(enName("ModelSpec"), 2);
    sfTest::addRaceRenderLayers("Car0");
    enEgg* car = enEggManager::instance().findByName(enName("Car0"));
    enEgg* land = enEggManager::instance().findByName(enName("landscape"));
    ASSERT_TRUE(car && land && enEggManager::instance().findByName(enName("SteamJet")));
    car->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, car, 5.0f));
    land->part3d()->setShadow(enShadowRequest::create(0, 1, land, 5.0f));
    // From behind car 0 toward the jet on the verge ahead of it; a second of steam.
    const enVector3 jet{-292.0f, 0.0f, -211.0f};
    look({-298.0f, 3.0f, -212.0f}, {jet.x, 1.5f, jet.z});
    enParticleRenderer* particles = enRenderSystem::instance().particles;
    ASSERT_NE(particles, nullptr);
    for (int i = 0; i < 30; ++i) {
        tick();
        particles->tick();  // the main loop's particle step after the engine's
    }
    EXPECT_GT(particles->system().count(), 0);
    drawFrame("sampleTrackEffectsFirst.png");  // the first draw asks for the steam's texture
    const std::vector<uint32_t> px = drawFrame("sampleTrackEffects.png");
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("reflection0")) << "the view from the car";
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("reflectionwater")) << "the view mirrored in the pond's level";
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("Car0_renderToTexture")) << "the car's own shadow image";
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("shadow0")) << "the landscape's shadow casters about the car";
    // Above the horizon ahead the sky dome shows its blue.
    const Rgb sky = probe(px, {-298.0f + 500.0f, 40.0f, -212.0f + 50.0f});
    EXPECT_GT(sky.b, sky.r + 20) << "the sky is blue: " << sky;
    EXPECT_GT(sky.r + sky.g + sky.b, 240) << "and bright: " << sky;
    // The steam rises over the jet: that part of the picture changes when particles are turned off.
    enBroker::instance().setBool(enName("DirectX/Particles/Enable"), false);
    const std::vector<uint32_t> without = drawFrame("sampleTrackEffectsNoSteam.png");
    int jx = 0, jy = 0;
    ASSERT_TRUE(sfTest::screenOf({jet.x, 1.5f, jet.z}, jx, jy));
    int changed = 0;
    for (int y = jy - 20; y <= jy + 20; ++y)
        for (int x = jx - 20; x <= jx + 20; ++x)
            if (x >= 0 && x < 640 && y >= 0 && y < 480 && px[size_t(y) * 640 + size_t(x)] != without[size_t(y) * 640 + size_t(x)]) ++changed;
    EXPECT_GT(changed, 50) << "steam pixels about the jet";
    enRenderLayerList::instance().clear();
}

TEST_F(SampleTrackPicture, InTheTunnelCarZeroGetsItsBlobOnTheFlaggedRoad) {
    // Car 0 moved into the tunnel's middle zone, where the road's grid triangles are flagged: the blob
    // lies there, the sun's projected shadow does not, and the car's instance is marked for it.
    enEgg* car = enEggManager::instance().findByName(enName("Car0"));
    enEgg* land = enEggManager::instance().findByName(enName("landscape"));
    ASSERT_TRUE(car && land);
    const enVector3 at{175.0f, 0.95f, -220.0f};
    car->part3d()->transform.m[3][0] = at.x, car->part3d()->transform.m[3][1] = at.y, car->part3d()->transform.m[3][2] = at.z;
    car->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kBlob | enShadowRequest::kProjected, 0, car, 5.0f));
    land->part3d()->setShadow(enShadowRequest::create(0, 1, land, 5.0f));
    // Beside the body's -z side (its half width is 1 m along world z), and 3.5 m out where no blob lies.
    const enVector3 beside{at.x, 0.0f, at.z - 1.35f}, open{at.x, 0.0f, at.z - 3.5f};
    look({at.x - 6.0f, 3.5f, at.z - 4.5f}, beside);
    drawFrame("sampleTrackTunnelBlobFirst.png");  // the first draw asks for the blob's texture
    const std::vector<uint32_t> px = drawFrame("sampleTrackTunnelBlob.png");
    auto* instance = dynamic_cast<enModelInstance*>(car->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->bytes[1], 1) << "the ground under the car is flagged";
    // The same frame without the blob: the ratio of the two pictures at a point is what the blob kept.
    static_cast<enShadowRequest*>(car->part3d()->shadow())->flags = enShadowRequest::kProjected;
    const std::vector<uint32_t> bare = drawFrame("sampleTrackTunnelNoBlob.png");
    auto kept = [&](const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) {
            ADD_FAILURE() << "off screen: " << p.x << " " << p.y << " " << p.z;
            return 0.0f;
        }
        const size_t i = size_t(y) * 640 + size_t(x);
        const float with = float((px[i] >> 8) & 0xFF), without = float((bare[i] >> 8) & 0xFF);
        return without > 0.0f ? with / without : 0.0f;
    };
    // The blob is black with a disc alpha 1 - r^2 times the vertex alpha 160 (upright, within 2 m of the
    // box centre), 1.75 car widths across (3.57 m); 3.5 m out it has ended.
    struct Case {
        float out;  // metres from the car's centre line, along world -z
    };
    for (const Case c : {Case{1.2f}, Case{1.35f}, Case{1.5f}, Case{1.65f}}) {
        const float r = (c.out / 3.57f) / 0.5f;
        EXPECT_NEAR(kept({at.x, 0.0f, at.z - c.out}), 1.0f - (1.0f - r * r) * 160.0f / 255.0f, 0.06f) << c.out << " m out";
    }
    EXPECT_NEAR(kept(open), 1.0f, 0.02f) << "past the blob's rim";
}

TEST_F(SampleTrackPicture, TyreTracksLieOnTheRoadWhereAWheelSlid) {
    // The landscape receives tracks; a producer slides along the road's centre line, 1 m wide, and
    // an entity at the particle priority makes the renderer draw the receiver's pending tracks.
    enEgg* landscape = enEggManager::instance().findByName(enName("landscape"));
    ASSERT_NE(landscape, nullptr);
    landscape->part3d()->setTrackSettings(enTyreTracks::create())->receivesTracks = true;
    enEgg* at0 = new enEgg();
    at0->setDrawPriority(0);
    tick();
    look({-290.0f, 4.0f, -217.0f}, {-270.0f, 0.0f, -220.0f});
    const std::vector<uint32_t> before = drawFrame("sampleTrackNoTyreTracks.png");
    // Every surface gives the sample data's tyre tread as its track, as the surface table names it.
    struct Tread : enTyreTrackSurfaces {
        void trackTexture(enName, enResourceRef& out) const override { out = enResourceRef::fromPath("misc\\tracks\\tyre"); }
    } surfaces;
    std::unique_ptr<enTyreTracks> wheel(enTyreTracks::create());
    wheel->producesTracks = true;
    for (int i = 0; i <= 16; ++i) {
        enTyreTrackPoint p;
        p.position = {-280.0f + float(i), 0.0f, -220.0f};
        p.side = {0.0f, 0.0f, 0.5f};
        p.strength = 1.0f;
        wheel->addPoint(p, &surfaces);
    }
    wheel->endPoint({{-263.0f, 0.0f, -220.0f}, {0.0f, 0.0f, 0.5f}, 1.0f}, &surfaces);
    ASSERT_GT(wheel->mainRing()->used(), 0);
    const std::vector<uint32_t> after = drawFrame("sampleTrackTyreTracks.png");
    const auto at = [&](const std::vector<uint32_t>& px, const enVector3& p) {
        int x = 0, y = 0;
        if (!sfTest::screenOf(p, x, y)) {
            ADD_FAILURE() << "off screen: " << p.x << " " << p.z;
            return 0u;
        }
        return px[size_t(y) * 640 + size_t(x)];
    };
    const auto distance = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return d;
    };
    int changed = 0;
    for (float x : {-276.0f, -272.0f, -268.0f}) {
        const uint32_t was = at(before, {x, 0.0f, -220.0f}), is = at(after, {x, 0.0f, -220.0f});
        changed += distance(was, is) > 30;
        // A metre and a half beside the trail the road is as it was.
        const uint32_t side = at(after, {x, 0.0f, -218.5f}), sideBefore = at(before, {x, 0.0f, -218.5f});
        EXPECT_LE(distance(side, sideBefore), 6) << "beside the trail at x " << x << std::hex << ": " << side << " was " << sideBefore;
    }
    EXPECT_GE(changed, 2) << "the trail shows on the road";
    wheel.reset();
    at0->kill();
}
}  // namespace
