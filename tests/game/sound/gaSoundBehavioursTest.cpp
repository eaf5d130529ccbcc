// The race's sound behaviours: random ambient one-shots and the race music player.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsDevice.h"
#include "game/sound/gaAiRaceMusicPlayer.h"
#include "game/sound/gaAiRandomSound.h"
#include "tests/support/soundRig.h"

namespace {
// Runs a random sound until it has fired `count` times; the indices of the sounds it played.
std::vector<int32_t> firings(gaAiRandomSound& s, int count) {
    std::vector<int32_t> picks;
    // The cap keeps a sound that falls silent from hanging the test: the loop then ends with fewer
    // than `count` picks, which the caller can check.
    for (int t = 0; t < 100000 && int(picks.size()) < count; ++t) {
        s.update(nullptr);
        // The request list belongs to the shared sound manager and is taken by reference, so
        // clearing it below empties the real list. Without that, the same request would sit at the
        // front on the next pass and be counted again.
        auto& q = enSoundManager::instance().requests;
        if (q.empty()) continue;
        // The played name is matched against all four slots, so a test must give its slots
        // distinct names. The same name in two slots would record two picks for one firing.
        for (int i = 0; i < 4; ++i)
            if (s.sounds[i] == q.front().sound) picks.push_back(i);
        q.clear();
    }
    return picks;
}
}  // namespace

TEST(gaAiRandomSound, TwoNamedSoundsAlternateForever) {
    // The manager and the generator are shared by all tests. A request left over from elsewhere
    // would count as a firing, and seeding makes the sequence of picks repeatable.
    enSoundManager::instance().reset();
    enRandom::instance().seed();
    gaAiRandomSound s;
    s.sounds[0] = enName("ambient/bird1");
    // Slot 1 stays empty between the two named ones, so the picks can only be 0 and 2 if gaps are
    // skipped.
    s.sounds[2] = enName("ambient/bird3");
    s.start(nullptr);
    const std::vector<int32_t> picks = firings(s, 40);
    ASSERT_EQ(picks.size(), 40u) << "never falls silent";
    // With two candidates, no immediate repeat means strict alternation, such as 0, 2, 0, 2.
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << i;
}

TEST(gaAiRandomSound, OneSoundEveryTimeThreeWithoutTheLastTwoAndNoneKillsTheEntity) {
    enSoundManager::instance().reset();
    enRandom::instance().seed();
    gaAiRandomSound one;
    one.sounds[2] = enName("ambient/bird3");
    one.start(nullptr);
    // A lone sound has to repeat, so the rule against replaying the last pick must give way here.
    for (int32_t p : firings(one, 10)) EXPECT_EQ(p, 2);
    gaAiRandomSound three;
    for (int i = 0; i < 3; ++i) three.sounds[i] = enName(i == 0 ? "a" : i == 1 ? "b" : "c");
    three.start(nullptr);
    const std::vector<int32_t> picks = firings(three, 30);
    // Barring the last two picks out of three leaves one candidate, so the first two picks fix the
    // cycle: after 0, 1 come 2, 0, 1 and so on.
    for (size_t i = 2; i < picks.size(); ++i) {
        EXPECT_NE(picks[i], picks[i - 1]);
        EXPECT_NE(picks[i], picks[i - 2]);
    }
    enEgg* egg = new enEgg();
    gaAiRandomSound none;
    none.start(egg);
    EXPECT_TRUE(egg->isDead());
    enEggManager::instance().clear();
}

TEST(gaAiRandomSound, DelaysAreReadNoShorterThanTwoSeconds) {
    gaAiRandomSound s;
    s.minDelay = 0.5f;
    s.maxDelay = 1.0f;
    // The node returned by writeProperties() belongs to the caller, hence the unique_ptr. The
    // short delays go through a full write and read, and both come back raised to 2.
    std::unique_ptr<enXmlNode> written(s.writeProperties());
    gaAiRandomSound r;
    r.readProperties(nullptr, written.get());
    EXPECT_EQ(r.minDelay, 2.0f);
    EXPECT_EQ(r.maxDelay, 2.0f);
    EXPECT_TRUE(r.sounds[0].isNull()) << "an empty name is no sound";
}

TEST(gaAiRaceMusicPlayer, StartsAPlaylistTrackOnTheTwentyFifthTickAndTheNextWhenItEnds) {
    enMusicRequest& request = enMusicRequest::instance();
    // The request is a single shared object, so its state is brought back to a known start before
    // the player touches it.
    request.resettable = 1;
    request.reset();
    enBroker::instance().setFloat(enName("Sound/Music/Volume"), 0.6f);
    gaAiRaceMusicPlayer player;
    player.start(nullptr);
    // Ticks count from start(): 24 updates leave the request stopped, and the next one issues the
    // start.
    for (int t = 0; t < 24; ++t) player.update(nullptr);
    EXPECT_EQ(request.command, enMusicRequest::kStop);
    player.update(nullptr);
    EXPECT_EQ(request.command, enMusicRequest::kStart);
    EXPECT_EQ(request.volume, 0.6f);
    EXPECT_EQ(request.fadeOutRate, 0.75f);
    EXPECT_EQ(request.looping, 0);
    const enName first = request.track;
    // Set by hand, as no sound device runs here to take up the request. It also means that a later
    // kStart can only come from the player.
    request.command = enMusicRequest::kPlaying;
    ASSERT_NE(request.listener, nullptr);
    // After the end of a track a single update is enough for the next start; the wait of 25 ticks
    // is not repeated.
    request.listener->trackEnded();
    player.update(nullptr);
    EXPECT_EQ(request.command, enMusicRequest::kStart);
    // Only the shared part of the track name is checked, since the choice within the playlist is
    // random. The first track appears just in the failure message.
    EXPECT_NE(std::string(request.track.text()).find("Music/Track0"), std::string::npos) << first.text();
    request.reset();
}

TEST(gaAiRaceMusicPlayer, ATrackEndingAfterThePlayerWentCallsNobody) {
    sfTest::SoundRig rig;
    rig.writeTone("music/blip", 441, 0.05, 0.5, 44100, 2);
    ASSERT_TRUE(rig.start());
    enMusicRequest& request = enMusicRequest::instance();
    request.reset();
    request.resettable = 0;  // the race exit keeps the music request as it is
    {
        // The inner scope destroys the player while its track is still playing, which is the
        // situation under test.
        gaAiRaceMusicPlayer player;
        player.start(nullptr);
        // The short tone is requested directly instead of waiting for the player to pick a
        // playlist track.
        request.track = enName("music/blip");
        request.play();
        rig.tick();
        ASSERT_EQ(request.command, enMusicRequest::kPlaying);
    }
    EXPECT_EQ(request.listener, nullptr) << "cleared while it was the player's own";
    for (int t = 0; t < 4; ++t) {
        rig.tick();
        rig.render(1470);  // the track ends; a dangling listener would be called here
    }
    // The flag goes back to 1 before reset(), because with 0 the request would be kept as it is
    // and leak into later tests.
    request.resettable = 1;
    request.reset();
}
