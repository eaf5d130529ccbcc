// The scene renderer on the recording back-end: view distances and fog, the frame's clear, present
// and lost device, the off-screen passes by "ModelSpec", and the drawing of 2D and 3D parts.
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTransformStack.h"
#include "tests/support/renderFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Adds to the shared fixture what these tests repeat: reading back recorded vertices, building a
// two-letter 2D part and running a whole one-view frame. Results are then judged from the device
// log and the renderer's own state.
class enSceneRendererTest : public RenderFixture {
protected:
    /// The vertices of the UP draws kept since the last clear, as 24-byte quad vertices.
    struct QuadVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    // Copies the raw bytes into typed vertices, one inner vector for each draw. It assumes the
    // 24-byte layout for everything logged; a draw with another vertex size would yield
    // meaningless fields. The log only holds vertices if keepVertices was set before the frame.
    std::vector<std::vector<QuadVertex>> quads() {
        std::vector<std::vector<QuadVertex>> out;
        for (const std::vector<uint8_t>& bytes : log().vertices) {
            std::vector<QuadVertex> q(bytes.size() / sizeof(QuadVertex));
            std::memcpy(q.data(), bytes.data(), q.size() * sizeof(QuadVertex));
            out.push_back(q);
        }
        return out;
    }
    /// A screen-space 2D part of glyph records drawn from the two-glyph bank.
    enEgg* glyphEgg(int32_t kind, int32_t justify) {
        // The bank is registered on the first call only, so a test may build several parts without
        // adding the same resource twice.
        if (!resources->banks.byName.count(enResourceRef::fromPath("fonts\\test").id())) {
            // Two texels side by side, one for each glyph, so glyph B starts at u = 0.5.
            resources->textures.add("fonts\\glyphs", 2, 1, {0xFFFFFFFF, 0xFF808080});
            resources->addBank("fonts\\test", new sfTest::TwoGlyphBank("fonts\\glyphs"));
        }
        enEgg* e = new enEgg();
        e->set2d(new en2d());
        en2d& p = *e->part2d();
        // The tests use kind 1 for a part drawn within its view and kind 2 for an overlay held
        // back until the end of the frame.
        p.drawMode = kind;
        p.justify = justify;
        p.flags2d = EN2D_VISIBLE | EN2D_DRAW_RECORDS;
        p.setModel(enResourceRef::fromPath("fonts\\test"));
        // The position comes before the text, because the text is recorded at the position current
        // at that time.
        p.setPosition(100, 50, 0);
        p.addText("AB");
        return e;
    }
    // Runs one complete frame with a single view. The calls are nested: the camera is set before
    // the frame begins, entities are drawn between beginView and endView, and endFrame closes
    // everything. An empty list still gives a full frame with its clear and present.
    void frame(const std::vector<enEgg*>& eggs, float interpolation = 1.0f) {
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        renderer().setCamera(&v);
        renderer().beginFrame(interpolation);
        renderer().beginView();
        renderer().applyViewport();
        // The flag marks the first view of the frame, which here is the only one.
        for (enEgg* e : eggs) renderer().drawEntity(e, true);
        renderer().endView();
        renderer().endFrame();
    }
};

