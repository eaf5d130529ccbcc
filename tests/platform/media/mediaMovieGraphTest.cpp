// Movie graphs: frames at their presentation time on the sound's clock (stepped on the capture device, on a
// thread without sound), bottom-first padded rows, the sound in the mix, seeking back, a frame size that
// changes, and files that cannot be played.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/wsWaveFile.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/media/mediaMovieGraph.h"
#include "tests/support/movieFixtures.h"
#include "tests/support/soundRig.h"
#include "tests/support/tempFolder.h"

namespace {
// One tick is a thirtieth of a second of sound: 44100 / 30 = 1470 frames. The movies run at 15
// frames a second, which makes a picture last two ticks.
constexpr size_t kTick = 1470;

// A sink that keeps the types it was given and a copy of every frame.
class KeepingSink : public mediaVideoSink {
public:
    // The type is noted before the answer is given, so a refused type can be looked at as well.
    mediaResult checkMediaType(const mediaVideoType& type) override {
        checked.push_back(type);
        return answer;
    }
    void setMediaType(const mediaVideoType& type) override { types.push_back(type); }
    // The bytes are copied, so the tests can read a frame long after this call has returned.
    void doRenderSample(const uint8_t* data, size_t bytes) override { frames.emplace_back(data, data + bytes); }

    // A test sets this to an error to stand for a renderer that turns the movie down.
    mediaResult answer = MEDIA_OK;
    std::vector<mediaVideoType> checked, types;
    std::vector<std::vector<uint8_t>> frames;
};

// Rounds a row of three-byte pixels up to a multiple of four: 250 pixels are 750 bytes and take
// 752, while 320 pixels are 960 and need no padding.
size_t pitchOf(int32_t width) { return (size_t(width) * 3 + 3) & ~size_t(3); }

// The picture's pixel (x, y from the top) of a bottom-first BGR frame, as 0xRRGGBB.
uint32_t pixel(const std::vector<uint8_t>& frame, int32_t width, int32_t height, int32_t x, int32_t y) {
    // The picture's top row is the last in the buffer, so y is turned round. In a 250 by 180
    // frame, pixel (2, 4) is in row 175 and starts at 175 * 752 + 2 * 3 = 131606.
    const size_t at = size_t(height - 1 - y) * pitchOf(width) + size_t(x) * 3;
    // A frame too short to hold the pixel gives a fixed odd colour instead of a read past its end.
    if (at + 2 >= frame.size()) return 0xDEADBE;
    return uint32_t(frame[at + 2]) << 16 | uint32_t(frame[at + 1]) << 8 | frame[at];
}

// Compares red, green and blue apart, since decoded colours are not exact. The tolerance itself
// still passes: 0x102030 and 0x142030 are near at 4 but not at 3.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The frame number the bar shows: the lit segments, read at their centres on the bar's middle row.
int barFrame(const std::vector<uint8_t>& frame, const mediaGenMovieSpec& plan, int32_t width, int32_t height) {
    // A movie whose bar has its own length says so in barFrames; otherwise the bar has one segment
    // for each of the plan's frames.
    const int segments = plan.barFrames > 0 ? plan.barFrames : plan.frames;
    const int32_t y = mediaGenBarHeight(plan) / 2;
    int lit = 0;
    for (int i = 0; i < segments; ++i) {
        // The centre of segment i is (2i + 1) / (2 * segments) of the width. With 30 segments over
        // 320 pixels, the first is read at x = 5 and the last at x = 314, well away from the
        // blurred edges between segments.
        const int32_t x = int32_t((2 * i + 1) * int64_t(width) / (2 * segments));
        // Segment i is compared with its colour in the pattern of frame i, when it is lit.
        // Counting ends at the first one that does not match, so a stray bright spot farther right
        // adds nothing.
        if (near(pixel(frame, width, height, x, y), mediaGenPatternColour(plan, i, x, y), 48)) ++lit;
        else break;
    }
    // Frame 0 already lights one segment, so ten lit segments mean frame 9, and a bar with none
    // lit gives -1.
    return lit - 1;
}

std::string intro() { return std::string(SF_SOURCE_DIR) + "/data/pc/video/intro.avi"; }
std::string frontend() { return std::string(SF_SOURCE_DIR) + "/data/pc/video/frontend.wmv"; }

// Takes events until the queue is empty and keeps their codes, not their parameters. Because
// events are removed, a later call returns just what has come since.
std::vector<int32_t> drain(mediaMovieGraph& graph) {
    std::vector<int32_t> codes;
    int32_t code = 0;
    intptr_t param = 0;
    while (graph.getEvent(code, param)) codes.push_back(code);
    return codes;
}

class MovieGraph : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(device->open(), SND_OK); }
    /// One tick as the game runs it: the sound of the tick is mixed, then the graph steps.
    void tick(mediaMovieGraph& graph) {
        // The mix must come before the step: rendering moves the sound's clock on, and the step
        // then shows the frame due at that new time. The other way round, pictures would come a
        // tick late.
        device->renderFrames(kTick);
        graph.step();
    }
    std::shared_ptr<sndCaptureDevice> device = std::make_shared<sndCaptureDevice>();
    // Graphs hold a pointer to the sink, so it must outlive them. As a fixture member it does,
    // because the graphs are locals of the test bodies.
    KeepingSink sink;
};
}  // namespace

