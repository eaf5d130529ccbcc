// The mixer measured through the capture back-end: levels, pan, resampling, 3D placement, play states, streams.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/null/sndNullDevice.h"
#include "tests/support/soundRig.h"

namespace {
// A mono 16-bit sine buffer at the given rate, one second long.
std::unique_ptr<sndBuffer> sine(sndDevice& d, double hz, uint32_t rate, uint32_t flags, double amplitude = 0.5) {
    // The buffer holds one second, so a whole-number pitch fits a whole number of cycles: 441 Hz
    // at 44100 has 441 cycles of 100 samples. A looping buffer therefore joins end to start
    // without a jump, which would otherwise disturb the levels and frequencies measured below.
    std::vector<int16_t> s(rate);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(std::lround(std::sin(2 * M_PI * hz * double(i) / rate) * amplitude * 32767));
    sndBufferDesc desc;
    desc.flags = flags;
    desc.bytes = uint32_t(s.size() * 2);
    desc.format = sndFormat{1, 1, rate, rate * 2, 2, 16};
    std::unique_ptr<sndBuffer> b;
    // A failure is only recorded here, because gtest's ASSERT macros need a function returning
    // void. The caller then receives null, which is why the write below is guarded.
    EXPECT_TRUE(sndSucceeded(d.createBuffer(desc, b)));
    if (b) b->write(0, s.data(), desc.bytes);
    return b;
}
constexpr uint32_t kCtrl2d = SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLPAN | SND_CAPS_CTRLFREQUENCY;
constexpr uint32_t kCtrl3d = SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLFREQUENCY | SND_CAPS_CTRL3D;
// The root mean square of a sine is its peak divided by the square root of two, so 0.5 gives
// 0.354, about -9.03 dB. Expected levels are this value plus the attenuation under test, for
// example -6 - 9.03 = -15.03.
const double kSineDb = 20.0 * std::log10(0.5 / std::sqrt(2.0));  // the level of a 0.5 sine

// Opens the capture device in the constructor, where ASSERT macros cannot be used, so a failed
// open is recorded and the test carries on. The tests declare it before their buffers; C++
// destroys locals in reverse order, so the buffers go before their device.
struct Open {
    sndCaptureDevice d;
    Open() { EXPECT_EQ(d.open(), SND_OK); }
};
}  // namespace

TEST(sndMixer, VolumeAndPanSetTheLevelsInHundredthsOfADecibel) {
    // Volume and pan add up in decibels per ear, and a positive pan quietens the left ear, a
    // negative one the right. Volume -300 with pan -2500 gives -3 left and -3 - 25 = -28 right.
    struct Case {
        int32_t volume, pan;
        double left, right;  // dB relative to the sample
    } cases[] = {
        {0, 0, 0, 0},          {-600, 0, -6, -6},          {-2000, 0, -20, -20},
        {0, 1000, -10, 0},     {-300, -2500, -3, -28},     {SND_VOLUME_MIN, 0, -200, -200},
    };
    for (const Case& c : cases) {
        Open o;
        auto b = sine(o.d, 441, 44100, kCtrl2d);
        b->setVolume(c.volume);
        b->setPan(c.pan);
        b->play(SND_PLAY_LOOPING);
        o.d.renderFrames(4410);
        for (int ch = 0; ch < 2; ++ch) {
            // A muted channel reads as the floor of -200 itself, so the sine's own level is not
            // added to it. Testing c.left is enough, since the muted row has -200 for both ears.
            const double expected = c.left <= -200 ? -200 : (ch == 0 ? c.left : c.right) + kSineDb;
            EXPECT_NEAR(sfTest::channelLevelDb(o.d.captured(), ch), expected, 0.1) << c.volume << " " << c.pan << " ch " << ch;
        }
    }
}

TEST(sndMixer, FrequencyResamplesTheSampleAndZeroIsItsOwnRate) {
    // The heard pitch is 441 times frequency over rate: 441 * 33075 / 22050 = 661.5 Hz. A
    // frequency of 0 stands for the buffer's own rate, so the first row keeps 441 Hz.
    struct Case {
        uint32_t rate, frequency;
        double heard;  // Hz of a 441 Hz tone
    } cases[] = {{22050, 0, 441}, {22050, 44100, 882}, {44100, 11025, 110.25}, {22050, 33075, 661.5}};
    for (const Case& c : cases) {
        Open o;
        auto b = sine(o.d, 441, c.rate, kCtrl2d);
        b->setFrequency(c.frequency);
        b->play(SND_PLAY_LOOPING);
        o.d.renderFrames(22050);
        EXPECT_NEAR(sfTest::channelFrequency(o.d.captured(), 0, 0, 22050), c.heard, c.heard * 0.01) << c.frequency;
    }
}

