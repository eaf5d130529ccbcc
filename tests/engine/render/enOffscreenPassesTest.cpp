// The render layers, shadow requests and their registry, and the three off-screen passes on the
// recording back-end: the views each image is drawn from, the switches and level of detail they
// set and put back, and the layers and casters they skip.
#include "engine/core/en3d.h"
#include "engine/core/enMarkerList.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "tests/engine/render/effectFixture.h"

#include <cmath>

namespace {

// Sets up named boxes, render layers, shadow requests and water markers, renders a frame and then
// looks at which targets exist, how often each mesh was drawn and where the off-screen camera
// stood. The passes share one local view, so what a test reads after the frame is what the last
// pass left there. Layers, requests, marker lists and broker values live in shared instances, so
// several tests clear them or count from a starting value.
TEST(enRenderLayerList, AddingALayerKeepsACopy) {
    enRenderLayerList& list = enRenderLayerList::instance();
    list.clear();
    enRenderLayer layer;
    layer.source = enName("Car0");
    layer.entities = {enName("Layer0")};
    layer.size = 256;
    list.add(layer);
    layer.size = 8;
    layer.entities.push_back(enName("Sky"));
    ASSERT_EQ(list.layers().size(), 1u);
    EXPECT_EQ(list.layers()[0].size, 256);
    EXPECT_EQ(list.layers()[0].entities.size(), 1u);
    list.clear();
    EXPECT_TRUE(list.layers().empty());
}

TEST(enShadowRequestRegistry, RequestsAreListedForTheirLifeAndARemovalMovesTheLastIntoTheGap) {
    enShadowRequestRegistry& r = enShadowRequestRegistry::instance();
    // The registry is shared, so the checks count from whatever it already holds.
    const size_t before = r.requests().size();
    auto* a = new enShadowRequest(1, 0, nullptr, 5.0f);
    auto* b = new enShadowRequest(1, 0, nullptr, 5.0f);
    auto* c = new enShadowRequest(1, 0, nullptr, 5.0f);
    ASSERT_EQ(r.requests().size(), before + 3);
    // The order is not kept: a, b, c becomes c, b. Erasing in place would have left b, c instead,
    // which the two index checks below would catch.
    delete a;  // the first of three: the third takes its place
    ASSERT_EQ(r.requests().size(), before + 2);
    EXPECT_EQ(r.requests()[before], c);
    EXPECT_EQ(r.requests()[before + 1], b);
    enShadowRequest outsider;  // registered by its constructor...
    r.remove(&outsider);       // ...and taken out by hand: removing it again changes nothing
    r.remove(&outsider);
    EXPECT_EQ(r.requests().size(), before + 2);
    delete b;
    delete c;
    EXPECT_EQ(r.requests().size(), before);
    r.add(&outsider);  // its destructor removes it again
}

class enOffscreenPassesTest : public EffectFixture {
protected:
    /// A box entity of that name with a mesh of the material, found by name from now on.
    enEgg* box(const char* name, float x, float y, float z, float hx = 0.5f, float hy = 0.5f, float hz = 0.5f) {
        const std::string path = std::string("test\\") + name;
        sfTest::EffectModel* m = addModel(path.c_str());
        m->addMesh("shader/sign", sfTest::boxTriangles(hx, hy, hz));
        m->fitBox();
        // Remembered by name so that the tests can reach the model's meshes, draw counts and
        // switches later.
        models[name] = m;
        enEgg* e = sfTest::modelEgg(name, path.c_str(), x, y, z);
        enEggManager::instance().update();
        return e;
    }
    // Builds a layer whose depth target is named after its colour target with "DS" added. The
    // field of view of 70 differs from the view's default of 45, so a test can tell whether the
    // layer's value was used.
    enRenderLayer layer(const char* source, const char* target, std::vector<enName> entities, int32_t kind, int32_t size = 64) {
        enRenderLayer l;
        l.source = enName(source);
        l.targetName = enResourceRef::fromPath(target);
        l.depthName = enResourceRef::fromPath((std::string(target) + "DS").c_str());
        l.entities = std::move(entities);
        l.kind = kind;
        l.fieldOfView = 70.0f;
        l.size = size;
        return l;
    }
    // The view that the off-screen passes draw from, still holding the last camera they set once
    // the frame is over.
    const enView& local() { return renderer().offscreenPasses().localView(); }
    bool targetExists(const char* name) { return renderer().offscreenPasses().targets().findColour(enResourceRef::fromPath(name)) != nullptr; }
    // Compares one row of a camera matrix without its fourth column. Row 0 is the side axis, row 1
    // up, row 2 back and row 3 the position.
    static void expectRow(const enMatrix44& m, int row, float x, float y, float z, const char* what) {
        EXPECT_NEAR(m.m[row][0], x, 1e-5) << what << " row " << row;
        EXPECT_NEAR(m.m[row][1], y, 1e-5) << what << " row " << row;
        EXPECT_NEAR(m.m[row][2], z, 1e-5) << what << " row " << row;
    }
    // Plain pointers filled in by box. Asking for a name that was never given to box would insert
    // a null pointer, so only names already created may be used.
    std::map<std::string, sfTest::EffectModel*> models;
};

TEST_F(enOffscreenPassesTest, ALayerWithoutItsSourceIsClearedToBlackAndDrawsNothing) {
    box("Thing", 0, 0, -5);
    enRenderLayerList::instance().add(layer("Nobody", "reflection0", {enName("Thing")}, 0));
    log().clear();
    frame({});
    EXPECT_TRUE(targetExists("reflection0"));
    // The layer's colour, depth and stencil, then the frame's own clear.
    EXPECT_EQ(log().matching("CLEAR 7 00000000 1 0").size(), 2u);
    // The named entity exists and would be drawable; only the missing source keeps it out of the
    // image.
    EXPECT_EQ(models["Thing"]->meshes[0]->draws, 0);
}

TEST_F(enOffscreenPassesTest, KindZeroLooksFromTheMainCameraTowardTheSourceAndDrawsHiddenEntities) {
    box("Car0", 10, 0, 0);
    enEgg* hidden = box("Layer0", 0, 0, -5);
    // The complement is computed as an int, so it is cast back to the width of the flags before
    // the bit is cleared.
    hidden->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    float fogEnd = 0.0f;
    // The fog distance for the layer is in force only while it is being drawn, so it is read from
    // inside the draw. The lambda holds a reference to fogEnd, which has to live until the frame
    // is over.
    models["Layer0"]->meshes[0]->onDraw = [&] { fogEnd = renderer().currentEnvironment().fogEnd; };
    enRenderLayerList::instance().add(layer("Car0", "reflection0", {enName("Layer0")}, 0));
    const float savedFogEnd = renderer().currentEnvironment().fogEnd;
    frame({});
    EXPECT_EQ(models["Layer0"]->meshes[0]->draws, 1) << "drawn into the layer though hidden";
    EXPECT_FALSE(hidden->part3d()->flags3d & EN3D_VISIBLE) << "and hidden again";
    EXPECT_FLOAT_EQ(fogEnd, 200.0f);
    EXPECT_FLOAT_EQ(renderer().currentEnvironment().fogEnd, savedFogEnd) << "put back after the pass";
    const enMatrix44& c = local().transform;
    // The camera is at the origin and the car at x = 10, so the back axis points away from the
    // car, to -x.
    expectRow(c, 2, -1, 0, 0, "looks along +x");  // the view looks along minus row 2
    expectRow(c, 3, 0, 0, 0, "from the main camera's place");
    expectRow(c, 1, 0, 1, 0, "upright");
    EXPECT_FLOAT_EQ(local().fov, 70.0f);
    EXPECT_TRUE(local().ownAspect);
    // The image is a 64-pixel square, yet the view keeps the screen's 4 to 3 shape.
    EXPECT_FLOAT_EQ(local().aspectRatio, 640.0f / 480.0f);
    EXPECT_EQ(local().viewport[2], 64);
}

TEST_F(enOffscreenPassesTest, KindOneMirrorsTheMainCameraInTheWaterLevel) {
    box("Car0", 0, 0, -5);
    enView& v = mainView();
    v.fov = 50.0f;
    v.transform = enMatrix44::identity();
    // A camera at height 5, tilted about the x axis. 0.8 and 0.6 keep the axes at unit length,
    // since 0.64 + 0.36 = 1, so the mirrored rows can be compared exactly.
    const float rows[4][3] = {{1, 0, 0}, {0, 0.8f, 0.6f}, {0, -0.6f, 0.8f}, {0, 5, 0}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) v.transform.m[r][k] = rows[r][k];
    v.storePrevious();
    enRenderLayerList::instance().add(layer("Car0", "reflectionwater", {enName("Car0")}, 1));
    // Without the marker list: the main camera unchanged and the view's defaults.
    frame({});
    expectRow(local().transform, 3, 0, 5, 0, "no water level");
    EXPECT_FLOAT_EQ(local().fov, 45.0f);
    auto* water = new enMarkerList();
    // The marker's second number is the height of the water, here 2.
    water->append({0, 2, 0, 0, 0, 0});
    enMarkerListRegistry::instance().set(enName("WaterLevel"), water);
    frame({});
    const enMatrix44& c = local().transform;
    // The height is reflected as 2 x 2 - 5 = -1, so the camera ends up as far below the water as
    // it was above.
    expectRow(c, 3, 0, -1, 0, "mirrored in y = 2");
    expectRow(c, 2, 0, 0.6f, 0.8f, "the back axis's height negated");
    expectRow(c, 1, 0, 0.8f, -0.6f, "the up axis's x and z negated");
    // Up (0, 0.8, -0.6) crossed with back (0, 0.6, 0.8) gives x = 0.64 + 0.36 = 1. Building the
    // side axis anew keeps the mirrored frame right-handed, which a plain reflection would not.
    expectRow(c, 0, 1, 0, 0, "the side rebuilt from up and back");
    EXPECT_FLOAT_EQ(local().fov, 50.0f);
    EXPECT_FLOAT_EQ(local().aspectRatio, 1.0f);
    // The registry outlives this test, and a water level left in it would change the camera of
    // later tests.
    enMarkerListRegistry::instance().set(enName("WaterLevel"), nullptr);
}

TEST_F(enOffscreenPassesTest, ALayerSizeOutsideTheDeviceSkipsTheLayer) {
    box("Car0", 0, 0, -5);
    for (int32_t size : {0, -5, 1 << 20}) {
        // Cleared on each turn, so that only the layer with the size being tried is in the list.
        enRenderLayerList::instance().clear();
        enRenderLayerList::instance().add(layer("Car0", "reflection0", {enName("Car0")}, 0, size));
        log().clear();
        frame({});
        EXPECT_FALSE(targetExists("reflection0")) << size;
        // A layer that is drawn adds a clear of its own, which would make two.
        EXPECT_EQ(log().matching("CLEAR 7 00000000 1 0").size(), 1u) << size << ": the frame's clear alone";
    }
}

TEST_F(enOffscreenPassesTest, WithNoLayerNeitherTheLayersNorTheLandscapeShadowDraw) {
    enEgg* landscape = box("landscape", 0, 0, 0);
    // The landscape has its mesh and its root switch, so the missing layer is the only reason left
    // for it not to draw.
    models["landscape"]->addSwitch("rootswitch", 2);
    box("Car0", 0, 0, -5);
    (void)landscape;
    frame({});
    EXPECT_FALSE(targetExists("shadow0"));
    EXPECT_EQ(renderer().offscreenPasses().targets().colourCount(), 0u);
    EXPECT_EQ(models["landscape"]->meshes[0]->draws, 0);
}

TEST_F(enOffscreenPassesTest, TheCasterCameraStandsFiveUnitsAlongTheLightAndTheLodSwitchEndsAtOne) {
    enEgg* car = box("Car0", 3, 1, 4, 1.0f, 0.5f, 2.0f);
    sfTest::EffectModel* m = models["Car0"];
    m->meshes[0]->switchName = enName("LOD");
    // The two meshes answer to different choices of the same switch: 1 is the visible car, 3 the
    // geometry that is drawn into the shadow image.
    m->meshes[0]->switchChoice = 1;
    m->addMesh("shader/makeshadow", sfTest::boxTriangles(1.0f, 0.5f, 2.0f)).switchName = enName("LOD");
    m->meshes[1]->switchChoice = 3;
    m->addSwitch("LOD", 3);
    car->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, car, 5.0f));
    // Starts at 2, which is neither the shadow's choice nor the final one. Ending at 1 therefore
    // shows that the pass sets the switch to 1 and does not restore the earlier value.
    car->part3d()->findSwitch(enName("LOD"))->state = 2;
    frame({});
    EXPECT_TRUE(targetExists("Car0_renderToTexture"));
    EXPECT_EQ(m->meshes[1]->draws, 1) << "the shadow geometry of choice 3";
    EXPECT_EQ(m->meshes[0]->draws, 0);
    EXPECT_EQ(car->part3d()->findSwitch(enName("LOD"))->state, 1) << "back at 1 whatever it was";
    // The direction (2, -1, 1) has length sqrt 6, so five units along it from the car at (3, 1, 4)
    // is about (7.08, -1.04, 6.04).
    const float k = 5.0f / std::sqrt(6.0f);
    expectRow(local().transform, 3, 3 + 2 * k, 1 - k, 4 + k, "without the sun key: (2, -1, 1) normalised");
    const float r = 1.0f / std::sqrt(6.0f);
    expectRow(local().transform, 2, 2 * r, -r, r, "looking back toward the light");
    // Twice the distance from the box's centre to a corner, from the half sizes 1, 0.5 and 2:
    // about 4.58. At that width the car fits in the image from any side.
    EXPECT_NEAR(local().fov, 2.0f * std::sqrt(1.0f + 0.25f + 4.0f), 1e-5) << "the image's width";
    EXPECT_EQ(local().viewport[2], 256);
}