TEST_F(MovieGraph, OnTheCaptureDeviceFrameNShowsFromTick2NAndTheToneIsHeard) {
    const mediaGenMovieSpec& plan = mediaGenIntroSpec();
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    ASSERT_TRUE(graph->renderFile(intro().c_str(), &sink, true));
    ASSERT_EQ(sink.types.size(), 1u) << "connected before any frame";
    EXPECT_EQ(sink.types[0].width, 320);
    EXPECT_EQ(sink.types[0].height, 240);
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_TRUE(graph->hasAudio());
    EXPECT_EQ(device->countCalls("createStream"), 1u);
    ASSERT_TRUE(graph->run());
    // Nothing has been mixed yet, so the clock stands at zero and this step can show frame 0
    // alone.
    graph->step();
    ASSERT_EQ(sink.frames.size(), 1u) << "frame 0 is due at once";
    EXPECT_EQ(barFrame(sink.frames[0], plan, 320, 240), 0);
    int completeAt = -1;
    for (int t = 1; t <= 70 && completeAt < 0; ++t) {
        tick(*graph);
        // Frame n is due at tick 2n: tick 1 still shows frame 0, tick 2 shows frame 1 and tick 58
        // shows frame 29. After that the minimum holds the last picture while the sound plays out.
        const int expected = std::min(t / 2, plan.frames - 1);
        ASSERT_EQ(int(sink.frames.size()), expected + 1) << "tick " << t;
        EXPECT_EQ(barFrame(sink.frames.back(), plan, 320, 240), expected) << "tick " << t;
        for (int32_t code : drain(*graph)) {
            EXPECT_EQ(code, MEDIA_EC_COMPLETE);
            completeAt = t;
        }
    }
    // 2 s of sound is 60 ticks; the end is told once the last of it has been mixed.
    EXPECT_GE(completeAt, 60);
    // Two ticks of slack are allowed for the end of the sound to be noticed.
    EXPECT_LE(completeAt, 62);
    // The quarters, upright: red above blue on the left, green above white on the right.
    const std::vector<uint8_t>& last = sink.frames.back();
    const int32_t bar = mediaGenBarHeight(plan);
    // x = 80 and x = 240 are the middles of the left and right halves. bar + 50 lies in the upper
    // quarters, clear of the bar, and 200 in the lower ones. The pattern is asked for frame 29,
    // the last one shown.
    for (auto [x, y] : {std::pair{80, bar + 50}, {240, bar + 50}, {80, 200}, {240, 200}})
        EXPECT_TRUE(near(pixel(last, 320, 240, x, y), mediaGenPatternColour(plan, 29, x, y), 24)) << x << ", " << y << std::hex << " "
                                                                                                << pixel(last, 320, 240, x, y);
    const std::vector<int16_t>& sound = device->captured();
    EXPECT_NEAR(sfTest::channelFrequency(sound, 0, 4410, 44100), 440.0, 3.0);
    // The tone peaks at half of full scale, which is an RMS level of about -9.0 dB.
    EXPECT_NEAR(sfTest::channelLevelDb(sound, 0, 4410, 44100), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.3);
}