// Each row sets a distance class, the view distance option and the fog, then reads the environment
// back from the renderer.
TEST_F(enSceneRendererTest, EnvironmentDistancesFollowTheClassAndTheViewDistanceOption) {
    struct Case {
        const char* what;
        int32_t distanceClass;
        int32_t viewDist;  // -1: the key does not exist
        bool fog;
        float fraction;
        float far, fogStart, storedFraction;
    };
    // With fog on, it starts at far * (1 - fraction): 500 * 0.75 = 375. With fog off, start and
    // end both lie at the far distance. The fraction is clamped before use and stored clamped.
    const Case cases[] = {
        {"class 2 at view distance 0", 2, 0, false, 0.0f, 200.0f, 200.0f, 0.0f},
        {"class 3 with the key missing", 3, -1, false, 0.0f, 530.0f, 530.0f, 0.0f},
        {"class 4 at view distance 1", 4, 1, false, 0.0f, 750.0f, 750.0f, 0.0f},
        {"class 0", 0, 2, false, 0.0f, 50.0f, 50.0f, 0.0f},
        {"class 1", 1, 2, false, 0.0f, 100.0f, 100.0f, 0.0f},
        {"an unknown class keeps the far distance given", 9, 2, false, 0.0f, 123.0f, 123.0f, 0.0f},
        {"fog from 1.5 is clamped to 1: fog from distance 0", 4, 2, true, 1.5f, 1000.0f, 0.0f, 1.0f},
        {"fog from -0.2 is clamped to 0: fog from the far distance", 4, 2, true, -0.2f, 1000.0f, 1000.0f, 0.0f},
        {"fog over the last quarter", 4, 0, true, 0.25f, 500.0f, 375.0f, 0.25f},
    };
    enBroker& broker = enBroker::instance();
    const enName key("DirectX/Options/ViewDist");
    for (const Case& c : cases) {
        // Emptied for each row, or the option of the row before would remain and the row with the
        // missing key would not test that.
        broker.clear();
        if (c.viewDist >= 0) broker.setInt(key, c.viewDist);
        enEnvironment e;
        e.distanceClass = c.distanceClass;
        // Matches none of the distances the classes give, so it shows up in the result only if the
        // class was not recognised.
        e.farDistance = 123.0f;
        e.fogEnabled = c.fog;
        e.fogStartFraction = c.fraction;
        // Two fields that play no part in the distances; they must come through unchanged.
        e.carried1[0] = 0.25f;
        e.carried5 = 14;
        renderer().setEnvironment(e);
        const enEnvironment& got = *renderer().environment();
        EXPECT_FLOAT_EQ(got.farDistance, c.far) << c.what;
        EXPECT_FLOAT_EQ(got.fogEnd, c.far) << c.what;
        EXPECT_FLOAT_EQ(got.fogStart, c.fogStart) << c.what;
        EXPECT_FLOAT_EQ(got.fogStartFraction, c.storedFraction) << c.what;
        EXPECT_FLOAT_EQ(got.nearDistance, 0.2f) << c.what;
        EXPECT_EQ(got.carried1[0], 0.25f) << c.what;
        EXPECT_EQ(got.carried5, 14) << c.what;
    }
}

// A shadow source gathered while drawing must not survive a reset of the environment.
TEST_F(enSceneRendererTest, ResetEnvironmentEmptiesTheShadowSourcesFirst) {
    resources->addModel("demo\\crate", new sfTest::BoxModel(0.5f, 0.5f, 0.5f, "shader/sign", nullptr, std::vector<uint32_t>(6, 0xFFFFFFFF).data()));
    enEgg* e = new enEgg();
    e->part3d()->setModel(enResourceRef::fromPath("demo\\crate"));
    auto* request = new enShadowRequest();
    request->flags = 1;
    e->part3d()->setShadow(request);
    frame({e});
    // The second frame shows that a request already in the list is not added again.
    frame({e});
    EXPECT_EQ(renderer().shadowSources().size(), 1u) << "added once";
    renderer().resetEnvironment();
    EXPECT_TRUE(renderer().shadowSources().empty());
    // No environment was set in this test, so this is the distance the reset itself puts in.
    EXPECT_FLOAT_EQ(renderer().environment()->farDistance, 1000.0f);
}

// Runs a normal frame first, then one on a lost device, which must leave out scene, draws and
// present alike.
TEST_F(enSceneRendererTest, AFrameClearsToTransparentBlackAndPresentsALostDeviceNothing) {
    EXPECT_TRUE(renderer().frameActive()) << "active before the first frame";
    frame({});
    EXPECT_GE(log().find("CLEAR 7 00000000 1 0"), 0);
    EXPECT_EQ(log().matching("PRESENT").size(), 1u);
    EXPECT_EQ(renderer().currentDrawPriority(), -1);

    // Removes the lines of the good frame, whose present would otherwise be found below.
    log().clear();
    device().setCooperativeLevel(GFX_ERR_DEVICELOST);
    // Something to draw is needed here: with an empty frame the missing draw lines would prove
    // nothing.
    enEgg* e = glyphEgg(1, 0);
    frame({e});
    EXPECT_FALSE(renderer().frameActive());
    EXPECT_TRUE(log().matching("PRESENT").empty());
    EXPECT_TRUE(log().matching("BEGINSCENE").empty());
    EXPECT_TRUE(log().matching("DRAWUP").empty());
    // Puts the device back in order so that nothing after this point meets a lost one.
    device().setCooperativeLevel(GFX_OK);
}

