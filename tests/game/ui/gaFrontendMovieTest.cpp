// The front end's movie table: entries by index, what play does to the shared request, and stop and resume.
#include <gtest/gtest.h>

#include "engine/core/enName.h"
#include "engine/ui/enMovieRequest.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
// The request is shared by the whole program, so it is reset on both sides of a test.
// gaFrontendMovie is not reset and remembers its last movie, so a test that resumes has to play
// one first.
class gaFrontendMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        enMovieRequest::instance().reset();
        enMovieRequest::instance().movie = enName();
    }
    void TearDown() override { enMovieRequest::instance().reset(); }
    static enMovieRequest& request() { return enMovieRequest::instance(); }
};
}  // namespace

TEST_F(gaFrontendMovieTest, PlayFillsTheRequestFromTheEntry) {
    const struct {
        int index;
        bool loop;
        const char* movie;
    } rows[] = {{3, true, "Frontend"}, {2, false, "Intro"}, {0, false, "publisher"}, {19, true, "Bonus/ArcProC1"},
                {26, false, "Bonus/GameComp"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        // Lowered again for each row, so a volume of 1 afterwards can only come from play().
        request().volume = 0.3f;  // a screen faded the last one out
        gaFrontendMovie::instance().play(r.index, r.loop);
        EXPECT_EQ(request().movie, enName(r.movie));
        EXPECT_EQ(request().loop != 0, r.loop);
        EXPECT_EQ(request().noAudio, 0);
        EXPECT_EQ(request().volume, 1.0f);
        EXPECT_EQ(request().state, enMovieRequest::kPlayRequested);
    }
}

TEST_F(gaFrontendMovieTest, IndicesOutsideTheTableLeaveTheRequestUntouched) {
    request().movie = enName("Intro");
    request().volume = 0.5f;
    request().state = enMovieRequest::kPlaying;
    // 26 is the last entry, so 27 is the first index past the end.
    for (const int index : {27, -1, 1000}) {
        SCOPED_TRACE(index);
        gaFrontendMovie::instance().play(index, true);
        EXPECT_EQ(request().movie, enName("Intro"));
        EXPECT_EQ(request().volume, 0.5f);
        // play() was called with loop set to true, so the 0 left by the reset shows that not even
        // this field was written.
        EXPECT_EQ(request().loop, 0);
        EXPECT_EQ(request().state, enMovieRequest::kPlaying);
    }
    EXPECT_EQ(gaFrontendMovie::movieName(27), nullptr);
}

TEST_F(gaFrontendMovieTest, ANewMovieWhileOnePlaysIsAskedForAfreshAndResumeReplaysTheLast) {
    gaFrontendMovie& movies = gaFrontendMovie::instance();
    movies.play(3, true);
    // No player runs in the test, so its state is written by hand.
    request().state = enMovieRequest::kPlaying;  // as the movie player writes it
    // Index 9, the sixth bonus movie, as bonus entries start at 4.
    movies.play(4 + 5, false);
    EXPECT_EQ(request().state, enMovieRequest::kPlayRequested) << "not left playing the old movie";
    EXPECT_EQ(request().movie, enName("Bonus/CareerC1"));

    movies.stop();
    EXPECT_EQ(request().state, enMovieRequest::kNone);
    EXPECT_TRUE(movies.setStopped(false));
    EXPECT_EQ(request().state, enMovieRequest::kPlayRequested);
    EXPECT_EQ(request().movie, enName("Bonus/CareerC1")) << "the last movie, with its settings";
    // The last play() passed false. A 1 here would mean that the settings of the first movie had
    // been resumed.
    EXPECT_EQ(request().loop, 0);
    // setStopped(true) has the same effect on the state as stop().
    EXPECT_TRUE(movies.setStopped(true));
    EXPECT_EQ(request().state, enMovieRequest::kNone);
}

TEST_F(gaFrontendMovieTest, BonusEntriesFollowTheProgressTablesMovies) {
    // Bonus numbers count from kFirstBonusMovie: bonus 22 is table index 26, the last entry, which
    // the first test plays by its index.
    const struct {
        int bonus;
        const char* movie;
    } rows[] = {{0, "Bonus/ArcadeC1"}, {9, "Bonus/CareerC5"}, {11, "Bonus/CustTrel"}, {14, "Bonus/MothRoad"},
                {16, "Bonus/ArcProC3"}, {20, "Bonus/CarProSt"}, {22, "Bonus/GameComp"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(gaProgress::bonusFMVName(r.bonus));
        EXPECT_STREQ(gaFrontendMovie::movieName(gaFrontendMovie::kFirstBonusMovie + r.bonus), r.movie);
    }
}
