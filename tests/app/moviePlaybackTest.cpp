// Movies in the running engine: the intro drawn full screen off screen with OpenGL through the display
// window's frame, probed against the generator's pattern, its tone in the capture mix at the gain curve of
// the volume; and the whole program's loop playing the intro for the front end's request, through a device
// release and a scene reset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/wsApp.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsGain.h"
#include "engine/sound/wsMoviePlayer.h"
#include "engine/ui/enMovieRequest.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/movieFixtures.h"
#include "tests/support/keptPicture.h"
#include "tests/support/soundRig.h"

namespace {
// Sound frames per tick: the capture device is set to it, and the level check uses it as the
// length of its window.
constexpr size_t kTick = 1470;

gfxSystem* makeGl() { return new gfxGlSystem(); }

// Kept apart from the listener, which deletes itself, so the test can still read what happened
// afterwards.
struct Notes {
    std::vector<std::string> heard;
    int destroyed = 0;
};

// Must be created with new, because destroy() deletes it, and the Notes it refers to must outlive
// it.
class NoteListener : public enMovieListener {
public:
    explicit NoteListener(Notes& notes) : m_notes(notes) {}
    void destroy() override {
        ++m_notes.destroyed;
        delete this;
    }
    void started() override { m_notes.heard.push_back("started"); }
    void stopped() override { m_notes.heard.push_back("stopped"); }
    void failed() override { m_notes.heard.push_back("failed"); }
    void looped() override { m_notes.heard.push_back("looped"); }

private:
    Notes& m_notes;
};

// Compares the three low bytes one by one and ignores the top byte. With a tolerance of 8,
// 0x102030 and 0x10203A differ, as the lowest bytes are 10 apart. The casts to int keep a negative
// difference from wrapping.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Fills in the whole request before requestPlay(). The listener may be null, and the movie is
// asked for without looping and with its sound.
void playIntro(enMovieListener* listener) {
    enMovieRequest& r = enMovieRequest::instance();
    r.volume = 1.0f;
    r.movie = enName("Intro");
    r.loop = 0;
    r.noAudio = 0;
    r.listener = listener;
    r.requestPlay();
}

class MoviePicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip leaves SetUp here, but TearDown still runs, so it has to cope with a rig that was
        // never made.
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        rig = std::make_unique<sfTest::SoundRig>();
        rig->device->setFramesPerUpdate(kTick);
        ASSERT_TRUE(rig->start());
        const std::vector<uint8_t> bytes = sfTest::committedMovie("pc/video/intro.avi");
        // The rig works in a folder of its own, so the movie is copied there. Building the string
        // from a range keeps zero bytes in the file's contents.
        rig->folder.write("data/pc/video/intro.avi", std::string(bytes.begin(), bytes.end()));
        // The factory has to be in place before startDevice() below, which is to get the
        // off-screen OpenGL system.
        gfxSetSystemFactory(makeGl);
        enRendererInstall();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        // The picture tests index their pixels with a row length of 640, so this size and their
        // arithmetic must change together.
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << out;
        ASSERT_EQ(wsMoviePlayer::instance().renderDevice(), rs.device()) << "the framework hands its device to the player";
        enMovieRequest::instance().reset();
    }
    void TearDown() override {
        wsMoviePlayer::instance().release();
        // The player is a singleton, so its state is put back by hand for the next test.
        wsMoviePlayer::instance().state = wsMoviePlayer::kIdle;
        enMovieRequest::instance().reset();
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        rig.reset();
        wsPlatform::install(nullptr);
    }
    // Sound is mixed before the player updates, so a volume the player sets in this tick is first
    // heard in the next one.
    void tick() {
        rig->tick();
        wsMoviePlayer::instance().update();
    }
    /// The back buffer after one frame, as 0x00RRGGBB, and kept as a PNG.
    std::vector<uint32_t> drawFrame(const char* picture) { return sfTest::drawnPicture(picture); }

    wsScriptedPlatform platform;
    std::unique_ptr<sfTest::SoundRig> rig;
};
}  // namespace

