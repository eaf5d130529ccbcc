// The start-up screens: the intro's stages, stings and fade, a second visit, failed movies; the title's
// idle attract race; the loading screen's ninth tick and advert wait, both ways; every main-menu result,
// the cheat words and the cheat buffer, and the options save at Quit.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enMovieRequest.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenLoadingAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFEScreenTitleScreenAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/frontend/ads/gaAdEngine.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }
enUIState& ui() { return enUIState::instance(); }

/// The view settings the stings change, kept so a test reads them.
struct ViewSettings : enGraphicsInterface {
    // setEnvironment() overwrites this copy and environment() hands it back, so a change made
    // through a read and a write stays for the next tick, and the tests read the outcome here.
    enEnvironment env;
    const enEnvironment* environment() override { return &env; }
    void setEnvironment(const enEnvironment& e) override { env = e; }
};

/// A keyboard whose pressed letters the test sets each tick.
struct Typing : enKeyboard {
    // Every letter in this string counts as pressed for as long as it stays here. A test has to
    // replace or clear it between ticks, or the same letter is typed again on the next one.
    std::string pressed;
    bool charPressed(char c) override { return pressed.find(c) != std::string::npos; }
};

/// A mouse that stays put and clicks when told.
struct ClickingMouse : enMouse {
    bool pressed = false;
    // Movement rather than a position: the advert test sets dx to -20 to bring the cursor from x
    // 320 to x 300.
    float dx = 0, dy = 0;
    float x() override { return dx; }
    float y() override { return dy; }
    // Held and pressed answer from the same flag, so there is no edge detection: left true, the
    // flag reads as a new press on the next tick too.
    bool buttonHeld(int32_t b) override { return b == 0 && pressed; }
    bool buttonPressed(int32_t b) override { return b == 0 && pressed; }
};

/// Records the settings saves instead of writing files.
struct SaveLog : enGameFiles {
    std::vector<std::pair<std::string, int32_t>> saves;
    bool configSavePath(const char* name, enString& out) override {
        out.assign(name);
        return true;
    }
    // Keeps the profile and the mode; the second name and the last flag are dropped, so a test
    // that needs those must extend the log first.
    void submitProfileSave(enName profile, enName, int32_t mode, bool) override { saves.push_back({profile.text(), mode}); }
};

/// One advert in the slot "ads_TV_1", with or without a click target.
struct OneAdvert : gaAdEngine {
    // Copied into a slot when the slot is created, so it has to be set before createAdSlot() is
    // called. Empty means an advert without a click target.
    std::string target;
    bool initialise(uint32_t, const std::string&, const char*) override { return true; }
    std::unique_ptr<gaAdSlot> createSlot(const char* name) override {
        auto slot = std::make_unique<gaAdSlot>();
        slot->slotName = name;
        slot->target = target;
        return slot;
    }
};