TEST(sndMixer, PlayedOnceStopsAtTheEndBackAtItsStartWhileStopKeepsThePosition) {
    Open o;
    auto b = sine(o.d, 441, 22050, kCtrl2d);  // one second
    b->play(0);
    uint32_t status = 0, at = 0;
    o.d.renderFrames(22050);
    b->getStatus(status);
    b->getCurrentPosition(at);
    EXPECT_EQ(status & SND_STATUS_PLAYING, SND_STATUS_PLAYING) << "half of it played";
    EXPECT_EQ(at, 22050u) << "11025 frames of 2 bytes";
    b->stop();
    o.d.renderFrames(100);
    b->getCurrentPosition(at);
    EXPECT_EQ(at, 22050u) << "stop keeps the position";
    b->play(0);
    // The remaining half needs 22050 of these frames, so the sound ends at captured frame 22050 +
    // 100 + 22050 = 44200. The silence check starts at 45150, since the capture keeps growing over
    // all three render calls.
    o.d.renderFrames(44100);
    b->getStatus(status);
    b->getCurrentPosition(at);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(at, 0u) << "the end puts it back at its start";
    // The second half only: then silence.
    EXPECT_LT(sfTest::channelLevelDb(o.d.captured(), 0, 22050 + 100 + 23000), -150.0);
}

TEST(sndMixer, DuplicatesShareTheSampleButKeepTheirOwnSettings) {
    Open o;
    auto original = sine(o.d, 441, 44100, kCtrl2d);
    std::unique_ptr<sndBuffer> copy;
    ASSERT_EQ(o.d.duplicateBuffer(*original, copy), SND_OK);
    original->setVolume(SND_VOLUME_MIN);
    copy->setVolume(-600);
    copy->play(SND_PLAY_LOOPING);
    o.d.renderFrames(4410);
    EXPECT_NEAR(sfTest::channelLevelDb(o.d.captured(), 0), kSineDb - 6, 0.1);
    std::vector<int16_t> silence(44100, 0);
    original->write(0, silence.data(), 88200);  // the shared memory: the copy goes quiet too
    o.d.clearCaptured();
    o.d.renderFrames(4410);
    EXPECT_LT(sfTest::channelLevelDb(o.d.captured(), 0), -150.0);
}

TEST(sndMixer, ThreeDVoicesFallOffFromTheMinimumDistanceAndHoldBeyondTheMaximum) {
    // Between the two distances the gain is minimum over distance: with a minimum of 1, z 4 gives
    // 1/4, or -12.04 dB. At 16 the distance counts as 8, so the level stays at -18.06 unless the
    // flag mutes the voice.
    struct Case {
        float z;
        uint32_t extraFlags;
        double db;  // both ears, relative to the sample
    } cases[] = {
        {1, 0, 0},      {2, 0, -6.02}, {4, 0, -12.04}, {8, 0, -18.06},
        {16, 0, -18.06},                                // held beyond the maximum of 8
        {16, SND_CAPS_MUTE3DATMAXDISTANCE, -200},       // muted there with the flag
    };
    for (const Case& c : cases) {
        Open o;
        auto b = sine(o.d, 441, 44100, kCtrl3d | c.extraFlags);
        b->setMinDistance(1, SND_3D_IMMEDIATE);
        b->setMaxDistance(8, SND_3D_IMMEDIATE);
        b->setPosition({0, 0, c.z}, SND_3D_IMMEDIATE);  // straight ahead of the default listener
        b->play(SND_PLAY_LOOPING);
        o.d.renderFrames(4410);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(sfTest::channelLevelDb(o.d.captured(), ch), c.db <= -200 ? -200 : c.db + kSineDb, 0.1) << c.z;
    }
}

