// The effects drawn with OpenGL off screen through the whole renderer: particles of both blend
// kinds, a blob and a projected shadow on a track, car paint under the landscape's shadow, water
// reflecting the sky, and a tinted crowd sprite. Each picture is kept in test-output/ and probed
// against values worked out here.
#include "engine/core/en3d.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enShadowRequest.h"
#include "tests/engine/render/effectFixture.h"

#include <cmath>

namespace {

class enEffectPicturesTest : public EffectFixture {
protected:
    bool openGl() const override { return true; }
    void TearDown() override {
        if (!IsSkipped()) enParticleRecords::instance().reset();
        EffectFixture::TearDown();
    }
    /// Looking straight down from `height` above the origin (screen up is world -z).
    void lookDown(float height) { placeView({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, height, 0}); }
    static uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }
};

TEST_F(enEffectPicturesTest, BlendedAndAdditiveParticlesOverAGreyWall) {
    texel("particles\\steam", 0xFFFFFFFF);
    texel("test\\grey", 0xFF404040);
    sfTest::EffectModel* wall = addModel("test\\wall");
    // A wall at z = -20 facing the camera, opaque grey 0x40.
    std::vector<sfTest::FullVertex> quad = sfTest::boxTriangles(20, 20, 0.1f);
    wall->addMesh("shader/sign", quad, "test\\grey");
    wall->fitBox();
    enEgg* back = sfTest::modelEgg("Wall", "test\\wall", 0, 0, -20);
    back->setDrawPriority(5);
    enEgg* particlesAt = new enEgg();
    particlesAt->setDrawPriority(0);
    enEggManager::instance().update();
    enRandom::instance().seed();
    enParticleRecords& records = enParticleRecords::instance();
    records.reset();
    const char* kinds[2] = {"Blend", "Add"};
    enParticleSystem& system = rs().particles->system();
    for (int i = 0; i < 2; ++i) {
        enParticleRecord r;
        r.name = enName(kinds[i]);
        r.visualType = enName(kinds[i]);
        r.textureName = enResourceRef::fromPath("particles\\steam");
        r.spawnOffset = 0;
        r.birthDecayP = 0;
        const int32_t index = records.addOrReplace(r);
        enParticleRequest request;
        system.emit(request, index);
        enParticle& p = system.pool()[system.count() - 1];
        p.position = p.previousPosition = {i == 0 ? -2.0f : 2.0f, 0, -10};
        p.drawIntensity = 0.5f;  // 127 of 255
        p.drawSize = 10.0f;      // a quad 2 units wide
        p.recordIndex = index;
    }
    mainView();
    frame({back, particlesAt});
    const std::vector<uint32_t> px = pixels("enEffectParticles.png");
    const uint32_t blend = pixelAt(px, {-2, 0, -10}), add = pixelAt(px, {2, 0, -10}), wallOnly = pixelAt(px, {0, 4, -20});
    EXPECT_TRUE(near(wallOnly, 0x404040, 2)) << std::hex << wallOnly;
    // Blend: white at alpha 127/255 over 0x40; add: grey 127 plus 0x40.
    const uint32_t blended = uint32_t(std::lround(255.0 * 127 / 255 + 64.0 * 128 / 255));
    EXPECT_TRUE(near(blend, blended * 0x010101u, 3)) << std::hex << blend;
    EXPECT_TRUE(near(add, (127 + 64) * 0x010101u, 3)) << std::hex << add;
}