// Gives each test empty engine singletons with the doubles above plugged into them. The singletons
// hold plain pointers to members of this fixture, so whatever SetUp() installs must be taken out
// again in TearDown(), before the members are destroyed.
class StartScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entities and requests live in process-wide singletons, so whatever an earlier test left
        // there has to go before the doubles are put in.
        clearWorld();
        drawBefore = enGraphicsHooks::instance().draw;
        enGraphicsHooks::instance().draw = &view;
        enInputManager::instance().setKeyboard(&keys);
        wsPlatform::install(&clock);
        enGame::setFiles(&files);
        // These two marks belong to the run, not to a screen, and outlive the entities. Without
        // the reset, the intro would start as a second visit and the main menu would skip its
        // once-per-run work.
        gaFEScreenIntroMovieAI::endedThisRun() = false;
        gaFEScreenMainMenuAI::resetRun();
    }
    void TearDown() override {
        // The screens are destroyed while the draw hook, keyboard, clock and files are still in
        // place, so a destructor that uses one of them does not meet a null or a dead pointer.
        clearWorld();
        enGraphicsHooks::instance().draw = drawBefore;
        enInputManager::instance().setKeyboard(nullptr);
        wsPlatform::install(nullptr);
        enGame::setFiles(nullptr);
        resetAdClient();
    }
    // Also called between the rows of the table tests. It leaves the advert client, the race data
    // and the run marks alone, so a test that depends on those resets them itself.
    static void clearWorld() {
        // Entities go first: a dying intro takes its listener out of the movie request, and that
        // must happen before the request is reset below.
        enEggManager::instance().clear();
        broker().clear();
        frontendMouse() = gaFrontendMouseState();
        enMovieRequest::instance().reset();
        enMusicRequest::instance() = enMusicRequest();
        enSoundManager::instance().clearBanks();
        enSoundManager::instance().requests.clear();
        enSceneManager::instance().requestedScene = enName();
    }
    /// The screen behaviour on an entity of its own, started as a scene's hatch starts it.
    template <typename Screen> Screen* open() {
        // Nothing here hands the entity to a manager, yet tick() updates it and clearWorld()
        // removes it: creating it is enough to enter it in enEggManager, so the tests do not
        // delete it.
        auto* egg = new enEgg();
        egg->setName(enName("Screen"));
        auto* screen = new Screen();
        // Attaching the behaviour also starts the screen. Tests can therefore check what the start
        // did before the first tick, and must set any key the start reads before calling open().
        egg->setBehaviour(0, screen);
        return screen;
    }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) enEggManager::instance().update();
    }
    /// One tick with this control code (4 select, 5 back, 0 none) and "UI/Active".
    static void press(int32_t control, int32_t active = 0) {
        ui().setControl(control);
        ui().setActive(active);
        tick();
        // Takes the control code back so that later ticks do not repeat the press. "UI/Active"
        // keeps the value given.
        ui().setControl(0);
    }
    static std::string movie() {
        const enMovieRequest& r = enMovieRequest::instance();
        // The null test comes before the std::string is built, because building one from a null
        // pointer is undefined.
        return r.state == enMovieRequest::kNone || !r.movie.text() ? "" : r.movie.text();
    }
    static std::vector<std::string> banks() {
        std::vector<std::string> out;
        // Names compare without case: the first spelling interned is the one kept.
        for (enName b : enSoundManager::instance().banks) {
            std::string name = b.text();
            // std::tolower is undefined for negative values other than EOF, which a plain char can
            // hold, hence the cast to unsigned char.
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            out.push_back(name);
        }
        return out;
    }
    ViewSettings view;
    enGraphicsInterface* drawBefore = nullptr;
    Typing keys;
    wsScriptedPlatform clock;
    SaveLog files;
};

/// Ticks until the intro leaves its text stages (title, notice); the count of ticks it took.
int runTextStages(gaFEScreenIntroMovieAI* intro) {
    int ticks = 0;
    // Relies on the text stages being numbered below kPublisher. The limit of 1000 turns an intro
    // that never advances into a wrong count instead of an endless loop.
    while (intro->stage() < gaFEScreenIntroMovieAI::kPublisher && ticks < 1000) {
        enEggManager::instance().update();
        ++ticks;
    }
    return ticks;
}

void endMovie(bool failed) {
    // The listener is fetched before clear(), so the callback below does not depend on what
    // clear() leaves in the request.
    enMovieListener* l = enMovieRequest::instance().listener;
    ASSERT_NE(l, nullptr);
    // Cleared before the listener is told: done afterwards, it would wipe out any movie the
    // listener asks for in its callback.
    enMovieRequest::instance().clear();
    if (failed) l->failed();
    else l->stopped();
}
}  // namespace

