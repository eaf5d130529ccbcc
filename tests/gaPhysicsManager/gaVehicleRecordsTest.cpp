// Parameter sets and their records: the default set in the broker, lossless conversion, text round trips, bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyCodec.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaDefaultParamBrokerRegistration.h"
#include "gaPhysicsManager/gaLinearCurve.h"
#include "gaPhysicsManager/gaTyreDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleModificationsXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
using Descriptor = gaVehicleDescriptorXml;

// Answers null both for an empty key and for a record of another type, so the static_cast runs
// only on a matching type name. The broker keeps the record; callers must not delete the pointer.
gaVehicleDescriptorXml* storedDescriptor(const char* key) {
    enXmlData* d = enBroker::instance().getObject(enName(key), enName("gaVehicleDescriptorXml"));
    return d && d->typeName == enName("gaVehicleDescriptorXml") ? static_cast<gaVehicleDescriptorXml*>(d) : nullptr;
}

// Every element gets its own value; values are multiples of 1/4 so they survive the "%.5f" and "%0.2f" texts.
void fillDistinct(Descriptor& d) {
    // Elements are walked by table index and the value follows from it: index 0 gets -7, index 1
    // gets -6.75. Two elements swapped or skipped in a conversion then show up as a difference.
    for (int32_t i = 0; i < Descriptor::kElementCount; ++i) {
        const char* name = Descriptor::elementName(i);
        const float v = float(i) * 0.25f - 7.0f;
        switch (Descriptor::elementType(i)) {
            case Descriptor::VEC3: {
                // The three components differ as well, so a swapped axis is noticed: for index 0
                // they are -7, -6 and -9.5.
                const float v3[3] = {v, v + 1.0f, v - 2.5f};
                d.setVec3(name, v3);
                break;
            }
            case Descriptor::FLOAT: d.setFloat(name, v); break;
            case Descriptor::INT: d.setInt(name, i); break;
            case Descriptor::BOOL: d.setBool(name, i % 2 == 1); break;
        }
    }
    // The two counts replace the index values set by the loop, because applyTo() clamps counts to
    // 0..16. 16 fills the torque list to its limit, while 13 leaves gear positions 13 to 15 beyond
    // the count.
    d.setInt("TorqueEntries", 16);
    d.setInt("Gears", 13);
}

// Compares every element; answers the first that differs (or null).
const char* firstDifference(const Descriptor& a, const Descriptor& b, bool skipDriverPos) {
    // Values are compared exactly, with no tolerance. That suits values which the text form
    // carries without rounding, and a NaN would count as a difference even against itself.
    for (int32_t i = 0; i < Descriptor::kElementCount; ++i) {
        const char* name = Descriptor::elementName(i);
        // "Driver Pos" is skipped on request for records that went through a parameter set, which
        // has no place for it.
        if (skipDriverPos && std::string(name) == "Driver Pos") continue;
        switch (Descriptor::elementType(i)) {
            case Descriptor::VEC3:
                for (int k = 0; k < 3; ++k)
                    if (a.getVec3(name)[k] != b.getVec3(name)[k]) return name;
                break;
            case Descriptor::FLOAT:
                if (a.getFloat(name) != b.getFloat(name)) return name;
                break;
            case Descriptor::INT:
                if (a.getInt(name) != b.getInt(name)) return name;
                break;
            case Descriptor::BOOL:
                if (a.getBool(name) != b.getBool(name)) return name;
                break;
        }
    }
    return nullptr;
}

// Gear-list entries at and beyond "Gears" are not carried by a set; give both records the same there.
void clearBeyondCounts(Descriptor& d) {
    // With Gears at 13 this zeroes positions 13, 14 and 15 in the three lists. fillDistinct() put
    // values there that a set drops, so without this step the comparison would report GearRatio13
    // or a neighbour.
    for (int i = d.getInt("Gears"); i < 16; ++i)
        for (const char* stem : {"GearRatio", "ChangeUpRevs", "ChangeDownRevs"})
            d.setFloat((stem + std::to_string(i)).c_str(), 0.0f);
}

