// Settings profiles: the save modes and flags, loads that replace or merge, faults, references to further
// profiles and saves that keep the old file when a value cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/render/enParticleRecords.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/tempFolder.h"

using sfTest::propertyXml;

namespace {
// The caller owns the tree. Where a test passes parse(...).get() straight into a call, the tree
// lives just until that statement ends.
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}
// Wraps the values in a Broker element; "more" is placed after it, as a further child of Game.
std::string profile(const std::string& brokerValues, const std::string& more = "") {
    return "<Game>\n<Broker>\n" + brokerValues + "</Broker>\n" + more + "</Game>\n";
}
// SO marks a value for the options save (mode 2) and SPS for the player state save (mode 3). Both
// are passed as text so that a test can vary their spelling.
std::string flagged(const std::string& name, const std::string& tag, const std::string& value, const char* so,
                    const char* sps) {
    return "<V N=\"" + name + "\" T=\"" + tag + "\" V=\"" + value + "\" SO=\"" + so + "\" SPS=\"" + sps + "\"/>\n";
}
// A file that can't be opened gives an empty string, which the tests also use to show that no file
// was written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Lists the N attributes in child order; a null broker gives an empty list. Each child must carry
// N, as its text goes straight into a std::string.
std::vector<std::string> keysOf(const enXmlNode* broker) {
    std::vector<std::string> keys;
    for (const enXmlNode* v = broker ? broker->firstChildNode() : nullptr; v; v = v->nextSiblingNode())
        keys.push_back(v->findAttribute(enName("N")));
    return keys;
}

