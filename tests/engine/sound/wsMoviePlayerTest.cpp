// The movie player on the recording device and the capture sound device: the texture it makes and what it
// copies into it, the request's states tick by tick, the listener's notices, volume, loops, stops, the
// device going away, and movies that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/sound/wsDsGain.h"
#include "engine/sound/wsMoviePlayer.h"
#include "engine/sound/wsTextureRenderer.h"
#include "engine/ui/enMovieRequest.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/media/mediaMovieGraph.h"
#include "tests/support/movieFixtures.h"
#include "tests/support/soundRig.h"

namespace {

// Kept apart from the listener because destroy() deletes the listener. The test can still read
// what was heard, and how often destroy() was called, after the listener is gone.
struct Notes {
    std::vector<std::string> heard;
    int destroyed = 0;
};

// Must be created with new, since destroy() ends in delete this. It holds its Notes by reference,
// so the Notes have to live until destroy() has run.
class NoteListener : public enMovieListener {
public:
    explicit NoteListener(Notes& notes) : m_notes(notes) {}
    void destroy() override {
        // Counted before the delete, because m_notes is a member and may not be touched once the
        // object is gone.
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

/// A fake adapter whose caps ask for powers of two, with or without A8R8G8B8 textures, and a texture limit.
gfxFakeAdapter adapter(bool powersOfTwo, bool argb, uint32_t largest = 4096) {
    gfxFakeAdapter a = gfxFakeAdapter::standard();
    a.caps.textureCaps = GFX_PTEXTURECAPS_MIPMAP | (powersOfTwo ? GFX_PTEXTURECAPS_POW2 : GFX_PTEXTURECAPS_NONPOW2CONDITIONAL);
    // The one limit holds for width and height alike. With 256 the 320 pixel wide intro no longer
    // fits, which the test of failing movies uses.
    a.caps.maxTextureWidth = a.caps.maxTextureHeight = largest;
    // The list is replaced by 16-bit formats only, so a player that prefers A8R8G8B8 has to fall
    // back to A1R5G5B5.
    if (!argb) a.textureFormats = {GFX_FMT_R5G6B5, GFX_FMT_A1R5G5B5, GFX_FMT_A4R4G4B4};
    return a;
}

// The player and the request are singletons shared by all the tests, while the recording system
// and its device belong to one test. Most of the set-up and tear-down is there to keep the player
// from holding a device that has been released. A test fills in the request with ask(), and
// nothing is played until tick() lets the player look at it.
class MoviePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the rig starts, so that each sound update mixes 1470 frames. Movie and sound
        // then advance together by a thirtieth of a second per tick.
        rig.device->setFramesPerUpdate(1470);
        ASSERT_TRUE(rig.start());
        for (const char* movie : {"intro.avi", "frontend.wmv"}) {
            const std::vector<uint8_t> bytes = sfTest::committedMovie(std::string("pc/video/") + movie);
            ASSERT_FALSE(bytes.empty()) << movie;
            rig.folder.write(std::string("data/pc/video/") + movie, std::string(bytes.begin(), bytes.end()));
        }
        useDevice(adapter(true, true));
        request().reset();
        request().movie = enName();
    }
    // The order matters: the player lets go of its movie and then of the device before the device
    // is released, and the system goes last because it made the device. Resetting the request
    // destroys a listener that is still attached. That listener writes to notes, which is a member
    // and so still alive here.
    void TearDown() override {
        player().release();
        player().state = wsMoviePlayer::kIdle;
        player().setRenderDevice(nullptr);
        request().reset();
        request().movie = enName();
        if (device) device->release();
        if (system) system->release();
    }
    // May be called again in the middle of a test to change the caps. The player is detached
    // first, so it never points at the device being released, and it gets the new device only once
    // that has been created.
    void useDevice(const gfxFakeAdapter& a) {
        player().setRenderDevice(nullptr);
        if (device) device->release();
        if (system) system->release();
        system = new gfxRecordingSystem({a});
        gfxPresentParams p;
        p.windowed = true;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_SOFTWARE_VERTEXPROCESSING, p, &device), GFX_OK);
        player().setRenderDevice(device);
    }
    static wsMoviePlayer& player() { return wsMoviePlayer::instance(); }
    static enMovieRequest& request() { return enMovieRequest::instance(); }
    // The listener field is overwritten with whatever is passed, null included. A test that wants
    // to keep the present listener has to hand it over again, as the one that changes movies while
    // playing does.
    void ask(const char* movie, bool loop = false, bool noAudio = false, enMovieListener* listener = nullptr) {
        request().movie = enName(movie);
        request().loop = loop ? 1 : 0;
        request().noAudio = noAudio ? 1 : 0;
        request().listener = listener;
        request().requestPlay();
    }
    /// One tick: the sound layer (one tick of sound mixed), then the movie player.
    void tick() {
        rig.tick();
        player().update();
    }
    /// The texture's level 0 as bytes, rows at the locked pitch.
    std::vector<uint8_t> level(int32_t& pitch) {
        // Stays empty when there is no texture or the lock fails, and pitch is then left as it
        // was. Callers therefore assert that the result is not empty before they index into it.
        std::vector<uint8_t> bytes;
        gfxTexture* t = player().texture();
        gfxSurfaceDesc d;
        gfxLockedRect r;
        if (!t || t->levelDesc(0, d) != GFX_OK || t->lockRect(0, r, nullptr, GFX_LOCK_READONLY) != GFX_OK) return bytes;
        pitch = r.pitch;
        // The bytes are copied while the lock is held, since the pointer is good only until
        // unlockRect. The size is pitch times height, so padding at the end of a row is included
        // and texels must be addressed through the pitch.
        bytes.assign(static_cast<uint8_t*>(r.bits), static_cast<uint8_t*>(r.bits) + size_t(r.pitch) * d.height);
        t->unlockRect(0);
        return bytes;
    }

    sfTest::SoundRig rig;
    gfxRecordingSystem* system = nullptr;
    gfxDevice* device = nullptr;
    Notes notes;
};