// The type tag is the caller's choice, so a test can pair an element with the wrong type or with a
// text that does not parse. The node is allocated here and passed on to appendChild().
enXmlNode* property(const char* name, const char* type, const char* value) {
    enXmlNode* e = new enXmlNode(enName("V"));
    e->addAttribute(enName("N"), name);
    e->addAttribute(enName("T"), type);
    e->addAttribute(enName("V"), value);
    return e;
}
}  // namespace

TEST(gaDefaultParamBrokerRegistration, RegistersTheDefaultSetUnderItsModelName) {
    enXmlNode props(enName("gaDefaultParamBrokerRegistration"));
    enPropertyList(&props).writeText("CarModelDataFile", "Default");
    gaDefaultParamBrokerRegistration behaviour;
    // Reading the properties is what registers the set: the model name read becomes the last part
    // of the broker key.
    behaviour.readProperties(nullptr, &props);

    gaVehicleDescriptorXml* stored = storedDescriptor("Vehicles/Default");
    // The test has to stop here on null, because the next lines use the pointer.
    ASSERT_NE(stored, nullptr);
    gaVehicleParams p;
    // The record is turned back into a parameter set before checking, so the values pass through
    // both conversions.
    ASSERT_TRUE(stored->applyTo(p));
    EXPECT_FLOAT_EQ(p.TotalMass, 1500.0f);
    EXPECT_FLOAT_EQ(p.Gravity, 11.81f);
    EXPECT_FLOAT_EQ(p.engine.RevLimit, 7000.0f);
    EXPECT_FLOAT_EQ(p.engine.GearRatioDiff, 4.4f);
    EXPECT_FLOAT_EQ(p.frontAxle.MaxBounce, 0.15f);
    EXPECT_FLOAT_EQ(p.rearAxle.MaxBounce, 0.25f);
    EXPECT_FLOAT_EQ(p.frontAxle.Camber, -2.0f);
    EXPECT_FLOAT_EQ(p.rearAxle.Camber, 0.0f);
    ASSERT_EQ(p.engine.Gears, 7);
    // The list sizes are settled before single positions are read, since indexing past the end of
    // a vector is undefined.
    ASSERT_EQ(p.engine.GearRatio.size(), 7u);
    EXPECT_LT(p.engine.GearRatio[0], 0.0f) << "position 0 is reverse";
    EXPECT_EQ(p.engine.GearRatio[1], 0.0f) << "position 1 is neutral";
    EXPECT_FLOAT_EQ(p.engine.ChangeDownRevs[4], 57.0f);
    ASSERT_EQ(p.engine.torqueCurve.count(), 8);
    EXPECT_FLOAT_EQ(p.engine.torqueCurve.points[3].y, 1.0f);
    EXPECT_FLOAT_EQ(p.engine.torqueCurve.value(0.58f), 1.0f);

    // The name read is not kept: the properties written always say "Default".
    enXmlNode other(enName("gaDefaultParamBrokerRegistration"));
    enPropertyList(&other).writeText("CarModelDataFile", "Buggy");
    // The same object reads a second name, so "Buggy" is the last one it saw when its properties
    // are written below.
    behaviour.readProperties(nullptr, &other);
    EXPECT_NE(storedDescriptor("Vehicles/Buggy"), nullptr);
    std::unique_ptr<enXmlNode> written(behaviour.writeProperties());
    enString name;
    ASSERT_TRUE(enPropertyList(written.get()).readString("CarModelDataFile", name));
    EXPECT_STREQ(name.c_str(), "Default");
}

TEST(gaDefaultParamBrokerRegistration, WithoutAModelNameRegistersUnderVehiclesAlone) {
    enXmlNode props(enName("gaDefaultParamBrokerRegistration"));
    // The behaviour is a temporary and is gone at the end of this statement, so the lookup below
    // also shows that the record stays in the broker without it.
    gaDefaultParamBrokerRegistration().readProperties(nullptr, &props);
    // A missing name gives the bare prefix as the key; it does not fall back to
    // "Vehicles/Default".
    EXPECT_NE(storedDescriptor("Vehicles/"), nullptr);
}