TEST_F(enEffectPicturesTest, ABlobAndAProjectedShadowOnATrack) {
    texel("test\\track", 0xFFC8C8C8);
    texel("test\\white", 0xFFFFFFFF);
    texel("misc/shadow/shadow", 0xFF000000);  // opaque everywhere: the blob's alpha is its fade alone
    sfTest::EffectModel* track = addModel("test\\track");
    track->addMesh("shader/sign", sfTest::groundQuad(-20, -20, 20, 20, 0), "test\\track");
    // Flagged (blob) ground for x >= 0, unflagged (projected) for x < 0.
    track->grid = sfTest::flatGrid(-20, -20, 1.0f, 40, 0.0f, [](int ix, int) { return ix >= 20; });
    track->fitBox();
    enEgg* landscape = sfTest::modelEgg("landscape", "test\\track", 0, 0, 0);
    landscape->part3d()->setShadow(enShadowRequest::create(0, 1, landscape, 5.0f));
    landscape->setDrawPriority(4);
    // The casters: half a unit boxes a unit above the ground; the projected one's shadow image is
    // its white silhouette of choice 3 of its "LOD" switch.
    sfTest::EffectModel* car = addModel("test\\car");
    car->addMesh("shader/sign", sfTest::boxTriangles(0.5f, 0.5f, 0.5f), "test\\white").switchName = enName("LOD");
    car->meshes[0]->switchChoice = 1;
    car->addMesh("shader/makeshadow", sfTest::boxTriangles(0.5f, 0.5f, 0.5f), "test\\white").switchName = enName("LOD");
    car->meshes[1]->switchChoice = 3;
    car->addSwitch("LOD", 3);
    car->fitBox();
    enEgg* blobCaster = sfTest::modelEgg("Blob", "test\\car", 5, 1, 0);
    blobCaster->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kBlob, 0, blobCaster, 5.0f));
    enEgg* projectedCaster = sfTest::modelEgg("Car0", "test\\car", -5, 1, 0);
    projectedCaster->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, projectedCaster, 5.0f));
    blobCaster->setDrawPriority(5);
    projectedCaster->setDrawPriority(5);
    enEgg* last = new enEgg();
    last->setDrawPriority(0);
    enEggManager::instance().update();
    lookDown(20.0f);
    frame({blobCaster, projectedCaster, landscape, last});
    const std::vector<uint32_t> px = pixels("enEffectShadows.png");
    const uint32_t ground = pixelAt(px, {0, 0, -6});
    EXPECT_TRUE(near(ground, 0xC8C8C8, 2)) << std::hex << ground;
    // The blob beside its caster: fade 1 (the box centre is a unit up), alpha 160 of black.
    const uint32_t blob = pixelAt(px, {4.2f, 0, 0});
    const uint32_t blobGrey = uint32_t(std::lround(200.0 * (255 - 160) / 255));
    EXPECT_TRUE(near(blob, blobGrey * 0x010101u, 3)) << std::hex << blob;
    // The projected silhouette where the sun's line through the caster meets the ground (toLight
    // (-2, 1, -1) / sqrt 6 by default): the frame times 1 - 0x50/255.
    const uint32_t shadow = pixelAt(px, {-3, 0, 1});
    const uint32_t shadowGrey = uint32_t(std::lround(200.0 * (255 - 0x50) / 255));
    EXPECT_TRUE(near(shadow, shadowGrey * 0x010101u, 3)) << std::hex << shadow;
    // Off the silhouette the unflagged ground keeps its colour.
    const uint32_t beside = pixelAt(px, {-3, 0, 4});
    EXPECT_TRUE(near(beside, 0xC8C8C8, 2)) << std::hex << beside;
}

TEST_F(enEffectPicturesTest, CarPaintUnderTheLandscapesShadowAndItsOwnReflection) {
    texel("test\\red", 0xFFC00000);
    texel("test\\white", 0xFFFFFFFF);
    texel("test\\blue", 0xFF0000FF);
    texel("envmaps/black", 0x00000000);
    const float sun[3] = {0.6f, -0.8f, 0.0f};
    enBroker::instance().setVec3(enName("Lights/Solar/Direction"), sun);
    // The car: a box painted "shader/carshiny" with a red base texture.
    sfTest::EffectModel* carModel = addModel("test\\car");
    carModel->addMesh("shader/carshiny", sfTest::boxTriangles(1.0f, 0.5f, 1.0f), "test\\red");
    carModel->fitBox();
    enEgg* car = sfTest::modelEgg("Car0", "test\\car", 0, 0, 0);
    car->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, car, 5.0f));
    // The landscape: a ground with a grid, and, as its choice-2 shadow geometry, a blocker high
    // above the half of the car with z > 0 (drawn both ways round into "shadow0").
    sfTest::EffectModel* ground = addModel("test\\ground");
    ground->addMesh("shader/sign", sfTest::groundQuad(-20, -20, 20, 20, -0.5f), "test\\white");
    sfTest::EffectMesh& blocker = ground->addMesh("shader/makeshadow", sfTest::groundQuad(-20, 0, 20, 5, 3.0f), "test\\white");
    blocker.switchName = enName("rootswitch");
    blocker.switchChoice = 2;
    blocker.objectFlags = 0x20;
    ground->addSwitch("rootswitch", 2);
    ground->grid = sfTest::flatGrid(-20, -20, 2.0f, 20, -0.5f, [](int, int) { return true; });
    ground->fitBox();
    enEgg* landscape = sfTest::modelEgg("landscape", "test\\ground", 0, 0, 0);
    landscape->part3d()->setShadow(enShadowRequest::create(0, 1, landscape, 5.0f));
    // "Layer0": a blue wall the reflection layer sees toward the car.
    sfTest::EffectModel* wallModel = addModel("test\\wall");
    wallModel->addMesh("shader/sign", sfTest::boxTriangles(30, 30, 0.1f), "test\\blue");
    wallModel->fitBox();
    sfTest::modelEgg("Layer0", "test\\wall", 0, 0, -30);
    car->setDrawPriority(5);
    landscape->setDrawPriority(4);
    enEgg* last = new enEgg();
    last->setDrawPriority(0);
    enEggManager::instance().update();
    enRenderLayer reflection;
    reflection.source = enName("Car0");
    reflection.targetName = enResourceRef::fromPath("reflection0");
    reflection.depthName = enResourceRef::fromPath("reflection0DS");
    reflection.entities = {enName("Layer0")};
    reflection.fieldOfView = 70.0f;
    reflection.size = 256;
    enRenderLayerList::instance().add(reflection);
    lookDown(20.0f);
    // The first frame gives the car its shadow marks; the second draws with them.
    frame({car, landscape, last});
    frame({car, landscape, last});
    const std::vector<uint32_t> px = pixels("enEffectCarPaint.png");
    EXPECT_TRUE(renderer().offscreenPasses().targets().findColour(enResourceRef::fromPath("shadow0")));
    // The roof faces the camera: no reflection. Lit fully where the sun reaches it; in the
    // blocker's shadow only by the halved ambient term of "shader/carshiny".
    const uint32_t sunny = pixelAt(px, {0, 0.5f, -0.5f}), shaded = pixelAt(px, {0, 0.5f, 0.5f});
    EXPECT_TRUE(near(sunny, 0xC00000, 4)) << std::hex << sunny;
    EXPECT_TRUE(near(shaded, 0x600000, 4)) << std::hex << shaded;
}