TEST_F(StartScreensTest, IntroRunsTitleNoticeStingsAndMovieThenFadesToTheMainMenu) {
    auto* intro = open<gaFEScreenIntroMovieAI>();
    EXPECT_EQ(intro->stage(), gaFEScreenIntroMovieAI::kTitle);
    // 20 ticks at 0.05 make exactly 1. They are part of the title's count, which is why 20 is
    // added to the result of runTextStages() below: 289 + 20 = 309.
    tick(20);
    EXPECT_FLOAT_EQ(intro->textAlpha(), 1.0f) << "the title reaches full alpha at 0.05 a tick";
    // 150 ticks up (held at 1), 20 down; then the notice, its count restarting at 1: 119 up and 20 down.
    EXPECT_EQ(runTextStages(intro) + 20, 150 + 20 + 119 + 20);

    // Each sting: its movie, its bank, and 15 ticks in the view flags.
    const struct {
        int32_t stage;
        const char* movie;
        std::vector<std::string> banks;
        // The value both view flags hold once the sting's 15 ticks are over: the first sting sets
        // them to 1, the second puts them back to 0.
        uint32_t flagsAfter;
        bool failed;
    } stings[] = {
        {gaFEScreenIntroMovieAI::kPublisher, "publisher", {"publisher"}, 1, false},
        {gaFEScreenIntroMovieAI::kDeveloper, "developer", {"developer"}, 0, true},
    };
    // The order of the rows matters. The second sting's starting value of 1 is what the first one
    // left in the view, so neither row can be run alone or swapped.
    for (const auto& s : stings) {
        SCOPED_TRACE(s.movie);
        // On the second pass no tick has run since endMovie(), so this also shows that the
        // listener's callback itself moves the stage on. The new movie is asked for on the tick
        // that follows.
        ASSERT_EQ(intro->stage(), s.stage);
        tick();
        EXPECT_STRCASEEQ(movie().c_str(), s.movie);
        EXPECT_EQ(banks(), s.banks);
        // With the tick that asked for the movie this makes 15 in all, and the flags must still
        // hold the old value, 1 - flagsAfter. They change on the next tick, the fifteenth after
        // the movie was asked for.
        tick(14);
        EXPECT_EQ(view.env.carried4[0], 1 - s.flagsAfter) << "not before the fifteenth tick";
        tick();
        EXPECT_EQ(view.env.carried4[0], s.flagsAfter);
        EXPECT_EQ(view.env.carried4[1], s.flagsAfter);
        endMovie(s.failed);  // a failed movie counts as ended
    }
    tick();
    EXPECT_STRCASEEQ(movie().c_str(), "Intro");
    // The last sting's bank has to be gone by the time the intro movie is asked for.
    EXPECT_TRUE(banks().empty());
    endMovie(false);
    tick();
    EXPECT_TRUE(intro->fadingOut());
    ASSERT_NE(enEggManager::instance().findByName(enName("IntroFader")), nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("IntroFader"))->drawPriority, 0);

    // endMovie() has just cleared the request, so a playing movie at full volume is set up by hand
    // to give the fade something to turn down.
    enMovieRequest::instance().volume = 1.0f;
    enMovieRequest::instance().state = enMovieRequest::kPlaying;
    tick(5);
    // At a factor of 0.9 a tick, five steps leave 0.590 and four leave 0.6561. The limit of 0.6562
    // accepts both, but not three steps, which leave 0.729.
    EXPECT_LT(enMovieRequest::instance().volume, 0.9f * 0.9f * 0.9f * 0.9f + 1e-4f);
    // Stops as soon as a next screen is set. If none comes within 40 ticks, the check below fails
    // instead of the test hanging.
    for (int i = 0; i < 40 && !intro->base()->hasNextScreen(); ++i) tick();
    EXPECT_EQ(intro->base()->nextScreen(), 5);
    EXPECT_TRUE(gaFEScreenIntroMovieAI::endedThisRun());
    // The intro must let go of the request when it leaves, even though the movie was marked as
    // playing.
    EXPECT_EQ(enMovieRequest::instance().listener, nullptr);
    EXPECT_EQ(enMovieRequest::instance().state, enMovieRequest::kNone);
}

TEST_F(StartScreensTest, IntroSecondVisitPlaysOnlyTheIntroMovieAndSelectSkipsIt) {
    // Set before open(), because the stage is chosen when the screen starts: it is already kIntro
    // before any tick.
    gaFEScreenIntroMovieAI::endedThisRun() = true;
    auto* intro = open<gaFEScreenIntroMovieAI>();
    EXPECT_EQ(intro->stage(), gaFEScreenIntroMovieAI::kIntro);
    tick();
    EXPECT_STRCASEEQ(movie().c_str(), "Intro");
    press(4, 0);  // select without a button
    EXPECT_TRUE(intro->fadingOut());
}