TEST_F(MoviePicture, TheIntroFillsTheScreenUprightWithTheFrameOfItsTick) {
    playIntro(nullptr);
    // Frame n shows from the 2n-th tick after the one that started it: frame 4 after 9 ticks.
    for (int t = 0; t < 9; ++t) tick();
    ASSERT_EQ(wsMoviePlayer::instance().state, wsMoviePlayer::kPlaying);
    const std::vector<uint32_t> px = drawFrame("movieIntroFrame4.png");
    const mediaGenMovieSpec& plan = mediaGenIntroSpec();
    // The 320 by 240 picture is drawn twice its size; probe each region at its middle.
    const int32_t bar = mediaGenBarHeight(plan);
    for (int i = 0; i < plan.frames; ++i) {
        // The middle of segment i in movie pixels. With ten segments, segment 4 would be probed at
        // 9 * 320 / 20 = 144.
        const int32_t x = (2 * i + 1) * 320 / (2 * plan.frames);
        // Screen row bar is movie row bar / 2 doubled, the middle of the bar; x is doubled in the
        // same way.
        const uint32_t seen = px[size_t(bar) * 640 + size_t(x) * 2];
        EXPECT_TRUE(near(seen, mediaGenPatternColour(plan, 4, x, bar / 2), 48)) << "bar segment " << i << std::hex << ": " << seen;
    }
    // One point in each quarter of the picture. Movie point (80, 200) is read at screen point
    // (160, 400).
    for (auto [x, y] : {std::pair{80, 80}, {240, 80}, {80, 200}, {240, 200}}) {
        const uint32_t seen = px[size_t(y) * 2 * 640 + size_t(x) * 2];
        EXPECT_TRUE(near(seen, mediaGenPatternColour(plan, 4, x, y), 24)) << x << ", " << y << std::hex << ": " << seen;
    }
}

TEST_F(MoviePicture, ItsToneIsMixedAtTheGainCurveOfTheVolumeAndFadesWithIt) {
    playIntro(nullptr);
    for (int t = 0; t < 6; ++t) tick();
    // The level of a sine is its amplitude over the square root of two: 0.5 gives about 0.354, or
    // -9.03 dB.
    const double full = 20 * std::log10(0.5 / std::sqrt(2.0));  // the tone's amplitude 0.5
    // The capture holds two samples per frame, so half its size is the frame count. The window is
    // the last kTick frames of channel 0, the sound of the latest tick alone.
    auto lastTickDb = [&] {
        const size_t frames = rig->device->captured().size() / 2;
        return sfTest::channelLevelDb(rig->device->captured(), 0, frames - kTick, kTick);
    };
    EXPECT_NEAR(lastTickDb(), full, 0.3);
    float volume = 1.0f;
    // Calls the two updates in the opposite order to tick(), so each measured level belongs to the
    // volume just set and not to the one before. Twelve steps bring the volume down to about 0.28.
    for (int t = 0; t < 12; ++t) {
        volume *= 0.9f;  // as a screen fades the movie out
        enMovieRequest::instance().volume = volume;
        wsMoviePlayer::instance().update();  // this tick's player sets the volume ...
        rig->tick();                         // ... which the next tick's sound is mixed at
        // The attenuation is in hundredths of a decibel: -600 would lower the expected level by 6
        // dB, from -9.03 to -15.03.
        EXPECT_NEAR(lastTickDb(), full + wsDsGainToAttenuation(volume) / 100.0, 0.3) << "volume " << volume;
    }
}