class ProfileTest : public ::testing::Test {
protected:
    // Broker, particle records, path manager and file access are shared by the whole process, so
    // each test points them at its own folder and starts from empty values.
    void SetUp() override {
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enGame::setFiles(&enDataFiles::instance());
        enBroker::instance().clear();
        enParticleRecords::instance().reset();
    }
    void TearDown() override {
        // Requests still waiting are worked off first, while the paths and the file access they
        // may use are still set. Only then are both taken away and the shared tables emptied.
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        enBroker::instance().clear();
        enParticleRecords::instance().reset();
    }
    enBroker& broker = enBroker::instance();
    // Declared before the path manager, so the folder is destroyed after it.
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(ProfileTest, SaveModesChooseTheirValues) {
    // Values as profiles would leave them: read from "Game" (persistent, its group) or set at run time.
    ASSERT_TRUE(enGameXml::makeGame(parse(profile(flagged("A/Persist", "I", "1", "F", "F") +
                                                  flagged("A/Options", "I", "2", "T", "F") +
                                                  "<V N=\"A/File\" T=\"XF\" V=\"Extra\" SO=\"F\" SPS=\"F\"/>\n" +
                                                  flagged("FileInfo/SavedGameData/Slot", "I", "4", "F", "F")))
                                        .get(),
                                    enName("Game"), false));
    // The name passed to makeGame becomes the group of the values it reads, so this one belongs to
    // PlayerState0 and the four above to Game. The lower-case "t" is deliberate and is checked at
    // the end.
    ASSERT_TRUE(enGameXml::makeGame(parse(profile(flagged("A/Player", "I", "3", "F", "t"))).get(), enName("PlayerState0"), false));
    // Together these two show that the options flag is enough for mode 2 without persistence, and
    // that a value with neither is written only by the modes that take everything.
    broker.setInt(enName("A/Loose"), 5);  // not persistent, no flags
    broker.setInt(enName("A/LooseOptions"), 6);
    broker.setSaveWithOptions(enName("A/LooseOptions"), true);

    struct Case {
        int mode;
        const char* profile;
        std::vector<std::string> keys;  // in key order
        const char* shows;
    };
    // The expected order is the one in which this test first sets the values, not the alphabetical
    // one: A/Persist stands before A/File.
    const std::vector<std::string> all = {"A/Persist", "A/Options", "A/File", "FileInfo/SavedGameData/Slot", "A/Player",
                                          "A/Loose", "A/LooseOptions"};
    // Mode 1 filters by group, so "game" leaves out A/Player, which belongs to PlayerState0. Mode
    // 4 ignores the group: A/Player is in, while A/File drops out for its type XF and the two
    // loose values for not being persistent.
    const Case cases[] = {
        {1, "game", {"A/Persist", "A/Options", "A/File", "FileInfo/SavedGameData/Slot"}, "persistent values of the group"},
        {1, "PlayerState0", {"A/Player"}, "the group's text compares without case"},
        {2, "options", {"A/Options", "A/LooseOptions"}, "SO values of every group, persistent or not"},
        {3, "PlayerState0", {"A/Player"}, "SPS values"},
        {4, "Game", {"A/Persist", "A/Options", "FileInfo/SavedGameData/Slot", "A/Player"}, "persistent values but XF"},
        {5, "PlayerFileInfo", {"FileInfo/SavedGameData/Slot"}, "the saved-game prefix"},
        {0, "Any", all, "mode 0 writes every value"},
        {9, "Any", all, "a mode above 5 writes every value"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<enXmlNode> tree(enGameXml::makeTree(enName(c.profile), c.mode));
        ASSERT_TRUE(tree) << c.shows;
        const enXmlNode* b = tree->firstChildNode();
        ASSERT_TRUE(b && b->name == enName("Broker")) << c.shows;
        EXPECT_EQ(keysOf(b), c.keys) << c.shows;
        const enXmlNode* records = b->nextSiblingNode();
        // The particle records must follow the broker in mode 4 and must not follow it in the
        // others.
        EXPECT_EQ(records && records->name == enName("ParticleRecords"), c.mode == 4) << c.shows;
    }

    // The first value of the options tree is A/Options. Its two flags are both written out, the
    // unset one as "F" instead of being left off.
    std::unique_ptr<enXmlNode> tree(enGameXml::makeTree(enName("options"), 2));
    const enXmlNode* v = tree->firstChildNode()->firstChildNode();
    EXPECT_STREQ(v->findAttribute(enName("SO")), "T");
    EXPECT_STREQ(v->findAttribute(enName("SPS")), "F");
    const enBrokerValue& player = broker.value(enName("A/Player"));
    EXPECT_TRUE(player.flags() & EN_BF_PLAYER_STATE) << "\"t\" reads as true";
    EXPECT_EQ(player.scope(), 0) << "profile values outlive scene resets";
    EXPECT_EQ(player.group(), enName("PlayerState0"));
}

TEST_F(ProfileTest, LoadsReplaceOrMergeAndFaultsStopWhereTheyAre) {
    broker.setInt(enName("Old/Value"), 1);
    // The last argument selects between merging (false) and replacing (true).
    ASSERT_TRUE(enGameXml::makeGame(parse(profile(propertyXml("New/Value", "I", "2"))).get(), enName("options"), false));
    EXPECT_EQ(broker.getInt(enName("Old/Value")), 1) << "a merge keeps what was there";
    EXPECT_EQ(broker.getInt(enName("New/Value")), 2);

    // The root is spelt GAME here and is still accepted, unlike the <Scene/> below.
    ASSERT_TRUE(enGameXml::makeGame(parse("<GAME>\n<Broker>\n" + propertyXml("Only/Value", "FL", "1.5") + "</Broker>\n</GAME>\n").get(),
                                    enName("Game"), true));
    EXPECT_FALSE(broker.exists(enName("Old/Value"))) << "replace resets the engine and replaces the broker";
    EXPECT_FLOAT_EQ(broker.getFloat(enName("Only/Value")), 1.5f);
    // A value read from a profile becomes persistent, which is what later lets modes 1 and 4 save
    // it.
    EXPECT_TRUE(broker.value(enName("Only/Value")).flags() & EN_BF_PERSISTENT);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(enGameXml::makeGame(parse("<Scene/>").get(), enName("Game"), false));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("xml name mismatch"), std::string::npos);

    testing::internal::CaptureStdout();
    // The second broker holds a good value ahead of one with the unknown type V9. Children of Game
    // are applied one after the other, but each broker as a whole: First/Value stays, while
    // Second/Value is dropped along with the bad one.
    const std::string twoBrokers = "<Game>\n<Broker>\n" + propertyXml("First/Value", "I", "1") + "</Broker>\n<Broker>\n" +
                                   propertyXml("Second/Value", "I", "2") + propertyXml("Bad/Value", "V9", "1") +
                                   "</Broker>\n</Game>\n";
    EXPECT_FALSE(enGameXml::makeGame(parse(twoBrokers).get(), enName("Game"), false));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("makeBroker failed for child:'Broker' file:'Game'"), std::string::npos);
    EXPECT_TRUE(broker.exists(enName("First/Value"))) << "an earlier child stays applied";
    EXPECT_FALSE(broker.exists(enName("Second/Value"))) << "nothing of the failing element is applied";

