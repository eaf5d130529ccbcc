// Projected and blob shadows on the recording back-end: the caster frame and its search radius,
// the blob's fade and upright rule, the projected shadow's darkness, the marks a car's instance
// gets, and a receiver drawn twice.
#include "engine/core/en3d.h"
#include "engine/model/enModelInstance.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/render/enProjectedShadows.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "tests/engine/render/effectFixture.h"

#include <cmath>

namespace {

// SetUp() builds a flat track whose triangle grid receives the shadows, an entity that carries it
// as the landscape, and a car model for the casters. Geometry tests go through prepare(), which
// fills a caster frame with the light direction, the search radius and the triangles nearby, and
// hand that frame to buildBlobShadow() or buildProjectedShadow() to look at the vertices. The last
// two tests draw whole frames or call drawForReceiver() and read the instance's bytes or the
// recorded calls.
class enProjectedShadowsTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // A fatal failure in the base SetUp() returns from that function only, so without this
        // check the code below would go on with a half-built engine.
        if (HasFatalFailure()) return;
        // The track: 20 by 20 cells of 1 about the origin at height 0, the cells with x >= 0 flagged.
        track = addModel("test\\track");
        track->addMesh("shader/sign", sfTest::groundQuad(-10, -10, 10, 10, 0));
        // Cell ix starts at x = -10 + ix, so ix >= 10 is the half with x >= 0. Tests choose
        // flagged or plain ground by the sign of the caster's x.
        track->grid = sfTest::flatGrid(-10, -10, 1.0f, 20, 0.0f, [](int ix, int) { return ix >= 10; });
        track->fitBox();
        landscape = sfTest::modelEgg("landscape", "test\\track", 0, 0, 0);
        landscape->part3d()->setShadow(enShadowRequest::create(0, 1, landscape, 5.0f));
        carModel = addModel("test\\car");
        carModel->addMesh("shader/sign", sfTest::boxTriangles(1.0f, 0.5f, 2.0f));
        carModel->fitBox();
        enEggManager::instance().update();
    }
    enEgg* caster(const char* name, float x, float y, float z, int32_t flags) {
        enEgg* e = sfTest::modelEgg(name, "test\\car", x, y, z);
        e->part3d()->setShadow(enShadowRequest::create(flags, 0, e, 5.0f));
        enEggManager::instance().update();
        return e;
    }
    // The cast is unchecked and holds because the entities it is used on get their shadow from
    // enShadowRequest::create() in caster().
    enShadowRequest& request(enEgg* e) { return *static_cast<enShadowRequest*>(e->part3d()->shadow()); }
    enProjectedShadows& shadows() { return enShadowRequestRegistry::instance().renderer(); }
    // A new frame for each call, so no triangles or ground height from an earlier caster can
    // remain in it.
    enShadowCasterFrame prepare(enEgg* e) {
        enShadowCasterFrame f;
        shadows().prepareCaster(e, request(e), landscape, *track->grid, 1.0f, f);
        return f;
    }
    // The car's box reaches 1, 0.5 and 2 from its centre, so this is the square root of 5.25,
    // about 2.29.
    float halfDiagonal() const { return std::sqrt(1.0f + 0.25f + 4.0f); }

    sfTest::EffectModel* track = nullptr;
    sfTest::EffectModel* carModel = nullptr;
    enEgg* landscape = nullptr;
};