// Compares the three colour bytes one by one and ignores the top byte. The tolerance itself still
// passes: 0x30 against 0x50 differ by 32 and are near at tolerance 32. The margin is needed
// because the expected colours come from the pattern's plan, while the texture holds decoded
// video.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
}  // namespace

TEST_F(MoviePlayer, TheTextureIsSizedFromTheCapsAndTheScalesAreTheUsedFractions) {
    struct Row {
        bool powersOfTwo;
        uint32_t width, height;
        float u, v;
    };
    // The intro is 320 by 240. Rounded up to powers of two that is 512 by 256, of which 320 / 512
    // = 0.625 and 240 / 256 = 0.9375 are used. Without the restriction the texture has the movie's
    // own size and both scales are 1.
    const Row rows[] = {{true, 512, 256, 0.625f, 0.9375f}, {false, 320, 240, 1.0f, 1.0f}};
    for (const Row& r : rows) {
        useDevice(adapter(r.powersOfTwo, true));
        ask("Intro");
        tick();
        ASSERT_EQ(player().state, wsMoviePlayer::kPlaying);
        ASSERT_TRUE(player().texture());
        gfxSurfaceDesc d;
        player().texture()->levelDesc(0, d);
        EXPECT_EQ(d.width, r.width);
        EXPECT_EQ(d.height, r.height);
        EXPECT_EQ(d.format, uint32_t(GFX_FMT_A8R8G8B8));
        EXPECT_EQ(d.pool, uint32_t(GFX_POOL_MANAGED));
        EXPECT_EQ(player().texture()->levelCount(), 1u);
        EXPECT_FLOAT_EQ(player().uScale, r.u);
        EXPECT_FLOAT_EQ(player().vScale, r.v);
        // Three bytes for each of 320 pixels make 960, already a multiple of four, so the row has
        // no padding.
        EXPECT_EQ(player().sourcePitch, 960u);
        EXPECT_EQ(player().playing, 1);
        // The movie is stopped before the next row replaces the device, and it takes a tick for
        // the player to act on the cleared request.
        request().clear();
        tick();
        EXPECT_EQ(player().state, wsMoviePlayer::kIdle);
    }
}