// The spy counts each kind of off-screen pass in its own slot: layers, entity shadows, landscape
// shadow.
TEST_F(enSceneRendererTest, ModelSpecOneSkipsOnlyTheRenderLayers) {
    struct Spy : enOffscreenPasses {
        int* calls;
        explicit Spy(int* c) : calls(c) {}
        void renderLayers() override { ++calls[0]; }
        void entityShadows() override { ++calls[1]; }
        void landscapeShadow() override { ++calls[2]; }
    };
    for (int modelSpec : {1, 2}) {
        int calls[3] = {};
        renderer().setOffscreenPasses(new Spy(calls));
        // Set before the frame, which decides by this value whether to call renderLayers. The two
        // shadow passes run once under either value.
        enBroker::instance().setInt(enName("ModelSpec"), modelSpec);
        frame({});
        EXPECT_EQ(calls[0], modelSpec == 2 ? 1 : 0) << modelSpec;
        EXPECT_EQ(calls[1], 1) << modelSpec;
        EXPECT_EQ(calls[2], 1) << modelSpec;
    }
}

// Three glyphs in two records, "AB" and a continuing "A", show where alignment is applied and
// where the pen goes on.
TEST_F(enSceneRendererTest, GlyphRecordsAlignTheirPenOnceAndKeepPenContinues) {
    enEgg* e = glyphEgg(1, 2);
    en2d& p = *e->part2d();
    p.setPosition(0, 0, 0);  // a second record with the keep-pen flag, of glyph A
    // The flag belongs to the record being built, so it is set after the position that starts the
    // record and before its text.
    p.current().continues = 1;
    p.addText("A");
    log().keepVertices = true;
    frame({e});
    // One quad for each glyph in drawing order: A, B, then the A of the second record.
    const auto q = quads();
    ASSERT_EQ(q.size(), 3u);
    // Alignment 2 of a 64 by 32 image: the pen moves by half of each from (x - 0.5, y + 0.5).
    EXPECT_FLOAT_EQ(q[0][0].x, 100.0f - 32.5f);
    // The pen starts at (99.5, 50.5) and moves by (32, 16) to (67.5, 34.5). The shift is half of
    // one image, not half of the 128 the two letters cover together.
    EXPECT_FLOAT_EQ(q[0][0].y, 50.0f - 15.5f);
    EXPECT_FLOAT_EQ(q[0][3].x, 100.0f - 32.5f + 64.0f);
    EXPECT_FLOAT_EQ(q[0][3].y, 50.0f - 15.5f - 32.0f) << "image offsets grow downward";
    EXPECT_FLOAT_EQ(q[1][0].x, q[0][0].x + 64.0f);
    // The second record was given position 0, so ignoring the flag would put this glyph near the
    // left edge instead of at 67.5 + 128 = 195.5.
    EXPECT_FLOAT_EQ(q[2][0].x, q[0][0].x + 128.0f) << "keep-pen goes on where the last record ended";
    EXPECT_FLOAT_EQ(q[2][0].y, q[0][0].y) << "and is not aligned again";
    EXPECT_FLOAT_EQ(q[0][0].u, 0.0f);
    EXPECT_FLOAT_EQ(q[1][0].u, 0.5f) << "glyph B is the texture's right half";
}