TEST(gaVehicleParams, EmptySetAndIndependentCopies) {
    const gaVehicleParams empty;
    EXPECT_EQ(empty.TyreEra, 5);
    EXPECT_TRUE(empty.engine.AutoGears);
    EXPECT_EQ(empty.engine.torqueCurve.count(), 0);
    EXPECT_STREQ(empty.frontAxle.TyreType.c_str(), "Null");

    gaVehicleParams source = gaVehicleParams::makeDefault("Default");
    // The copy is then changed in a list, in a curve point and in a string, the three kinds of
    // member that would show through in the source if a copy shared storage.
    gaVehicleParams copy = source;
    copy.engine.GearRatio[2] = 99.0f;
    copy.engine.torqueCurve.points[0].y = 99.0f;
    copy.frontAxle.TyreType.assign("Knobbly");
    // Position 2 is the first forward gear, after reverse and neutral, and still has its default
    // ratio.
    EXPECT_FLOAT_EQ(source.engine.GearRatio[2], 5.96276f);
    EXPECT_FLOAT_EQ(source.engine.torqueCurve.points[0].y, 0.25f);
    EXPECT_STREQ(source.frontAxle.TyreType.c_str(), "Slicks");
    EXPECT_STREQ(source.CarModelDataFile.c_str(), "Default");
}

TEST(gaVehicleDescriptorXml, HasTheElementsOfTheTableInOrder) {
    EXPECT_STREQ(Descriptor::elementName(0), "Bonnet Cam");
    EXPECT_STREQ(Descriptor::elementName(1), "Driver Pos");
    EXPECT_STREQ(Descriptor::elementName(Descriptor::kElementCount - 1), "RearSuspAppPointOffSetVert");
    // Asking for the name one past the last element is allowed and answers null.
    EXPECT_EQ(Descriptor::elementName(Descriptor::kElementCount), nullptr);
    int counts[4] = {};
    for (int32_t i = 0; i < Descriptor::kElementCount; ++i) {
        switch (Descriptor::elementType(i)) {
            case Descriptor::VEC3: ++counts[0]; break;
            case Descriptor::BOOL: ++counts[1]; break;
            case Descriptor::INT: ++counts[2]; break;
            case Descriptor::FLOAT: ++counts[3]; break;
        }
    }
    // The four counts add up to 195. Adding or retyping an element of the table has to be matched
    // here.
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 4);
    EXPECT_EQ(counts[2], 6);
    EXPECT_EQ(counts[3], 181);
    EXPECT_EQ(Descriptor().getInt("TyreEra"), 5) << "a fresh record has TyreEra 5 and every other value 0";
}

TEST(gaVehicleDescriptorXml, ConvertsToAndFromAParameterSetWithoutLoss) {
    Descriptor original;
    fillDistinct(original);
    // The order matters: the gear count must be set by fillDistinct() before this can tell which
    // positions lie beyond it.
    clearBeyondCounts(original);
    gaVehicleParams p;
    // applyTo() answers false for a record it refuses, and the comparisons below would then run on
    // an empty set.
    ASSERT_TRUE(original.applyTo(p));
    EXPECT_EQ(p.engine.torqueCurve.count(), 16);
    EXPECT_EQ(p.engine.GearRatio.size(), 13u);
    Descriptor filled;
    filled.fillFrom(p);
    const char* diff = firstDifference(original, filled, true);
    EXPECT_EQ(diff, nullptr) << "element " << diff << " changed on the way through the set";

    // "Driver Pos" has no counterpart in a set.
    const float* lost = filled.getVec3("Driver Pos");
    EXPECT_EQ(lost[0], 0.0f);
    // The original held -6.75 there, so the 0 above is a value lost on the way and not one that
    // was 0 to begin with.
    EXPECT_NE(original.getVec3("Driver Pos")[0], 0.0f);

    // And the other way: a set through a descriptor into a fresh set.
    gaVehicleParams source = gaVehicleParams::makeDefault("Default");
    // Sets are compared by way of two descriptors, one filled before the round trip and one after
    // it.
    Descriptor d;
    d.fillFrom(source);
    gaVehicleParams back;
    ASSERT_TRUE(d.applyTo(back));
    Descriptor again;
    again.fillFrom(back);
    // "Driver Pos" need not be skipped this time, because both records were filled from sets and
    // hold 0 there.
    EXPECT_EQ(firstDifference(d, again, false), nullptr);
    EXPECT_EQ(back.engine.GearRatio, source.engine.GearRatio);
    EXPECT_EQ(back.engine.ChangeUpRevs, source.engine.ChangeUpRevs);
    EXPECT_EQ(back.rearAxle.SuspAppPointOffSetVert, source.rearAxle.SuspAppPointOffSetVert);
    // The source has "Slicks", so "Null" is what the fresh set started with, left untouched by
    // applyTo().
    EXPECT_STREQ(back.frontAxle.TyreType.c_str(), "Null") << "the axles' tyre type is not carried";
}

