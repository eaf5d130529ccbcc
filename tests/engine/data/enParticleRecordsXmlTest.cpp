// Particle records in profiles: missing properties read as empty, ill-typed ones fail the record, and the
// whole table survives a write and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enXmlNode.h"
#include "engine/data/enParticleRecordsXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "engine/render/enParticleRecords.h"
#include "tests/support/eggSceneText.h"

using sfTest::propertyXml;

namespace {
// The caller owns the tree that the reader returns.
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}
// The groups are inserted as raw XML, so a test can leave them out or give them any element name.
std::string record(const char* name, const std::string& groups) {
    return std::string("<ParticleRecord Name=\"") + name + "\">\n" + groups + "</ParticleRecord>\n";
}
std::string records(const std::string& content) { return "<ParticleRecords>\n" + content + "</ParticleRecords>\n"; }

class ParticleRecordsXmlTest : public ::testing::Test {
protected:
    // The table is shared by the whole process. A reset leaves one record in it, the seed, so the
    // sizes expected below start at 1 and not at 0.
    void SetUp() override { table.reset(); }
    void TearDown() override { table.reset(); }
    const enParticleRecord* find(const char* name) { return table.at(table.find(enName(name))); }
    enParticleRecords& table = enParticleRecords::instance();
};
}  // namespace

TEST_F(ParticleRecordsXmlTest, ReadRules) {
    struct Case {
        const char* shows;
        std::string text;
        bool reads;
        int32_t size;  // records in the table afterwards, the seed included
    };
    const std::string mass = propertyXml("Mass", "FL", "2.5");
    // Mass appears under Birth, Model and P in these cases: the group's name doesn't matter for
    // finding a property. In the third case reading stops at the bad record, so the seed and
    // particle/ok make 2 and particle/after is not added. Two records of one name also give 2, the
    // seed and a single particle/twice.
    const Case cases[] = {
        {"a record with only its name", records(record("particle/bare", "")), true, 2},
        {"a property stands in any group", records(record("particle/mass", "<Birth>\n" + mass + "</Birth>\n")), true, 2},
        {"two floats are not a form the record reads",
         records(record("particle/ok", "") + record("particle/bad", "<Model>\n" + propertyXml("Mass", "V2", "1 2") + "</Model>\n") +
                 record("particle/after", "")),
         false, 2},
        {"a record must carry Name first", records("<ParticleRecord Id=\"x\" Name=\"particle/x\"/>\n"), false, 1},
        {"the element must be ParticleRecords", "<Records/>", false, 1},
        {"a second record of a name overwrites the first",
         records(record("particle/twice", "<P>\n" + propertyXml("Mass", "FL", "1") + "</P>\n") +
                 record("particle/twice", "<P>\n" + mass + "</P>\n")),
         true, 2},
    };
    for (const Case& c : cases) {
        // Without this, records of the previous case would be counted in the next.
        table.reset();
        auto tree = parse(c.text);
        ASSERT_TRUE(tree) << c.shows;
        EXPECT_EQ(enParticleRecordsXml::read(tree.get()), c.reads) << c.shows;
        EXPECT_EQ(table.size(), c.size) << c.shows;
    }

    // The table is read again for single cases, picked by their position: 0, 1 and 5. Cases added
    // or moved above have to keep these positions or change them here too.
    table.reset();
    enParticleRecordsXml::read(parse(cases[0].text).get());
    const enParticleRecord* bare = find("particle/bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->mass, 0.0f) << "a missing property is the empty value, not the default 1";
    EXPECT_EQ(bare->friction, 0.0f);
    EXPECT_EQ(bare->localGravity[1], 0.0f);
    EXPECT_EQ(bare->vortexAxis[1], 0.0f);
    EXPECT_EQ(bare->birthIntensityDeathP, 0.0f);
    EXPECT_TRUE(bare->visualType.isNull());
    EXPECT_TRUE(bare->textureName.isEmpty());

    table.reset();
    enParticleRecordsXml::read(parse(cases[1].text).get());
    EXPECT_EQ(find("particle/mass")->mass, 2.5f);
    table.reset();
    enParticleRecordsXml::read(parse(cases[5].text).get());
    // The later record's 2.5 has replaced the earlier 1.
    EXPECT_EQ(find("particle/twice")->mass, 2.5f);
}

TEST_F(ParticleRecordsXmlTest, TableWrittenAndReadBackIsEqual) {
    // The fields set here cover names, a resource path, integers and floats. Those left alone keep
    // the record's defaults, and some of them are checked after the round trip as well.
    enParticleRecord r;
    r.name = enName("particle/full");
    r.textureName = enResourceRef::fromPath("particles/smoke");
    r.visualType = enName("Add");
    r.renderMode = 3;
    r.faceCamera = 1;
    r.localGravity[1] = -9.75f;
    r.rotationEnabled = 1;
    r.rotationScale = 0.125f;
    r.directionInitial[2] = 1;
    r.impactPlaneEnable = 1;
    r.impactPlaneDistance = -2.5f;
    r.birthSpawnClassName1 = enName("particle/seed");
    r.sizeOrder = 2;
    table.addOrReplace(r);
    std::unique_ptr<enXmlNode> written(enParticleRecordsXml::write());
    ASSERT_TRUE(written);
    std::unique_ptr<char[]> text;
    size_t length = 0;
    ASSERT_TRUE(enXmlTextWriter::write(written.get(), text, length));
    // A copy, because the second write at the end reuses the same buffer and length.
    const std::string first(text.get(), length);
    EXPECT_NE(first.find("<ImpactPlane>"), std::string::npos);

    // Cleared, not reset, so that no seed is left behind: the 2 records expected below, the seed
    // and particle/full, must both come from the text.
    table.clear();
    ASSERT_TRUE(enParticleRecordsXml::read(parse(first).get()));
    ASSERT_EQ(table.size(), 2);
    const enParticleRecord* back = find("particle/full");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->textureName, r.textureName);
    EXPECT_EQ(back->visualType, enName("Add"));
    EXPECT_EQ(back->renderMode, 3);
    EXPECT_EQ(back->faceCamera, 1);
    EXPECT_FLOAT_EQ(back->localGravity[1], -9.75f);
    EXPECT_EQ(back->impactPlaneEnable, 1);
    EXPECT_FLOAT_EQ(back->impactPlaneDistance, -2.5f);
    // Not set above, so this is the default making its way through the file. Missing properties
    // read as empty, so it would be 0 if the writer left it out.
    EXPECT_FLOAT_EQ(back->intensityEntropy, 0.01f);
    EXPECT_EQ(back->birthSpawnClassName1, enName("particle/seed"));
    // A name that was never set comes back null, not as some empty text.
    EXPECT_TRUE(back->birthSpawnClassName2.isNull());
    std::unique_ptr<enXmlNode> again(enParticleRecordsXml::write());
    ASSERT_TRUE(enXmlTextWriter::write(again.get(), text, length));
    // Comparing the two texts also covers fields with no check of their own, such as sizeOrder and
    // rotationScale, as far as they are written.
    EXPECT_EQ(std::string(text.get(), length), first);
}
