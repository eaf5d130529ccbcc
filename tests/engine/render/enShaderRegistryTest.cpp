// The shader registry: the tier index, the fallback and override, texture slots, duplicates and
// ties, and the built-in table on a device where everything validates.
#include "engine/render/enShaderRegistry.h"

#include "engine/render/enShaderType.h"
#include "tests/support/renderFixture.h"

#include <gtest/gtest.h>

namespace {

struct SlotPass : enShaderPass {
    // The pass declares itself validated, so rows that use it can be found although no program was
    // ever built. The registry under test has a null device.
    explicit SlotPass(const uint8_t* slots, int stages) : enShaderPass(stages, slots) { validated = true; }
    void applyStates(enPassContext&) override {}
};

/// A type of one pass reading the given texture slots.
enShaderType* typeReading(std::initializer_list<uint8_t> slots) {
    auto* t = new enShaderType();
    std::vector<uint8_t> s(slots);
    // One stage is made for each listed slot, so {0, 1} gives a pass of two stages reading slots 0
    // and 1.
    t->addPass(new SlotPass(s.data(), int(s.size())));
    return t;
}

class enShaderRegistryTest : public ::testing::Test {
protected:
    enShaderRegistryTest() : registry(nullptr, enShaderDeviceInfo{}) {}
    // Registers four small types and the fallback row, but leaves the tier index unbuilt. A test
    // that looks rows up first adds its own and then calls rebuildTierIndex.
    void SetUp() override {
        registry.registerShader(enName("shader/hide"), typeReading({0}));
        registry.registerShader(enName("shader/plain"), typeReading({0}));
        registry.registerShader(enName("shader/rich"), typeReading({0, 1}));
        // Neither entry may count towards the slot mask: one is the marker for no texture and the
        // other lies beyond slot 3. The first test expects a mask of 0 for this type.
        registry.registerShader(enName("shader/noslots"), typeReading({enShaderPass::kNoTexture, 7}));
        registry.addMaterialRow(4, enName("shader/unknown"), enName("shader/plain"), 0, 0);
    }
    const enShaderType* shader(const char* name) { return registry.shader(enName(name)); }
    enShaderRegistry registry;
};

TEST_F(enShaderRegistryTest, EachTierTakesTheNearestRowAtOrAboveItElseTheNearestBelow) {
    const enName m("shader/tiers");
    // The rows share one material and differ in their last argument, the variant, which is how the
    // cases below tell which row was found.
    registry.addMaterialRow(2, m, enName("shader/plain"), 0, 1);
    registry.addMaterialRow(4, m, enName("shader/rich"), 0, 2);
    registry.addMaterialRow(2, m, enName("shader/plain"), 0, 3);  // equal distance: the first stays
    registry.rebuildTierIndex();
    struct Case {
        int32_t tier;
        uint32_t slots;
        int32_t variant;  // -1: none found
    };
    // Tier 3 has no row of its own and takes the one above it, at 4; tier 0 likewise climbs to 2.
    // With slots 0x1 the tier-4 row is passed over because its shader needs mask 3, and the search
    // turns to the nearest row below. With 0x0 even the plain shader lacks slot 0, so nothing is
    // left. A tier of -1 finds nothing although rows exist above it.
    const Case cases[] = {
        {4, enShaderRegistry::kAllSlots, 2}, {3, enShaderRegistry::kAllSlots, 2}, {2, enShaderRegistry::kAllSlots, 1},
        {0, enShaderRegistry::kAllSlots, 1}, {4, 0x1, 1},  // slot 1 missing: the tier-4 row cannot draw, tier 2's can
        {4, 0x0, -1}, {-1, enShaderRegistry::kAllSlots, -1},
    };
    for (const Case& c : cases) {
        const enShaderInstance* row = registry.find(m, c.tier, c.slots);
        EXPECT_EQ(row ? row->variant : -1, c.variant) << "tier " << c.tier << " slots " << c.slots;
    }
    // A tier above the highest is treated as 4 by resolve, not refused.
    EXPECT_EQ(registry.resolve(m, 5, enShaderRegistry::kAllSlots)->variant, 2) << "tier 5 is tier 4";
    EXPECT_EQ(shader("shader/noslots")->textureSlotMask(), 0u) << "255 and slots above 3 do not count";
    EXPECT_EQ(shader("shader/rich")->textureSlotMask(), 3u);
}

TEST_F(enShaderRegistryTest, UnknownNamesFallBackAndHiddenRowsDrawNothing) {
    registry.addMaterialRow(2, enName("shader/gone"), enName("shader/hide"), 0, 0);
    EXPECT_FALSE(registry.addMaterialRow(2, enName("shader/gone"), enName("shader/notbuilt"), 0, 0)) << "unregistered shaders are dropped";
    registry.rebuildTierIndex();
    // A row whose shader is the hide type gives null. That differs from a missing material: the
    // name is known, so the fallback row must not step in and draw something.
    EXPECT_EQ(registry.resolve(enName("shader/gone"), 4, enShaderRegistry::kAllSlots), nullptr);
    const enShaderInstance* fallback = registry.resolve(enName("shader/nosuchthing"), 4, enShaderRegistry::kAllSlots);
    ASSERT_NE(fallback, nullptr);
    // The row handed back is the fallback's own, so its material is the unknown name and not the
    // one that was asked for.
    EXPECT_EQ(fallback->material, enName("shader/unknown"));
    EXPECT_EQ(registry.resolve(enName("shader/nosuchthing"), -1, enShaderRegistry::kAllSlots), nullptr) << "the fallback at -1 finds nothing too";
}

TEST_F(enShaderRegistryTest, AnOverrideAnswersForEveryNameAndADuplicateKeepsTheFirst) {
    registry.addMaterialRow(4, enName("shader/special"), enName("shader/rich"), 0, 9);
    registry.rebuildTierIndex();
    // The override is looked up when it is set, so its row must already be in the rebuilt index; a
    // name that cannot be found clears the override, as the second call shows.
    registry.setOverride(enName("shader/special"), 4);
    EXPECT_EQ(registry.resolve(enName("shader/anything"), 4, enShaderRegistry::kAllSlots)->variant, 9);
    // Even the fallback's own name is answered by the override, so the override is consulted
    // before the normal lookup.
    EXPECT_EQ(registry.resolve(enName("shader/unknown"), 4, enShaderRegistry::kAllSlots)->variant, 9);
    registry.setOverride(enName("shader/nothere"), 4);
    EXPECT_TRUE(registry.overrideMaterial().isNull()) << "an override that finds nothing is cleared";
    const enShaderType* first = shader("shader/plain");
    // Registering a taken name still returns true, so the result does not tell whether the new
    // type was kept. Only comparing the pointers before and after shows that the first one stayed.
    EXPECT_TRUE(registry.registerShader(enName("shader/plain"), typeReading({1})));
    EXPECT_EQ(shader("shader/plain"), first);
}

class enBuiltInTableTest : public RenderFixture {};

TEST_F(enBuiltInTableTest, TheWholeTableIsBuiltWithTheShadersThatExist) {
    const enShaderRegistry& r = *rs().shaderRegistry;
    // These counts are fixed on purpose: adding or removing a built-in shader or row means
    // changing them here as well. The third check compares the live registry with the same number,
    // so a built-in shader that failed to register would show.
    EXPECT_EQ(enBuiltInShaderCount(), 45u);
    EXPECT_EQ(enBuiltInRowCount(), 103u);
    EXPECT_EQ(r.shaderCount(), 45u);
    struct Case {
        const char* material;
        const char* shader;  // null: draws nothing
    };
    // The left name is a material and the right one the shader type its row uses. Some pairs
    // match, while others are redirected, such as the wireframe material to the add shader. The
    // second entry has no row and must end at the same shader as the unknown material.
    const Case cases[] = {
        {"shader/unknown", "shader/basicps"},
        {"shader/nosuchmaterial", "shader/basicps"},
        {"shader/hdr_blur", "shader/hdr_blur"},
        {"shader/hdr_ghost1", "shader/hdr_ghost1"},
        {"shader/spritey", "shader/spritey"},
        {"shader/surf", "shader/surf"},
        {"shader/carglass", "shader/dynenvmap_nocolor_alpha"},
        {"shader/carshiny", "shader/dynenvmap_nocolor"},
        {"shader/carchrome", "shader/chromreal"},
        {"shader/rubber", "shader/envmap"},
        {"shader/water", "shader/water"},
        {"shader/shadowinv", "shader/shadow"},
        {"shader/particle_add", "shader/particle"},
        {"shader/crowd_skin", "shader/crowd_skin"},
        {"shader/bonus", "shader/bonus"},
        {"shader/sky", "shader/sky"},
        {"shader/wireframe", "shader/add"},
        {"shader/ads", "shader/ads"},
        {"shader/lightmap", "shader/lightmap"},
        {"shader/carcolour_carshiny_dynref_color", "shader/color"},
        {"shader/light_glow", "shader/addhdrextract"},
    };
    for (const Case& c : cases) {
        const enShaderInstance* row = r.resolve(enName(c.material), 4, enShaderRegistry::kAllSlots);
        if (!c.shader) {
            EXPECT_EQ(row, nullptr) << c.material;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.material;
        EXPECT_STREQ(row->shaderType()->name(), c.shader) << c.material;
    }
}

}  // namespace