// The interpolation factor blends from the colour the sprite instance holds as previous to the
// part's present colour.
TEST_F(enSceneRendererTest, TheDrawnColourIsInterpolatedFromTheSpritesPreviousColour) {
    enEgg* e = glyphEgg(1, 0);
    frame({e});  // makes the sprite instance with the current colour
    // Changed only after the first frame, so white is already held as the previous colour and blue
    // is the new one.
    e->part2d()->setColour(0.0f, 0.0f, 1.0f, 1.0f);
    log().keepVertices = true;
    struct Case {
        float interpolation;
        uint32_t colour;
    };
    // At 0.5 red and green come to 127.5, which is cut to 0x7F. The order matters too: the half
    // step after the full one still starts from white, so drawing alone does not move the previous
    // colour on.
    for (const Case c : {Case{0.0f, 0xFFFFFFFF}, Case{1.0f, 0xFF0000FF}, Case{0.5f, 0xFF7F7FFF}}) {
        // Dropped for each step, since the check below looks at the first quad kept.
        log().vertices.clear();
        frame({e}, c.interpolation);
        ASSERT_FALSE(quads().empty());
        EXPECT_EQ(quads()[0][0].colour, c.colour) << c.interpolation;
    }
}

// Steps through the frame by hand instead of using the helper, because it needs two views and has
// to look at the queue before the frame ends.
TEST_F(enSceneRendererTest, AnOverlaySeenInTwoViewsIsDrawnOnceAfterThem) {
    enEgg* overlay = glyphEgg(2, 0);
    enView& v = enViewSet::instance().view(0);
    renderer().setCamera(&v);
    renderer().beginFrame(1.0f);
    for (int view = 0; view < 2; ++view) {
        renderer().beginView();
        // Only the first view passes true, and that is the one that queues the overlay; the second
        // must not add it again.
        renderer().drawEntity(overlay, view == 0);
        renderer().endView();
    }
    // Both views are over and nothing has reached the device yet, so the overlay cannot be covered
    // by a later view.
    EXPECT_TRUE(log().matching("DRAWUP").empty());
    EXPECT_EQ(renderer().deferred2DCount(), 1u);
    // Drawn outside the frame's first view without the deferred pass: neither drawn nor queued.
    renderer().drawPart2D(overlay, false, false);
    EXPECT_EQ(renderer().deferred2DCount(), 1u);
    // Ending the frame draws the queued overlays and empties the list.
    renderer().endFrame();
    // Each of the letters A and B is one draw. Four draws would mean one set for each view.
    EXPECT_EQ(log().matching("DRAWUP").size(), 2u) << "two glyphs, once";
    EXPECT_EQ(renderer().deferred2DCount(), 0u);
}

// Draws one box for each material and looks in the device log for the states that tell it apart.
// For the sign, 16777215 is 0x00FFFFFF, a factor whose top byte, the alpha, is 0.
TEST_F(enSceneRendererTest, MaterialStatesOfBoxesDrawnThroughTheQueue) {
    struct Case {
        const char* material;
        Lines present;  // lines the draw sets
        Lines absent;
    };
    const Case cases[] = {
        {"shader/sign", {"RS 60 16777215", "TSS 0 5 3", "RS 168 15"}, {"RS 27 1"}},  // opaque: alpha 0 from the factor
        {"shader/treecutout", {"RS 15 1", "RS 25 5", "RS 24 128"}, {"RS 27 1"}},
        {"shader/fencecutout", {"RS 24 16", "RS 27 1"}, {"RS 24 128"}},
        {"shader/treealpha", {"RS 27 1", "RS 14 0", "RS 24 0", "TSS 0 4 4"}, {}},
        {"shader/wireframe", {"RS 8 2", "RS 19 2", "RS 20 2"}, {}},
    };
    const std::vector<uint32_t> white(6, 0xFFFFFFFF);
    for (const Case& c : cases) {
        // Skips the seven characters of "shader/", so "shader/sign" is stored as "test\sign", the
        // path the last step uses again.
        const std::string path = std::string("test\\") + (c.material + 7);
        resources->addModel(path.c_str(), new sfTest::BoxModel(0.5f, 0.5f, 0.5f, c.material, nullptr, white.data()));
        enEgg* e = new enEgg();
        e->part3d()->setModel(enResourceRef::fromPath(path.c_str()));
        // Cleared just before the frame, so the lines found belong to this material and not to the
        // one before.
        log().clear();
        frame({e});
        // Twelve triangles, two for each face of the box, must go out in a single draw.
        EXPECT_EQ(log().matching("DRAWUP 4 12 24").size(), 1u) << c.material;
        for (const std::string& l : c.present) EXPECT_GE(log().find(l), 0) << c.material << ": " << l;
        // A negative result from find means that the line does not occur.
        for (const std::string& l : c.absent) EXPECT_LT(log().find(l), 0) << c.material << ": " << l;
        // Killing and then updating the manager takes the entity out before the next material is
        // tried.
        e->kill();
        enEggManager::instance().update();
    }
    // The next material finds the wireframe fill put back.
    enEgg* after = new enEgg();
    after->part3d()->setModel(enResourceRef::fromPath("test\\sign"));
    log().clear();
    frame({after});
    // The wireframe row set this state to 2. A material that does not ask for wireframe must find
    // 3 again, or it would be drawn as lines.
    EXPECT_GE(log().find("RS 8 3"), 0);
}