TEST_F(enProjectedShadowsTest, TheSearchRadiusIsAboutThreeHalfDiagonalsAndStopsAtTheLimitWithALowSun) {
    enEgg* car = caster("Car0", 0, 1, 0, enShadowRequest::kBlob);
    enShadowCasterFrame f = prepare(car);
    const float r6 = 1.0f / std::sqrt(6.0f);
    EXPECT_NEAR(f.toLight.x, -2 * r6, 1e-6);
    EXPECT_NEAR(f.toLight.y, r6, 1e-6);
    // In units this is about 3.06 x 2.29 = 7.0.
    EXPECT_NEAR(f.radius / halfDiagonal(), 3.06, 0.005);
    EXPECT_FALSE(f.triangles.empty());
    EXPECT_EQ(f.ground.y, 1.0f) << "no hit: the ground stays at the caster";
    struct Case {
        const char* what;
        float sun[3];
    };
    // The key holds the direction in which the light travels, so (0, 1, 0) shines upwards. A sun
    // on the horizon has no height to divide by, and a NaN makes every ordered comparison false,
    // so the limit must also be what remains when no comparison succeeds.
    const Case cases[] = {
        {"a sun on the horizon", {1, 0, 0}},
        {"a sun from below", {0, 1, 0}},
        {"a broken sun", {NAN, -1, 0}},
    };
    for (const Case& c : cases) {
        enBroker::instance().setVec3(enName("Lights/Solar/Direction"), c.sun);
        f = prepare(car);
        EXPECT_FLOAT_EQ(f.radius, enProjectedShadows::kRadiusLimit * halfDiagonal()) << c.what;
    }
}

TEST_F(enProjectedShadowsTest, TheBlobFadesBelowTheBoxCentreAndVanishesOnItsSide) {
    enEgg* car = caster("Car0", 5, 2.5f, 5, enShadowRequest::kBlob);
    enShadowCasterFrame f = prepare(car);
    std::vector<enShadowVertex> blob;
    shadows().buildBlobShadow(carModel->box, *track->grid, f, blob);
    // The loop that follows would pass without checking anything on an empty list.
    ASSERT_FALSE(blob.empty());
    for (const enShadowVertex& v : blob) {
        EXPECT_GE(v.x, 0.0f) << "flagged triangles only";
        EXPECT_FLOAT_EQ(v.y, 0.0005f);
        // Half of 160 is 80, placed in the alpha byte over white; the whole blob has one alpha,
        // since the ground is flat and equally far below the centre.
        EXPECT_EQ(v.colour, 80u << 24 | 0xFFFFFFu) << "2.5 units below the centre: half of 160";
    }
    // The corner under the centre maps to the middle of the blob.
    bool centred = false;
    // Exact comparison works here: grid corners lie on whole numbers from -10, which floats hold
    // exactly, and the car stands at x = 5, z = 5. Several triangles share that corner, and the
    // last one seen decides.
    for (const enShadowVertex& v : blob)
        if (v.x == 5.0f && v.z == 5.0f) centred = std::fabs(v.u - 0.5f) < 1e-5 && std::fabs(v.v - 0.5f) < 1e-5;
    EXPECT_TRUE(centred);
    // On its side (its y axis horizontal) nothing of it shows.
    en3d& part = *car->part3d();
    // Rows 0 to 2 of the matrix are the axes and row 3 is the position, so the identity has to go
    // in first and the position is written again after the axes. Row 1, the car's up axis, becomes
    // (1, 0, 0): a quarter turn about z.
    part.transform = enMatrix44::identity();
    const float rows[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) part.transform.m[r][k] = rows[r][k];
    part.transform.m[3][0] = 5, part.transform.m[3][1] = 2.5f, part.transform.m[3][2] = 5;
    f = prepare(car);
    blob.clear();
    shadows().buildBlobShadow(carModel->box, *track->grid, f, blob);
    ASSERT_FALSE(blob.empty());
    // The triangles are still produced; the upright rule works through alpha alone, which falls to
    // 0.
    for (const enShadowVertex& v : blob) EXPECT_EQ(v.colour >> 24, 0u);
}