TEST_F(StartScreensTest, IntroListenerLeavesTheMovieRequestWhenTheScreenDies) {
    open<gaFEScreenIntroMovieAI>();
    tick();
    // Shows that a listener was registered at all; without this the last check would pass for an
    // intro that never listened.
    EXPECT_NE(enMovieRequest::instance().listener, nullptr);
    enEggManager::instance().clear();
    EXPECT_EQ(enMovieRequest::instance().listener, nullptr);
}

TEST_F(StartScreensTest, TitleIdleFor900TicksStartsAnAttractRaceThroughLoading) {
    auto* title = open<gaFEScreenTitleScreenAI>();
    // The limit is passed on tick 901: after 900 idle ticks nothing has changed yet, and the
    // single tick below sets both the mode and the next screen.
    tick(900);
    EXPECT_FALSE(title->base()->hasNextScreen());
    EXPECT_NE(fe().getMode(), 12);
    tick();
    EXPECT_EQ(title->base()->nextScreen(), 10);
    EXPECT_EQ(fe().getMode(), 12);
    enString car;
    gaRaceData::instance().getCarName(0, car);
    // Any car of the attract list is accepted, so the test checks membership and does not depend
    // on which one was picked.
    std::set<std::string> attract;
    for (int i = 0; i < gaFEScreenTitleScreenAI::kAttractCarCount; ++i) attract.insert(gaFEScreenTitleScreenAI::attractCar(i));
    EXPECT_TRUE(attract.count(car.c_str() ? car.c_str() : "")) << car.c_str();
}

TEST_F(StartScreensTest, TitleSelectOpensTheMainMenuAndLoopsTheBackgroundMovie) {
    broker().setBool(enName("Frontend/CameFromIntroMovie"), true);
    auto* title = open<gaFEScreenTitleScreenAI>();
    // Checked before any tick: the start of the screen takes the key back, and it has already
    // asked for the background movie too.
    EXPECT_FALSE(broker().getBool(enName("Frontend/CameFromIntroMovie")));
    EXPECT_STRCASEEQ(movie().c_str(), "Frontend");
    tick();
    press(4, 0);
    EXPECT_EQ(title->base()->nextScreen(), 5);
    EXPECT_EQ(enMovieRequest::instance().loop, 1);
}

