// The credits and the movie browser: the lines' rise, fade, colours and end, and the movies locked until won.
#include <string>

#include "engine/core/en2d.h"
#include "engine/ui/enMovieRequest.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenCreditsAI.h"
#include "game/frontend/gaFEScreenMovieBrowser.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMovie.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using CreditsTest = ScreenChoiceTest;
using Credits = gaFEScreenCreditsAI;

/// The lines of the group up to the end marker.
int32_t linesBeforeEnd() {
    // Counts the texts from 0 up to the marker and leaves the marker out. The loop has no limit of
    // its own, so it relies on the group holding the marker.
    int32_t n = 0;
    while (std::string(gaLocal::instance().text(Credits::kTextGroup, n)) != Credits::kEndMarker) ++n;
    return n;
}
}  // namespace

// Samples the fade on both sides of its corners: 0 up to height 50, a straight climb to 1 at 150,
// full until 340, then down to 0 at 380. At 379 one unit of the last 40 is left, so alpha is 1 /
// 40 = 0.025.
TEST(gaFEScreenCreditsAI, AlphaFollowsTheHeight) {
    struct Case {
        float y, alpha;
    } cases[] = {{-20, 0},  {49.9f, 0}, {50, 0},  {100, 0.5f}, {150, 1}, {339, 1},
                 {340, 1},  {360, 0.5f}, {379, 0.025f}, {380, 0}, {479, 0}};
    for (const Case& c : cases) EXPECT_NEAR(Credits::alphaAt(c.y), c.alpha, 1e-5f) << c.y;
}

TEST_F(CreditsTest, LinesRiseThreeAUnitsATickSixteenWithDownHeldAndStopWithUp) {
    auto* credits = screen<Credits>();
    tick();
    ASSERT_TRUE(credits->lines[0].active);
    EXPECT_FLOAT_EQ(credits->lines[0].y, Credits::kStartY);
    tick();
    EXPECT_FLOAT_EQ(credits->lines[0].y, Credits::kStartY + 3);
    struct Case {
        bool down, up;
        float rise;
    } cases[] = {{true, false, 16}, {false, true, 0}, {false, false, 3}, {true, true, 0}};
    // The cases all run on the same line, so the difference in height is compared, not the height
    // itself. The last case holds both keys and shows that up wins: the line stands still.
    for (const Case& c : cases) {
        enMenuInput* in = credits->input();
        in->down = c.down, in->up = c.up;
        const float before = credits->lines[0].y;
        tick();
        EXPECT_FLOAT_EQ(credits->lines[0].y - before, c.rise) << c.down << c.up;
    }
}

// The first tick of a new screen does not act on down. In the first half that tick is spent adding
// the line, so the next one already rises by 16; in the second half a line is there from the start
// and rises by 3.
TEST_F(CreditsTest, FirstStepIgnoresAHeldDown) {
    auto* credits = screen<Credits>();
    credits->input()->down = 1;
    tick();
    tick();
    EXPECT_FLOAT_EQ(credits->lines[0].y, Credits::kStartY + 16) << "the first line's first step was its add";
    clearAll();
    credits = screen<Credits>();
    credits->input()->down = 1;
    credits->lines[0].active = true;
    credits->lines[0].y = 100;
    credits->lastAdded = 0;
    credits->ringPosition = 1;
    tick();
    EXPECT_FLOAT_EQ(credits->lines[0].y, 103) << "the screen's first scrolling step rises at the plain rate";
}