TEST_F(enProjectedShadowsTest, TheProjectedDarknessFollowsTheAmbientAndWrapsInItsLowByte) {
    enEgg* car = caster("Car0", -5, 1, -5, enShadowRequest::kProjected);
    struct Case {
        const char* what;
        bool set;
        float ambient[3];
        uint32_t alpha;
    };
    // The set rows fit 219 x (1 - ambient): black gives 219, white 0, and an ambient of 2 gives
    // -219, whose low byte is 256 - 219 = 37. Without the key the value is a fixed 128.
    const Case cases[] = {
        {"no ambient key", false, {0, 0, 0}, 128},
        {"white ambient: fully transparent", true, {1, 1, 1}, 0},
        {"black ambient", true, {0, 0, 0}, 219},
        {"brighter than white wraps", true, {2, 2, 2}, uint32_t(-219) & 0xFF},
    };
    for (const Case& c : cases) {
        // Empties the broker for each row, so the ambient of the row before cannot stand in for a
        // missing key.
        enBroker::instance().clear();
        if (c.set) enBroker::instance().setVec3(enName("Lights/Solar/AmbientColour"), c.ambient);
        enShadowCasterFrame f = prepare(car);
        std::vector<enShadowVertex> shadow;
        shadows().buildProjectedShadow(*track->grid, f, shadow);
        ASSERT_FALSE(shadow.empty()) << c.what;
        for (const enShadowVertex& v : shadow) {
            // The projected shadow's colour is black under its alpha, where the blob's is white.
            EXPECT_EQ(v.colour, c.alpha << 24) << c.what;
            EXPECT_LE(v.x, 0.0f) << "unflagged triangles only";
            // The track is at height 0, so this is the lift above it: ten times the blob's 0.0005.
            EXPECT_FLOAT_EQ(v.y, 0.005f) << c.what;
        }
        EXPECT_FALSE(f.groundOnFlagged) << c.what;
    }
}

TEST_F(enProjectedShadowsTest, TheProjectedShadowFallsOnlyOnGroundThatFacesTheSun) {
    // Four small triangles round the caster, one per row of the table, told apart by their x; the sun
    // comes by default from (-2, 1, -1) / sqrt 6.
    struct Case {
        const char* what;
        float normal[3];
        bool shadowed;
    };
    const float k = 1.0f / std::sqrt(2.0f);
    // With the sun at (-2, 1, -1) / sqrt 6 the dot products are 0.41, -0.41, -0.67 and 0.87, and
    // the positive ones are shadowed. The third row's normal still points upwards, so a test of
    // its height alone would wrongly accept it.
    const Case cases[] = {
        {"level ground, its normal up as the track's", {0, 1, 0}, true},
        {"the same ground wound the other way", {0, -1, 0}, false},
        {"a bank turned from the sun, steeper than the sun is high", {0.96f, 0.28f, 0}, false},
        {"a bank turned toward the sun", {-k, k, 0}, true},
    };
    std::vector<enLandTriangle> triangles;
    for (int i = 0; i < 4; ++i) {
        const float x = -2.0f + float(i);
        const float a[3] = {x, 0, 0}, b[3] = {x, 0, 0.5f}, c[3] = {x + 0.5f, 0, 0};
        enLandTriangle t = enLandTriangleGrid::makeTriangle(a, b, c, enName());
        // All four triangles lie flat and are wound alike; replacing the stored normal makes it
        // the one thing that differs between the rows.
        for (int j = 0; j < 3; ++j) t.normal[j] = cases[i].normal[j];  // as a file gives it
        triangles.push_back(t);
    }
    const float origin[3] = {-10, 0, -10};
    std::unique_ptr<enLandTriangleGrid> grid = enLandTriangleGrid::build(2.0f, 10, 10, origin, std::move(triangles));
    enEgg* car = caster("Car0", 0, 1, 0, enShadowRequest::kProjected);
    enShadowCasterFrame f;
    shadows().prepareCaster(car, request(car), landscape, *grid, 1.0f, f);
    // All four have to be among the candidates, so that a triangle without a shadow was refused by
    // buildProjectedShadow() and not missed by the search.
    ASSERT_EQ(f.triangles.size(), 4u);
    std::vector<enShadowVertex> shadow;
    shadows().buildProjectedShadow(*grid, f, shadow);
    for (int i = 0; i < 4; ++i) {
        int corners = 0;
        // Triangle i spans x = -2 + i to -1.5 + i, so rounding down gives -2 + i for its three
        // corners. The 0.01 keeps a corner that lands a hair below a whole number from being
        // counted for its neighbour.
        for (const enShadowVertex& v : shadow) corners += std::floor(v.x + 0.01f) == -2.0f + float(i);
        EXPECT_EQ(corners, cases[i].shadowed ? 3 : 0) << cases[i].what;
    }
}