TEST_F(MoviePlayer, TheFirstTickShowsFrameZeroUprightInTheTexture) {
    ask("Intro");
    tick();
    int32_t pitch = 0;
    const std::vector<uint8_t> bytes = level(pitch);
    ASSERT_FALSE(bytes.empty());
    // Texture row 0 holds the picture's bottom row (v = 0 is drawn at the foot of the screen).
    const mediaGenMovieSpec& plan = mediaGenIntroSpec();
    auto texel = [&](int32_t x, int32_t row) {
        // A8R8G8B8 lies in memory as blue, green, red, alpha. The return value puts the colour
        // together as 0xRRGGBB, the form near() compares.
        const uint8_t* p = &bytes[size_t(row) * size_t(pitch) + size_t(x) * 4];
        EXPECT_EQ(p[3], 255);
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // The points are given with y counted from the top of the picture, so y = 60 is looked up in
    // texture row 239 - 60 = 179. The first four lie one in each quarter and the last two near the
    // top edge. A frame stored upside down would put the wrong quarter's colour at these points.
    for (auto [x, y] : {std::pair{80, 60}, {240, 60}, {80, 200}, {240, 200}, {5, 10}, {300, 10}})
        EXPECT_TRUE(near(texel(x, 239 - y), mediaGenPatternColour(plan, 0, x, y), 32)) << x << ", " << y << std::hex << " " << texel(x, 239 - y);
}

TEST_F(MoviePlayer, WithAWindowsMediaAndAnAviFileTheWindowsMediaOnePlays) {
    const std::vector<uint8_t> wmv = sfTest::committedMovie("pc/video/frontend.wmv");
    const std::vector<uint8_t> avi = sfTest::committedMovie("pc/video/intro.avi");
    // Both files match the requested name apart from letter case, in the name and in the
    // extension. The path check at the end shows that the file's own spelling is kept.
    rig.folder.write("data/pc/video/Both.avi", std::string(avi.begin(), avi.end()));
    rig.folder.write("data/pc/video/both.WMV", std::string(wmv.begin(), wmv.end()));
    ask("Both");
    tick();
    EXPECT_EQ(player().state, wsMoviePlayer::kPlaying);
    EXPECT_TRUE(player().windowsMedia);
    EXPECT_EQ(player().path, rig.folder.at("data/pc/video/both.WMV"));
}

TEST_F(MoviePlayer, NoAudioConnectsNoSoundAndMakesNoVoice) {
    // Counted before the movie starts, so that streams the rig may have made already do not
    // matter. Only the difference is tested: none for the silent movie, exactly one for the movie
    // with sound.
    const size_t streams = rig.device->countCalls("createStream");
    ask("Intro", false, true);
    for (int t = 0; t < 10; ++t) tick();
    ASSERT_EQ(player().state, wsMoviePlayer::kPlaying);
    EXPECT_FALSE(player().graph()->hasAudio());
    EXPECT_EQ(rig.device->countCalls("createStream"), streams);
    // Asked for while the silent movie is still playing, so this also shows that the sound setting
    // is taken anew with each request.
    ask("Intro", false, false);
    tick();
    EXPECT_TRUE(player().graph()->hasAudio());
    EXPECT_EQ(rig.device->countCalls("createStream"), streams + 1);
}

TEST_F(MoviePlayer, TheVolumeGoesThroughTheGainCurveEveryTick) {
    ask("Intro");
    tick();
    rig.device->clearCalls();
    float volume = 1.0f;
    for (int t = 0; t < 8; ++t) {
        // Every pass uses a volume not used before, from 0.9 and 0.81 down to about 0.43. The call
        // list is not cleared between ticks, so a repeated volume could be matched by an older
        // line.
        volume *= 0.9f;
        request().volume = volume;
        tick();
        char line[64];
        std::snprintf(line, sizeof line, "setVolume %d", wsDsGainToAttenuation(volume));
        bool sent = false;
        for (const std::string& c : rig.device->calls()) sent |= c.find(line) != std::string::npos;
        EXPECT_TRUE(sent) << line;
    }
}

TEST_F(MoviePlayer, AMovieThatEndsReportsStoppedAndClearsTheRequest) {
    ask("Intro", false, false, new NoteListener(notes));
    int stoppedAt = -1;
    // The cap of 80 ticks ends the loop if the movie never stops; stoppedAt then stays at -1 and
    // the check against 60 fails.
    for (int t = 0; t < 80 && stoppedAt < 0; ++t) {
        tick();
        // The two states are compared only while the player is playing, because the tick that ends
        // the movie also clears the request.
        if (player().state == wsMoviePlayer::kPlaying) {
            EXPECT_EQ(request().state, enMovieRequest::kPlaying) << t;
        }
        if (!notes.heard.empty() && notes.heard.back() == "stopped") stoppedAt = t;
    }
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "stopped"}));
    // Sixty ticks of a thirtieth of a second are two seconds, so an earlier stop would mean the
    // movie had been cut short.
    EXPECT_GE(stoppedAt, 60);
    EXPECT_EQ(request().state, enMovieRequest::kNone);
    EXPECT_EQ(player().state, wsMoviePlayer::kIdle);
    EXPECT_EQ(player().playing, 0);
    EXPECT_FALSE(player().texture());
}