namespace {
// The program's own loop, on the scripted clock, the off-screen GL device and the capture sound device.
class MovieEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        // The path manager is handed over as a raw pointer while the fixture owns it, so TearDown
        // clears the instance before the member is destroyed.
        enPathManager::setInstance(paths.get());
        s_capture = std::make_shared<sndCaptureDevice>();
        s_capture->setFramesPerUpdate(kTick);
        // The lambda captures nothing, which is why the device is a static member and not an
        // ordinary one.
        sndSetDeviceFactory([]() -> std::shared_ptr<sndDevice> { return s_capture; });
        gfxSetSystemFactory(makeGl);
        enPhysicsHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        // Makes the program start in the demo scene, the scene the pump below waits for before it
        // asks for the movie.
        gaGameHooks::instance().setStartTokens("-loadscene", "demo");
        enBroker::instance().clear();
        enSceneManager::instance().framesNotDrawn = 0;
        enMovieRequest::instance().reset();
    }
    void TearDown() override {
        wsInputManager::instance().release();
        gaGameHooks::instance().setStartTokens("", "");
        // The game is reset and the file queue emptied while the hooks, files and paths are still
        // set, since requests left over may need them. The loop ends only when neither loads nor
        // saves remain.
        enGame::instance().reset();
        enEggManager::instance().update();
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enMovieRequest::instance().reset();
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        gfxSetSystemFactory(nullptr);
        sndSetDeviceFactory(nullptr);
        s_capture.reset();
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }

    static inline std::shared_ptr<sndCaptureDevice> s_capture;
    wsScriptedPlatform platform;
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(MovieEndToEnd, TheIntroPlaysForTheFrontEndThroughADeviceReleaseToItsEnd) {
    wsApp app;
    testing::internal::CaptureStdout();
    const bool started = app.init();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << out;
    ASSERT_TRUE(wsDsDevice::instance().running()) << out;
    Notes notes;
    enMovieRequest& request = enMovieRequest::instance();
    int askedAt = -1, releasedAt = -1, endedAt = -1;
    std::vector<int32_t> states;
    size_t soundAtRelease = 0;
    // Plays the test's script one pass at a time inside the program's loop: ask for the intro,
    // release the device 20 passes later, then wait for the end. Each pass moves the scripted
    // clock by a thirtieth of a second, so nothing depends on real time.
    platform.onPump = [&](int pass) {
        platform.advanceSeconds(1.0 / 30.0);
        // Quits on the pass after the end was noted. The limit of 400 passes stops a movie that
        // never ends, which then fails the endedAt check instead of hanging the run.
        if (pass > 400 || endedAt >= 0) enBroker::instance().setBool(enName("Game/Quit"), true);
        if (askedAt < 0 && enSceneManager::instance().currentScene == enName("demo")) {
            askedAt = pass;  // the front end's part: it asks for the intro, once
            playIntro(new NoteListener(notes));
            return;
        }
        if (askedAt < 0) return;
        states.push_back(request.state);
        // Twenty passes are about 0.67 seconds of scripted time, so the intro is still playing
        // when its device goes.
        if (releasedAt < 0 && pass == askedAt + 20) {
            EXPECT_EQ(request.state, enMovieRequest::kPlaying);
            releasedAt = pass;
            soundAtRelease = s_capture->captured().size();
            enRenderSystem::instance().setVideoMode();  // the device goes and comes back between two passes
            EXPECT_EQ(request.state, enMovieRequest::kPlayRequested) << "re-armed";
        }
        // Checked after the release step, so a return to kNone counts as the end only once the
        // movie has been interrupted.
        if (releasedAt >= 0 && endedAt < 0 && request.state == enMovieRequest::kNone) endedAt = pass;
    };
    app.run();
    EXPECT_GE(askedAt, 0) << "the demo scene loaded";
    ASSERT_GE(endedAt, 0) << "the intro ended";
    // The release brings a second "started" with no "stopped" before it: the listener hears of a
    // stop only at the real end.
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "started", "stopped"}));
    // Sixty passes are two seconds. Had the movie gone on from where it was cut, only about forty
    // would have remained.
    EXPECT_GE(endedAt - releasedAt, 60) << "played again from its start: two seconds";
    EXPECT_EQ(request.state, enMovieRequest::kNone);
    // While it played, the tone was in the mix; once it stopped, the movie's sound was gone.
    EXPECT_NEAR(sfTest::channelFrequency(s_capture->captured(), 0, soundAtRelease + 4410, 22050), 440.0, 4.0);

    // A scene reset destroys a listener still set, once.
    Notes later;
    // The end of the movie leaves the listener set in the request, so it is destroyed here before
    // the pointer is overwritten and lost.
    request.listener->destroy();  // the screen that set it lets it go
    request.listener = new NoteListener(later);
    enSceneManager::instance().reset();
    EXPECT_EQ(later.destroyed, 1);
    EXPECT_EQ(request.listener, nullptr);
    // The first reset cleared the pointer, so a second one finds no listener and the count stays
    // at 1.
    enSceneManager::instance().reset();
    EXPECT_EQ(later.destroyed, 1);
    EXPECT_EQ(request.movie, enName("Intro")) << "the name stays";
    testing::internal::CaptureStdout();
    app.shutdown();
    testing::internal::GetCapturedStdout();
}
