// The damage deformer: the broker settings and the values they refuse, the threshold, snapping,
// one impact's strength, move limits and darkening, skipped records, a mesh without colours, and
// the renderer's sequence: a private dented copy for one instance, the shared mesh and a second
// instance untouched, the list emptied in every case.
#include "tests/support/deformScenario.h"
#include "tests/support/modelFixture.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/model/enMeshDeformer.h"
#include "engine/model/enModelInstance.h"

#include <cmath>
#include <limits>

namespace {

/// A model holding a geometry of its own, as an instance's swapped-in copy stands.
struct DeformRig {
    DeformRig(int32_t side = 5, float spacing = 0.1f, uint32_t colour = 0xFFC8C8C8) {
        model.geometryRecord = sfTest::gridGeometry(side, spacing, colour);
        rest = sfTest::gridGeometry(side, spacing, colour);
    }
    /// The vertex at grid (x, z).
    float* vertex(int32_t x, int32_t z, int32_t side = 5) { return &model.geometryRecord->positions[size_t(3 * (z * side + x))]; }
    uint32_t colour(int32_t x, int32_t z, int32_t side = 5) { return model.geometryRecord->colours[size_t(z * side + x)]; }
    enModel model;
    std::unique_ptr<enModelGeometry> rest;
    enMeshDeformer deformer;
};

enImpactRecord impact(float x, float y, float z, float speed, float dy = -1.0f) {
    enImpactRecord r;
    r.position[0] = x, r.position[1] = y, r.position[2] = z;
    r.direction[1] = dy;
    r.speed = speed;
    return r;
}

TEST(enMeshDeformer, SettingsComeFromTheBrokerAndBadValuesKeepTheCurrentOnes) {
    enBroker& b = enBroker::instance();
    b.clear();
    enMeshDeformer d;
    d.readSettings();
    EXPECT_FLOAT_EQ(d.settings.thresholdSpeed, 4.0f) << "no keys: the defaults";
    EXPECT_FLOAT_EQ(d.settings.radiusSquared, 0.04f);
    b.setFloat(enName("DirectX/Damage/ThresholdSpeed"), 6.0f);
    b.setBool(enName("DirectX/Damage/MoveVerts"), false);
    b.setFloat(enName("DirectX/Damage/DarkenStrength"), 2.0f);
    b.setFloat(enName("DirectX/Damage/EnvMapFadeStrength"), 3.0f);
    b.setBool(enName("DirectX/Damage/RemoveEnvMap"), true);
    d.readSettings();
    EXPECT_FLOAT_EQ(d.settings.thresholdSpeed, 6.0f);
    EXPECT_FALSE(d.settings.moveVerts);
    EXPECT_FLOAT_EQ(d.settings.darkenStrength, 2.0f);
    EXPECT_FLOAT_EQ(d.settings.envMapFadeStrength, 3.0f);
    EXPECT_TRUE(d.settings.removeEnvMap);
    struct Case {
        const char* key;
        float value;
    };
    const Case refused[] = {{"DirectX/Damage/RadiusOfInfluenceSquared", 0.0f},
                            {"DirectX/Damage/RadiusOfInfluenceSquared", -1.0f},
                            {"DirectX/Damage/RadiusOfInfluenceSquared", std::numeric_limits<float>::quiet_NaN()},
                            {"DirectX/Damage/ThresholdSpeed", std::numeric_limits<float>::infinity()},
                            {"DirectX/Damage/MaxMovePerImpact", std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : refused) {
        b.setFloat(enName(c.key), c.value);
        d.readSettings();
    }
    EXPECT_FLOAT_EQ(d.settings.radiusSquared, 0.04f);
    EXPECT_FLOAT_EQ(d.settings.thresholdSpeed, 6.0f);
    EXPECT_FLOAT_EQ(d.settings.maxMovePerImpact, 0.2f);
    b.clear();
}

TEST(enMeshDeformer, TheThresholdMustBeExceeded) {
    enMeshDeformer d;
    std::vector<enImpactRecord> list;
    EXPECT_FALSE(d.shouldDeform(nullptr));
    EXPECT_FALSE(d.shouldDeform(&list)) << "an empty list has speed 0";
    list = {impact(0, 0, 0, 3.0f), impact(0, 0, 0, 4.0f)};
    EXPECT_FALSE(d.shouldDeform(&list)) << "4.0 only equals the threshold";
    list.push_back(impact(0, 0, 0, 4.01f));
    EXPECT_TRUE(d.shouldDeform(&list));
}

TEST(enMeshDeformer, SnapsToTheNearestVertexTheFirstOnTies) {
    DeformRig r;
    const std::vector<enImpactRecord> none;
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &none, nullptr));
    // Snapping works on the deformed geometry while a deformation runs; try it through one impact.
    enModel empty;
    empty.geometryRecord = std::make_unique<enModelGeometry>();
    std::vector<enImpactRecord> one = {impact(0.3f, 0, 0.3f, 20.0f)};
    EXPECT_TRUE(r.deformer.deform(empty.geometryRecord.get(), &empty, &one, nullptr)) << "no vertices: nothing to move, no failure";
    // Halfway between vertices (0, 0) and (0.1, 0) of the grid's middle row: the first is taken.
    std::vector<enImpactRecord> tie = {impact(0.05f, 0, 0.0f, 20.0f)};
    r.deformer.settings.darkenVerts = false;
    r.deformer.settings.radiusSquared = 0.0001f;  // only the snapped vertex is reached
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &tie, nullptr));
    EXPECT_FLOAT_EQ(r.vertex(2, 2)[1], -0.2f) << "the centre vertex (0, 0) moved";
    EXPECT_FLOAT_EQ(r.vertex(3, 2)[1], 0.0f);
}