TEST_F(MoviePlayer, ALoopingMovieReportsLoopedAtEachEndAndNeverStopped) {
    ask("Frontend", true, false, new NoteListener(notes));
    for (int t = 0; t < 100; ++t) tick();  // the 1 s loop ends three times
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "looped", "looped", "looped"}));
    EXPECT_EQ(request().state, enMovieRequest::kPlaying);
    // Clearing the request only marks the wish to stop. The following tick is what frees the graph
    // and the texture and reports "stopped".
    request().clear();
    tick();
    EXPECT_EQ(notes.heard.back(), "stopped") << "a stop by the requester";
    EXPECT_FALSE(player().graph());
    EXPECT_FALSE(player().texture());
    EXPECT_EQ(player().playing, 0);
    EXPECT_EQ(request().state, enMovieRequest::kNone);
}

// Takes the player through start, loop, stop, natural end and failure with a null listener, so
// each place that would send a notice has to cope with having nobody to tell.
TEST_F(MoviePlayer, ARequestWithoutAListenerPlaysLoopsAndStops) {
    ask("Frontend", true);
    for (int t = 0; t < 40; ++t) tick();  // past the first loop
    EXPECT_EQ(player().state, wsMoviePlayer::kPlaying);
    request().clear();
    tick();
    EXPECT_EQ(player().state, wsMoviePlayer::kIdle);
    ask("Intro");
    for (int t = 0; t < 70; ++t) tick();  // to its end
    EXPECT_EQ(request().state, enMovieRequest::kNone);
    testing::internal::CaptureStdout();
    ask("NoSuchMovie");
    tick();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(request().state, enMovieRequest::kNone) << "a missing movie clears the request";
    EXPECT_NE(out.find("NoSuchMovie"), std::string::npos) << out;
}

TEST_F(MoviePlayer, ANewRequestWhilePlayingStartsTheNewMovieInTheSameTick) {
    ask("Intro", false, false, new NoteListener(notes));
    for (int t = 0; t < 5; ++t) tick();
    // The listener already attached is passed on, so both starts land in the same notes. The list
    // then shows "started" twice with no "stopped" between them: a movie that is replaced does not
    // report its end.
    ask("Frontend", false, false, request().listener);
    tick();
    EXPECT_EQ(player().state, wsMoviePlayer::kPlaying);
    EXPECT_EQ(request().state, enMovieRequest::kPlaying);
    EXPECT_TRUE(player().windowsMedia);
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "started"}));
}

TEST_F(MoviePlayer, SuspendReArmsAPlayingMovieWhichPlaysAgainOnceTheDeviceIsBack) {
    ask("Intro", false, false, new NoteListener(notes));
    for (int t = 0; t < 5; ++t) tick();
    // Suspending drops both the texture and the render device, and puts the request back to
    // kPlayRequested. Once a device is set again, the next tick starts the movie as a fresh
    // request would, which is why "started" is heard a second time.
    player().suspend();
    EXPECT_EQ(request().state, enMovieRequest::kPlayRequested);
    EXPECT_FALSE(player().texture());
    EXPECT_FALSE(player().renderDevice());
    player().setRenderDevice(device);
    tick();
    EXPECT_EQ(player().state, wsMoviePlayer::kPlaying);
    EXPECT_TRUE(player().texture());
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "started"}));
    request().clear();
    tick();
    // The movie was stopped by the clear and the tick before this, so the request must stay at
    // kNone and not be armed for a movie nobody wants.
    player().suspend();
    EXPECT_EQ(request().state, enMovieRequest::kNone) << "nothing playing: nothing to re-arm";
}