TEST(sndMixer, BearingPansTowardsTheSourceInTheLeftHandedFrame) {
    Open o;
    sndListener* listener = nullptr;
    std::unique_ptr<sndBuffer> primary;
    sndBufferDesc pd;
    pd.flags = SND_CAPS_PRIMARY | SND_CAPS_CTRL3D;
    ASSERT_EQ(o.d.createBuffer(pd, primary), SND_OK);
    listener = primary->listener();
    ASSERT_NE(listener, nullptr);
    // Facing +z with +y up, right is +x; facing -z it is -x.
    struct Case {
        sndVector front, source;
        bool rightLouder;
    } cases[] = {{{0, 0, 1}, {5, 0, 0}, true}, {{0, 0, 1}, {-5, 0, 0}, false}, {{0, 0, -1}, {-5, 0, 0}, true}};
    // The listener is shared by all rows, so each sets its own orientation, while the buffer is
    // destroyed at the end of a pass and cannot sound in the next. Right is up cross front:
    // (0,1,0) x (0,0,-1) = (-1,0,0), hence the last row's source at -5 is on the right.
    for (const Case& c : cases) {
        o.d.clearCaptured();
        auto b = sine(o.d, 441, 44100, kCtrl3d);
        listener->setOrientation(c.front, {0, 1, 0}, SND_3D_IMMEDIATE);
        b->setPosition(c.source, SND_3D_IMMEDIATE);
        // At 5 units the source is nearer than the minimum distance of 10, so distance takes
        // nothing off and the pan alone shapes the ears.
        b->setMinDistance(10, SND_3D_IMMEDIATE);
        b->play(SND_PLAY_LOOPING);
        o.d.renderFrames(4410);
        const double l = sfTest::channelLevelDb(o.d.captured(), 0), r = sfTest::channelLevelDb(o.d.captured(), 1);
        EXPECT_NEAR(std::fabs(l - r), 20.0, 0.2) << "a source to one side: the far ear loses 20 dB";
        EXPECT_EQ(r > l, c.rightLouder);
    }
}

TEST(sndMixer, DeferredSettingsWaitForTheCommit) {
    Open o;
    std::unique_ptr<sndBuffer> primary;
    sndBufferDesc pd;
    pd.flags = SND_CAPS_PRIMARY | SND_CAPS_CTRL3D;
    o.d.createBuffer(pd, primary);
    auto b = sine(o.d, 441, 44100, kCtrl3d);
    b->setMinDistance(1, SND_3D_IMMEDIATE);
    b->setPosition({0, 0, 1}, SND_3D_IMMEDIATE);
    b->play(SND_PLAY_LOOPING);
    b->setPosition({0, 0, 4}, SND_3D_DEFERRED);
    o.d.renderFrames(4410);
    EXPECT_NEAR(sfTest::channelLevelDb(o.d.captured(), 0), kSineDb, 0.1) << "still at 1 m";
    primary->listener()->commitDeferredSettings();
    o.d.clearCaptured();
    o.d.renderFrames(4410);
    EXPECT_NEAR(sfTest::channelLevelDb(o.d.captured(), 0), kSineDb - 12.04, 0.1);
}

TEST(sndMixer, DopplerShiftsAtTheSpeedOfSound) {
    // The factor is the speed of sound over itself plus the receding speed: 343 / (343 + 34.3) =
    // 0.909 lowers 441 Hz to about 401, and approaching at the same speed raises it to 490.
    struct Case {
        float sourceSpeed;  // along +z, the source sitting ahead at +z: positive moves away
        double factor;
    } cases[] = {{0, 1.0}, {34.3f, 343.0 / 377.3}, {-34.3f, 343.0 / 308.7}};
    for (const Case& c : cases) {
        Open o;
        auto b = sine(o.d, 441, 44100, kCtrl3d);
        b->setPosition({0, 0, 5}, SND_3D_IMMEDIATE);
        b->setVelocity({0, 0, c.sourceSpeed}, SND_3D_IMMEDIATE);
        b->play(SND_PLAY_LOOPING);
        o.d.renderFrames(44100);
        EXPECT_NEAR(sfTest::channelFrequency(o.d.captured(), 0, 0, 44100), 441 * c.factor, 1.0) << c.sourceSpeed;
    }
}

TEST(sndMixer, TheSameCallsGiveTheSameBytes) {
    // Each run builds its own device and buffers, with a rate and a frequency that do not divide
    // evenly into the output rate. Equal results mean the mix depends on the calls alone, not on
    // anything left from the run before.
    auto run = [] {
        Open o;
        auto a = sine(o.d, 440, 22050, kCtrl2d), b = sine(o.d, 660, 32000, kCtrl3d);
        a->setFrequency(30011);
        a->setPan(-1234);
        b->setPosition({3, 1, 2}, SND_3D_IMMEDIATE);
        b->setVelocity({0, 0, 9}, SND_3D_IMMEDIATE);
        a->play(SND_PLAY_LOOPING);
        b->play(0);
        o.d.renderFrames(30000);
        return o.d.captured();
    };
    EXPECT_EQ(run(), run());
}