TEST_F(enEffectPicturesTest, WaterReflectsTheSkyOverItsOwnTexture) {
    texel("test\\green", 0xFF00FF00);
    texel("test\\blue", 0xFF0000FF);
    sfTest::EffectModel* water = addModel("test\\water");
    water->addMesh("shader/water", sfTest::groundQuad(-30, -30, 30, 30, 0), "test\\green");
    water->fitBox();
    enEgg* pond = sfTest::modelEgg("Pond", "test\\water", 0, 0, 0);
    sfTest::EffectModel* skyModel = addModel("test\\sky");
    sfTest::EffectMesh& dome = skyModel->addMesh("shader/sign", sfTest::groundQuad(-200, -200, 200, 200, 30), "test\\blue");
    dome.objectFlags = 0x20;  // seen from below in the mirror
    skyModel->fitBox();
    sfTest::modelEgg("Sky", "test\\sky", 0, 0, 0);
    enEggManager::instance().update();
    auto* level = new enMarkerList();
    level->append({0, 0, 0, 0, 0, 0});
    enMarkerListRegistry::instance().set(enName("WaterLevel"), level);
    enRenderLayer mirror;
    mirror.source = enName("Pond");
    mirror.targetName = enResourceRef::fromPath("reflectionwater");
    mirror.depthName = enResourceRef::fromPath("reflectionwaterDS");
    mirror.entities = {enName("Sky")};
    mirror.kind = 1;
    mirror.size = 256;
    enRenderLayerList::instance().add(mirror);
    // Looking down at 45 degrees from 10 above.
    const float h = 0.70710678f;
    placeView({1, 0, 0}, {0, h, -h}, {0, h, h}, {0, 10, 10});
    frame({pond});
    const std::vector<uint32_t> px = pixels("enEffectWater.png");
    enMarkerListRegistry::instance().set(enName("WaterLevel"), nullptr);
    // Reflection x 0.8 (the bump stage's luminance) at 0x70/255 over the green water.
    const double k = 112.0 / 255.0;
    const uint32_t expected = uint32_t(std::lround(255.0 * (1.0 - k))) << 8 | uint32_t(std::lround(255.0 * 0.8 * k));
    const uint32_t seen = pixelAt(px, {0, 0, 0});
    EXPECT_TRUE(near(seen, expected, 4)) << std::hex << seen << " expected " << expected;
}