TEST_F(MovieGraph, WithoutSoundItMakesNoStreamAndMovesOnByTicks) {
    const mediaGenMovieSpec& plan = mediaGenIntroSpec();
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    // The last argument declines the sound although the file has some, so the graph must not ask
    // the device for a stream, and there is no volume to set.
    ASSERT_TRUE(graph->renderFile(intro().c_str(), &sink, false));
    EXPECT_FALSE(graph->hasAudio());
    EXPECT_FALSE(graph->setVolume(-100));
    EXPECT_EQ(device->countCalls("createStream"), 0u);
    graph->run();
    graph->step();
    for (int t = 1; t <= 20; ++t) {
        tick(*graph);
        // The count includes frame 0, shown before the first tick: tick 1 has one frame, tick 2
        // has two and tick 20 has eleven, the last being number 10.
        ASSERT_EQ(int(sink.frames.size()), t / 2 + 1) << "tick " << t;
    }
    EXPECT_EQ(barFrame(sink.frames.back(), plan, 320, 240), 10);
    graph->stop();
    // Ten ticks would bring five more pictures if the graph were still running.
    for (int t = 0; t < 10; ++t) tick(*graph);
    EXPECT_EQ(sink.frames.size(), 11u) << "a stopped graph shows nothing new";
}

TEST_F(MovieGraph, AnOddWidthFillsPaddedRowsToTheLastPixelOfTheLastRow) {
    sfTest::TempFolder folder;
    const mediaGenMovieSpec plan = sfTest::oddWidthMovie();
    ASSERT_TRUE(sfTest::writeMovie(folder, "odd.avi", plan));
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    ASSERT_TRUE(graph->renderFile(folder.at("odd.avi").c_str(), &sink, true));
    graph->run();
    graph->step();
    ASSERT_EQ(sink.frames.size(), 1u);
    // 250 pixels fill 750 of a row's 752 bytes. The size counts the padding of the last row too.
    ASSERT_EQ(sink.frames[0].size(), size_t(752) * 180);
    // The buffer's last row is the picture's top: the bar, lit at its left for frame 0, dark at its right.
    EXPECT_TRUE(near(pixel(sink.frames[0], 250, 180, 2, 4), mediaGenPatternColour(plan, 0, 2, 4), 40));
    // x = 249 is the last pixel before the two padding bytes, where a wrong row length would show
    // most. The check after it takes the picture's bottom row, which is the first in the buffer.
    EXPECT_TRUE(near(pixel(sink.frames[0], 250, 180, 249, 4), mediaGenPatternColour(plan, 0, 249, 4), 40));
    EXPECT_TRUE(near(pixel(sink.frames[0], 250, 180, 249, 179), mediaGenPatternColour(plan, 0, 249, 179), 40));
}