TEST_F(CreditsTest, AHeadingLosesItsMarkAndTakesTheHeadingColour) {
    ASSERT_EQ(gaLocal::instance().text(Credits::kTextGroup, 0)[0], '@');
    auto* credits = screen<Credits>();
    tick();
    const Credits::Line& heading = credits->lines[0];
    EXPECT_TRUE(heading.heading);
    EXPECT_EQ(heading.text, std::string(gaLocal::instance().text(Credits::kTextGroup, 0) + 1));
    const std::vector<en2dEntry>& records = heading.egg.get()->part2d()->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].colour[0], 0) << "the shadow is black";
    EXPECT_FLOAT_EQ(records[0].position[0] - records[1].position[0], 2);
    EXPECT_FLOAT_EQ(records[0].position[1] - records[1].position[1], -2);
    EXPECT_FLOAT_EQ(records[1].colour[0], 0.96f);
    EXPECT_FLOAT_EQ(records[1].colour[1], 0.76f);
    EXPECT_FLOAT_EQ(records[1].colour[2], 0.19f);
    EXPECT_EQ(records[1].indices.size(), heading.text.size());
    // A plain line is white.
    for (int i = 0; i < 200 && credits->lastAdded < 3; ++i) tick();
    // Slot 3 holds the fourth line only once lastAdded has reached 3, which the loop above waits
    // for, giving up after 200 ticks. The test relies on that text having no '@'.
    const Credits::Line& plain = credits->lines[3];
    ASSERT_FALSE(plain.heading);
    EXPECT_FLOAT_EQ(plain.egg.get()->part2d()->records()[1].colour[2], 1.0f);
}

TEST_F(CreditsTest, TheCreditsEndByThemselvesAfterTheLastLine) {
    auto* credits = screen<Credits>();
    // Hidden first, so that the visible cursor checked below comes from the credits ending.
    showMouseCursor(false);
    int32_t ticks = 0;
    while (!credits->base->hasNextScreen() && ticks < 5000) tick(), ++ticks;
    EXPECT_EQ(credits->base->nextScreen(), 31);
    EXPECT_TRUE(credits->ended);
    EXPECT_EQ(credits->nextId, 1) << "the next id goes back to the first line";
    EXPECT_TRUE(frontendMouse().cursorVisible);
    // One line every few ticks: every line of the group had its turn, the ring wrapping past twenty.
    EXPECT_EQ(credits->ringPosition, linesBeforeEnd() % Credits::kRing);
    EXPECT_GT(ticks, linesBeforeEnd() * 9);
}

TEST_F(CreditsTest, AGroupWithoutItsMarkerEndsWhereItsTextsRunOut) {
    auto* credits = screen<Credits>();
    credits->textGroup = 31;  // seven texts, no "@@"
    int32_t ticks = 0;
    while (!credits->base->hasNextScreen() && ticks < 5000) tick(), ++ticks;
    EXPECT_TRUE(credits->ended);
    EXPECT_EQ(credits->ringPosition, 7);
}

TEST_F(CreditsTest, AButtonLeavesButTheVerticalAxisDoesNot) {
    struct Case {
        int32_t control;
        bool leaves;
    } cases[] = {{4, true}, {5, true}, {11, false}, {10, false}, {1, false}, {0, false}};
    // Each control gets a fresh screen, since a next screen set by one case would still be there
    // in the following one. Of these controls only 4 (select) and 5 (back) may set it.
    for (const Case& c : cases) {
        clearAll();
        auto* credits = screen<Credits>();
        press(c.control, 0);
        EXPECT_EQ(credits->base->hasNextScreen(), c.leaves) << c.control;
    }
}

namespace {
// Runs the browser through enEggManager updates, so the menu buttons tick along with the screen. A
// test calls open() first, then worldTick() once for each update.
class MovieBrowserTest : public ScreenChoiceTest {
protected:
    gaFEScreenMovieBrowser* open() {
        menu({});
        auto* ai = new gaFEScreenMovieBrowser();
        host = entity("Screen");
        host->setBehaviour(0, ai);
        enEggManager::instance().update();  // the buttons join the tick lists
        return ai;
    }
    // The default control of 0 releases whatever the previous call pressed. The default of -100
    // for active leaves the highlight where it is, so worldTick(5) means back without moving it.
    void worldTick(int32_t control = 0, int32_t active = -100) {
        if (active != -100) enUIState::instance().setActive(active);
        enUIState::instance().setControl(control);
        enEggManager::instance().update();
    }
    static bool menuShown() {
        enEgg* e = enEggManager::instance().findByName(enName("button1"));
        return e && (e->part2d()->flags2d & EN2D_VISIBLE);
    }
};
}  // namespace

