// The front end's car and track tables, the player's profile keys, and the three front-end records:
// defaults, round trips through their property elements, clones and files that lack properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaFrontendTrackXmlData.h"

namespace {
// Checks the lookups of gaFrontendTables and the XML form of the track, car and driver records.
// The lookups go through one shared instance. The bonus score and max race are kept in the broker
// under keys built from the current player's name, so those tests use a fixture that empties the
// broker, where a leftover name would change the key. Records are written to a node by writeFields
// and read back by readFields into an object from create, and the order of the written properties
// is compared as one string.
gaFrontendTables& tables() { return gaFrontendTables::instance(); }

// The property names of an element, in order.
std::string propertyOrder(const enXmlNode* node) {
    std::string out;
    const enName nameAttribute("N");
    for (const enXmlNode* e = node->firstChildNode(); e; e = e->nextSiblingNode()) {
        const char* n = e->findAttribute(nameAttribute);
        // A property without the name attribute shows as "?", because appending a null pointer to
        // a std::string is undefined.
        out += n ? n : "?";
        // With the closing semicolon in the search text, a longer property name that merely starts
        // the same does not match.
        out += ";";
    }
    return out;
}

// The new object comes from create, not from a copy, so values set by a test can reach it only
// through the node. create's result is cast without a check, so T must be the record's real class.
// The caller owns the returned record.
template <typename T> std::unique_ptr<T> roundTrip(const T& record) {
    std::unique_ptr<enXmlNode> node(record.writeFields());
    auto back = std::unique_ptr<T>(static_cast<T*>(record.create()));
    back->readFields(node.get());
    return back;
}

class ProfileKeys : public ::testing::Test {
protected:
    void SetUp() override { enBroker::instance().clear(); }
    void TearDown() override { enBroker::instance().clear(); }
};
}  // namespace

// Names match letter for letter: the display form with a space, another case, an empty string and
// null all give -1. With 7 cars the indices run from 0 to 6, so 7 is the first past the end and
// reads as an empty name.
TEST(gaFrontendTables, CarsByExactInternalName) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"CrazyBug", 2}, {"Crazy Bug", -1}, {"crazybug", -1}, {"Junior", 0}, {"ProjectX", 6},
                 {"", -1},        {nullptr, -1}};
    for (const auto& c : cases) EXPECT_EQ(tables().carIndexByName(c.name), c.index) << (c.name ? c.name : "null");
    EXPECT_EQ(tables().carCount(), 7);
    EXPECT_STREQ(tables().carDisplayName(4).c_str(), "Desert Rider");
    EXPECT_STREQ(tables().carName(4).c_str(), "DesertRider");
    EXPECT_STREQ(tables().carName(7).c_str(), "") << "past the table";
}

// Key numbers start at 1 and indices at 0, so Race/track_5 is index 4 and index 6 is Race/track_7.
TEST(gaFrontendTables, TracksByRaceKey) {
    EXPECT_EQ(tables().trackIndexByKey("Race/track_5"), 4);
    EXPECT_EQ(tables().trackSpeedFactor(4), 1.3f);
    EXPECT_EQ(tables().trackSpeedFactor(0), 0.9f);
    EXPECT_STREQ(tables().trackDisplayName(0).c_str(), "Death Valley");
    EXPECT_EQ(tables().trackIndexByKey("race/track_5"), -1) << "keys compare with case";
    EXPECT_EQ(tables().trackIndexByKey(nullptr), -1);
    EXPECT_STREQ(tables().trackKey(6).c_str(), "Race/track_7");
    EXPECT_EQ(tables().colourCount(), 12);
}