TEST_F(MovieGraph, AFrameSizeChangeMidStreamConnectsAgainAtTheNewSize) {
    sfTest::TempFolder folder;
    ASSERT_TRUE(sfTest::writeSizeChangingMovie(folder, "change.mpg"));
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    ASSERT_TRUE(graph->renderFile(folder.at("change.mpg").c_str(), &sink, false));
    graph->run();
    bool complete = false;
    for (int t = 0; t < 60 && !complete; ++t) {
        tick(*graph);
        for (int32_t code : drain(*graph)) complete |= code == MEDIA_EC_COMPLETE;
    }
    EXPECT_TRUE(complete);
    // One type came from renderFile and the second from the change itself; frames of an unchanged
    // size must not connect again.
    ASSERT_EQ(sink.types.size(), 2u);
    EXPECT_EQ(sink.types[1].width, 192);
    EXPECT_EQ(sink.types[1].height, 144);
    // One picture may be lost where the two streams meet; every one after it has the new size.
    ASSERT_GE(sink.frames.size(), 19u);
    ASSERT_LE(sink.frames.size(), 20u);
    // The second stream brings ten pictures and may lose one, so the last nine must have the new
    // size. The lower bound asserted above also keeps this unsigned subtraction from wrapping.
    for (size_t i = sink.frames.size() - 9; i < sink.frames.size(); ++i) EXPECT_EQ(sink.frames[i].size(), pitchOf(192) * 144) << i;
    mediaGenMovieSpec second = sfTest::mpegMovie();
    // The bar runs on through both streams, so it has 20 segments and the final picture lights
    // them all, giving frame 19.
    second.width = 192, second.height = 144, second.barFrames = 20;
    EXPECT_EQ(sink.frames.back().size(), pitchOf(192) * 144);
    EXPECT_EQ(barFrame(sink.frames.back(), second, 192, 144), 19);
}

TEST_F(MovieGraph, SeekingToTheStartShowsFrameZeroAgain) {
    for (const std::string& path : {intro(), frontend()}) {
        SCOPED_TRACE(path);
        // A new sink for each file, declared before the graph that points to it, so that it is
        // destroyed after it.
        KeepingSink s;
        std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
        ASSERT_TRUE(graph->renderFile(path.c_str(), &s, true));
        const mediaGenMovieSpec& plan = path == intro() ? mediaGenIntroSpec() : mediaGenFrontendSpec();
        graph->run();
        bool complete = false;
        // 90 ticks are three seconds, longer than either movie; a missing complete event fails the
        // test instead of looping on.
        for (int t = 0; t < 90 && !complete; ++t) {
            tick(*graph);
            for (int32_t code : drain(*graph)) complete |= code == MEDIA_EC_COMPLETE;
        }
        ASSERT_TRUE(complete);
        EXPECT_EQ(barFrame(s.frames.back(), plan, 320, 240), plan.frames - 1);
        ASSERT_TRUE(graph->canSeek());
        // The seek is made on a movie that has ended, with no second run(). The next step must
        // show frame 0 at once, and four ticks later the picture must be frame 2, so the clock
        // starts again as well.
        ASSERT_TRUE(graph->setPositionToStart());
        graph->step();
        EXPECT_EQ(barFrame(s.frames.back(), plan, 320, 240), 0);
        for (int t = 0; t < 4; ++t) tick(*graph);
        EXPECT_EQ(barFrame(s.frames.back(), plan, 320, 240), 2);
        // The complete event of the first playing must not be told again after the seek.
        EXPECT_TRUE(drain(*graph).empty());
    }
}

TEST_F(MovieGraph, ADecodeErrorMidStreamEndsTheMovie) {
    sfTest::TempFolder folder;
    const std::vector<uint8_t> bytes = sfTest::damagedIntro();
    ASSERT_FALSE(bytes.empty());
    folder.write("damaged.avi", std::string(bytes.begin(), bytes.end()));
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    ASSERT_TRUE(graph->renderFile(folder.at("damaged.avi").c_str(), &sink, true));
    graph->run();
    std::vector<int32_t> codes;
    // The loop ends at the first tick that brings an event, so the count below also shows that no
    // complete event came along with the error.
    for (int t = 0; t < 70 && codes.empty(); ++t) {
        tick(*graph);
        codes = drain(*graph);
    }
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], MEDIA_EC_ERRORABORT);
    // The intro has 30 frames, so fewer than 12 means that playing stopped at the damage and did
    // not skip over it.
    EXPECT_LT(sink.frames.size(), 12u);
    for (int t = 0; t < 10; ++t) tick(*graph);
    EXPECT_TRUE(drain(*graph).empty()) << "told once";
}