    testing::internal::CaptureStdout();
    // An unknown child fails the load, whereas a profile with no children at all succeeds.
    EXPECT_FALSE(enGameXml::makeGame(parse("<Game><Extras/></Game>").get(), enName("Game"), false));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("unknown child type:'Extras' file:'Game'"), std::string::npos);
    EXPECT_TRUE(enGameXml::makeGame(parse("<Game/>").get(), enName("Game"), false)) << "no children is a valid profile";
}

TEST_F(ProfileTest, MissingProfileIsReportedAndChangesNothing) {
    broker.setInt(enName("Kept"), 7);
    testing::internal::CaptureStdout();
    // The queue isn't processed here, so the report has to come out of the call itself. It names
    // the file in lower case although the profile is given as "Game".
    enGame::instance().loadParameterFile(enName("Game"), true, true, false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("game.xml"), std::string::npos) << out;
    EXPECT_EQ(broker.getInt(enName("Kept")), 7);
}

TEST_F(ProfileTest, ProfilesNamingEachOtherLoadOnceEach) {
    // An XF value names another profile to load, and these two name each other: first asks for
    // second, and second asks for first again. That last request must be turned down with a
    // message.
    folder.write("data/pc/config/first.xml", profile("<V N=\"Next\" T=\"XF\" V=\"second\"/>\n" + propertyXml("One", "I", "1")));
    folder.write("data/pc/config/second.xml", profile("<V N=\"Back\" T=\"XF\" V=\"first\"/>\n" + propertyXml("Two", "I", "2")));
    testing::internal::CaptureStdout();
    enGame::instance().loadParameterFile(enName("first"), false, true, false);
    // A fixed number of rounds: if the two profiles kept queueing each other, the count below
    // would not be zero, instead of this loop running on.
    for (int i = 0; i < 4; ++i) enFileRequestQueue::instance().process();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 0u);
    EXPECT_NE(out.find("first is already being loaded"), std::string::npos) << out;
    EXPECT_EQ(broker.getInt(enName("One")), 1);
    EXPECT_EQ(broker.getInt(enName("Two")), 2) << "the referenced profile was loaded";
}

TEST_F(ProfileTest, SaveThatCannotWriteAValueKeepsTheOldFile) {
    const std::string path = folder.at("data/pc/config/options.xml");
    folder.write("data/pc/config/options.xml", "old");
    broker.setInt(enName("Good"), 1);
    broker.setSaveWithOptions(enName("Good"), true);
    // An object value that is null has no written form, so the whole save must fail, although Good
    // alone could be written.
    broker.setObject(enName("Broken/Record"), nullptr);
    broker.setSaveWithOptions(enName("Broken/Record"), true);
    testing::internal::CaptureStdout();
    enGame::instance().saveParameterFile(enName("options"), 2, false);
    // The save is carried out by the queue, so the file can be judged only after process().
    enFileRequestQueue::instance().process();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Broken/Record"), std::string::npos) << out;
    EXPECT_EQ(readFile(path), "old");

    // With an integer in place of the null object, the quoted text set next is the one value left
    // that can stop the save.
    broker.setInt(enName("Broken/Record"), 2);
    broker.setStringFrom(enName("Quote"), enString("say \"hi\""));  // text the reader could not read back
    broker.setSaveWithOptions(enName("Quote"), true);
    testing::internal::CaptureStdout();
    enGame::instance().saveParameterFile(enName("options"), 2, false);
    enFileRequestQueue::instance().process();
    // Ends the capture and drops the text; what counts in this step is that the file is unchanged.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile(path), "old");

    // The options flag isn't set again: a new text leaves it in place, otherwise the key would be
    // absent from the file checked below.
    broker.setString(enName("Quote"), "plain");
    enGame::instance().saveParameterFile(enName("options"), 2, false);
    enFileRequestQueue::instance().process();
    EXPECT_NE(readFile(path).find("Quote"), std::string::npos);
    // The save that succeeds keeps the previous content beside the new file, under the added
    // ending ".bak".
    EXPECT_EQ(readFile(path + ".bak"), "old");
}

