// The player's progress: the keys its name tables make, the race and lap records (and network mode), the
// completion percentage by group, and a progress saved with the player's state and loaded back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "game/ui/gaPlayerFileHelper.h"
#include "game/ui/gaRaceLaunchHelper.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/progressScenario.h"
#include "tests/support/tempFolder.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaProgress& progress() { return gaProgress::instance(); }

// Puts a progress record for one race into the broker. A best position of 0 means that the race
// was never finished.
void addRecord(const std::string& race, int32_t best = 0) { sfTest::addProgressRecord(race, best); }
// Adds the track record that says which place is enough to progress: a required 3 accepts a best
// position of 3, a required 2 does not.
void addTrack(const std::string& race, int32_t required) { sfTest::addTrackRecord(race, required); }
void completeAllModes() { sfTest::completeAllModes(); }
// Sets up the full score: first place in every race and every mode completed. Taking one thing
// away afterwards shows what it was worth.
void winEverything() {
    sfTest::fillAllRaces(1, 3);
    sfTest::completeAllModes();
}

class gaProgressTest : public ::testing::Test {
protected:
    void SetUp() override { broker().clear(); }
    void TearDown() override { broker().clear(); }
};
}  // namespace

TEST_F(gaProgressTest, EachQuestionReadsItsOwnKey) {
    using Read = std::function<bool()>;
    // Each row pairs a key text with the question that must read it. The indices come from
    // different places in the name tables, so a shifted or missing entry changes the key and fails
    // its row.
    const struct {
        const char* key;
        Read read;
    } rows[] = {
        {"Progress/OpenedModes/CustomTrel", [] { return progress().isModeOpened(5); }},
        {"Progress/CompletedModes/MotherRoad", [] { return progress().isModeCompleted(8); }},
        {"Progress/Cheats/UnlockChrome", [] { return progress().isCheatEnabled(4); }},
        {"Progress/BonusFMVUnlocked/ArcadeProC3", [] { return progress().isBonusFMVUnlocked(16); }},
        {"Progress/BonusFMVUnlocked/MotherRoadEndurance", [] { return progress().isBonusFMVUnlocked(14); }},
        {"Progress/BonusFMVUnlocked/GameComplete", [] { return progress().isBonusFMVUnlocked(22); }},
        {"Progress/TrophyWon/Arcade_C3_Pro", [] { return progress().isTrophyWon(7); }},
        {"Progress/TrophyWon/Mother_Road_C2", [] { return progress().isTrophyWon(25); }},
        {"Progress/TrophyWon/Career_Pro_Street", [] { return progress().isTrophyWon(19); }},
        {"Progress/TrophyJustWon/All_Complete", [] { return progress().isTrophyJustWon(30); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // Only the row's own key is set after this, so a true answer cannot come from another one.
        // The false answer before it shows that a missing key counts as no.
        broker().clear();
        EXPECT_FALSE(r.read());
        broker().setBool(enName(r.key), true);
        EXPECT_TRUE(r.read());
    }
    // The same tables seen from the setters: the index goes in and the key text is checked in the
    // broker.
    progress().setCheatEnabled(6, true);
    progress().setBonusFMVUnlocked(0, true);
    progress().setTrophyJustWon(11, true);
    EXPECT_TRUE(broker().getBool(enName("Progress/Cheats/UnlockAll")));
    EXPECT_TRUE(broker().getBool(enName("Progress/BonusFMVUnlocked/ArcadeC1")));
    EXPECT_TRUE(broker().getBool(enName("Progress/TrophyJustWon/C1_Career_Amateur")));

    // Outside the tables: no answer and no key.
    const size_t before = broker().length();
    // The indices 7, 9, 23 and 31 are the first ones past the cheats, modes, bonus movies and
    // trophies. The broker's length is compared because a stray write would add a key under some
    // unexpected name.
    progress().setCheatEnabled(7, true);
    progress().setTrophyJustWon(-1, true);
    EXPECT_FALSE(progress().isModeOpened(9));
    EXPECT_FALSE(progress().isBonusFMVUnlocked(23));
    EXPECT_EQ(broker().length(), before);
    EXPECT_EQ(gaProgress::trophyName(31), nullptr);

    // The race index runs through the groups in order. Arcade fills 0 to 24; pro has eras 2 to 5
    // with five races each, so 20 races fill 25 to 44, and career starts at 45. The last index is
    // 119. The keys come without the "Progress/" prefix.
    EXPECT_STREQ(progress().raceKey(0), "ArcadeTracks/C1/Race1");
    EXPECT_STREQ(progress().raceKey(25), "ArcadeProTracks/C2/Race1") << "the pro races start at era 2";
    EXPECT_STREQ(progress().raceKey(45), "CareerTracks/Race1");
    EXPECT_STREQ(progress().raceKey(119), "MotherRoadTracks/Race16");
    EXPECT_EQ(progress().raceKey(120), nullptr);
}

TEST_F(gaProgressTest, AllModesCompletedOnlyWhenEveryOneIs) {
    completeAllModes();
    EXPECT_TRUE(progress().areAllModesCompleted());
    // One mode set back to false must be enough to turn the answer.
    broker().setBool(enName("Progress/CompletedModes/Route66"), false);
    EXPECT_FALSE(progress().areAllModesCompleted());
}

TEST_F(gaProgressTest, RaceAndLapRecordsAreKeptApart) {
    // Starts at -1 so that the 0 expected after the failed read must have been written by the
    // call.
    float time = -1.0f;
    enString player, car;
    EXPECT_FALSE(progress().getRaceRecord("CareerTracks/Race3", time, player, car, false));
    EXPECT_EQ(time, 0.0f);
    EXPECT_STREQ(player.c_str(), "Name Error");
    EXPECT_STREQ(car.c_str(), "Car Name Error");
    // Setting a record only changes one that exists already. The records have to be put in the
    // broker first, here by addRecord and in the game by the profile.
    progress().setRaceRecord("CareerTracks/Race3", 50.0f, "Ann", "Bull", false);
    EXPECT_FALSE(broker().exists(enName("Progress/CareerTracks/Race3"))) << "a missing record stays missing";

    addRecord("CareerTracks/Race3");
    // The last argument chooses the record: true for the lap, false for the race. A new record
    // holds a time of 600 seconds and no names.
    ASSERT_TRUE(progress().getRaceRecord("CareerTracks/Race3", time, player, car, true));
    EXPECT_EQ(time, 600.0f);
    EXPECT_STREQ(player.c_str(), "") << "an unset name reads as the empty text";
    progress().setRaceRecord("CareerTracks/Race3", 95.5f, "Ann", "Bull", false);
    // The lap record gets another time, player and car than the race record, so reading both back
    // shows that neither overwrote a field of the other.
    progress().setRaceRecord("CareerTracks/Race3", 31.25f, "Bob", "Junior", true);
    ASSERT_TRUE(progress().getRaceRecord("CareerTracks/Race3", time, player, car, false));
    EXPECT_EQ(time, 95.5f);
    EXPECT_STREQ(player.c_str(), "Ann");
    EXPECT_STREQ(car.c_str(), "Bull");
    ASSERT_TRUE(progress().getRaceRecord("CareerTracks/Race3", time, player, car, true));
    EXPECT_EQ(time, 31.25f);
    EXPECT_STREQ(player.c_str(), "Bob");
    EXPECT_STREQ(car.c_str(), "Junior");

    // A record of another type under the key is no progress record.
    broker().setObject(enName("Progress/CareerTracks/Race4"), new gaFrontendTrackXmlData());
    EXPECT_FALSE(progress().getRaceRecord("CareerTracks/Race4", time, player, car, false));
}

TEST_F(gaProgressTest, NetworkModeChangesNoRecordAndAnswers9999) {
    addRecord("HotLapTracks/Race1");
    // Keeps a pointer to the record itself. In network mode getRaceRecord gives a fixed answer, so
    // it could not show whether the stored time had changed.
    const auto* record = static_cast<const gaProgressRaceXmlData*>(broker().getObject(enName("Progress/HotLapTracks/Race1"), enName()));
    // Mode 10 is what switches the records to their network behaviour; the setter below must then
    // leave the 600 seconds as they are.
    gaFrontendData::instance().setMode(10);
    progress().setRaceRecord("HotLapTracks/Race1", 20.0f, "Ann", "Bull", true);
    EXPECT_EQ(record->lapRecordTime, 600.0f);
    float time = 0.0f;
    // Filled with text beforehand so that the empty strings expected below must come from the
    // call.
    enString player("x"), car("y");
    // In network mode the answer is true even for a race that has no record at all.
    EXPECT_TRUE(progress().getRaceRecord("NoSuchRace", time, player, car, false));
    EXPECT_EQ(time, 9999.0f);
    EXPECT_STREQ(player.c_str(), "");
    EXPECT_STREQ(car.c_str(), "");
}

TEST_F(gaProgressTest, CompletionPercentageByGroup) {
    // Groups count differently. Career needs a track record and a place that is good enough for
    // it; a hot lap counts only when won, but then needs no track record. The modes are all or
    // nothing: one missing mode costs the full 0.8, so winning every race gives 99.2.
    const struct {
        const char* what;
        std::function<void()> setup;
        float percent;
    } rows[] = {
        {"nothing done", [] {}, 0.0f},
        {"every race won, modes open", [] { winEverything(); broker().setBool(enName("Progress/CompletedModes/HotLap"), false); }, 99.2f},
        {"career third place where third progresses", [] { addRecord("CareerTracks/Race3", 3); addTrack("CareerTracks/Race3", 3); }, 0.4f},
        {"career third place where second is needed", [] { addRecord("CareerTracks/Race3", 3); addTrack("CareerTracks/Race3", 2); }, 0.0f},
        {"career win without its track record", [] { addRecord("CareerTracks/Race3", 1); }, 0.0f},
        {"career race never finished", [] { addRecord("CareerTracks/Race3", 0); addTrack("CareerTracks/Race3", 3); }, 0.0f},
        {"hot lap second place", [] { addRecord("HotLapTracks/Race2", 2); addTrack("HotLapTracks/Race2", 3); }, 0.0f},
        {"hot lap won, no track record needed", [] { addRecord("HotLapTracks/Race2", 1); }, 1.1f},
        {"endurance fourth of five scores as a win", [] { addRecord("CircuitEnduranceTracks/Race2", 4); addTrack("CircuitEnduranceTracks/Race2", 5); }, 1.5f},
        {"arcade pro placing", [] { addRecord("ArcadeProTracks/C5/Race5", 2); addTrack("ArcadeProTracks/C5/Race5", 2); }, 0.6f},
        {"arcade pro era 1 is no race", [] { addRecord("ArcadeProTracks/C1/Race1", 1); addTrack("ArcadeProTracks/C1/Race1", 3); }, 0.0f},
        {"mother road race 16 won", [] { addRecord("MotherRoadTracks/Race16", 1); }, 1.1f},
        {"modes alone", [] { completeAllModes(); }, 0.8f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts from an empty broker, so its percentage is the worth of its own records
        // alone.
        broker().clear();
        r.setup();
        EXPECT_NEAR(progress().getCompletionPercentage(), r.percent, 1e-4f);
    }
    broker().clear();
    winEverything();
    // Compared exactly and without a tolerance: a finished game must give 100 and not a sum that
    // rounding left slightly below it.
    EXPECT_EQ(progress().getCompletionPercentage(), 100.0f) << "every race won and every mode completed";
}

namespace {
// The engine's own files under a temporary root, the default player-state profile from data/ in it.
class gaProgressSaveTest : public ::testing::Test {
protected:
    // Builds a small game folder: the current folder and the path manager point into the temporary
    // root, the record types are registered and the default profile is copied in. A failed ASSERT
    // here keeps gtest from running the test body.
    void SetUp() override {
        scope = std::make_unique<sfTest::CurrentFolderScope>(folder.path());
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enXmlDataRegistry& records = enXmlDataRegistry::instance();
        // Loading a profile needs a prototype for each record type. The registry outlives the
        // test, so the second test of this fixture finds the types already there and deletes its
        // own copies; a prototype that was added belongs to the registry.
        for (enXmlData* p : {static_cast<enXmlData*>(new gaProgressRaceXmlData()), static_cast<enXmlData*>(new gaFrontendTrackXmlData())}) {
            if (records.findPrototype(p->typeName))
                delete p;
            else
                records.add(p);
        }
        broker().clear();
        enGame::setFiles(&enDataFiles::instance());
        // Read through the full source path, because the current folder has already moved to the
        // temporary root.
        const std::vector<uint8_t> bytes = sfTest::readBytes(std::string(SF_SOURCE_DIR) + "/data/pc/config/playerstate.xml");
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(folder.write("data/pc/config/playerstate.xml", std::string(bytes.begin(), bytes.end())));
    }
    // Takes the file system and path manager out of the engine while the fixture's members still
    // exist. gtest destroys those members after TearDown, so no global pointer is left on a dead
    // path manager.
    void TearDown() override {
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        broker().clear();
    }
    static void load(const char* profile, bool binary) { enGame::instance().loadParameterFile(enName(profile), false, true, binary); }
    // The save goes through the file request queue. Processing the queue here means that the file
    // is on disk when this returns, and the finished requests are then removed.
    static void saveState() {
        gaPlayerFileHelper().savePlayerState();
        enFileRequestQueue::instance().process();
        enFileRequestQueue::instance().deleteFinished();
    }
    // The 1 in the name is the saved game chosen through FileInfo/CurrentSavedGame, so a test
    // using this path has to set that key to 1.
    std::string statePath() const { return std::string(paths->configSavePath("PlayerState1").c_str()); }

    // Declared first and therefore destroyed last: scope and paths are both built from this
    // folder's path.
    sfTest::TempFolder folder;
    std::unique_ptr<sfTest::CurrentFolderScope> scope;
    std::unique_ptr<enPathManager> paths;
};

// A snapshot of the progress, taken once before saving and once after loading, so that both sides
// ask exactly the same questions.
struct Answers {
    bool cheat, movie, justWon, unlisted;
    float raceTime, lapTime, percent;
    std::string racePlayer, lapCar;
};
Answers answers() {
    Answers a{};
    // The indices here and in the next two lines must match those set by the save test; any others
    // would compare untouched values.
    a.cheat = progress().isCheatEnabled(1);
    a.movie = progress().isBonusFMVUnlocked(19);
    a.justWon = progress().isTrophyJustWon(21);
    a.unlisted = broker().getBool(enName("Progress/Scratch/Unlisted"));
    enString player, car;
    progress().getRaceRecord("HotLapTracks/Race2", a.raceTime, player, car, false);
    // Copied out at once because the next call reuses player and car for the lap record.
    a.racePlayer = player.c_str();
    progress().getRaceRecord("HotLapTracks/Race2", a.lapTime, player, car, true);
    a.lapCar = car.c_str();
    a.percent = progress().getCompletionPercentage();
    return a;
}
}  // namespace

// Only values that carry the player-state flag are saved, and a set on a missing key gives none: every key the
// progress asks about must come from the profile.
TEST_F(gaProgressSaveTest, TheDefaultProfileMarksEveryProgressKeyForThePlayerState) {
    load("playerstate", false);
    std::vector<std::string> keys;
    // Modes and trophies appear twice since each name is used under two prefixes. The name
    // functions are static, so plain function pointers are enough.
    const struct {
        const char* prefix;
        const char* (*name)(int);
        int count;
    } tables[] = {
        {"Progress/OpenedModes/", gaProgress::modeName, gaProgress::kModeCount},
        {"Progress/CompletedModes/", gaProgress::modeName, gaProgress::kModeCount},
        {"Progress/Cheats/", gaProgress::cheatName, gaProgress::kCheatCount},
        {"Progress/BonusFMVUnlocked/", gaProgress::bonusFMVName, gaProgress::kBonusFMVCount},
        {"Progress/TrophyWon/", gaProgress::trophyName, gaProgress::kTrophyCount},
        {"Progress/TrophyJustWon/", gaProgress::trophyName, gaProgress::kTrophyCount},
    };
    for (const auto& t : tables)
        for (int i = 0; i < t.count; ++i) keys.push_back(std::string(t.prefix) + t.name(i));
    // raceKey leaves out the common prefix, so it is added here.
    for (int i = 0; i < gaProgress::kRaceCount; ++i) keys.push_back(std::string("Progress/") + progress().raceKey(i));
    // Added by hand because the numbered cheat table does not contain it, though it has to be
    // saved as well.
    keys.push_back("Progress/Cheats/CameraCheat");
    // Two times 9 modes, 7 cheats, 23 movies and two times 31 trophies make 110, then come 120
    // races and the camera cheat. A table that grows has to change this sum and the profile
    // together.
    ASSERT_EQ(keys.size(), 110u + 120u + 1u);
    // Bit 1 of a value's flags, so the mask is 2.
    constexpr uint8_t kPlayerStateFlag = 1u << 1;
    for (const std::string& key : keys) {
        const enBrokerValue& v = broker().value(enName(key.c_str()));
        // Checked apart from the flag, so a failure tells a key missing from the profile from one
        // that is listed without the mark.
        EXPECT_FALSE(v.isEmpty()) << key;
        EXPECT_TRUE(v.flags() & kPlayerStateFlag) << key;
    }
    EXPECT_NE(broker().getObject(enName("Progress/ArcadeProTracks/C2/Race1"), enName()), nullptr);
}

TEST_F(gaProgressSaveTest, ProgressSavedWithThePlayerStateComesBack) {
    // The profile has to be loaded before anything is set: the setters then change existing values
    // that carry the flag, and those are the ones that get saved.
    load("playerstate", false);
    ASSERT_TRUE(broker().exists(enName("Progress/MotherRoadTracks/Race16"))) << "the profile lists every race";
    EXPECT_EQ(progress().getCompletionPercentage(), 0.0f);

    // Chooses the saved game, and with it the file PlayerState1 that statePath reads.
    broker().setInt(enName("FileInfo/CurrentSavedGame"), 1);
    progress().setCheatEnabled(1, true);
    progress().setBonusFMVUnlocked(19, true);
    progress().setTrophyJustWon(21, true);
    broker().setBool(enName("Progress/Scratch/Unlisted"), true);  // not in the profile: never saved
    broker().setBool(enName("Progress/Cheats/CameraCheat"), true);
    // Writes the best position straight into the stored record. First place in a hot lap needs no
    // track record to count.
    static_cast<gaProgressRaceXmlData*>(broker().getObject(enName("Progress/HotLapTracks/Race2"), enName()))->bestPosition = 1;
    // The records as the results screen stores them: car 0 holds the race record, car 1 the lap record.
    gaRaceData& race = gaRaceData::instance();
    race.setRaceNameID(enString("HotLapTracks/Race2"));
    race.setNumPlayers(2);
    // Car 0 has the better total, 80.5 against 90, and car 1 the better lap, 40.25 against 45. The
    // two records must therefore come from different cars.
    const struct {
        float time, bestLap;
        const char* driver;
        const char* car;
    } cars[] = {{80.5f, 45.0f, "Ann", "Bull"}, {90.0f, 40.25f, "Bob", "Junior"}};
    for (int i = 0; i < 2; ++i) {
        race.setFinishType(i, 0);
        race.setCarTime(i, cars[i].time);
        race.setCarBestLap(i, cars[i].bestLap);
        race.setDriverName(i, enString(cars[i].driver));
        race.setCarName(i, enString(cars[i].car));
    }
    gaRaceLaunchHelper::instance().storeRaceRecords();
    const Answers before = answers();
    // The same 1.1 as for a won hot lap in the percentage table: the cheats, movie and trophy set
    // above add nothing to it.
    EXPECT_NEAR(before.percent, 1.1f, 1e-4f);

    testing::internal::CaptureStdout();
    saveState();
    // Read before the second save replaces the file, as the backup is compared with it at the end.
    const std::string firstSave = [&] {
        const std::vector<uint8_t> b = sfTest::readBytes(statePath());
        return std::string(b.begin(), b.end());
    }();
    ASSERT_FALSE(firstSave.empty());
    saveState();  // the second save backs the first up
    testing::internal::GetCapturedStdout();

    // Empties the memory side, so that whatever is answered after the load must have come from the
    // file.
    broker().clear();
    EXPECT_FALSE(progress().isCheatEnabled(1));
    // The clear also removed the number of the current saved game, which the load needs to find
    // the right file.
    broker().setInt(enName("FileInfo/CurrentSavedGame"), 1);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gaPlayerFileHelper().loadPlayerState());
    testing::internal::GetCapturedStdout();
    const Answers after = answers();
    EXPECT_TRUE(after.cheat);
    EXPECT_TRUE(after.movie);
    EXPECT_TRUE(after.justWon);
    // It was true before the save, so false here shows that a key without the player-state flag
    // was left out.
    EXPECT_FALSE(after.unlisted);
    EXPECT_TRUE(broker().getBool(enName("Progress/Cheats/CameraCheat")));
    EXPECT_EQ(after.raceTime, 80.5f);
    EXPECT_EQ(after.racePlayer, "Ann");
    EXPECT_EQ(after.lapTime, 40.25f);
    EXPECT_EQ(after.lapCar, "Junior");
    // Can be compared exactly, since both percentages are worked out from the same whole-number
    // positions and completed modes.
    EXPECT_EQ(after.percent, before.percent);

    // The second save must move the earlier file aside unchanged, so the backup has to match the
    // first save byte for byte.
    const std::vector<uint8_t> backup = sfTest::readBytes(statePath() + ".bak");
    EXPECT_EQ(std::string(backup.begin(), backup.end()), firstSave) << "the old file is kept as .bak";
}
