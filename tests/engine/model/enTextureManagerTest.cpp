// The texture manager on the recording back-end: entries and the fallback, loading once from
// ".dds" before ".dxt", made textures, releases by group, clear and device loss, and animated
// textures resolved on the scripted clock.
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enRenderSurface.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureStreamFormat.h"
#include "engine/render/enResourceServices.h"
#include "platform/gfx/gfxPixelRows.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/ddsWriter.h"
#include "tests/support/textureRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

namespace fmt = enTextureStreamFormat;

/// Counts the loads the manager starts.
class CountingManager : public enTextureManager {
public:
    using enTextureManager::enTextureManager;
    // Counts attempts, including those that find no file, so a test can prove that a failed name
    // is not tried again.
    int loads = 0;

protected:
    // The manager reaches its loader through this virtual call, so raising the count before
    // handing on to the base sees each attempt, whatever its result.
    std::unique_ptr<enTextureObject> load(const enResourceRef& ref) override {
        ++loads;
        return enTextureManager::load(ref);
    }
};

// The rig brings up the recording device and a manager of its own. Tests that count loads or read
// the log use `counting`, a second manager that writes to `logFile`; the others use
// rig->textures().
class enTextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<sfTest::TextureRig>();
        // A failed ASSERT here leaves `counting` null, and TearDown still runs, which is why it
        // tests the pointer first.
        ASSERT_TRUE(rig->started());
        counting = std::make_unique<CountingManager>(&logFile);
    }
    void TearDown() override {
        // The order matters: device objects go while the rig still holds the device, then the
        // manager, and the rig last.
        if (counting) counting->releaseDeviceObjects();
        counting.reset();
        // The group stack is one instance for the whole process, so groups pushed by a test would
        // otherwise carry over into the next one.
        enResourceGroupStack::instance().clear();
        rig.reset();
    }
    static enResourceRef ref(const char* name) { return enResourceRef::fromPath(name); }
    /// The colour of texel (x, y) of level 0 of a device texture.
    static uint32_t texel(gfxTexture* t, uint32_t x, uint32_t y) {
        gfxSurfaceDesc d;
        gfxLockedRect lr;
        // The lock comes last in the chain, so an early return never leaves the level locked. A
        // null texture ends the chain before anything is called on it.
        if (!t || t->levelDesc(0, d) != GFX_OK || t->lockRect(0, lr, nullptr, GFX_LOCK_READONLY) != GFX_OK) return 0xDEADBEEF;
        uint32_t c = 0;
        // Rows are stepped by the pitch, which may be larger than width times texel size.
        const uint8_t* row = static_cast<const uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch);
        // Decoding by the surface's own format lets tests compare plain 0xAARRGGBB values whatever
        // format the device texture was given.
        gfxDecodeRow(d.format, row + size_t(x) * size_t(gfxFormatBytes(d.format)), 1, &c);
        t->unlockRect(0);
        return c;
    }
    /// The colour a texture object shows at texel (0, 0), or 0xDEADBEEF.
    static uint32_t colourOf(enTextureObject* o) { return o && o->asTexture() ? texel(o->asTexture()->deviceTexture(), 0, 0) : 0xDEADBEEF; }

    std::unique_ptr<sfTest::TextureRig> rig;
    enFile logFile;
    // Declared after logFile, to which it holds a pointer, so that it would also be destroyed
    // first without TearDown.
    std::unique_ptr<CountingManager> counting;
};