TEST(sndMixer, CallsOutsideTheModelAreRefused) {
    Open o;
    auto b = sine(o.d, 441, 44100, SND_CAPS_CTRLVOLUME);
    EXPECT_EQ(b->setPan(100), SND_ERR_CONTROL_UNAVAIL);
    EXPECT_EQ(b->setFrequency(22050), SND_ERR_CONTROL_UNAVAIL);
    EXPECT_EQ(b->setPosition({1, 2, 3}, SND_3D_IMMEDIATE), SND_ERR_CONTROL_UNAVAIL);
    EXPECT_EQ(b->setVolume(1), SND_ERR_INVALID_PARAM);
    EXPECT_EQ(b->setVolume(-10001), SND_ERR_INVALID_PARAM);
    // The buffer has 88200 bytes; two bytes from 88199 would end at 88201.
    EXPECT_EQ(b->write(88199, "ab", 2), SND_ERR_INVALID_PARAM) << "past the end";
    struct Case {
        uint32_t flags;
        sndFormat format;
        uint32_t bytes;
    } refused[] = {
        {kCtrl3d, {1, 2, 22050, 88200, 4, 16}, 400},        // a 3D voice must be mono
        {kCtrl3d | SND_CAPS_CTRLPAN, {1, 1, 22050, 44100, 2, 16}, 400},
        {0, {3, 1, 22050, 44100, 2, 16}, 400},               // not PCM
        {0, {1, 1, 99, 198, 2, 16}, 400},                    // rate below 100 Hz
        {0, {1, 1, 22050, 22050, 1, 24}, 400},               // 24 bits
        {0, {1, 1, 22050, 44100, 2, 16}, 0},                 // empty
        {0, {1, 1, 22050, 44100, 2, 16}, 1},                 // less than a frame
    };
    for (const Case& c : refused) {
        sndBufferDesc desc{c.flags, c.bytes, c.format, SND_3DALG_DEFAULT};
        std::unique_ptr<sndBuffer> out;
        EXPECT_EQ(o.d.createBuffer(desc, out), SND_ERR_INVALID_PARAM) << c.flags << " " << c.format.bitsPerSample;
        EXPECT_EQ(out, nullptr);
    }
    sndBufferDesc hrtf{kCtrl3d, 400, {1, 1, 22050, 44100, 2, 16}, SND_3DALG_HRTF_LIGHT};
    std::unique_ptr<sndBuffer> out;
    EXPECT_EQ(o.d.createBuffer(hrtf, out), SND_NO_VIRTUALIZATION) << "made, panned plainly";
}

TEST(sndMixer, StreamsPlayWhatWasQueuedAndCompleteAfterTheLastFrame) {
    Open o;
    std::unique_ptr<sndStream> s;
    ASSERT_EQ(o.d.createStream(s), SND_OK);
    // Frames are stereo and interleaved: 2000 frames are 4000 samples, frame n's left sample
    // sitting at index n * 2. The stream's write counts frames, not bytes.
    std::vector<int16_t> frames(2000 * 2, 8000);
    EXPECT_EQ(s->write(frames.data(), 2000), 2000u);
    s->endOfStream();
    s->setVolume(-600);
    s->play();
    // After 1500 frames 500 are still queued, so the stream is not complete. The next call plays
    // those and leaves its other 1000 frames silent.
    o.d.renderFrames(1500);
    EXPECT_FALSE(s->complete());
    o.d.renderFrames(1500);
    EXPECT_TRUE(s->complete());
    const auto& out = o.d.captured();
    EXPECT_NEAR(out[1999 * 2], 8000 * std::pow(10.0, -0.3), 1.0) << "the last frame, at -6 dB";
    EXPECT_EQ(out[2000 * 2], 0);
    s->flush();
    EXPECT_FALSE(s->complete());
}

TEST(sndMixer, TheNullDeviceAnswersEveryCallAndEndsOneShotsAtOnce) {
    sndNullDevice d;
    ASSERT_EQ(d.open(), SND_OK);
    auto b = sine(d, 441, 22050, kCtrl2d);
    ASSERT_NE(b, nullptr);
    // Starts as 1 so that a status of 0 shows getStatus really wrote it.
    uint32_t status = 1;
    b->play(0);
    b->getStatus(status);
    EXPECT_EQ(status, 0u);
    b->play(SND_PLAY_LOOPING);
    b->getStatus(status);
    EXPECT_EQ(status & SND_STATUS_PLAYING, SND_STATUS_PLAYING);
    std::unique_ptr<sndStream> s;
    EXPECT_EQ(d.createStream(s), SND_ERR_UNSUPPORTED) << "no music without an output";
}