TEST_F(MoviePlayer, WithoutArgbTexturesTheFrameIsWrittenAsA1R5G5B5) {
    useDevice(adapter(true, false));
    ask("Intro");
    tick();
    EXPECT_EQ(player().textureFormat, uint32_t(GFX_FMT_A1R5G5B5));
    int32_t pitch = 0;
    const std::vector<uint8_t> bytes = level(pitch);
    ASSERT_FALSE(bytes.empty());
    // The picture's lower right quarter (light grey) at texture row 20.
    const uint8_t* p = &bytes[size_t(20) * size_t(pitch) + 240 * 2];
    // Each texel is two bytes, low byte first. The top bit is alpha, followed by five bits each of
    // red, green and blue.
    const uint16_t v = uint16_t(p[0] | p[1] << 8);
    EXPECT_EQ(v & 0x8000, 0x8000);
    // 0xE0 >> 3 is 28, so 26 to 30 is accepted in each of the three fields.
    for (int shift : {0, 5, 10}) EXPECT_NEAR((v >> shift) & 31, 0xE0 >> 3, 2) << shift;
}

TEST(wsConvertMovieRows, TheA1R5G5B5FormulaOnThreePixels) {
    const uint8_t source[12] = {255, 0, 0, 0, 255, 0, 16, 128, 248, 0, 0, 0};  // B, G, R
    uint16_t target[3] = {};
    ASSERT_TRUE(wsConvertMovieRows(source, 12, 3, 1, reinterpret_cast<uint8_t*>(target), 6, GFX_FMT_A1R5G5B5));
    // Each channel keeps its top five bits. Blue 255 gives 31 in the lowest field, 0x801F with the
    // alpha bit; green 255 gives 31 << 5, or 0x83E0. In the third pixel blue 16 becomes 2, green
    // 128 becomes 16 and red 248 becomes 31.
    EXPECT_EQ(target[0], 0x801F);
    EXPECT_EQ(target[1], 0x83E0);
    EXPECT_EQ(target[2], 0x8000 | 31 << 10 | 16 << 5 | 2);
    uint8_t argb[12] = {};
    ASSERT_TRUE(wsConvertMovieRows(source, 12, 3, 1, argb, 12, GFX_FMT_A8R8G8B8));
    EXPECT_EQ(std::vector<uint8_t>(argb, argb + 12), (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 16, 128, 248, 255}));
    EXPECT_FALSE(wsConvertMovieRows(source, 12, 3, 1, argb, 12, GFX_FMT_R5G6B5)) << "another format is not written";
}

TEST(wsConvertMovieRows, WideRowsGiveEveryPixelTheFormulasValue) {
    // 37 pixels: two blocks of sixteen and a tail of five; two rows at a padded pitch into a wider target.
    const int32_t width = 37, height = 2;
    // A row of 37 pixels is 111 bytes, so the source has one byte of padding. The target rows use
    // 148 or 74 of their 160 bytes, which leaves room to see a write past the end.
    const size_t pitch = 112, targetPitch = 160;
    std::vector<uint8_t> source(pitch * height);
    uint32_t seed = 7;
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The
    // multiplication is meant to wrap, and the top byte of the result is used.
    for (uint8_t& b : source) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    std::vector<uint8_t> argb(targetPitch * height, 0xEE), packed(targetPitch * height, 0xEE);
    ASSERT_TRUE(wsConvertMovieRows(source.data(), pitch, width, height, argb.data(), int32_t(targetPitch), GFX_FMT_A8R8G8B8));
    ASSERT_TRUE(wsConvertMovieRows(source.data(), pitch, width, height, packed.data(), int32_t(targetPitch), GFX_FMT_A1R5G5B5));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* s = &source[size_t(y) * pitch + size_t(x) * 3];
            const uint8_t* a = &argb[size_t(y) * targetPitch + size_t(x) * 4];
            EXPECT_TRUE(a[0] == s[0] && a[1] == s[1] && a[2] == s[2] && a[3] == 255) << x << ", " << y;
            const uint8_t* p = &packed[size_t(y) * targetPitch + size_t(x) * 2];
            EXPECT_EQ(uint16_t(p[0] | p[1] << 8), uint16_t(0x8000 | (s[2] >> 3) << 10 | (s[1] >> 3) << 5 | (s[0] >> 3))) << x << ", " << y;
        }
    // Byte 148 of the first A8R8G8B8 row, and byte 74 of the packed one, must still hold the 0xEE
    // they were filled with.
    EXPECT_EQ(argb[width * 4], 0xEE) << "nothing written past the row";
    EXPECT_EQ(packed[width * 2], 0xEE);
}

