// The surface table, its material matching, the probe's cache, and the hooks the core runs for them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/physics/enSurfaceTypeParser.h"

namespace {
// A material name is reduced to its surface marker, the marker is matched against the names of a
// table, and the probe remembers the index found until its cache is emptied. The code under test
// finds the table in the broker under this key instead of being handed it, so the table must be
// set there before a look-up. Broker and probe are shared by the whole program, so the fixture
// puts both back around each test.
const enName kKey("Surface/enSurfaceTypeParser");

// Answers one triangle of the given material under every point, or none; counts its calls.
struct OneTriangle : enSurfaceQuery {
    // A null name stands for no triangle, so one object can play both empty ground and a hit.
    enName material;
    int calls = 0;
    void query(enEgg*, const enVector3&, std::vector<enSurfaceHit>& out) override {
        ++calls;
        if (material.isNull()) return;
        enSurfaceHit hit;
        hit.material = material;
        out.push_back(hit);
    }
};

// Entries 2 and 5 share a name on purpose: the lower one must win, and once entry 2 is renamed the
// same material must move to 5. Entry 0 has friction 1.1, unlike gravel's 0.7 and a new table's
// 1.0, so a fall-back to entry 0 can be told from both.
struct Table : testing::Test {
    enSurfaceTypeParser* table = nullptr;
    void SetUp() override {
        table = new enSurfaceTypeParser();
        table->names[0] = "$surfacetype(tarmac)";
        table->names[2] = "$surfacetype(gravel)";
        table->names[5] = "$surfacetype(gravel)";
        table->friction[0] = 1.1f;
        table->friction[2] = 0.7f;
        enBroker::instance().setObject(kKey, table);
        enBroker::instance().setScope(kKey, 0);  // as a settings profile's values, kept by scene resets
        // The probe outlives each table, so an index cached by an earlier test would otherwise
        // answer here for a table that has changed.
        enSurfaceProbe::instance().clearCache();
    }
    void TearDown() override {
        enBroker::instance().setObject(kKey, nullptr);
        // The query is a local of the test body and is already destroyed here; the probe must not
        // keep its pointer.
        enSurfaceProbe::instance().setQuery(nullptr);
        enSurfaceProbe::instance().clearCache();
    }
};
}  // namespace

TEST_F(Table, MaterialNamesFindTheirTypes) {
    const struct {
        const char* material;
        int32_t index;
        const char* shows;
    } cases[] = {
        {"rock$surfacetype(gravel)_02", 2, "text around the marker is cut away"},
        {"stone$SurfaceType(gravel)", -1, "the marker is case-sensitive"},
        {"cobbles$surfacetype(gravel", -1, "no closing parenthesis matches nothing"},
        {"plain_concrete", -1, "no marker matches nothing"},
        {"road$surfacetype(tarmac)", 0, "the first entry"},
        {"pit$surfacetype(gravel)", 2, "of two types of one name the lower index wins"},
    };
    for (const auto& c : cases) EXPECT_EQ(table->findSurfaceIndex(enName(c.material)), c.index) << c.shows;
    // The marker and its parentheses go but the text before them stays, "mud" and "tarmac" joined,
    // so this result is not itself a name in the table.
    EXPECT_EQ(extractSurfaceName(enName("mud$surfacetype(tarmac)")), enName("mudtarmac"));
    EXPECT_EQ(extractSurfaceName(enName("plain_concrete")), enName());
    EXPECT_FLOAT_EQ(table->frictionOf(-1), 1.1f) << "a negative index reads entry 0";
    EXPECT_FLOAT_EQ(table->frictionOf(16), 1.1f) << "so does one past the table";
    // The name is given as the table stores it, marker included. An unknown one reads entry 0, as
    // a bad index does.
    EXPECT_FLOAT_EQ(table->frictionByName("$surfacetype(gravel)"), 0.7f);
    EXPECT_FLOAT_EQ(table->frictionByName("$surfacetype(ice)"), 1.1f);
    EXPECT_EQ(getSurfaceTypeParser(), table);
    // The same material gave 2 above; without the broker's object there is nothing to match
    // against.
    enBroker::instance().setObject(kKey, nullptr);
    EXPECT_EQ(surfaceIndexForMaterial(enName("rock$surfacetype(gravel)_02")), -1) << "no table: -1";
}