TEST_F(MovieGraph, FilesThatCannotPlayFailWithOneLineNamingThem) {
    sfTest::TempFolder folder;
    folder.write("text.avi", "this is not a movie at all\n");
    const std::vector<uint8_t> unknown = sfTest::unknownCodecIntro();
    folder.write("unknown.avi", std::string(unknown.begin(), unknown.end()));
    // A real mono wave file under a movie's name: it is recognised by its content and fails later
    // than plain text does, for want of a picture.
    std::vector<int16_t> tone(4410, 1000);
    const std::vector<uint8_t> wave = wsWriteWave16(tone.data(), tone.size(), 1, 22050);
    folder.write("sound.avi", std::string(wave.begin(), wave.end()));
    struct Row {
        const char* file;
        const char* why;
    };
    const Row rows[] = {{"text.avi", "not a media file"},
                        {"sound.avi", "no video stream"},
                        {"unknown.avi", "no decoder for its video"},
                        {"missing.avi", "not a media file"}};
    for (const Row& r : rows) {
        std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(graph->renderFile(folder.at(r.file).c_str(), &sink, true)) << r.file;
        const std::string out = testing::internal::GetCapturedStdout();
        // The whole output is compared, so a second line, for instance from the decoding library,
        // fails the test too.
        EXPECT_EQ(out, "mediaFfmpegMovieGraph: cannot play " + folder.at(r.file) + " (" + r.why + ")\n");
        EXPECT_EQ(graph->getState(1), MEDIA_STATE_FAIL);
        EXPECT_FALSE(graph->run());
        // Running and stepping a failed graph must do no harm. The four graphs share one sink, so
        // the checks after the loop cover them all: no type was set and no stream was made.
        graph->step();
    }
    EXPECT_TRUE(sink.types.empty());
    EXPECT_EQ(device->countCalls("createStream"), 0u);

    KeepingSink refusing;
    // This file can be played, but the sink says no, so the failure comes from connecting and not
    // from decoding.
    refusing.answer = MEDIA_ERR_INVALIDARG;
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(device);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(graph->renderFile(intro().c_str(), &refusing, true));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("the video renderer refuses its frames"), std::string::npos);
    // RGB24 is the one format offered; after a refusal no other is tried.
    ASSERT_EQ(refusing.checked.size(), 1u);
    EXPECT_EQ(refusing.checked[0].subtype, uint32_t(MEDIA_SUBTYPE_RGB24));
}

TEST(mediaMovieGraphThreaded, WithoutASoundDeviceItPlaysOnTheWallClockOnItsOwnThread) {
    KeepingSink sink;
    // Sound is asked for, but with no device there is none to play it on, so the graph reports no
    // audio and keeps time by itself.
    std::unique_ptr<mediaMovieGraph> graph = mediaCreateMovieGraph(nullptr);
    ASSERT_TRUE(graph->renderFile(frontend().c_str(), &sink, true));
    EXPECT_FALSE(graph->hasAudio());
    graph->step();  // does nothing: the thread decodes
    EXPECT_TRUE(sink.frames.empty());
    // The time is taken before run(), so the measured length cannot come out shorter than the
    // playing was.
    const auto start = std::chrono::steady_clock::now();
    graph->run();
    bool complete = false;
    while (!complete && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int32_t code : drain(*graph)) complete |= code == MEDIA_EC_COMPLETE;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(complete);
    EXPECT_GE(seconds, 0.95) << "15 frames at 15 a second take a second";
    // The sink has no lock. Its frames are read before run() and after the complete event, not in
    // the loop, while the thread may still be adding to them.
    ASSERT_EQ(sink.frames.size(), 15u);
    for (size_t i = 0; i < sink.frames.size(); ++i) EXPECT_EQ(barFrame(sink.frames[i], mediaGenFrontendSpec(), 320, 240), int(i));
}