TEST(gaVehicleDescriptorXml, WritesAndReadsEveryElementThroughThePropertyList) {
    Descriptor original;
    // Gear positions beyond the count are not cleared in this test: the text form carries each
    // element of the table, used or not.
    fillDistinct(original);
    std::unique_ptr<enXmlNode> fields(original.writeFields());
    ASSERT_EQ(fields->name, enName("gaVehicleDescriptorXml"));
    Descriptor read;
    read.readFields(fields.get());
    // Nothing is skipped here, "Driver Pos" included, since this path does not go through a
    // parameter set.
    const char* diff = firstDifference(original, read, false);
    EXPECT_EQ(diff, nullptr) << "element " << diff << " did not survive the text form";
    // An empty name means that no element was refused while reading.
    EXPECT_STREQ(read.rejectedElement(), "");

    // As a broker object, the way settings profiles and scene files carry it.
    enXmlDataRegistry::instance().add(new gaVehicleDescriptorXml);
    enPropertyCodec codec;
    // The same record is wrapped as a named object and parsed back into a new one, which the test
    // owns and frees.
    std::unique_ptr<enXmlNode> element(codec.makeObject(enName("Vehicles/Test"), &original));
    enName key;
    std::unique_ptr<enXmlData> parsed(codec.parseObject(element.get(), key));
    // Checked before the cast, because a failed parse would leave nothing to compare.
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(firstDifference(original, *static_cast<Descriptor*>(parsed.get()), false), nullptr);
}

TEST(gaVehicleDescriptorXml, WithoutGearsAppliesAsACarWithNoGearPositions) {
    enXmlNode fields(enName("gaVehicleDescriptorXml"));
    // One element is written and the gear count is left out, so the record keeps its fresh value
    // of 0 for it.
    enPropertyList(&fields).writeFloat("TotalMass", 900.0f);
    Descriptor d;
    d.readFields(&fields);
    // The target starts with seven gears and eight torque points, so the empty lists below show
    // that applying replaces what was there and does not merge into it.
    gaVehicleParams p = gaVehicleParams::makeDefault("Default");
    ASSERT_TRUE(d.applyTo(p));
    EXPECT_EQ(p.engine.Gears, 0);
    EXPECT_TRUE(p.engine.GearRatio.empty());
    EXPECT_TRUE(p.engine.ChangeDownRevs.empty());
    EXPECT_EQ(p.engine.torqueCurve.count(), 0);
    // The element that was present arrives all the same: 900 in place of the default 1500.
    EXPECT_FLOAT_EQ(p.TotalMass, 900.0f);
}

