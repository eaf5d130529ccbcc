// The particle renderer's draw on the recording back-end: the batches by blend mode, additive
// ones first, the particles skipped, the colours, corners and tails written into the shared
// buffer, model particles, and the switch that turns particle drawing off.
#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "tests/engine/render/effectFixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

class enParticleBatchTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        if (HasFatalFailure()) return;
        enRandom::instance().seed();
        enParticleRecords::instance().reset();
        texel("particles\\steam", 0xFFFFFFFF);
    }
    void TearDown() override {
        enParticleRecords::instance().reset();
        EffectFixture::TearDown();
    }
    enParticleRenderer& particles() { return *rs().particles; }

    /// A record that leaves its particles where they are born.
    int32_t record(const char* name, const char* visualType, const char* texture = "particles\\steam", int32_t renderMode = 0,
                   const char* model = nullptr) {
        enParticleRecord r;
        r.name = enName(name);
        if (visualType) r.visualType = enName(visualType);
        if (texture) r.textureName = enResourceRef::fromPath(texture);
        if (model) r.modelName = enResourceRef::fromPath(model);
        r.renderMode = renderMode;
        r.spawnOffset = 0;
        r.birthDecayP = 0;
        return enParticleRecords::instance().addOrReplace(r);
    }
    /// One particle of the record, then its drawn values set directly.
    enParticle& particle(int32_t recordIndex, float x, float y, float z, float intensity = 0.5f, float size = 10.0f) {
        enParticleRequest request;
        request.position[0] = x, request.position[1] = y, request.position[2] = z;
        particles().system().emit(request, recordIndex);
        enParticle& p = particles().system().pool()[particles().system().count() - 1];
        p.position = p.previousPosition = {x, y, z};
        p.velocity = {0, 0, 0};
        p.drawIntensity = intensity;
        p.drawSize = size;
        p.rotationAngle = 0;
        p.recordIndex = recordIndex;
        return p;
    }
    /// The particle draw of one view from the main camera (at the origin, looking along -z).
    void draw(float interpolation = 1.0f) {
        renderer().setCamera(&mainView());
        rs().transformStack->select(0);
        particles().draw(interpolation);
    }
    /// The draws made, as (first vertex, triangles).
    std::vector<std::pair<uint32_t, uint32_t>> draws() {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const std::string& l : log().matching("DRAW ")) {
            unsigned type = 0, first = 0, count = 0;
            if (std::sscanf(l.c_str(), "DRAW %u %u %u", &type, &first, &count) == 3) out.emplace_back(first, count);
        }
        return out;
    }
    /// The billboard vertices from the shared buffer, from a first vertex.
    std::vector<enParticleVertex> vertices(uint32_t first, uint32_t count) {
        gfxVertexBuffer* b = rs().bufferManager->dynamicVertexBuffer(0)->buffer();
        void* bytes = nullptr;
        std::vector<enParticleVertex> out(count);
        if (b->lock(0, 0, &bytes, GFX_LOCK_READONLY) == GFX_OK) {
            std::memcpy(out.data(), static_cast<uint8_t*>(bytes) + size_t(first) * sizeof(enParticleVertex), count * sizeof(enParticleVertex));
            b->unlock();
        }
        return out;
    }
};