TEST_F(ProfileKeys, BonusScoreIsSavedWithTheOptionsUnderThePlayersName) {
    enBroker& broker = enBroker::instance();
    broker.setString(enName("Settings/Player1Name"), "Ann");
    tables().setBonusScore(250);
    tables().setMaxRace(7);
    const enName key("Sorn/Ann/BonusScore");
    EXPECT_EQ(broker.getInt(key), 250);
    EXPECT_EQ(tables().bonusScore(), 250);
    EXPECT_EQ(tables().maxRace(), 7);
    // The save below asks the broker for the "options" group, so the setter has to put the value
    // in that group for it to be written.
    enBrokerValue& value = broker.value(key);
    EXPECT_EQ(value.scope(), 0);
    EXPECT_EQ(value.group(), enName("options"));
    std::unique_ptr<enXmlNode> saved(enBrokerXml::write(broker, enName("options"), 2));
    // propertyOrder reads through the node without a null check, so the test must stop here if
    // nothing was written.
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(propertyOrder(saved.get()).find("Sorn/Ann/BonusScore;"), std::string::npos) << "the options save writes it";
    EXPECT_NE(propertyOrder(saved.get()).find("Sorn/Ann/MaxRace;"), std::string::npos);
}

TEST_F(ProfileKeys, PlayerNamesOfAnyLengthMakeTheirKeys) {
    enBroker& broker = enBroker::instance();
    // The key adds 16 characters to the name, 5 before and 11 after. Lengths 83 and 84 thus give
    // keys of 99 and 100 characters, or 100 and 101 bytes with the terminator, and length 0 gives
    // Sorn//BonusScore.
    for (size_t length : {size_t(0), size_t(83), size_t(84), size_t(300)}) {
        const std::string name(length, 'x');
        broker.setString(enName("Settings/Player1Name"), name.c_str());
        // One more than the length, so that no expected score is 0, which is also what an unset
        // key reads.
        tables().setBonusScore(int(length) + 1);
        EXPECT_EQ(broker.getInt(enName(("Sorn/" + name + "/BonusScore").c_str())), int(length) + 1) << length;
        EXPECT_EQ(tables().bonusScore(), int(length) + 1);
    }
    EXPECT_EQ(tables().maxRace(), 0) << "unset reads 0";
}

TEST(gaFrontendRecords, TrackRecordDefaultsRoundTripAndWriteOrder) {
    gaFrontendTrackXmlData made;
    std::unique_ptr<gaFrontendTrackXmlData> fresh(static_cast<gaFrontendTrackXmlData*>(made.create()));
    EXPECT_EQ(fresh->difficultyEasy, 0.3f);
    EXPECT_EQ(fresh->difficultyMedium, 0.5f);
    EXPECT_EQ(fresh->difficultyHard, 0.7f);
    EXPECT_EQ(fresh->positionToProgress, 1);
    std::unique_ptr<enXmlNode> node(fresh->writeFields());
    EXPECT_EQ(node->name, enName("gaFrontendTrackXmlData"));
    // The whole string is compared, so adding, renaming or moving a property in writeFields fails
    // here.
    EXPECT_EQ(propertyOrder(node.get()),
              "Track ID;Track Name;Reversed;Num Laps;Distance;Difficulty Easy;Difficulty Medium;Difficulty Hard;"
              "Race Era;Race ID;Initial Time;Added Checkpoint Time;Initial Time Drift;Added Checkpoint Time Drift;"
              "Traffic;Position To Progress;Remove Traffic;Force Original Track;");
    auto back = roundTrip(*fresh);
    EXPECT_EQ(back->difficultyEasy, 0.3f);
    EXPECT_EQ(back->difficultyHard, 0.7f);
    EXPECT_EQ(back->positionToProgress, 1);
    EXPECT_EQ(back->trackName, enName());

    // The four time fields get different numbers, so a swap between writing and reading would
    // show. The flags are all true because a missing property reads as zero and could not be told
    // from a false one.
    gaFrontendTrackXmlData race;
    race.trackId = 3;
    race.trackName = enName("course/canyon");
    race.reversed = true;
    race.numLaps = 5;
    race.distance = 2500;
    race.difficultyMedium = 0.55f;
    race.raceEra = 2;
    race.raceId = 14;
    race.initialTime = 900;
    race.addedCheckpointTime = 300;
    race.initialTimeDrift = 30;
    race.addedCheckpointTimeDrift = 15;
    race.traffic = true;
    race.removeTraffic = true;
    race.positionToProgress = 3;
    race.forceOriginalTrack = true;
    auto copy = roundTrip(race);
    EXPECT_EQ(copy->trackId, 3);
    EXPECT_EQ(copy->trackName, enName("course/canyon"));
    EXPECT_TRUE(copy->reversed);
    EXPECT_EQ(copy->numLaps, 5);
    EXPECT_EQ(copy->distance, 2500);
    EXPECT_EQ(copy->difficultyMedium, 0.55f);
    EXPECT_EQ(copy->raceEra, 2);
    EXPECT_EQ(copy->raceId, 14);
    EXPECT_EQ(copy->initialTime, 900);
    EXPECT_EQ(copy->addedCheckpointTime, 300);
    EXPECT_EQ(copy->initialTimeDrift, 30);
    EXPECT_EQ(copy->addedCheckpointTimeDrift, 15);
    EXPECT_TRUE(copy->traffic);
    EXPECT_TRUE(copy->removeTraffic);
    EXPECT_EQ(copy->positionToProgress, 3);
    EXPECT_TRUE(copy->forceOriginalTrack);
}