// Two outcomes are told apart. A value of the wrong type or one that is not a finite number makes
// applyTo() refuse the whole record, while a count out of range is brought back to 0..16 and the
// record still applies. Both are reported.
TEST(gaVehicleDescriptorXml, BadInputIsReportedByRecordAndElementAndNeverApplied) {
    const struct {
        const char* shows;
        const char* element;
        const char* type;
        const char* value;
        bool applies;      // the record may still be applied (a count clamped into range)
        int32_t expected;  // for the count rows: the count the set gets
    } rows[] = {
        {"a float written as an int", "TotalMass", "I", "1500", false, 0},
        {"a float that does not read", "TotalMass", "FL", "heavy", false, 0},
        {"NaN", "Gravity", "FL", "nan", false, 0},
        {"infinity", "RevLimit", "FL", "inf", false, 0},
        {"a vector with NaN", "Bonnet Cam", "V3", "1 nan 2", false, 0},
        {"a bool that is neither T nor F", "HasABS", "B", "maybe", false, 0},
        {"an int written as a float", "DriveType", "FL", "1.5", false, 0},
        {"gears above 16 are clamped to 16", "Gears", "I", "40", true, 16},
        {"negative gears are clamped to 0", "Gears", "I", "-3", true, 0},
        {"an absurd torque count is clamped to 16", "TorqueEntries", "I", "1000000", true, 16},
    };
    for (const auto& row : rows) {
        enXmlNode fields(enName("gaVehicleDescriptorXml"));
        fields.appendChild(property(row.element, row.type, row.value));
        Descriptor d;
        // The capture spans reading and applying, so a report from either step is found in the
        // text.
        testing::internal::CaptureStdout();
        d.readFields(&fields);
        // A complete default set is the target, so a refusal can be told by its mass still being
        // 1500.
        gaVehicleParams p = gaVehicleParams::makeDefault("Default");
        const bool applied = d.applyTo(p);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("gaVehicleDescriptorXml"), std::string::npos) << row.shows << ": " << out;
        // The element name is searched for with its quotation marks, so a longer name that merely
        // contains it does not match.
        EXPECT_NE(out.find(std::string("\"") + row.element + "\""), std::string::npos) << row.shows << ": " << out;
        EXPECT_EQ(applied, row.applies) << row.shows;
        if (!applied) {
            EXPECT_FLOAT_EQ(p.TotalMass, 1500.0f) << row.shows << ": a refused record changed the set";
        } else if (std::string(row.element) == "Gears") {
            EXPECT_EQ(p.engine.Gears, row.expected) << row.shows;
            // The lists must have the length of the clamped count, because code that walks the
            // gears relies on the two agreeing: 40 gives 16 positions, -3 gives none.
            EXPECT_EQ(p.engine.GearRatio.size(), size_t(row.expected)) << row.shows;
        } else {
            // A count of 1000000 gives 16 points although the record holds no torque values; the
            // count alone sets the length.
            EXPECT_EQ(p.engine.torqueCurve.count(), row.expected) << row.shows;
        }
    }

    // A value set by code rather than read is checked when applied.
    Descriptor d;
    // setFloat() takes the NaN without complaint, so applyTo() cannot rely on the checks made
    // while reading and has to look at the values itself.
    d.setFloat("WheelBase", NAN);
    gaVehicleParams p;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(d.applyTo(p));
    // Fetching the text also ends the capture, which must happen before another one can start.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("\"WheelBase\""), std::string::npos);
}

TEST(gaVehicleDescriptorXml, GearsAboveSixteenAreClampedKeepingReverseAndNeutral) {
    Descriptor source;
    // The record starts as the default car with seven gear positions, so positions 7 to 15 have no
    // ratio of their own.
    source.fillFrom(gaVehicleParams::makeDefault("Default"));
    std::unique_ptr<enXmlNode> fields(source.writeFields());
    // The count is changed in the written form, by finding the child named "Gears" and replacing
    // the text of its value, so the 40 arrives through the normal reading path.
    for (enXmlNode* e = fields->firstChildNode(); e; e = e->nextSiblingNode())
        if (std::string(e->findAttribute(enName("N"))) == "Gears")
            for (enXmlNode::Attribute& a : e->attributes)
                if (a.name == enName("V")) a.text.assign("40");
    Descriptor d;
    testing::internal::CaptureStdout();
    d.readFields(fields.get());
    const std::string out = testing::internal::GetCapturedStdout();
    // The message gives the number found and not the clamped one, so a bad file can be traced by
    // its own value.
    EXPECT_NE(out.find("gaVehicleDescriptorXml: element \"Gears\" is 40"), std::string::npos) << out;
    gaVehicleParams p;
    ASSERT_TRUE(d.applyTo(p));
    // These three checks stop the test before the index 15 below could run past a shorter list.
    ASSERT_EQ(p.engine.Gears, 16);
    ASSERT_EQ(p.engine.GearRatio.size(), 16u);
    ASSERT_EQ(p.engine.ChangeUpRevs.size(), 16u);
    // Clamping cuts at the top end, so reverse at 0 and neutral at 1 keep their places.
    EXPECT_FLOAT_EQ(p.engine.GearRatio[0], -9.40338f) << "reverse";
    EXPECT_EQ(p.engine.GearRatio[1], 0.0f) << "neutral keeps its ratio 0";
    // Position 6 is the last one the default car has; from 7 on the ratios are 0.
    EXPECT_FLOAT_EQ(p.engine.GearRatio[6], 1.14668f);
    EXPECT_EQ(p.engine.GearRatio[15], 0.0f) << "positions the record never held";
}