TEST_F(MoviePlayer, AMovie250PixelsWideFillsItsLastRowRight) {
    const mediaGenMovieSpec plan = sfTest::oddWidthMovie();
    ASSERT_TRUE(sfTest::writeMovie(rig.folder, "data/pc/video/odd.avi", plan));
    ask("odd");
    tick();
    ASSERT_EQ(player().frameWidth, 250);
    // 250 pixels of three bytes are 750, rounded up to the next multiple of four. A reader that
    // used 750 would slip two bytes per row, 358 bytes by row 179, so the last row shows such a
    // mistake most clearly.
    EXPECT_EQ(player().sourcePitch, 752u);
    int32_t pitch = 0;
    const std::vector<uint8_t> bytes = level(pitch);
    ASSERT_FALSE(bytes.empty());
    auto texel = [&](int32_t x, int32_t row) {
        const uint8_t* p = &bytes[size_t(row) * size_t(pitch) + size_t(x) * 4];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // The frame's last row (texture row 179) is the picture's top row: the bar, its last pixel dark.
    EXPECT_TRUE(near(texel(249, 179), mediaGenPatternColour(plan, 0, 249, 0), 40)) << std::hex << texel(249, 179);
    EXPECT_TRUE(near(texel(2, 179), mediaGenPatternColour(plan, 0, 2, 0), 40)) << std::hex << texel(2, 179);
    EXPECT_TRUE(near(texel(249, 0), mediaGenPatternColour(plan, 0, 249, 179), 40)) << std::hex << texel(249, 0);
}

TEST_F(MoviePlayer, MoviesThatCannotBeBuiltFailWithOneLineAndClearTheRequest) {
    const std::vector<uint8_t> unknown = sfTest::unknownCodecIntro();
    rig.folder.write("data/pc/video/unknown.avi", std::string(unknown.begin(), unknown.end()));
    rig.folder.write("data/pc/video/text.mpg", "not a movie\n");
    struct Row {
        const char* movie;
        const char* file;
        uint32_t largestTexture;
        const char* said;
    };
    // The file column is what the message has to name. For the absent movie that is the requested
    // name itself, as there is no file. The last row is a good movie on a device whose textures
    // stop at 256, below the intro's 320 pixels.
    const Row rows[] = {{"unknown", "unknown.avi", 4096, "no decoder for its video"},
                        {"text", "text.mpg", 4096, "not a media file"},
                        {"absent", "absent", 4096, "wsMoviePlayer: no movie"},
                        {"Intro", "intro.avi", 256, "beyond the device's textures"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.movie);
        useDevice(adapter(true, true, r.largestTexture));
        Notes heard;
        // The listener writes to heard, which lives for one pass only. The reset at the end of the
        // pass destroys the listener before heard goes away.
        ask(r.movie, true, false, new NoteListener(heard));
        testing::internal::CaptureStdout();
        tick();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(r.said), std::string::npos) << out;
        EXPECT_NE(out.find(r.file), std::string::npos) << out;
        // One newline means one line of output, so neither a repeated message nor an additional
        // one from another layer gets through.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_EQ(heard.heard, std::vector<std::string>{"failed"});
        EXPECT_EQ(request().state, enMovieRequest::kNone);
        EXPECT_EQ(player().state, wsMoviePlayer::kIdle);
        request().reset();
        EXPECT_EQ(heard.destroyed, 1);
    }
}