TEST_F(enParticleBatchTest, BatchesGoByRecordWithTheAdditiveOnesFirstAndSkipFaintOrNearParticles) {
    // One batch per record; each batch is told apart by how many of its particles are drawn.
    struct Batch {
        const char* visualType;
        int drawn;
        uint32_t colour;  // of a particle of intensity 0.5 (127 of 255)
    };
    const Batch batches[] = {
        {"Blend", 1, 0x7FFFFFFF}, {"Add", 2, 0xFF7F7F7F},         {"Solid", 3, 0xFFFFFFFF},
        {"Color Absorb", 4, 0xFF7F7F7F}, {"Density Absorb", 5, 0xFF7F7F7F}, {"Glow", 6, 0x7FFFFFFF},  // any other name blends
    };
    std::vector<int32_t> index;
    for (const Batch& b : batches) index.push_back(record((std::string("particle/") + b.visualType).c_str(), b.visualType));
    for (size_t i = 0; i < index.size(); ++i)
        for (int k = 0; k < batches[i].drawn; ++k) particle(index[i], float(k), 0, -10);
    // Never drawn: too faint (3 of 255, whatever the mode), closer than a unit, behind the camera,
    // and records with a texture but no blend mode, or with neither.
    particle(index[0], 0, 0, -10, 3.0f / 255.0f);
    particle(index[2], 0, 0, -10, 3.0f / 255.0f);
    particle(index[0], 0, 0, -0.5f);
    particle(index[0], 0, 0, 5.0f);
    particle(record("particle/untyped", nullptr), 0, 0, -10);
    particle(record("particle/bare", nullptr, nullptr), 0, 0, -10);
    log().clear();
    draw();
    const auto d = draws();
    const int order[] = {1, 0, 2, 3, 4, 5};  // "Add" before the lower record of "Blend"
    ASSERT_EQ(d.size(), 6u);
    for (size_t i = 0; i < d.size(); ++i) {
        const Batch& b = batches[order[i]];
        EXPECT_EQ(d[i].second, uint32_t(2 * b.drawn)) << b.visualType;
        const std::vector<enParticleVertex> v = vertices(d[i].first, 6);
        for (const enParticleVertex& vertex : v) EXPECT_EQ(vertex.colour, b.colour) << b.visualType;
    }
    // The "Blend" batch reserved room for all four of its particles (96-byte aligned) though it drew one.
    EXPECT_EQ(d[1].first % 4, 0u);
    // Every batch list is kept, emptied at the next draw.
    EXPECT_EQ(particles().batches().size(), 6u);
    particles().system().clear();
    log().clear();
    draw();
    EXPECT_TRUE(draws().empty());
    for (const auto& [record, list] : particles().batches()) EXPECT_TRUE(list.empty()) << record;
}

TEST_F(enParticleBatchTest, CornersFollowTheRenderModeWithTailsBehindTheMotion) {
    struct Corners {
        float c1[3], c2[3], c3[3], c4[3];
    };
    struct Case {
        const char* what;
        int32_t mode;
        float velocity[3];
        float rotation;
        Corners expected;
    };
    // A particle of size 10 (half width 1) at (0, 0, -10) moving along +x at 3 units a second.
    const Case cases[] = {
        {"facing the camera", 0, {3, 0, 0}, 0.0f, {{-1, 1, -10}, {1, 1, -10}, {-1, -1, -10}, {1, -1, -10}}},
        {"spinning a quarter turn about the view", 1, {3, 0, 0}, 1.5707964f, {{1, 1, -10}, {1, -1, -10}, {-1, 1, -10}, {-1, -1, -10}}},
        {"along the velocity", 2, {3, 0, 0}, 0.0f, {{1, 1, -10}, {1, -1, -10}, {-1, 1, -10}, {-1, -1, -10}}},
        {"a tail of a sixth of a second", 3, {3, 0, 0}, 0.0f, {{1, 1, -10}, {1, -1, -10}, {-0.5f, 1, -10}, {-0.5f, -1, -10}}},
        {"a tail of five thirds of a second", 4, {3, 0, 0}, 0.0f, {{1, 1, -10}, {1, -1, -10}, {-5, 1, -10}, {-5, -1, -10}}},
        {"a tail of one tick", 5, {3, 0, 0}, 0.0f, {{1, 1, -10}, {1, -1, -10}, {-0.1f, 1, -10}, {-0.1f, -1, -10}}},
        {"at rest a velocity mode has no area", 2, {0, 0, 0}, 0.0f, {{0, 0, -10}, {0, 0, -10}, {0, 0, -10}, {0, 0, -10}}},
        {"a mode past 5 faces the camera", 6, {3, 0, 0}, 0.7f, {{-1, 1, -10}, {1, 1, -10}, {-1, -1, -10}, {1, -1, -10}}},
    };
    for (const Case& c : cases) {
        particles().system().clear();
        enParticle& p = particle(record((std::string("particle/mode") + std::to_string(c.mode)).c_str(), "Blend", "particles\\steam", c.mode), 0, 0, -10);
        p.velocity = {c.velocity[0], c.velocity[1], c.velocity[2]};
        p.rotationAngle = c.rotation;
        log().clear();
        draw();
        const auto d = draws();
        ASSERT_EQ(d.size(), 1u) << c.what;
        const std::vector<enParticleVertex> v = vertices(d[0].first, 6);
        const enParticleVertex* corner[4] = {&v[0], &v[1], &v[2], &v[4]};
        const float* expected[4] = {c.expected.c1, c.expected.c2, c.expected.c3, c.expected.c4};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(corner[k]->x, expected[k][0], 1e-5) << c.what << " corner " << k + 1;
            EXPECT_NEAR(corner[k]->y, expected[k][1], 1e-5) << c.what << " corner " << k + 1;
            EXPECT_NEAR(corner[k]->z, expected[k][2], 1e-5) << c.what << " corner " << k + 1;
        }
        // Two triangles (C1, C2, C3) and (C2, C4, C3) with the corners' fixed coordinates.
        EXPECT_EQ(v[3].x, v[1].x) << c.what;
        EXPECT_EQ(v[5].x, v[2].x) << c.what;
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(corner[k]->u, uv[k][0]) << c.what;
            EXPECT_EQ(corner[k]->v, uv[k][1]) << c.what;
        }
    }
}