TEST_F(enTextureManagerTest, TheNullNameGivesTheCheckerboardWithoutAnEntry) {
    enTextureManager& m = rig->textures();
    enTexture* fallback = m.fallbackTexture();
    EXPECT_EQ(m.getTexture(enResourceRef()), fallback);
    // -1 means that the table has no entry for the name. An entry whose load was tried once gives
    // 1, even if the load failed.
    EXPECT_EQ(m.loadCount(enResourceRef()), -1);
    EXPECT_FALSE(m.contains(enResourceRef()));
    gfxTexture* t = fallback->deviceTexture();
    ASSERT_NE(t, nullptr);
    gfxSurfaceDesc d;
    ASSERT_EQ(t->levelDesc(0, d), GFX_OK);
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 64u);
    // Squares of 8 pixels, the top-left one black.
    struct Probe {
        // A texel is black when x / 8 + y / 8 is even and green when it is odd. (56, 0) gives 7 +
        // 0 = 7, green; (63, 63) gives 7 + 7 = 14, black.
        uint32_t x, y, colour;
    } probes[] = {{0, 0, 0xFF000000}, {7, 7, 0xFF000000}, {8, 0, 0xFF00FF00}, {0, 8, 0xFF00FF00}, {8, 8, 0xFF000000}, {63, 63, 0xFF000000},
                  {56, 0, 0xFF00FF00}};
    for (const Probe& p : probes) EXPECT_EQ(texel(t, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(enTextureManagerTest, AMissingTextureIsTriedOnceAndLoggedOnce) {
    sfTest::TempFolder logs;
    ASSERT_TRUE(logFile.open(logs.at("resources.hnt").c_str(), true, false));
    CountingManager& m = *counting;
    const enResourceRef missing = ref("course\\nowhere");
    EXPECT_EQ(m.getTexture(missing), m.fallbackTexture());
    EXPECT_EQ(m.getTexture(missing), m.fallbackTexture());
    EXPECT_EQ(m.loads, 1);
    EXPECT_EQ(m.loadCount(missing), 1);
    // The entry exists, as the load count shows, but it holds no texture, and contains() reports
    // the texture.
    EXPECT_FALSE(m.contains(missing));
    // Made later, the file is still not read: the failure stands until the entry goes.
    rig->writeStream("course\\nowhere", sfTest::solidChain(4, 1, 0xFF0000FF));
    EXPECT_EQ(m.getTexture(missing), m.fallbackTexture());
    EXPECT_EQ(m.loads, 1);
    EXPECT_FALSE(m.addTexture(missing, enTextureDesc()));  // a failed name takes no made texture
    // The file is closed before it is read back, so that all that was written is on disk.
    logFile.close();
    const std::vector<uint8_t> written = sfTest::readBytes(logs.at("resources.hnt"));
    // One line in all, though the name was asked for three times and offered once as a made
    // texture.
    EXPECT_EQ(std::string(written.begin(), written.end()), "Texture\t[course\\nowhere]\n");
}

TEST_F(enTextureManagerTest, TheDdsFileIsTriedBeforeTheStream) {
    enTextureManager& m = rig->textures();
    sfTest::DdsLayout l;
    l.width = l.height = 2;
    // The two files hold different colours, green here and red in the stream, so the colour of a
    // texel tells which one was read.
    rig->writeFile("both", "dds", sfTest::ddsFile(l, sfTest::ddsWords({0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00})));
    rig->writeStream("both", sfTest::solidChain(2, 1, 0xFFFF0000));
    rig->writeStream("streamonly", sfTest::solidChain(2, 1, 0xFFFF0000));
    enTexture* both = m.getTexture(ref("both"));
    ASSERT_NE(both, m.fallbackTexture());
    EXPECT_EQ(colourOf(both), 0xFF00FF00u);
    // fileImage records the source: 1 for a texture from a whole ".dds" file, 0 for one from a
    // stream.
    EXPECT_EQ(both->desc().fileImage, 1);
    EXPECT_EQ(colourOf(m.getTexture(ref("streamonly"))), 0xFFFF0000u);
    EXPECT_EQ(m.getTexture(ref("streamonly"))->desc().fileImage, 0);
}

TEST_F(enTextureManagerTest, TheTableGrowsToTwiceItsSizeOrToTheId) {
    enTextureManager& m = rig->textures();
    EXPECT_EQ(m.tableSize(), 1024u);
    enResourceRef far;
    far.setId(5000);  // no text: its load fails
    EXPECT_EQ(m.find(far), m.fallbackTexture());
    // The new size is the larger of twice the old one and id + 1. Here 2 x 1024 = 2048 would not
    // hold index 5000, so it becomes 5001.
    EXPECT_EQ(m.tableSize(), 5001u);
    far.setId(6000);
    m.find(far);
    // This time doubling wins: 2 x 5001 = 10002 is more than the 6001 entries that id 6000 needs.
    EXPECT_EQ(m.tableSize(), 10002u);
    far.setId(-3);
    // A negative id cannot index the table, so it gives the fallback and leaves the size alone.
    EXPECT_EQ(m.find(far), m.fallbackTexture());
    EXPECT_EQ(m.tableSize(), 10002u);
}

TEST_F(enTextureManagerTest, MadeTexturesAreOfTheirKindAndNamesTakeOneEntry) {
    enTextureManager& m = rig->textures();
    enTextureDesc colour;
    colour.flags = enTextureDesc::kRenderTarget;
    colour.width = 32, colour.height = 16;
    enTextureDesc depth;
    depth.kind = enTextureDesc::kRenderSurface;
    depth.flags = 0x101;
    depth.width = 32, depth.height = 16;
    EXPECT_TRUE(m.addTexture(ref("$target()"), colour));
    EXPECT_TRUE(m.addTexture(ref("$target_depth()"), depth));
    EXPECT_FALSE(m.addTexture(ref("$target()"), colour));  // already there
    // The null name never gets an entry, so nothing can be made under it.
    EXPECT_FALSE(m.addTexture(enResourceRef(), colour));
    enTextureDesc odd;
    // No texture kind has this value here, so the manager has no object to make and refuses the
    // description.
    odd.kind = 7;
    EXPECT_FALSE(m.addTexture(ref("$odd()"), odd));
    EXPECT_FALSE(m.contains(ref("$odd()")));
    EXPECT_EQ(m.getTexture(ref("$odd()")), m.fallbackTexture());  // a made entry never loads a file

    // The log is searched for a matching line instead of being read at a fixed place, because
    // other objects are created on the same device.
    const std::vector<std::string> created = rig->log().matching("CREATE");
    EXPECT_TRUE(std::any_of(created.begin(), created.end(),
                            [](const std::string& l) { return l.find(" 32x16 levels 1 format 22 usage 0x1 pool 0") != std::string::npos; }));
    enTexture* t = m.getTexture(ref("$target()"));
    ASSERT_NE(t, nullptr);
    // An entry answers just the getter of its own kind. Asking for the other kind gives null, not
    // the fallback, so callers must check the result.
    EXPECT_EQ(m.getSurface(ref("$target()")), nullptr);
    enRenderSurface* s = m.getSurface(ref("$target_depth()"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m.getTexture(ref("$target_depth()")), nullptr);
    EXPECT_EQ(s->deviceSurface()->desc().format, uint32_t(GFX_FMT_D32));

    m.removeTexture(ref("$target()"));
    EXPECT_FALSE(m.contains(ref("$target()")));
    // Removal takes the whole entry, load count included, so the name is again as if it had never
    // been asked for.
    EXPECT_EQ(m.loadCount(ref("$target()")), -1);
}

TEST_F(enTextureManagerTest, GroupReleaseDropsLoadedTexturesUnloadsMadeOnesAndSparesDollarNames) {
    enTextureManager& m = rig->textures();
    rig->writeStream("a\\loaded", sfTest::solidChain(2, 1, 0xFF112233));
    rig->writeStream("b\\loaded", sfTest::solidChain(2, 1, 0xFF445566));
    enResourceGroupStack& groups = enResourceGroupStack::instance();
    groups.push(enName("groupa"), true);
    // These references are made while groupa is on top of the stack, and that ties them to it. The
    // loads further down run with groupb on top, yet releasing groupa still finds them.
    const enResourceRef aLoaded = ref("a\\loaded"), aMissing = ref("a\\missing"), video = ref("$videowall()"), aMade = ref("made");
    groups.push(enName("groupb"), true);
    const enResourceRef bLoaded = ref("b\\loaded");
    enTextureDesc made;
    made.width = made.height = 4;
    ASSERT_NE(m.getTexture(aLoaded), m.fallbackTexture());
    EXPECT_EQ(m.getTexture(aMissing), m.fallbackTexture());
    ASSERT_TRUE(m.addTexture(video, made));
    ASSERT_TRUE(m.addTexture(aMade, made));
    ASSERT_NE(m.getTexture(bLoaded), m.fallbackTexture());

    m.releaseGroup(enName("groupa"));
    EXPECT_FALSE(m.contains(aLoaded));
    // The record of a failed load goes with the group too, which is what allows the retry below.
    EXPECT_EQ(m.loadCount(aMissing), -1);
    EXPECT_TRUE(m.contains(video));
    // This name belongs to groupa like the others, but its leading dollar sign keeps even the
    // device texture alive.
    EXPECT_TRUE(m.getTexture(video)->isLoaded());
    EXPECT_TRUE(m.contains(aMade));
    EXPECT_FALSE(m.find(aMade)->isLoaded());  // unloaded, kept: made again on its next use
    EXPECT_TRUE(m.contains(bLoaded));
    // The failed name is tried again now that it exists.
    rig->writeStream("a\\missing", sfTest::solidChain(2, 1, 0xFF778899));
    EXPECT_EQ(colourOf(m.getTexture(aMissing)), 0xFF778899u);
    // Asking for the device texture is what makes it again; the entry had kept the description
    // needed for that.
    EXPECT_NE(m.getTexture(aMade)->deviceTexture(), nullptr);
}

TEST_F(enTextureManagerTest, ClearKeepsMadeEntriesAndDeviceLossKeepsTheImages) {
    CountingManager& m = *counting;
    rig->writeStream("loaded", sfTest::solidChain(4, 3, 0xFF204080));
    const enResourceRef loaded = ref("loaded"), made = ref("$made()");
    enTextureDesc desc;
    desc.width = desc.height = 8;
    ASSERT_TRUE(m.addTexture(made, desc));
    enTexture* t = m.getTexture(loaded);
    // Device textures are made on request, so this call and the next one make sure there is
    // something to lose when the device objects are released.
    ASSERT_NE(t->deviceTexture(), nullptr);
    ASSERT_NE(m.fallbackTexture()->deviceTexture(), nullptr);

    // A lost device: every device object goes, the images stay, and the next use makes it again
    // without the file.
    m.releaseDeviceObjects();
    EXPECT_FALSE(t->isLoaded());
    EXPECT_FALSE(m.fallbackTexture()->isLoaded());
    // find() is used for this check because it returns the object without making its device
    // texture, so the unloaded state can still be seen.
    EXPECT_FALSE(m.find(made)->isLoaded());
    EXPECT_EQ(t->images().size(), 3u);
    // Clearing the log leaves just the remake to count: one CREATE line, and no second load,
    // because the pixels come from the three kept images.
    rig->log().clear();
    EXPECT_EQ(colourOf(m.getTexture(loaded)), 0xFF204080u);
    EXPECT_EQ(rig->log().matching("CREATE").size(), 1u);
    EXPECT_EQ(m.loads, 1);

    // Unlike a device loss, clear() drops entries loaded from files together with their images.
    // The texture is therefore asked for by name again instead of through `t`.
    m.clear();
    EXPECT_FALSE(m.contains(loaded));
    EXPECT_TRUE(m.contains(made));
    EXPECT_FALSE(m.find(made)->isLoaded());
    EXPECT_EQ(colourOf(m.getTexture(loaded)), 0xFF204080u);  // loaded again from its file
    EXPECT_EQ(m.loads, 2);
}

TEST_F(enTextureManagerTest, AnimatedTexturesShowTheFrameOfTheClockAndHoldItWhilePaused) {
    enTextureManager& m = rig->textures();
    // One colour per frame, so the texel read back names the frame that was shown.
    const uint32_t colours[4] = {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040};
    for (int f = 0; f < 4; ++f) rig->writeStream("w[f_" + std::to_string(f) + "]", sfTest::solidChain(2, 1, colours[f]));
    texGenStream w;
    w.kind = fmt::kAnimated;
    w.frameCount = 4;
    // The frame is floor(seconds / speedDivisor x 60) modulo frameCount, so a divisor of 2 gives
    // 30 frames a second.
    w.speedDivisor = 2.0f;
    // The stream holds no pictures of its own; frame f is looked up as the separate texture
    // "w[f_<f>]".
    w.baseName = "w";
    rig->writeStream("w", w);
    const enResourceRef water = ref("w");
    // Looks the texture up anew on each call, since the frame is chosen during the lookup from the
    // time at that moment.
    auto shown = [&] { return colourOf(m.find(water)); };
    struct Step {
        double seconds;
        bool paused;
        uint32_t colour;
        const char* why;
    } steps[] = {
        {0.0, false, colours[0], "the first frame at the start"},
        {0.05, false, colours[1], "floor(0.05 / 2 x 60) = floor(1.5) = 1"},
        {0.14, false, colours[0], "floor(4.2) = 4, modulo 4"},
        {0.05, false, colours[1], "back at 0.05"},
        {0.05, true, colours[1], "paused at 0.05"},
        {0.14, true, colours[1], "held while paused"},
        {0.30, true, colours[1], "still held"},
        {0.14, false, colours[0], "resumed at the clock's own time"},
        {0.10, false, colours[3], "floor(3.0) = 3"},
    };
    for (const Step& s : steps) {
        rig->platform.setSeconds(s.seconds);
        // The time is set first and the pause after it, so the step that pauses at 0.05 holds the
        // frame of 0.05, and later times do not move it until the pause ends.
        enEggManager::instance().setFrozen(s.paused);
        EXPECT_EQ(shown(), s.colour) << s.why;
    }
    // The egg manager is shared by all tests in the process, so it must not be left frozen.
    enEggManager::instance().setFrozen(false);
    // A scene load restarts the clock through the renderer's lookup.
    enResourceServices::instance().textures().restartAnimationClock();
    // The platform clock stood at 0.10 when the animation clock restarted, so it now reads 0.15.
    // Counted from zero that would be floor(4.5) = 4, frame 0; counted from the restart it is
    // floor(1.5) = 1, frame 1.
    rig->platform.advanceSeconds(0.05);
    EXPECT_EQ(shown(), colours[1]);
    EXPECT_EQ(m.getTexture(water), m.find(water)->asTexture());
}

TEST_F(enTextureManagerTest, AnimationsWithoutAUsableFrameGiveTheFallback) {
    enTextureManager& m = rig->textures();
    texGenStream none;
    none.kind = fmt::kAnimated;
    // With no frames there is nothing to take a modulo by, so the lookup has to stop before the
    // division.
    none.frameCount = 0;
    none.baseName = "none";
    rig->writeStream("none", none);
    texGenStream lost = none;
    lost.frameCount = 2;
    lost.baseName = "lost";  // lost[f_0] and lost[f_1] do not exist
    rig->writeStream("lost", lost);
    // A stream that names itself: its frame 0 is its own name.
    texGenStream self = none;
    self.frameCount = 1;
    self.baseName = "y";
    // Base name "y" with frame 0 gives "y[f_0]", the file written here, so following the frames
    // leads back to the same entry until the manager's limit of 16 ends it.
    rig->writeStream("y[f_0]", self);
    EXPECT_EQ(m.getTexture(ref("none")), m.fallbackTexture());
    EXPECT_EQ(m.getTexture(ref("lost")), m.fallbackTexture());
    testing::internal::CaptureStdout();
    EXPECT_EQ(m.getTexture(ref("y[f_0]")), m.fallbackTexture());
    EXPECT_EQ(m.getTexture(ref("y[f_0]")), m.fallbackTexture());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("enTextureManager: animated texture y[f_0] still names an animated texture after 16 frames"), std::string::npos) << out;
    // A single line for two requests: the manager reports the name once and then gives the
    // fallback silently.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST(enAnimatedTexture, FrameIndexIsTheStepPlusTheOffsetWithoutSign) {
    struct Case {
        float divisor;
        // The offset is signed, but it is added to the step as an unsigned number before the
        // modulo. Step 2 with offset 2 of 4 frames gives 4 modulo 4 = 0; offset -1 at step 0
        // becomes 0xFFFFFFFF, which modulo 4 is 3.
        int32_t offset, frames;
        double seconds;
        uint32_t frame;
    } cases[] = {
        {2.0f, 0, 4, 0.05, 1},   {2.0f, 0, 4, 0.14, 0},   {1.0f, 1, 4, 0.0, 1},  {1.0f, 2, 4, 1.0 / 30.0, 0},
        {1.0f, -1, 4, 0.0, 3},   {1.0f, -1, 3, 0.0, 0},   // 0xFFFFFFFF modulo 3 is 0
        {0.0f, 2, 4, 5.0, 2},    {1.0f, 0, 0, 5.0, 0},    // a zero divisor stays on the start frame; no frames give 0
    };
    for (const Case& c : cases) {
        const enAnimatedTexture a("anim", c.frames, c.divisor, c.offset);
        EXPECT_EQ(a.frameAt(c.seconds), c.frame) << c.divisor << " " << c.offset << " " << c.frames << " " << c.seconds;
    }
    // A negative frame count is taken as no frames, instead of being turned into a huge unsigned
    // size.
    EXPECT_TRUE(enAnimatedTexture("anim", -2, 1.0f, 0).frames().empty());
}

}  // namespace