// The search takes the first batch of the ads material, checks its range and indices, and returns
// the box and normal of its vertices.
TEST_F(enSceneRendererTest, TheAdvertSurfaceIsTheFirstAdsBatchCheckedAgainstTheModel) {
    struct Case {
        const char* what;
        std::vector<sfTest::BatchModel::Batch> batches;
        bool found;
    };
    // Each batch gives a material, a first index and a count. Against nine indices, 3 + 9 = 12
    // runs past the end; the batch at 6 starts with index 7, but there are only six vertices.
    const Case cases[] = {
        {"no batch of the ads material", {{enName("shader/sign"), 0, 3}}, false},
        {"the first ads batch", {{enName("shader/sign"), 0, 3}, {enName("shader/ads"), 3, 3}, {enName("shader/ads"), 0, 3}}, true},
        {"a range past the index list", {{enName("shader/ads"), 3, 9}}, false},
        {"an index past the vertices", {{enName("shader/ads"), 6, 3}}, false},
        {"an empty range", {{enName("shader/ads"), 3, 0}}, false},
    };
    for (const Case& c : cases) {
        auto* model = new sfTest::BatchModel();
        // The first ads batch uses vertices 3 to 5, so the box runs from (2, 3, 4) to (6, 5, 4).
        // The second one would give 0 to 1 in x, so picking the wrong batch is noticed.
        model->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 3, 4}, {2, 5, 4}, {6, 3, 4}};
        model->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        model->indices = {0, 1, 2, 3, 4, 5, 7, 0, 1};
        model->batches = c.batches;
        // The row's position in the table makes a separate path for each model, so no row finds
        // the model of another.
        const std::string path = std::string("adverts\\") + std::to_string(&c - cases);
        resources->addModel(path.c_str(), model);
        en3d part;
        part.setModel(enResourceRef::fromPath(path.c_str()));
        // No coordinate in the model is -9, so any write to the outputs can be seen.
        float lo[3] = {-9, -9, -9}, hi[3] = {-9, -9, -9}, n[3] = {-9, -9, -9};
        EXPECT_EQ(renderer().findAdvertSurface(&part, lo, hi, n), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(lo[0], 2.0f) << c.what;
            EXPECT_EQ(hi[0], 6.0f) << c.what;
            EXPECT_EQ(hi[1], 5.0f) << c.what;
            EXPECT_EQ(n[2], -1.0f) << c.what;
        } else {
            EXPECT_EQ(lo[0], -9.0f) << c.what << ": outputs untouched";
        }
    }
    // A part that was given no model must answer false as well.
    en3d unnamed;
    float out[3];
    EXPECT_FALSE(renderer().findAdvertSurface(&unnamed, out, out, out));
}

TEST_F(enSceneRendererTest, TheSceneLoadedNoticeNamesTheSceneFile) {
    // Capture has to start before the notice is sent. Reading the captured text below also ends
    // the capture and gives standard output back.
    testing::internal::CaptureStdout();
    // The test registers no listener itself, so the line printed comes from one already in the
    // list.
    enSceneListeners::instance().notifyLoaded(enName("/data/pc/scenes/demo.xml"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Hardware was informed that scene [/data/pc/scenes/demo.xml] has been loaded\n"),
              std::string::npos);
}

}  // namespace