TEST_F(enProjectedShadowsTest, ACarsInstanceIsMarkedForTheReflectionLayerAndAFlaggedGround) {
    struct Case {
        const char* name;
        float x;
        bool layerSource;
        uint8_t marks[2];
    };
    // The first mark tells whether the car is the first layer's source, the second whether it
    // stands on flagged ground. Names that count are "car" in either case followed by one or two
    // characters.
    const Case cases[] = {
        {"Car0", 5, true, {1, 1}},    // the first layer's source, standing on a flagged triangle
        {"car12", -5, false, {0, 0}},  // "car" and two characters
        {"Cart", 5, false, {0, 1}},    // "Car" and one
        {"Car123", 5, true, {9, 9}},  // too long a name: untouched
        {"Truck", 5, true, {9, 9}},
    };
    for (const Case& c : cases) {
        enRenderLayerList::instance().clear();
        enEgg* car = caster(c.name, c.x, 1, 5, enShadowRequest::kProjected);
        if (c.layerSource) {
            enRenderLayer l;
            l.source = enName(c.name);
            enRenderLayerList::instance().add(l);
        }
        frame({car});  // the car's first draw makes its model instance
        auto* instance = dynamic_cast<enModelInstance*>(car->part3d()->modelInstance());
        ASSERT_NE(instance, nullptr);
        // 9 is neither of the values that get written, so an untouched byte can be told from one
        // set to 0.
        instance->bytes[0] = instance->bytes[1] = 9;
        shadows().drawForReceiver(track, landscape, 1.0f);
        EXPECT_EQ(instance->bytes[0], c.marks[0]) << c.name;
        EXPECT_EQ(instance->bytes[1], c.marks[1]) << c.name;
        // The car is removed before the next row, so that it does not cast or get marked alongside
        // the next one.
        car->kill();
        enEggManager::instance().update();
    }
}

TEST_F(enProjectedShadowsTest, EachKindDrawsWithItsMaterialAndTextureAndATwiceDrawnReceiverGetsThemTwice) {
    gfxBaseTexture* blobTexture = texel("misc/shadow/shadow", 0xFF000000);
    enEgg* car = caster("Car0", 0, 1, 0, enShadowRequest::kBlob | enShadowRequest::kProjected);
    gfxBaseTexture* image = target("Car0_renderToTexture", 256);
    enEgg* marker = new enEgg();
    // Priorities are drawn from high to low here: the car at 5, the landscape at 4, then this
    // marker at 0. Shadows wait until the priority changes after their receiver, and the marker
    // brings about that change.
    marker->setDrawPriority(0);  // a later draw priority draws the pending shadows
    car->setDrawPriority(5);
    landscape->setDrawPriority(4);
    enEggManager::instance().update();
    log().clear();
    frame({car, landscape, marker});
    EXPECT_EQ(log().matching("DRAW ").size(), 2u) << "a projected and a blob shadow";
    log().clear();
    frame({car, landscape, landscape, marker});
    EXPECT_EQ(log().matching("DRAW ").size(), 4u) << "every shadow twice";
    // The last draw was the blob's: the decal material, its texture, point minification.
    EXPECT_GE(log().find(std::string("TEX 0 ") + blobTexture->label()), 0);
    // The states are read after the frame, so they are those left by the last shadow drawn.
    EXPECT_EQ(samplerState(0, GFX_SAMP_MINFILTER), uint32_t(GFX_TEXF_POINT));
    EXPECT_EQ(samplerState(0, GFX_SAMP_ADDRESSU), uint32_t(GFX_TADDRESS_CLAMP));
    EXPECT_EQ(renderState(GFX_RS_ZWRITEENABLE), 0u);
    // The projected one before it: the caster's own image.
    EXPECT_GE(log().find(std::string("TEX 0 ") + image->label()), 0);
    // A receiver without a grid gets nothing.
    log().clear();
    // carModel was never given a triangle grid, unlike track, so there is nothing to lay a shadow
    // on.
    shadows().drawForReceiver(carModel, landscape, 1.0f);
    EXPECT_TRUE(log().matching("DRAW ").empty());
}

}  // namespace