TEST(gaTyreDescriptorXml, RoundTripsAndFetchesIntoATyreRecord) {
    gaTyreDescriptorXml tyre;
    // The values rise in halves from 1, so index 29 holds 15.5 and index 36 holds 19. A field
    // filled from a neighbouring index would differ.
    for (int32_t i = 0; i < gaTyreDescriptorXml::kValueCount; ++i) tyre.setValue(i, 1.0f + 0.5f * float(i));
    std::unique_ptr<enXmlNode> fields(tyre.writeFields());
    gaTyreDescriptorXml read;
    read.readFields(fields.get());
    for (int32_t i = 0; i < gaTyreDescriptorXml::kValueCount; ++i)
        EXPECT_EQ(read.value(i), tyre.value(i)) << gaTyreDescriptorXml::valueName(i);

    gaTyreParams params{};
    // The broker is given a clone on the heap, because the record itself is a local of this test.
    enBroker::instance().setObject(enName("Tyres/C5A_Normal/tarmac"), read.clone());
    ASSERT_TRUE(gaTyreDescriptorXml::fetch("C5A_Normal", "tarmac", params));
    // The fields are checked by index at the start, at 29 and at 36, and by name in between, which
    // ties the order of the table to the members of the tyre record.
    EXPECT_EQ(params.FrontPeakMu, tyre.value(0));
    EXPECT_EQ(params.DriftLongitudinalStiffness, tyre.value(29));
    EXPECT_EQ(params.HandbrakePeakMuReduction, tyre.value(gaTyreDescriptorXml::findValue("HandbrakePeakMuReduction")));
    EXPECT_EQ(params.DoughnutPeakMuReduction, tyre.value(gaTyreDescriptorXml::findValue("DoughnutPeakMuReduction")));
    EXPECT_EQ(params.BurnoutForce, tyre.value(36));

    gaTyreParams untouched{};
    // 42 marks the set: the three failing fetches below must return false and leave it standing.
    untouched.FrontPeakMu = 42.0f;
    EXPECT_FALSE(gaTyreDescriptorXml::fetch("C5A_Normal", "rock", untouched)) << "no record there";
    // The key exists but holds another record type, so fetch() has to check the type before it
    // reads values.
    enBroker::instance().setObject(enName("Tyres/C5A_Normal/mud"), new gaVehicleModificationsXml);
    EXPECT_FALSE(gaTyreDescriptorXml::fetch("C5A_Normal", "mud", untouched)) << "a record of another type";
    EXPECT_EQ(untouched.FrontPeakMu, 42.0f);

    enXmlNode bad(enName("gaTyreDescriptorXml"));
    bad.appendChild(property("FrontPeakMu", "FL", "nan"));
    gaTyreDescriptorXml* rejected = new gaTyreDescriptorXml;
    testing::internal::CaptureStdout();
    rejected->readFields(&bad);
    // The refused record is stored all the same. The refusal travels with it and takes effect when
    // fetch() is asked for it.
    enBroker::instance().setObject(enName("Tyres/C5A_Normal/sands"), rejected);
    EXPECT_FALSE(gaTyreDescriptorXml::fetch("C5A_Normal", "sands", untouched));
    // The capture has been open since before readFields(), so the report is found whether reading
    // or fetching printed it.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gaTyreDescriptorXml: element \"FrontPeakMu\""), std::string::npos) << out;
    EXPECT_EQ(untouched.FrontPeakMu, 42.0f);
}