TEST_F(StartScreensTest, LoadingLaunchesOnlyAfterItsNinthTickAndTheAdvertsTime) {
    const struct {
        const char* what;
        bool withAdvert;
        const char* target;
        double secondsPerTick;
        int launchTick;  // the tick on which the race is asked for
    } rows[] = {
        {"no advert: the ninth tick", false, "", 1.0 / 30.0, 9},
        {"an advert without a target does not hold", true, "", 1.0 / 30.0, 9},
        {"a target holds for 11 s of the clock", true, "https://example.org/", 1.0, 12},
        {"a slow clock past 11 s still waits for the ninth tick", true, "https://example.org/", 5.0, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        clearWorld();
        // clearWorld() does not touch the advert client, so the slot of the row before would
        // otherwise still be there and hold up a row that expects no advert.
        resetAdClient();
        clock.setSeconds(100.0);
        if (row.withAdvert) {
            auto engine = std::make_unique<OneAdvert>();
            engine->target = row.target;
            ASSERT_TRUE(installAdEngine(std::move(engine)));
            ASSERT_NE(createAdSlot("ads_TV_1"), nullptr);
        }
        fe().setRunning(true);
        auto* loading = open<gaFEScreenLoadingAI>();
        EXPECT_TRUE(loading->forward());
        int launched = 0;
        for (int t = 1; t <= 30 && !launched; ++t) {
            tick();
            // The clock moves after the tick, so tick t sees (t - 1) * secondsPerTick gone by. At
            // 1 s a tick, 11 s are reached on tick 12; at 5 s a tick they have passed by tick 4,
            // and the ninth tick decides.
            clock.advanceSeconds(row.secondsPerTick);
            // The request for the race is what counts as the launch. It must read false when a row
            // begins, or launched would come out as 1.
            if (fe().getOutputRaceData()) launched = t;
        }
        EXPECT_EQ(launched, row.launchTick);
        const bool noticed = enEggManager::instance().findByName(enName("AdClickNotice")) != nullptr;
        // The click notice is tied to the target, not to the advert: the second row has an advert
        // but must not show one.
        EXPECT_EQ(noticed, *row.target != '\0');
    }
}

TEST_F(StartScreensTest, LoadingOnTheWayBackRunsTheRaceExitAndKillsItsGroups) {
    fe().setRunning(false);
    gaRaceData::instance().setExitType(1);
    auto* loading = open<gaFEScreenLoadingAI>();
    EXPECT_FALSE(loading->forward());
    auto* helper = new enEgg();
    helper->group = 3;
    // The handle becomes empty when its entity is destroyed, so the end of the test can ask about
    // the helper without touching a pointer that may be dead.
    const enEggHandle kept(helper);
    // The way back keeps the same count as the way in: not done after eight ticks, done on the
    // ninth.
    tick(8);
    EXPECT_FALSE(loading->done());
    tick();
    EXPECT_TRUE(loading->done());
    EXPECT_FALSE(fe().getOutputRaceData());
    EXPECT_STRCASEEQ(enSceneManager::instance().requestedScene.text(), "Frontend");
    EXPECT_EQ(broker().value(enName("EnRender/doHeat")).scope(), 0);
    enEggManager::instance().findByName(enName("Screen"))->kill();
    tick(3);
    EXPECT_TRUE(kept.isEmpty()) << "group 3 goes with the screen";
}

TEST_F(StartScreensTest, LoadingAdvertButtonClickIsAnAdvertClick) {
    ASSERT_TRUE(installAdEngine(std::make_unique<OneAdvert>()));
    gaAdSlot* slot = createAdSlot("ads_TV_1");
    ASSERT_NE(slot, nullptr);
    auto* button = new enEgg();
    button->setName(enName("ads_menu_plain_02"));
    button->set2d(new en2d());
    button->part2d()->flags2d = uint8_t(button->part2d()->flags2d | EN2D_VISIBLE);
    button->part2d()->transform.m[3][0] = 100.0f;
    button->part2d()->transform.m[3][1] = 100.0f;
    auto* standard = new gaFrontendStandardButtonAI();
    standard->buttonId = 0;
    standard->enabled = true;
    button->setBehaviour(1, standard);
    ClickingMouse mouse;
    enInputManager::instance().setMouse(&mouse);
    fe().setRunning(true);
    open<gaFEScreenLoadingAI>();
    // The first tick enters the button's rectangle in the mouse records. Without that entry the
    // click on the next tick would have nothing to hit.
    tick();
    ASSERT_EQ(frontendMouse().records.size(), 1u);
    // From its corner at (100, 100) the button reaches to (306, 270). The middle of the screen,
    // (320, 240), is just outside, so the mouse has to move 20 to the left before it clicks.
    EXPECT_EQ(frontendMouse().records[0].rect.width, 206);
    EXPECT_EQ(frontendMouse().records[0].rect.height, 170);
    mouse.dx = -20.0f;  // from the middle of the screen to (300, 240), inside the button
    mouse.pressed = true;
    tick();
    mouse.pressed = false;
    // The mouse is local to this test and TearDown() takes out only the keyboard, so it has to be
    // removed here.
    enInputManager::instance().setMouse(nullptr);
    EXPECT_EQ(slot->clicks, 1);
}

TEST_F(StartScreensTest, MainMenuResultsSetTheirKeysAndScreens) {
    const struct {
        int32_t button;
        // -1 means that the result sets no next screen, which is the case for Quit.
        int32_t next;
        int32_t mode;
        bool multiplayer, quit;
    } rows[] = {
        {1, 7, 0, false, false}, {2, 19, 3, false, false}, {3, 13, -1, true, false}, {4, 31, -1, false, false}, {5, -1, -1, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        clearWorld();
        files.saves.clear();
        gaFEScreenMainMenuAI::resetRun();
        broker().setBool(enUIState::keyEnabled(), true);
        // An impossible mode to start from, so a row that expects -1 proves that the result left
        // the mode alone.
        fe().setMode(-1);
        auto* menu = open<gaFEScreenMainMenuAI>();
        tick();
        press(4, row.button);
        EXPECT_EQ(menu->base()->nextScreen(), row.next);
        EXPECT_EQ(fe().getMode(), row.mode);
        EXPECT_EQ(broker().getBool(enName("Frontend/InMultiplayer")), row.multiplayer);
        EXPECT_EQ(broker().getBool(enName("Game/Quit")), row.quit);
        const std::vector<std::pair<std::string, int32_t>> saved = row.quit ? std::vector<std::pair<std::string, int32_t>>{{"options", 2}}
                                                                            : std::vector<std::pair<std::string, int32_t>>{};
        // The whole list is compared, so a second save, or a save on any result other than Quit,
        // fails as well.
        EXPECT_EQ(files.saves, saved);
    }
}

TEST_F(StartScreensTest, MainMenuStartMakesThePlayersKeysOncePerRun) {
    broker().setString(enName("Sorn/Player1Name"), "Ann");
    // Remembered entry for screen 5, the main menu. The -1 stored here must not reach "UI/Active",
    // which has to come out as 1.
    broker().setInt(enName("Frontend/LastActive/5"), -1);
    open<gaFEScreenMainMenuAI>();
    EXPECT_STREQ(broker().getString(enName("Settings/Player1Name"))->c_str(), "Ann");
    for (const char* key : {"Sorn/Ann/BonusScore", "Sorn/Ann/MaxRace", "Sorn/Difficulty"}) {
        SCOPED_TRACE(key);
        enBrokerValue& v = broker().value(enName(key));
        EXPECT_EQ(v.scope(), 0);
        EXPECT_EQ(v.group(), enName("options"));
    }
    EXPECT_EQ(broker().getInt(enName("Sorn/Difficulty")), 1);
    EXPECT_EQ(fe().getDifficulty(), 1);
    EXPECT_EQ(ui().active(), 1) << "UI/Active -1 becomes 1";
    broker().setInt(enName("Sorn/Ann/BonusScore"), 7);
    // Empties the broker but not the run mark, so keys made by a second start would show up again
    // here.
    broker().clear();
    open<gaFEScreenMainMenuAI>();
    EXPECT_FALSE(broker().exists(enName("Sorn/Difficulty"))) << "once per run";
}

TEST_F(StartScreensTest, CheatWordsTypedOnTheMainMenu) {
    const struct {
        const char* typed;
        int bonus, maxRace;
        size_t bufferAfter;
    } rows[] = {
        {"bigbuck", 50000, 0, 0},
        {"openall", 0, 6, 0},
        {"xqbigbuck", 50000, 0, 0},
        {"bigbuc", 0, 0, 6},
        {"abcdefghij", 0, 0, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        clearWorld();
        gaFEScreenMainMenuAI::resetRun();
        broker().setString(enName("Settings/Player1Name"), "Bo");
        auto* menu = open<gaFEScreenMainMenuAI>();
        tick();
        for (const char* c = row.typed; *c; ++c) {
            // One letter a tick. A doubled letter, as in "openall", counts twice because the
            // keyboard reports it afresh on both ticks.
            keys.pressed = std::string(1, *c);
            tick();
        }
        // Otherwise the last letter would still be down on the first tick of the next row's menu
        // and get into its buffer.
        keys.pressed.clear();
        EXPECT_EQ(broker().getInt(enName("Sorn/Bo/BonusScore")), row.bonus);
        EXPECT_EQ(broker().getInt(enName("Sorn/Bo/MaxRace")), row.maxRace);
        EXPECT_EQ(menu->cheatBuffer().size(), row.bufferAfter);
    }
}