TEST_F(MoviePlayer, ADecodeErrorMidStreamEndsTheMovie) {
    const std::vector<uint8_t> bytes = sfTest::damagedIntro();
    rig.folder.write("data/pc/video/damaged.avi", std::string(bytes.begin(), bytes.end()));
    ask("damaged", false, false, new NoteListener(notes));
    int t = 0;
    do {
        // The tick comes before the test because the player is still idle when the movie is asked
        // for; a plain while loop would not run at all.
        tick();
    } while (++t < 70 && player().state != wsMoviePlayer::kIdle);
    EXPECT_LT(t, 30) << "ended where the damage is, not at the end";
    // The movie had already started, so the damage is reported as "stopped" and not as "failed".
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started", "stopped"}));
    EXPECT_EQ(request().state, enMovieRequest::kNone);
}

TEST(wsTextureRenderer, OnlyRgbVideoInAVideoInfoFormatIsTaken) {
    wsMovieFrames frames;
    wsTextureRenderer renderer(frames);
    struct Row {
        uint32_t major, formatType, subtype;
        mediaResult expected;
    };
    // Starts from the accepted combination and changes one field at a time. A wrong format block
    // gives MEDIA_ERR_INVALIDARG, while a wrong subtype or a stream that is not video gives
    // MEDIA_ERR_FAIL.
    const Row rows[] = {{MEDIA_TYPE_VIDEO, MEDIA_FORMAT_VIDEOINFO, MEDIA_SUBTYPE_RGB24, MEDIA_OK},
                        {MEDIA_TYPE_VIDEO, MEDIA_FORMAT_OTHER, MEDIA_SUBTYPE_RGB24, MEDIA_ERR_INVALIDARG},
                        {MEDIA_TYPE_VIDEO, MEDIA_FORMAT_VIDEOINFO, MEDIA_SUBTYPE_OTHER, MEDIA_ERR_FAIL},
                        {MEDIA_TYPE_AUDIO, MEDIA_FORMAT_VIDEOINFO, MEDIA_SUBTYPE_RGB24, MEDIA_ERR_FAIL}};
    for (const Row& r : rows) {
        mediaVideoType t;
        t.major = r.major, t.formatType = r.formatType, t.subtype = r.subtype;
        EXPECT_EQ(renderer.checkMediaType(t), r.expected);
    }
}

TEST(wsTextureRenderer, FramesGoToTheBufferTheMainThreadIsNotReadingAndOddSizesAreDropped) {
    wsMovieFrames frames;
    wsTextureRenderer renderer(frames);
    mediaVideoType t;
    t.width = 3, t.height = -2;  // rows top first: the height's absolute value
    renderer.setMediaType(t);
    // Three pixels are 9 bytes, rounded up to 12, and two rows of 12 make the 24 bytes of each
    // buffer.
    EXPECT_EQ(frames.pitch, 12u);
    EXPECT_EQ(frames.height, 2);
    EXPECT_EQ(frames.buffers[0].size(), 24u);
    EXPECT_EQ(frames.sizeKnown, 1);
    std::vector<uint8_t> a(24, 1), b(24, 2), c(24, 3);
    renderer.doRenderSample(a.data(), a.size());
    EXPECT_EQ(frames.newest, 1);
    // The first frame went to buffer 1. With that one marked busy, the second has to go to buffer
    // 0, and newest follows it only because the frame was written there.
    frames.busy[1] = 1;  // the main thread copies the newest
    renderer.doRenderSample(b.data(), b.size());
    EXPECT_EQ(frames.newest, 0);
    EXPECT_EQ(frames.buffers[1][0], 1) << "the buffer being read is left alone";
    frames.busy[1] = 0;
    // No buffer is busy any more, so the size, one byte short of 24, is the only reason to drop
    // this frame. Buffer 0 keeps the second frame's value and remains the newest.
    renderer.doRenderSample(c.data(), 23);
    EXPECT_EQ(renderer.droppedSamples(), 1u);
    EXPECT_EQ(frames.newest, 0);
    EXPECT_EQ(frames.buffers[0][0], 2);
}