TEST(gaFrontendRecords, CarRecordRoundTripAndClone) {
    gaFrontendCarXmlData car;
    car.carName = enName("Sidewinder");
    car.gaLocalId = 9;
    car.carEra = 2;
    car.colourYear = 3;
    car.unlocked = true;
    car.gaLocalYear = 4;
    car.hudType = 1;
    car.special = true;
    car.police = true;
    car.year = 1968;
    std::unique_ptr<enXmlNode> node(car.writeFields());
    EXPECT_EQ(propertyOrder(node.get()),
              "Car Name;GaLocal ID;Car Era;Colour Year;Unlocked;GaLocal Year;HUD Type;Special;Police;Year;");
    // Both ways of copying must carry the fields and the type name. Elements of an initializer
    // list are const and a unique_ptr cannot be copied, so the loop has to bind by reference.
    for (const auto& copy : {roundTrip(car), std::unique_ptr<gaFrontendCarXmlData>(
                                                 static_cast<gaFrontendCarXmlData*>(car.clone()))}) {
        EXPECT_EQ(copy->carName, enName("Sidewinder"));
        EXPECT_EQ(copy->gaLocalId, 9);
        EXPECT_EQ(copy->carEra, 2);
        EXPECT_EQ(copy->colourYear, 3);
        EXPECT_TRUE(copy->unlocked);
        EXPECT_EQ(copy->gaLocalYear, 4);
        EXPECT_EQ(copy->hudType, 1);
        EXPECT_TRUE(copy->special);
        EXPECT_TRUE(copy->police);
        EXPECT_EQ(copy->year, 1968);
        EXPECT_EQ(copy->typeName, enName("gaFrontendCarXmlData"));
    }
}

TEST(gaFrontendRecords, DriverWithoutEnabledInItsFileIsLeftOut) {
    gaFrontendDriverXmlData made;
    EXPECT_TRUE(made.enabled) << "made by create: enabled";
    enXmlNode file(enName("gaFrontendDriverXmlData"));
    // Only two properties are written. readFields does not keep the constructor's value for a
    // missing one, so enabled goes from true to false.
    enPropertyList list(&file);
    list.writeText("Driver Name", "Dusty");
    list.writeInt("GaLocal ID", 3);
    gaFrontendDriverXmlData read;
    read.readFields(&file);
    EXPECT_FALSE(read.enabled) << "a missing property reads as zero";
    EXPECT_EQ(read.driverName, enName("Dusty"));
    EXPECT_EQ(read.gaLocalId, 3);
    auto back = roundTrip(made);
    EXPECT_TRUE(back->enabled);
    gaFrontendCarXmlData empty;
    empty.carName = enName("Bull");
    // Null is accepted and resets the record instead of leaving it alone: the name Bull set above
    // does not survive.
    empty.readFields(nullptr);
    EXPECT_EQ(empty.carName, enName()) << "no element: every field zero";
}