TEST_F(enParticleBatchTest, ThePositionIsInterpolatedBetweenTicks) {
    enParticle& p = particle(record("particle/moving", "Blend"), 0, 0, -10);
    p.previousPosition = {0, 0, -10};
    p.position = {4, 0, -10};
    log().clear();
    draw(0.25f);
    const auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(vertices(d[0].first, 1)[0].x, 1.0f - 1.0f, 1e-5) << "x = 0 + 4 x 0.25, less the half width";
}

TEST_F(enParticleBatchTest, AModelParticleIsDrawnAtOnceAtItsPlaceAndAMissingModelNotAtAll) {
    sfTest::EffectModel* model = addModel("particles\\rock");
    model->addMesh("shader/sign", sfTest::boxTriangles(0.1f, 0.1f, 0.1f));
    model->fitBox();
    const int32_t rock = record("particle/rock", nullptr, nullptr, 0, "particles\\rock");
    const int32_t missing = record("particle/missing", nullptr, nullptr, 0, "particles\\nothing");
    particle(rock, 1, 2, -7);
    particle(rock, 3, 4, -9);
    particle(missing, 0, 0, -5);
    log().clear();
    draw();
    EXPECT_EQ(model->meshes[0]->draws, 2);
    // Each is placed before the next particle moves the one instance they share.
    const auto world = log().matching("XF 256");
    ASSERT_GE(world.size(), 2u);
    EXPECT_EQ(world[world.size() - 2], "XF 256 1 1 1 -7");
    EXPECT_EQ(world.back(), "XF 256 1 1 1 -9");
}

TEST_F(enParticleBatchTest, TurnedOffParticlesAreSimulatedButNotDrawn) {
    const int32_t steam = record("particle/steam", "Blend");
    particle(steam, 0, 0, -10);
    enEgg* ground = new enEgg();
    ground->setDrawPriority(0);  // reaching the particles' draw priority draws them
    for (bool enabled : {true, false}) {
        enBroker::instance().setBool(enName("DirectX/Particles/Enable"), enabled);
        log().clear();
        frame({ground});
        EXPECT_EQ(draws().size(), enabled ? 1u : 0u) << enabled;
    }
    const int32_t tick = particles().system().tickCounter();
    particles().tick();
    EXPECT_EQ(particles().system().tickCounter(), tick + 1);
}

}  // namespace