TEST(gaVehicleModificationsXml, RoundTripsItsThirteenValues) {
    gaVehicleModificationsXml mods;
    // The values run from 0.125 to 1200.125. An eighth is exact in binary and needs three decimals
    // in the text, so a shorter number format would fail the comparison.
    for (int32_t i = 0; i < gaVehicleModificationsXml::kValueCount; ++i) mods.setValue(i, 100.0f * float(i) + 0.125f);
    std::unique_ptr<enXmlNode> fields(mods.writeFields());
    EXPECT_EQ(fields->name, enName("gaVehicleModificationsXml"));
    gaVehicleModificationsXml read;
    read.readFields(fields.get());
    for (int32_t i = 0; i < gaVehicleModificationsXml::kValueCount; ++i)
        EXPECT_EQ(read.value(i), mods.value(i)) << gaVehicleModificationsXml::valueName(i);
    // Index 12 is the last of the thirteen, so an entry inserted or removed before it breaks this
    // check.
    EXPECT_EQ(gaVehicleModificationsXml::findValue("GearDiffRatio"), 12);
    EXPECT_FALSE(read.rejected());
    // The clone is a separate record with its own values, freed by the unique_ptr.
    std::unique_ptr<enXmlData> copy(read.clone());
    EXPECT_EQ(static_cast<gaVehicleModificationsXml*>(copy.get())->value(8), read.value(8));
}

TEST(gaLinearCurve, AnswersEndsInterpolatesAndNeverDividesByZero) {
    // The expected values follow from this curve: at 0.25 it is 1 + (3 - 1) x 0.25 / 0.5 = 2, and
    // at 0.625 it is 3 + (2 - 3) x 0.125 / 0.5 = 2.75.
    gaLinearCurve rising;
    rising.points = {{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 2.0f}};
    gaLinearCurve repeated;  // two points at one position: a segment of zero span
    repeated.points = {{0.0f, 1.0f}, {0.5f, 3.0f}, {0.5f, 7.0f}, {1.0f, 2.0f}};
    gaLinearCurve broken;  // a position that is not a number gives no span at all
    broken.points = {{0.0f, 1.0f}, {NAN, 4.0f}, {1.0f, 2.0f}};
    // At 0.75 the repeated curve starts from its second point at 0.5: 7 + (2 - 7) x 0.25 / 0.5 =
    // 4.5. On the broken curve comparisons with the NaN position are false, and the answer is the
    // value 4 of the point that has it.
    const struct {
        const char* shows;
        const gaLinearCurve* curve;
        float x;
        float expected;
    } rows[] = {
        {"no points answer 0", nullptr, 0.3f, 0.0f},
        {"below the first point: the first value", &rising, -1.0f, 1.0f},
        {"above the last point: the last value", &rising, 2.0f, 2.0f},
        {"half way along the first segment", &rising, 0.25f, 2.0f},
        {"a quarter along the second segment", &rising, 0.625f, 2.75f},
        {"at a repeated position: the first point there", &repeated, 0.5f, 3.0f},
        {"after a repeated position: from the second point there", &repeated, 0.75f, 4.5f},
        {"a segment without a span answers its left value", &broken, 0.5f, 4.0f},
        {"a NaN position answers the first value", &rising, NAN, 1.0f},
    };
    const gaLinearCurve none;
    for (const auto& row : rows) {
        // A row without a curve uses the empty one, so the case of no points goes through the same
        // call.
        const float y = (row.curve ? row.curve : &none)->value(row.x);
        // A division by a zero or NaN span would give an infinity or a NaN, which this check names
        // more plainly than the comparison after it.
        EXPECT_TRUE(std::isfinite(y)) << row.shows;
        EXPECT_FLOAT_EQ(y, row.expected) << row.shows;
    }
}