TEST(enMeshDeformer, OneImpactsStrengthMoveAndDarkening) {
    DeformRig r;
    // Speed 20: strength factor 0.99, so the impact vertex gets e = min(0.99, 0.2) = 0.2.
    std::vector<enImpactRecord> list = {impact(0.01f, 0.0f, -0.01f, 20.0f)};  // snaps to the centre vertex
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &list, nullptr));
    EXPECT_FLOAT_EQ(r.deformer.applyImpact(list[0], 0.99f, 1.0f), 0.0f) << "outside a deformation nothing is reached";
    EXPECT_FLOAT_EQ(r.vertex(2, 2)[1], -0.2f) << "moved by e times the direction";
    // 0xC8 = 200 kept at 90% (f = 1 - 0.2 x 0.5): 180 = 0xB4, alpha kept.
    EXPECT_EQ(r.colour(2, 2), 0xFFB4B4B4u);
    // A neighbour 0.1 away: e = (1 - 0.01 / 0.04) x 0.99 = 0.7425, capped to 0.2 too.
    EXPECT_FLOAT_EQ(r.vertex(3, 2)[1], -0.2f);
    // Two cells away (d2 = 0.04): e = 0, untouched.
    EXPECT_FLOAT_EQ(r.vertex(4, 2)[1], 0.0f);
    EXPECT_EQ(r.colour(4, 2), 0xFFC8C8C8u);
}

TEST(enMeshDeformer, MovesStopAtTheTotalLimit) {
    DeformRig r;
    r.deformer.settings.darkenVerts = false;
    // Each impact moves the vertex 0.2 down: after one it is 0.2 from its place, a second would take it
    // to 0.4 (squared 0.16, not below the limit), so it stays.
    std::vector<enImpactRecord> list = {impact(0, 0, 0, 20.0f), impact(0, -0.2f, 0, 20.0f), impact(0, -0.2f, 0, 20.0f)};
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &list, nullptr));
    EXPECT_FLOAT_EQ(r.vertex(2, 2)[1], -0.2f);
    // A move scale halves the step.
    DeformRig half;
    std::vector<enImpactRecord> scaled = {impact(0, 0, 0, 20.0f)};
    scaled[0].moveScale = 0.5f;
    ASSERT_TRUE(half.deformer.deform(half.rest.get(), &half.model, &scaled, nullptr));
    EXPECT_FLOAT_EQ(half.vertex(2, 2)[1], -0.1f);
}

TEST(enMeshDeformer, HandledRecordsAndMeshesWithoutColours) {
    DeformRig r;
    std::vector<enImpactRecord> list = {impact(0, 0, 0, 20.0f)};
    list[0].handled = 1;
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &list, nullptr));
    EXPECT_FLOAT_EQ(r.vertex(2, 2)[1], 0.0f) << "a handled record is skipped";
    EXPECT_EQ(r.colour(2, 2), 0xFFC8C8C8u);
    DeformRig bare;
    bare.model.geometryRecord->colours.clear();
    list[0].handled = 0;
    ASSERT_TRUE(bare.deformer.deform(bare.rest.get(), &bare.model, &list, nullptr));
    EXPECT_FLOAT_EQ(bare.vertex(2, 2)[1], -0.2f) << "no colours: only moved";
    // A speed that is not a number reaches no vertex (and darkens none by a factor that is none).
    list[0].speed = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(r.deformer.deform(r.rest.get(), &r.model, &list, nullptr));
    EXPECT_FLOAT_EQ(r.vertex(2, 2)[1], 0.0f);
    EXPECT_EQ(r.colour(2, 2), 0xFFC8C8C8u);
    EXPECT_FALSE(r.deformer.deform(r.rest.get(), nullptr, &list, nullptr));
    EXPECT_FALSE(r.deformer.deform(r.rest.get(), &r.model, nullptr, nullptr));
    enModel none;
    EXPECT_FALSE(r.deformer.deform(r.rest.get(), &none, &list, nullptr));
}

class enMeshDeformerDrawTest : public ModelFixture {};

TEST_F(enMeshDeformerDrawTest, TheRenderersSequenceDentsOneInstanceOnly) {
    enModelDescription d;
    d.hasGeometry = true;
    sfTest::appendGrid(d, 5, 0.1f, 0xFFC8C8C8);
    d.root.children.push_back(sfTest::meshRecord(0, 25, 0, 96, "default"));
    addModel("cars\\dent", d);
    enEgg* hit = egg("cars\\dent");
    enEgg* other = egg("cars\\dent");
    hit->part3d()->setImpactList(new std::vector<enImpactRecord>{impact(0, 0, 0, 3.0f)});
    frame({hit, other});
    EXPECT_TRUE(hit->part3d()->impactList()->empty()) << "emptied although too soft";
    auto* instance = dynamic_cast<enModelInstance*>(hit->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->privateGeometry, nullptr);

    hit->part3d()->impactList()->push_back(impact(0, 0, 0, 20.0f));
    frame({hit, other});
    EXPECT_TRUE(hit->part3d()->impactList()->empty());
    ASSERT_NE(instance->privateGeometry, nullptr);
    EXPECT_EQ(instance->privateGeometry->colours[12], 0xFFB4B4B4u) << "the private copy is dented and darker";
    EXPECT_FLOAT_EQ(instance->privateGeometry->positions[3 * 12 + 1], -0.2f);
    enModel* shared = model("cars\\dent");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->geometryRecord->colours[12], 0xFFC8C8C8u) << "the model's own mesh is never changed";
    auto* second = dynamic_cast<enModelInstance*>(other->part3d()->modelInstance());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->privateGeometry, nullptr);
    EXPECT_EQ(other->part3d()->impactList(), nullptr);
}

}  // namespace