// Buttons 1 to 4 are open from the start. Button 5 belongs to bonus movie 0, so movie 22 opens
// button 22 + 5 = 27, and either cheat opens them all. firstOpenBonus is a button number, with -1
// matching no button.
TEST_F(MovieBrowserTest, BonusMoviesStayLockedUntilWon) {
    struct Case {
        const char* unlock;  // a bonus movie index, or a cheat's key
        int32_t firstOpenBonus;
        bool all;
    } cases[] = {{nullptr, -1, false}, {"0", 5, false}, {"22", 27, false}, {"Progress/Cheats/UnlockFMVs", -1, true},
                 {"Progress/Cheats/UnlockAll", -1, true}};
    for (const Case& c : cases) {
        clearAll();
        // Text starting with a digit is a bonus movie index, anything else a broker flag. Either
        // is set before open(), because the rows are checked straight after it.
        if (c.unlock && c.unlock[0] >= '0' && c.unlock[0] <= '9') gaProgress::instance().setBonusFMVUnlocked(std::stoi(c.unlock), true);
        else if (c.unlock) enBroker::instance().setBool(enName(c.unlock), true);
        open();
        for (int32_t b = 1; b <= gaFEScreenMovieBrowser::kButtons; ++b) {
            const bool expected = b <= 4 || c.all || b == c.firstOpenBonus;
            EXPECT_EQ(gaFEScreenMovieBrowser::buttonOpen(b), expected) << b << " " << (c.unlock ? c.unlock : "none");
            char name[16];
            std::snprintf(name, sizeof name, "button%d", int(b));
            auto* row = gaFrontendMenuButtonManagerAI::buttonOf(enEggManager::instance().findByName(enName(name)));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->enabled, expected) << b;
            EXPECT_EQ(row->text, gaLocal::instance().text(55, b));
        }
    }
}

TEST_F(MovieBrowserTest, AChosenMoviePlaysOverTheHiddenMenuUntilBack) {
    auto* browser = open();
    worldTick();
    worldTick(4, 6);  // locked
    EXPECT_FALSE(browser->playing);
    worldTick(0, 3);
    worldTick(4, 3);
    ASSERT_TRUE(browser->playing);
    // Button 3 plays movie 2: buttons count from 1, movies from 0.
    EXPECT_EQ(enMovieRequest::instance().movie, enName(gaFrontendMovie::movieName(2)));
    EXPECT_EQ(enMovieRequest::instance().loop, 0);
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(enBroker::instance().getBool(enName("Frontend/DisableArrows")));
    enMovieRequest::instance().state = enMovieRequest::kPlaying;  // the player took it up
    worldTick();
    worldTick(5);
    EXPECT_FALSE(browser->playing);
    EXPECT_EQ(enMovieRequest::instance().movie, enName(gaFrontendMovie::movieName(3)));
    EXPECT_EQ(enMovieRequest::instance().loop, 1);
    EXPECT_FALSE(browser->base->hasNextScreen()) << "back stopped the movie, not the screen";
    // Nine ticks after the back the menu is still hidden; the tenth shows it, and by then the
    // arrows are allowed again.
    for (int i = 0; i < 9; ++i) worldTick();
    EXPECT_FALSE(menuShown());
    worldTick();
    EXPECT_TRUE(menuShown()) << "ten ticks after the movie";
    EXPECT_FALSE(enBroker::instance().getBool(enName("Frontend/DisableArrows")));
    worldTick(5);
    EXPECT_EQ(browser->base->nextScreen(), 5);
}

TEST_F(MovieBrowserTest, TheMoviesEndStopsIt) {
    auto* browser = open();
    worldTick();
    worldTick(4, 4);
    ASSERT_TRUE(browser->playing);
    enMovieRequest::instance().state = enMovieRequest::kPlaying;
    worldTick();
    EXPECT_TRUE(browser->playing);
    // The end is seen as a change: the state has been kPlaying and then falls to kNone. The tick
    // before shows that the movie goes on while the state stays kPlaying.
    enMovieRequest::instance().state = enMovieRequest::kNone;
    worldTick();
    EXPECT_FALSE(browser->playing);
    EXPECT_EQ(enUIState::instance().active(), 4) << "the button is active again";
}
