// Music graphs: a file decoded into a streaming voice, inline on the capture device and on a thread of its
// own on SDL's output (its disk driver here), with the complete event after the last sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/wsWaveFile.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sdl/sndSdlDevice.h"
#include "platform/media/mediaGraph.h"
#include "tests/support/soundRig.h"
#include "tests/support/tempFolder.h"

namespace {
// A stereo 44100 Hz file of a 441 Hz tone.
std::string writeTone(const sfTest::TempFolder& folder, const char* name, double seconds) {
    // The count is cut to a whole number: 0.1 s gives 4410 frames, 0.2 s gives 8820.
    const size_t frames = size_t(seconds * 44100);
    std::vector<int16_t> s(frames * 2);
    // At 44100 Hz a 441 Hz tone takes exactly 100 frames a period, and both channels carry the
    // same sample, so measuring one channel is enough.
    for (size_t i = 0; i < frames; ++i) s[i * 2] = s[i * 2 + 1] = int16_t(std::lround(std::sin(2 * M_PI * 441 * i / 44100.0) * 16000));
    const std::vector<uint8_t> bytes = wsWriteWave16(s.data(), frames, 2, 44100);
    folder.write(name, std::string(bytes.begin(), bytes.end()));
    return folder.at(name);
}
}  // namespace

TEST(mediaGraph, InlineOnTheCaptureDeviceItPlaysTheFileOnceAndCompletes) {
    sfTest::TempFolder folder;
    const std::string path = writeTone(folder, "Music/Tone.wav", 0.1);
    auto device = std::make_shared<sndCaptureDevice>();
    ASSERT_EQ(device->open(), SND_OK);
    std::unique_ptr<mediaGraph> graph = mediaCreateGraph(device);
    // A file that is not there fails without spoiling the graph: the same graph renders the real
    // file next.
    EXPECT_FALSE(graph->renderFile(folder.at("music/none.wav").c_str()));
    std::string lower = folder.path() + "\\MUSIC\\tone.WAV";  // the data path's separators and letter case
    ASSERT_TRUE(graph->renderFile(lower.c_str()));
    // The volume is in hundredths of a decibel, so -600 is the 6 dB taken off the expected level
    // below.
    graph->setVolume(-600);
    graph->run();
    int32_t code = 0;
    // 4000 of the 4410 frames are out, so no event may come yet; the next 1000 run past the end.
    device->renderFrames(4000);
    EXPECT_FALSE(graph->getEvent(code));
    device->renderFrames(1000);
    ASSERT_TRUE(graph->getEvent(code));
    EXPECT_EQ(code, MEDIA_EVENT_COMPLETE);
    EXPECT_FALSE(graph->getEvent(code)) << "reported once";
    // A peak of 16000 is about -6.2 dB of full scale, a sine's RMS lies 3 dB lower, and the volume
    // takes 6 more: about -15.2 dB.
    EXPECT_NEAR(sfTest::channelLevelDb(device->captured(), 0, 0, 4000), 20 * std::log10(16000 / 32768.0 / std::sqrt(2.0)) - 6, 0.2);
    EXPECT_TRUE(graph->rewind());
    graph->stop();
    graph->run();
    // Clearing first keeps the first playing out of the measurement; 2000 frames stay inside the
    // tone.
    device->clearCaptured();
    device->renderFrames(2000);
    EXPECT_GT(sfTest::channelLevelDb(device->captured(), 0), -20.0) << "from the start again";
}

TEST(mediaGraph, OnSdlOutputItDecodesOnAThreadAndCompletesInRealTime) {
    sfTest::TempFolder folder;
    const std::string path = writeTone(folder, "tone.wav", 0.2);
    // SDL chooses its audio driver from the environment when audio starts, so both variables must
    // be set before open().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.at("out.raw").c_str(), 1);
    auto device = std::make_shared<sndSdlDevice>();
    ASSERT_EQ(device->open(), SND_OK);
    EXPECT_TRUE(device->realtime());
    std::unique_ptr<mediaGraph> graph = mediaCreateGraph(device);
    ASSERT_TRUE(graph->renderFile(path.c_str()));
    graph->run();
    device->update();
    int32_t code = 0;
    int completes = 0;
    // The deadline turns a lost event into a failed count instead of a test that hangs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until && completes < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->update();
        if (graph->getEvent(code) && code == MEDIA_EVENT_COMPLETE) {
            ++completes;
            ASSERT_TRUE(graph->rewind());  // the thread rewinds between two chunks
            graph->stop();
            graph->run();
        }
    }
    EXPECT_EQ(completes, 2);
    // The graph plays through the device, so it goes before the device closes.
    graph.reset();
    device->close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}