TEST_F(Table, FieldsRoundTripAndIgnoreIndicesPastTheTable) {
    table->quality[3] = 0.25f;
    table->restitution[15] = 0.5f;
    // Bit i belongs to type i: bits 3 and 15 give 0x8008, and type 4 beside them must read as not
    // solid.
    table->solidBits = 1u << 3 | 1u << 15;
    table->trackTexture[3] = enResourceRef::fromPath("effects\\tracks\\dirt");
    std::unique_ptr<enXmlNode> fields(table->writeFields());
    // A hand-made field after the written ones. The last index is 15, so reading it must drop the
    // value, not store it past the arrays.
    enXmlNode* extra = new enXmlNode(enName("V"));
    extra->addAttribute(enName("N"), "Surface_Type_16");
    extra->addAttribute(enName("T"), "S");
    extra->addAttribute(enName("V"), "$surfacetype(extra)");
    fields->appendChild(extra);
    enSurfaceTypeParser read;
    read.readFields(fields.get());
    EXPECT_EQ(read.names[2], "$surfacetype(gravel)");
    EXPECT_FLOAT_EQ(read.quality[3], 0.25f);
    EXPECT_FLOAT_EQ(read.restitution[15], 0.5f);
    EXPECT_TRUE(read.isSolid(3) && read.isSolid(15) && !read.isSolid(4));
    EXPECT_EQ(read.trackTextureOf(3), table->trackTexture[3]);
    EXPECT_EQ(read.findByTypeName("$surfacetype(extra)"), -1) << "index 16 is not read";
    std::unique_ptr<enXmlData> copy(read.clone());
    // This name went from the fixture's table through the written fields into `read`, so finding
    // it here covers both the reading and the copy.
    EXPECT_EQ(static_cast<enSurfaceTypeParser*>(copy.get())->names[5], "$surfacetype(gravel)");
}

// Materials met in turn, repeated and alternating, each answer their own index, and a scene reset right after
// a look-up lets the changed table answer the same material next.
TEST_F(Table, ProbeAnswersEachMaterialItsOwnIndexInAnyOrder) {
    enSurfaceProbe& probe = enSurfaceProbe::instance();
    const struct {
        const char* material;
        int32_t index;
    } turns[] = {{"a$surfacetype(gravel)", 2}, {"a$surfacetype(gravel)", 2}, {"b$surfacetype(tarmac)", 0},
                 {"a$surfacetype(gravel)", 2}, {"fence_post", -1},          {"fence_post", -1},
                 {"b$surfacetype(tarmac)", 0}, {"c$surfacetype(mud)", -1},   {"a$surfacetype(gravel)", 2}};
    for (const auto& t : turns) EXPECT_EQ(probe.lookup(enName(t.material)), t.index) << t.material;
    // Nine look-ups of four different names: a and b, which match, and fence_post and c, which do
    // not but still take an entry each.
    EXPECT_EQ(probe.cacheSize(), 4u);
    table->names[2] = "$surfacetype(tarmac2)";
    EXPECT_EQ(probe.lookup(enName("a$surfacetype(gravel)")), 2) << "kept until the scene resets";
    probe.clearCache();
    EXPECT_EQ(probe.lookup(enName("a$surfacetype(gravel)")), 5);
}

TEST_F(Table, ProbeCachesLookupsForOneScene) {
    OneTriangle ground;
    enSurfaceProbe& probe = enSurfaceProbe::instance();
    probe.setQuery(&ground);
    const enVector3 p{1, 2, 3};
    // Two kinds of failure differ: no triangle gives entry 0, while a triangle whose material
    // matches nothing gives -1. The first has no material to remember, so it adds nothing to the
    // cache size checked below.
    EXPECT_EQ(probe.surfaceIndexBelow(nullptr, p), 0) << "nothing under the point gives 0, not -1";
    ground.material = enName("verge$surfacetype(gravel)");
    EXPECT_EQ(probe.surfaceIndexBelow(nullptr, p), 2);
    ground.material = enName("fence_post");
    EXPECT_EQ(probe.surfaceIndexBelow(nullptr, p), -1);
    EXPECT_EQ(probe.cacheSize(), 2u) << "-1 results are cached too";
    table->names[6] = "fence_post";  // never a match: names without the marker match nothing
    std::vector<enSurfaceHit> hits;
    probe.probe(nullptr, p, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].surfaceIndex, -1);

    // A changed table takes effect after the next scene reset, which empties the cache.
    table->names[2] = "$surfacetype(tarmac2)";
    ground.material = enName("verge$surfacetype(gravel)");
    EXPECT_EQ(probe.surfaceIndexBelow(nullptr, p), 2);
    // The hooks must be installed before the reset, since they carry it to the probe's cache. The
    // table itself survives the reset through its scope of 0, or the last look-up could not give
    // 5.
    enPhysicsHooks::install();
    enSceneManager::instance().reset();
    EXPECT_EQ(probe.cacheSize(), 0u);
    EXPECT_EQ(probe.surfaceIndexBelow(nullptr, p), 5);
}

TEST(enPhysicsHooks, TheSurfaceTableIsTheSixthEngineRecord) {
    enPhysicsHooks::install();
    enPhysicsHooks::install();
    const auto rows = engineXmlDataTable();
    ASSERT_EQ(rows.size(), 6u) << "installing twice enters the row once";
    EXPECT_EQ(rows.back().position, 6);
    EXPECT_STREQ(rows.back().className, "enSurfaceTypeParser");
    // The registry is emptied first so that the class can only come from registerEngineXmlData,
    // which has to enter the hook's row along with the core's own.
    enXmlDataRegistry::instance().clear();
    registerEngineXmlData();
    std::unique_ptr<enXmlData> made(enXmlDataRegistry::instance().create(enName("enSurfaceTypeParser")));
    ASSERT_TRUE(made);
    EXPECT_EQ(static_cast<enSurfaceTypeParser*>(made.get())->names[0], "No surface");
    EXPECT_FLOAT_EQ(static_cast<enSurfaceTypeParser*>(made.get())->friction[15], 1.0f);
    enXmlDataRegistry::instance().clear();
}