TEST_F(ProfileTest, BinaryProfileSavesAndLoadsBack) {
    // Creates the config folder, so that the save has somewhere to write.
    folder.write("data/pc/config/.keep", "");
    broker.setFloat(enName("Player/Sensitivity"), 0.75f);
    broker.setSaveWithOptions(enName("Player/Sensitivity"), true);
    enGame::instance().saveParameterFile(enName("PlayerOptions0"), 2, true);
    enFileRequestQueue::instance().process();
    const std::string saved = readFile(folder.at("data/pc/config/PlayerOptions0.xml"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("<Game>"), std::string::npos) << "the binary form, not text";
    // After the clear, the value, its group and its flag can only come from the file.
    broker.clear();
    // No process() follows, so the values must be in the broker when the call returns. The group
    // checked below is the name of the profile loaded, and the options flag comes from the saved
    // SO mark.
    enGame::instance().loadParameterFile(enName("PlayerOptions0"), false, true, true);
    EXPECT_FLOAT_EQ(broker.getFloat(enName("Player/Sensitivity")), 0.75f);
    EXPECT_EQ(broker.group(enName("Player/Sensitivity")), enName("PlayerOptions0"));
    EXPECT_TRUE(broker.value(enName("Player/Sensitivity")).flags() & EN_BF_OPTIONS);
}

TEST_F(ProfileTest, AGroupNameWithFolderPartsIsSavedInsideTheConfigFolder) {
    // Groups come from "XF" values in data: one that climbs out of the folders loads as "outside",
    // and it must save there too, never next to the data folder.
    folder.write("data/pc/config/.keep", "");
    // Three steps up from data/pc/config lead to the test folder itself, so a path joined without
    // care would give outside.xml beside the data folder.
    const enName group("..\\..\\..\\outside");
    broker.setInt(enName("Far/Value"), 5);
    // Mode 1 saves persistent values of the named group, so the value needs both this and the
    // group, or the file would not contain it.
    broker.setPersistent(enName("Far/Value"), true);
    broker.setGroup(enName("Far/Value"), group);
    testing::internal::CaptureStdout();
    enGame::instance().saveParameterFile(group, 1, false);
    enFileRequestQueue::instance().process();
    testing::internal::GetCapturedStdout();
    // The folder parts are dropped and the last one is kept, which gives the same path as the
    // plain name "outside".
    EXPECT_STREQ(enGame::instance().makeConfigPath(group).text(), (paths->configSavePath("outside")).c_str());
    EXPECT_NE(readFile(folder.at("data/pc/config/outside.xml")).find("Far/Value"), std::string::npos);
    // These are the places reached by climbing three, four, two and one folders from config.
    // readFile returns an empty string for a file that isn't there.
    for (const char* outside : {"outside.xml", "../outside.xml", "data/outside.xml", "data/pc/outside.xml"})
        EXPECT_TRUE(readFile(folder.at(outside)).empty()) << outside;
}

TEST_F(ProfileTest, ParticleRecordsThatStopAtABadRecordAreNamedOnce) {
    // The middle record has a property of unknown type. Reading goes in order, so smoke/first is
    // in the table by then and smoke/after is never reached.
    const std::string records = "<ParticleRecords>\n<ParticleRecord Name=\"smoke/first\"/>\n"
                                "<ParticleRecord Name=\"smoke/broken\">\n<Group>\n" +
                                propertyXml("Mass", "V9", "1") +
                                "</Group>\n</ParticleRecord>\n<ParticleRecord Name=\"smoke/after\"/>\n</ParticleRecords>\n";
    testing::internal::CaptureStdout();
    // Unlike a bad broker value, a bad particle record doesn't fail makeGame.
    EXPECT_TRUE(enGameXml::makeGame(parse(profile("", records)).get(), enName("Effects"), false)) << "the profile still loads";
    const std::string out = testing::internal::GetCapturedStdout();
    // The entire output is compared, so a second message about the same record would fail the
    // test.
    EXPECT_EQ(out,
              "enGameXml::makeGame: the particle records stop at <ParticleRecord Name=\"smoke/broken\"> file:'Effects'; "
              "those before it are kept\n");
    EXPECT_GE(enParticleRecords::instance().find(enName("smoke/first")), 0);
    // The lookup gives an index, and a negative one when the name isn't in the table.
    EXPECT_LT(enParticleRecords::instance().find(enName("smoke/after")), 0);
}