TEST_F(enEffectPicturesTest, SpritesKeepTheirTexturesLeftOnTheCamerasLeftAndACrowdSpriteTintsItsGreyTexels) {
    // Two texels each. The crowd's: a grey of red 0x80 and no blue (tinted), and an orange with a
    // little blue (its own). The others': red, then blue, under a white vertex colour.
    sfTest::TexelTexture* crowd = resources->textures.add("test\\crowd", 2, 1, {0xFF808000, 0xFFFF8010});
    sfTest::TexelTexture* plain = resources->textures.add("test\\leftright", 2, 1, {0xFFC00000, 0xFF0000C0});
    ASSERT_TRUE(crowd->drawTexture());
    ASSERT_TRUE(plain->drawTexture());
    struct Case {
        const char* material;
        const char* texture;
        uint32_t colour;
        uint32_t left, right;  // what the quad's first and second texel columns show
    };
    const Case cases[] = {
        {"shader/sprite", "test\\leftright", 0xFFFFFFFF, 0xC00000, 0x0000C0},
        {"shader/spritey", "test\\leftright", 0xFFFFFFFF, 0xC00000, 0x0000C0},
        {"shader/crowdspritey", "test\\crowd", 0xFF00FF00, 0x008000, 0xFF8010},  // red 0x80 times the green tint
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "test\\sprite" + std::to_string(n++);
        sfTest::EffectModel* sprite = addModel(name.c_str());
        // A quad facing the camera 10 in front (clockwise on screen, as the plain sprite culls), its
        // centre (in the normals) at the origin of the model, its first texel column on its -x half.
        std::vector<sfTest::FullVertex> quad;
        const float corners[6][4] = {{-2, 2, 0, 0}, {2, -2, 1, 1}, {-2, -2, 0, 1}, {-2, 2, 0, 0}, {2, 2, 1, 0}, {2, -2, 1, 1}};
        for (const auto& k : corners) {
            sfTest::FullVertex v;
            v.position[0] = k[0], v.position[1] = k[1], v.position[2] = 0;
            v.normal[0] = v.normal[1] = v.normal[2] = 0;
            v.uv0[0] = k[2], v.uv0[1] = k[3];
            v.colour = c.colour;
            quad.push_back(v);
        }
        sprite->addMesh(c.material, quad, c.texture);
        sprite->fitBox();
        enEgg* e = sfTest::modelEgg("Sprite", name.c_str(), 0, 0, -10);
        enEggManager::instance().update();
        mainView();
        frame({e});
        const std::vector<uint32_t> px = pixels((std::string("enEffectSprite") + std::to_string(n) + ".png").c_str());
        // The camera looks along -z with +x on its right: the first column shows on the left, as the
        // quad stores it, whether the sprite faces the screen or turns about the vertical.
        const uint32_t left = pixelAt(px, {-1, 0, -10}), right = pixelAt(px, {1, 0, -10});
        EXPECT_TRUE(near(left, c.left, 3)) << c.material << std::hex << " " << left;
        EXPECT_TRUE(near(right, c.right, 3)) << c.material << std::hex << " " << right;
        e->kill();
        enEggManager::instance().update();
    }
}

}  // namespace

namespace {

TEST_F(enEffectPicturesTest, EveryProgramOfTheTableCompilesAndLinksWithItsPass) {
    const char* const shaders[] = {
        "shader/noise",     "shader/noise_simple", "shader/particle",    "shader/envmap",     "shader/dynenvmap",
        "shader/dynenvmap_nocolor", "shader/dynenvmap_alpha", "shader/color", "shader/dynenvmap_nocolor_alpha", "shader/shadow",
        "shader/base_skin", "shader/crowd_skin",  "shader/water",       "shader/surf",       "shader/bonus",
        "shader/ufo",       "shader/watersimple", "shader/bump_dot3",   "shader/bump_cube",  "shader/sprite",
        "shader/spritey",   "shader/crowdspritey", "shader/megacar",    "shader/sky",        "shader/chrome",
        "shader/chromreal", "shader/runningwater",
    };
    for (const char* name : shaders) {
        auto* type = const_cast<enShaderType*>(rs().shaderRegistry->shader(enName(name)));
        ASSERT_NE(type, nullptr) << name;
        testing::internal::CaptureStdout();
        type->createDeviceObjects();
        for (size_t i = 0; i < type->passCount(); ++i) {
            enShaderPass* p = type->pass(i);
            EXPECT_EQ(p->vertexShader() != nullptr, p->hasVertexProgram()) << name << " pass " << i;
            EXPECT_EQ(p->pixelShader() != nullptr, p->hasPixelProgram()) << name << " pass " << i;
            EXPECT_NE(p->declaration(), nullptr) << name << " pass " << i;
            // Linked with the generated halves it meets when drawn: the pass's states, its layout.
            state().resetAll();
            enPassContext c = context(0, 0);
            p->applyStates(c);
            state().bindings().setVertexShader(p->vertexShader());
            state().bindings().setVertexDeclaration(p->declaration());
            state().bindings().setPixelShader(p->pixelShader());
            uint32_t passes = 0;
            EXPECT_EQ(rs().device()->validateDevice(&passes), GFX_OK) << name << " pass " << i;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("gfxGlPrograms"), std::string::npos) << name << ": " << out;
        state().resetAll();
    }
}

}  // namespace
