// The music player on the capture back-end: starting, volume, the fade of a stop, loops and track ends.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/sound/enMusicRequest.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsMusic.h"
#include "tests/support/soundRig.h"

namespace {
// 1470 frames last one thirtieth of a second at 44100 Hz, the rate the test tones are written at.
constexpr size_t kTick = 1470;

class Counting : public enMusicListener {
public:
    void trackEnded() override { ++ended; }
    void trackLooped() override { ++looped; }
    int ended = 0, looped = 0;
};

class MusicTest : public ::testing::Test {
protected:
    // The request is a singleton that outlives each test, so it is reset before use. The tones are
    // in the rig's folder before the rig starts.
    void SetUp() override {
        request.resettable = 1;
        request.reset();
        rig.writeTone("music/long", 441, 3.0, 0.5, 44100, 2);
        rig.writeTone("music/blip", 441, 0.05, 0.5, 44100, 2);
        ASSERT_TRUE(rig.start());
    }
    void TearDown() override { request.reset(); }
    // Only track and volume are filled in here. Looping, the listener and the fade rate keep
    // whatever the test has set, so they must be set before this call.
    void play(const char* track, float volume = 1.0f) {
        request.track = enName(track);
        request.volume = volume;
        request.play();
    }
    void tick() {
        rig.tick();
        rig.render(kTick);
    }
    // The capture is interleaved stereo, so half its size is the frame count, and going back kTick
    // frames gives the start of the last tick. At least one tick must have been rendered, or the
    // unsigned subtraction wraps.
    double lastTickDb() const {
        const auto& out = rig.device->captured();
        return sfTest::channelLevelDb(out, 0, out.size() / 2 - kTick);
    }
    enMusicRequest& request = enMusicRequest::instance();
    sfTest::SoundRig rig;
};
}  // namespace

// A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about -9 dB. Gain 0.5 takes off 10 dB and
// gain 0.25 takes off 20, so about -19 and then -29 dB are expected.
TEST_F(MusicTest, AWavOnlyTrackPlaysAtItsVolume) {
    play("Music/Long", 0.5f);
    tick();
    EXPECT_EQ(request.command, enMusicRequest::kPlaying);
    tick();
    EXPECT_NEAR(lastTickDb(), 20 * std::log10(0.5 / std::sqrt(2.0)) - 10.0, 0.5) << "gain 0.5 is -1000";
    request.volume = 0.25f;
    tick();
    tick();
    EXPECT_NEAR(lastTickDb(), 20 * std::log10(0.5 / std::sqrt(2.0)) - 20.0, 0.5) << "the change applied next tick";
}

TEST_F(MusicTest, AStopAtFadeRate075IsSilentAfterTwentyTicks) {
    play("music/long");
    tick();
    request.fadeOutRate = 0.75f;
    play("music/long");  // the fade rate is taken when a track starts
    tick();
    request.stop();
    int ticks = 0;
    // In the gain curve 0.75 is -500, and twenty times that is -10000, the curve's floor, which
    // agrees with the 20 ticks expected. The cap of 100 turns a fade that never ends into a failed
    // count, not a hang.
    while (wsDsDevice::instance().music()->state[0] != 0 && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    tick();
    EXPECT_LT(lastTickDb(), -150.0);
}

TEST_F(MusicTest, ALoopingTrackRestartsAndIsOnlyEverLooped) {
    Counting listener;
    request.listener = &listener;
    request.looping = 1;
    play("music/blip");
    // The blip lasts 0.05 s, or one and a half ticks, so twelve ticks have room for about eight
    // passes. Three are enough for the test.
    for (int t = 0; t < 12; ++t) tick();
    EXPECT_GE(listener.looped, 3);
    EXPECT_EQ(listener.ended, 0);
    EXPECT_GT(lastTickDb(), -40.0) << "still sounding";
    request.looping = 0;
    listener.looped = 0;
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(listener.ended, 1);
    // One more loop is tolerated after looping is switched off, but the end must be reported
    // exactly once.
    EXPECT_LE(listener.looped, 1);
}

TEST_F(MusicTest, ATrackThatWillNotDecodeIsNamedAndTheStartFails) {
    rig.writePcFile("audio/music/broken.mp3", "this is no sound file at all");
    testing::internal::CaptureStdout();
    play("music/broken");
    tick();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("broken.mp3"), std::string::npos) << out;
    EXPECT_EQ(request.command, enMusicRequest::kStop);
    play("music/none");
    tick();
    EXPECT_EQ(request.command, enMusicRequest::kStop) << "no file: no message, no music";
}

TEST_F(MusicTest, TheGameMp3PlaysAndANewStartCutsAFadingTrack) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/pc/audio/music/track01.mp3", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    rig.writePcFile("audio/music/track01.mp3", bytes.str());
    play("Music/Track01");
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(request.command, enMusicRequest::kPlaying);
    EXPECT_GT(lastTickDb(), -30.0);
    request.stop();
    tick();
    play("music/long");
    tick();
    EXPECT_EQ(wsDsDevice::instance().music()->state[0], 2);
    EXPECT_EQ(rig.device->countCalls("createStream"), 2u) << "the old stream was replaced at once";
}