TEST_F(enOffscreenPassesTest, CastersWithoutTheProjectedFlagAreSkippedAndOneWithoutAModelEndsThePass) {
    enEgg* blob = box("Car1", 0, 0, -5);
    blob->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kBlob, 0, blob, 5.0f));
    // No model is registered under this path, so the entity has a projected request but nothing to
    // draw.
    enEgg* bare = sfTest::modelEgg("Car2", "test\\nomodel", 0, 0, -5);
    enEggManager::instance().update();
    bare->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, bare, 5.0f));
    // Created after the caster without a model, because the test relies on the pass reaching that
    // one first.
    enEgg* after = box("Car3", 0, 0, -5);
    after->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, after, 5.0f));
    EXPECT_TRUE(static_cast<enShadowRequest*>(blob->part3d()->shadow())->textureName.isEmpty());
    frame({});
    EXPECT_FALSE(targetExists("Car1_renderToTexture"));
    EXPECT_FALSE(targetExists("Car2_renderToTexture"));
    EXPECT_FALSE(targetExists("Car3_renderToTexture")) << "the pass ended at the caster without a model";
    EXPECT_EQ(models["Car3"]->meshes[0]->draws, 0);
}

TEST_F(enOffscreenPassesTest, TheLandscapeShadowTakesRootChoiceTwoAndLevelOneAroundTheFirstLayersSource) {
    enEgg* landscape = box("landscape", 0, 0, 0, 20.0f, 0.1f, 20.0f);
    sfTest::EffectModel* m = models["landscape"];
    m->meshes[0]->switchName = enName("rootswitch");
    m->meshes[0]->switchChoice = 2;
    m->addSwitch("rootswitch", 2);
    box("Car0", 3, 1, 4);
    // The layer lists no entities. It is there because the landscape shadow is centred on the
    // source of the first layer.
    enRenderLayerList::instance().add(layer("Car0", "reflection0", {}, 0));
    // A value other than the 1 the pass sets, so that both the change and the return to 7 can be
    // seen.
    landscape->part3d()->drawParams[0] = 7;
    int32_t lodSeen = -1, choiceSeen = -1;
    // Level and root choice are changed only for the duration of the pass, so they are recorded
    // from inside the draw.
    m->meshes[0]->onDraw = [&] {
        lodSeen = landscape->part3d()->drawParams[0];
        choiceSeen = landscape->part3d()->findSwitch(enName("rootswitch"))->state;
    };
    frame({});
    EXPECT_TRUE(targetExists("shadow0"));
    EXPECT_EQ(lodSeen, 1);
    EXPECT_EQ(choiceSeen, 2);
    EXPECT_EQ(landscape->part3d()->drawParams[0], 7) << "put back";
    EXPECT_EQ(landscape->part3d()->findSwitch(enName("rootswitch"))->state, 1);
    // The landscape shadow's own view is in place by now, and no longer the layer's with its 70.
    EXPECT_FLOAT_EQ(local().fov, 5.5f);
    expectRow(local().transform, 3, 3, 1, 4, "at the source itself");
    // The caster camera falls back to a direction of its own when the sun key is missing; this one
    // leaves the back axis at zero.
    expectRow(local().transform, 2, 0, 0, 0, "no sun key: no default here");
    // Length 2 on purpose: the axis must come out as (0, -1, 0), which it would not if the value
    // were copied as it is.
    const float sun[3] = {0.0f, -2.0f, 0.0f};
    enBroker::instance().setVec3(enName("Lights/Solar/Direction"), sun);
    frame({});
    expectRow(local().transform, 2, 0, -1, 0, "the sun normalised");
}

}  // namespace
